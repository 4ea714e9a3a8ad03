// The cell of a text field: its text's look (font, colours, alignment, border, background),
// its formatter, and the start of editing with the window's field editor over its text.
#pragma once

#include "platform/Cell.h"
#include "platform/Color.h"
#include "platform/FieldEditor.h"
#include "platform/Formatter.h"
#include "platform/TextLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct Event;

class TextFieldCell : public Cell {
public:
    // Points between the text and the cell's left and right edges.
    static constexpr double kTextInset = 2;

    explicit TextFieldCell(std::string text = {});

    // ---- Behaviour -------------------------------------------------------------------
    // Editable text can be typed into; selectable text only selected and copied.
    bool isEditable() const { return m_editable; }
    void setEditable(bool on);
    bool isSelectable() const { return m_selectable || m_editable; }
    void setSelectable(bool on) { m_selectable = on; }
    // Asked on every edit, and for the text of values (shared: several cells may use one).
    const std::shared_ptr<Formatter>& formatter() const { return m_formatter; }
    void setFormatter(std::shared_ptr<Formatter> formatter) { m_formatter = std::move(formatter); }

    // ---- Look ------------------------------------------------------------------------
    const Font& font() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }
    // Unset: black.
    std::optional<Color> textColor() const { return m_textColor; }
    void setTextColor(std::optional<Color> color) { m_textColor = color; }
    // A one-point line around the cell (bordered) or a sunken grey frame (bezeled).
    bool isBordered() const { return m_bordered; }
    void setBordered(bool on) { m_bordered = on; }
    bool isBezeled() const { return m_bezeled; }
    void setBezeled(bool on) { m_bezeled = on; }
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool on) { m_drawsBackground = on; }
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color) { m_backgroundColor = color; }
    // Shown in grey while the text is empty and not being edited.
    const std::string& placeholderString() const { return m_placeholder; }
    void setPlaceholderString(std::string text) { m_placeholder = std::move(text); }

    // A text cell of the same look, value and behaviour (see Cell::copy).
    std::unique_ptr<TextFieldCell> copy() const;

    // ---- Layout and drawing ----------------------------------------------------------
    // The text's size with the cell's font, kTextInset wider on each side and the border's
    // width around it.
    Size cellSize() const override;
    // Inside the frame: content, and editable text when the cell is selectable.
    uint32_t hitTestForEvent(const Event& event, Rect frame, View& view) const override;
    // Where the text goes in bounds (the cell's frame, control view coordinates): inset by
    // kTextInset at the sides and by the border; the line starts at its top.
    Rect titleRectForBounds(Rect bounds) const override;
    // Background, border, then the interior.
    void drawWithFrame(Rect frame, View& view) override;
    // The text in titleRectForBounds(frame), clipped to it; nothing while it is edited
    // (the field editor draws it).
    void drawInteriorWithFrame(Rect frame, View& view) override;
    // The text's line laid out with the cell's font (for the drawing and for tests).
    const TextLayout& textLayout() const;

    // ---- Editing ---------------------------------------------------------------------
    // Starts editing in frame (view coordinates) with editor: the editor takes the cell's
    // look and text and sits over titleRectForBounds(frame). editWithFrame passes event
    // (a press) on to the editor so the caret lands under it; selectWithFrame selects
    // [start, start + length). False when editing could not start.
    virtual bool editWithFrame(Rect frame, View& view, FieldEditor& editor,
                               FieldEditorDelegate* delegate, const Event* event);
    virtual bool selectWithFrame(Rect frame, View& view, FieldEditor& editor,
                                 FieldEditorDelegate* delegate, size_t start, size_t length);
    // The editor's text becomes the cell's; editing is over.
    void endEditing(FieldEditor& editor);
    bool isBeingEdited() const { return m_beingEdited; }

protected:
    std::unique_ptr<Cell> cloneCell() const override { return copy(); }
    // Gives other this cell's value, content, look and behaviour.
    void copyTextFieldCellTo(TextFieldCell& other) const;

private:
    bool startEditing(Rect frame, View& view, FieldEditor& editor, FieldEditorDelegate* delegate,
                      TextRange selection);

    bool m_editable = true;
    bool m_selectable = true;
    bool m_bordered = false;
    bool m_bezeled = false;
    bool m_drawsBackground = false;
    bool m_beingEdited = false;
    Font m_font = Font::systemFont(13);
    std::optional<Color> m_textColor;
    Color m_backgroundColor = Color::white();
    std::string m_placeholder;
    std::shared_ptr<Formatter> m_formatter;
    mutable TextLayout m_layout;
};

} // namespace platform
