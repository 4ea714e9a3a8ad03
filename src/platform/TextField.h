// The text field: a control showing one line of text that the window's field editor edits
// in place. It proposes every edit to its formatter, reports to its delegate and sends its
// action on every end of editing.
#pragma once

#include "platform/Control.h"
#include "platform/FieldEditor.h"
#include "platform/TextFieldCell.h"

#include <memory>

namespace platform {

class TextField;

// Told of the field's editing; every method has a default.
struct TextFieldDelegate {
    virtual ~TextFieldDelegate() = default;
    virtual bool controlTextShouldBeginEditing(TextField& field) { return true; }
    virtual void controlTextDidBeginEditing(TextField& field) {}
    virtual void controlTextDidChange(TextField& field) {}
    virtual bool controlTextShouldEndEditing(TextField& field) { return true; }
    virtual void controlTextDidEndEditing(TextField& field, TextMovement movement) {}
    // A key down while the field is edited, before the editor acts on it; true takes it.
    virtual bool controlTextDoCommand(TextField& field, const Event& e) { return false; }
};

class TextField : public Control, public FieldEditorDelegate {
public:
    // frame: superview coordinates. Editable, selectable, no border, no background.
    explicit TextField(Rect frame = {}, std::unique_ptr<TextFieldCell> cell = nullptr);
    ~TextField() override;

    // The cell as a text field cell, looked up each time (a cell of another kind set
    // through setCell is replaced by a plain text field cell).
    TextFieldCell& textFieldCell();
    const TextFieldCell& textFieldCell() const {
        return const_cast<TextField*>(this)->textFieldCell();
    }

    // ---- Behaviour and look (each redisplays on change) ------------------------------
    bool isEditable() const { return textFieldCell().isEditable(); }
    void setEditable(bool on);
    bool isSelectable() const { return textFieldCell().isSelectable(); }
    void setSelectable(bool on);
    bool isBordered() const { return textFieldCell().isBordered(); }
    void setBordered(bool on);
    bool isBezeled() const { return textFieldCell().isBezeled(); }
    void setBezeled(bool on);
    bool drawsBackground() const { return textFieldCell().drawsBackground(); }
    void setDrawsBackground(bool on);
    Color backgroundColor() const { return textFieldCell().backgroundColor(); }
    void setBackgroundColor(Color color);
    std::optional<Color> textColor() const { return textFieldCell().textColor(); }
    void setTextColor(std::optional<Color> color);
    const Font& font() const { return textFieldCell().font(); }
    void setFont(Font font);
    TextAlignment alignment() const { return textFieldCell().alignment(); }
    void setAlignment(TextAlignment alignment);
    LineBreakMode lineBreakMode() const { return textFieldCell().lineBreakMode(); }
    void setLineBreakMode(LineBreakMode mode);
    const std::string& placeholderString() const { return textFieldCell().placeholderString(); }
    void setPlaceholderString(std::string text);
    const std::shared_ptr<Formatter>& formatter() const { return textFieldCell().formatter(); }
    void setFormatter(std::shared_ptr<Formatter> formatter);

    // Not owned: held weakly.
    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // ---- Value -----------------------------------------------------------------------
    // While the field is edited the editor shows the new value at once (all of it selected).
    void setDoubleValue(double v) override;
    void setStringValue(std::string s) override;
    // Through the formatter when there is one: the text it gives for value (a value it has
    // no text for leaves the field as it is and answers false), and the value it reads
    // from the text (nullopt when it reads none). Without a formatter the text itself.
    bool setObjectValue(const Value& value);
    std::optional<Value> objectValue() const;

    // ---- Editing ---------------------------------------------------------------------
    // The window's field editor while it edits this field, else nullptr.
    FieldEditor* currentEditor() const;
    // Starts editing with the whole text selected (or selects it all when editing).
    void selectText();
    // Ends editing now (as a click elsewhere does); false when the delegate refuses.
    bool endEditing();
    // Hooks, called as the editing goes: a change proposed (the formatter's answer by
    // default), the first change, every change, and the end (the text is the cell's by
    // then; the default sends the action and tells the delegate).
    virtual bool isPartialStringValid(std::string& proposed, TextRange& proposedSelection,
                                      const std::string& original, TextRange originalSelection);
    virtual void textDidBeginEditing();
    virtual void textDidChange();
    virtual void textDidEndEditing(TextMovement movement);
    // A key down while editing, before the editor acts on it; true takes it. The default
    // asks the delegate.
    virtual bool doCommandForKey(const Event& e);

    // ---- Responder and events --------------------------------------------------------
    bool acceptsFirstResponder() const override;
    bool becomeFirstResponder() override;
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;
    void otherMouseDown(const Event& e) override;
    void resetCursorRects() override;
    void setFrameSize(Size size) override;

    // ---- FieldEditorDelegate ---------------------------------------------------------
    bool textShouldBeginEditing(FieldEditor& editor) override;
    void textDidBeginEditing(FieldEditor& editor) override;
    bool textShouldChange(FieldEditor& editor, std::string& proposed, TextRange& proposedSelection,
                          const std::string& original, TextRange originalSelection) override;
    void textDidChange(FieldEditor& editor) override;
    bool textShouldEndEditing(FieldEditor& editor) override;
    void textDidEndEditing(FieldEditor& editor, TextMovement movement) override;
    bool textDoCommand(FieldEditor& editor, const Event& e) override;

private:
    void changed();

    std::weak_ptr<TextFieldDelegate> m_delegate;
};

} // namespace platform
