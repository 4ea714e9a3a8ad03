// The window's one-line text editor, shared by its text fields in turn: caret and blink,
// selection by keys and mouse, clipboard and primary selection, undo, input-method
// pre-edit and commit. Every change is proposed to its delegate first as the whole new text.
#pragma once

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextInputClient.h"
#include "platform/TextLayout.h"
#include "platform/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class FieldEditor;
class Timer;

// How editing ended (classic numbering; hosts compare them).
enum class TextMovement : int {
    Other = 0,
    Return = 0x10,
    Tab = 0x11,
    Backtab = 0x12,
    Cancel = 0x17
};

// The colours of selected text; unset parts draw as unselected text does.
struct SelectedTextAttributes {
    std::optional<Color> background;
    std::optional<Color> foreground;
    friend bool operator==(const SelectedTextAttributes&, const SelectedTextAttributes&) = default;
};

// The owner of an editing session (a text field, a table cell's view). Every method has a
// default that lets the edit happen.
struct FieldEditorDelegate {
    virtual ~FieldEditorDelegate() = default;
    // Asked before the first change of a session; false keeps the text as it is.
    virtual bool textShouldBeginEditing(FieldEditor& editor) { return true; }
    virtual void textDidBeginEditing(FieldEditor& editor) {}
    // Every change: the whole text it would leave and its selection (code points), beside
    // the text and selection before it. False refuses the change (nothing happens, nothing
    // goes on the undo stack); the delegate may rewrite both and answer true.
    virtual bool textShouldChange(FieldEditor& editor, std::string& proposed,
                                  TextRange& proposedSelection, const std::string& original,
                                  TextRange originalSelection) {
        return true;
    }
    virtual void textDidChange(FieldEditor& editor) {}
    // Asked when the editor is to give up the focus; false keeps it editing.
    virtual bool textShouldEndEditing(FieldEditor& editor) { return true; }
    // Offered every key down first; true takes it (a step editor's field steps on Up and
    // Down, say), and the editor does nothing with it.
    virtual bool textDoCommand(FieldEditor& editor, const Event& e) { return false; }
    // The session is over (the editor has left its owner); string() still holds the text.
    virtual void textDidEndEditing(FieldEditor& editor, TextMovement movement) {}
};

class FieldEditor : public View, public TextInputClient {
public:
    // Seconds the caret stays shown, then hidden, while nothing is typed.
    static constexpr double kBlinkInterval = 0.5;
    // Seconds between steps of the text scrolling under a selection dragged past an edge.
    static constexpr double kAutoscrollInterval = 0.05;
    static SelectedTextAttributes defaultSelectedTextAttributes();

    FieldEditor();
    ~FieldEditor() override;

    // ---- Session ---------------------------------------------------------------------
    // Starts a session: the editor becomes a subview of owner at frame (owner coordinates)
    // and its window's first responder, with text and selection (code points). The
    // delegate is owner's (checked alive through owner); a running session ends first.
    // False when owner is in no window or the editor could not take the focus.
    bool beginEditing(View& owner, FieldEditorDelegate* delegate, Rect frame, std::string text,
                      TextRange selection);
    // Ends the session as resigning the focus does, unless the delegate refuses.
    bool endEditing(TextMovement movement = TextMovement::Other);
    // Ends the session without asking or telling anyone (the owner is going away).
    void abortEditing();
    bool isEditing() const { return m_delegate != nullptr; }
    FieldEditorDelegate* delegate() const { return m_delegate; }
    // The view the session belongs to; nullptr outside a session.
    View* owner() const { return isEditing() ? m_owner.lock().get() : nullptr; }

    // ---- Text and selection ----------------------------------------------------------
    // Set by the program: no proposal, no undo; the selection is kept inside the text.
    std::string string() const { return toUtf8(m_text); }
    void setString(const std::string& text);
    // Code points; the ends stop at grapheme boundaries.
    TextRange selectedRange() const override;
    void setSelectedRange(TextRange range);
    // Whether typing may change the text (a selectable field that is not editable: no).
    bool isEditable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }

    // ---- Appearance (redisplay on change) --------------------------------------------
    const Font& font() const { return m_layout.font(); }
    void setFont(Font font);
    std::optional<Color> textColor() const { return m_textColor; }
    void setTextColor(std::optional<Color> color);
    // Where a line narrower than the editor sits; a wider one scrolls with the caret.
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment);
    Color insertionPointColor() const { return m_insertionPointColor; }
    void setInsertionPointColor(Color color);
    const SelectedTextAttributes& selectedTextAttributes() const { return m_selectedAttributes; }
    void setSelectedTextAttributes(SelectedTextAttributes attributes);

    // ---- Editing actions (as the keys do them; each change is proposed) --------------
    void insertText(const std::string& text); // typed text, in place of the selection
    void deleteBackward();
    void deleteForward();
    void deleteWordBackward();
    void deleteWordForward();
    void moveLeft(bool extend = false);
    void moveRight(bool extend = false);
    void moveWordLeft(bool extend = false);
    void moveWordRight(bool extend = false);
    void moveToBeginning(bool extend = false);
    void moveToEnd(bool extend = false);
    void selectAll();
    void copy();
    void cut();
    // The general pasteboard's text, line breaks made spaces.
    void paste();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();

    // ---- Caret -----------------------------------------------------------------------
    // Own coordinates (flipped: y down from the top): where the caret is drawn.
    Rect caretRect() const;
    // The blink phase: the caret is drawn while this holds (and the window is key and the
    // selection is empty).
    bool isCaretOn() const { return m_caretOn; }
    // Points the text is scrolled left by (0 while it fits).
    double scrollOffset() const { return m_scroll; }
    // The line as laid out now, pre-edit included.
    const TextLayout& layout() const;
    // The x (own coordinates) of the caret before index of the shown line.
    double xForIndex(size_t index) const;
    // The caret position of the committed text nearest to p (own coordinates).
    size_t indexAtPoint(Point p) const;

    // ---- TextInputClient -------------------------------------------------------------
    bool acceptsTextInput() const override { return isEditing() && m_editable; }
    void insertText(const std::string& text, std::optional<TextRange> replacement) override;
    void setMarkedText(const std::string& text, size_t cursor) override;
    bool hasMarkedText() const override { return !m_preedit.empty(); }
    std::string textForInputMethod() const override { return string(); }
    Rect caretRectForInputMethod() const override;
    // The pre-edit shown now (UTF-8), empty when none.
    std::string markedText() const { return toUtf8(m_preedit); }

    // ---- View ------------------------------------------------------------------------
    bool isFlipped() const override { return true; }
    void drawRect(Rect dirty) override;
    bool acceptsFirstResponder() const override { return isEditing(); }
    // Tab never stops here: the owner is the key view. The focus ring goes around the owner.
    bool canBecomeKeyView() const override { return false; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void keyDown(const Event& e) override;
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;
    void otherMouseDown(const Event& e) override;
    void resetCursorRects() override;
    void viewDidMoveToWindow() override;
    void setFrameSize(Size size) override;

private:
    struct Snapshot {
        std::u32string text;
        size_t anchor = 0, caret = 0;
    };
    enum class Change { Typing, Other, Undo, Redo };
    // Proposes text with the selection anchor..caret; applies it when the delegate agrees.
    bool propose(std::u32string text, size_t anchor, size_t caret, Change kind);
    void replaceSelection(const std::u32string& with, Change kind);
    void deleteTo(size_t to);
    void select(size_t anchor, size_t caret);
    void moveTo(size_t index, bool extend);
    std::u32string selectedText() const;
    void publishPrimarySelection();
    void teardown();
    void textChanged();
    void caretMoved();
    void ensureCaretVisible();
    void restartBlink();
    void stopTimers();
    void autoscrollStep();
    double textOriginX() const;
    size_t displayCaret() const;
    void endWithMovement(TextMovement movement);

    std::u32string m_text;
    size_t m_anchor = 0, m_caret = 0;
    // The pre-edit, shown in place of the selection and not part of the text.
    std::u32string m_preedit;
    size_t m_preeditCursor = 0;
    mutable TextLayout m_layout;
    mutable bool m_layoutDirty = true;
    double m_scroll = 0;
    bool m_editable = true;
    std::optional<Color> m_textColor;
    TextAlignment m_alignment = TextAlignment::Left;
    Color m_insertionPointColor = Color::black();
    SelectedTextAttributes m_selectedAttributes = defaultSelectedTextAttributes();

    FieldEditorDelegate* m_delegate = nullptr;
    std::weak_ptr<View> m_owner;
    bool m_began = false;
    TextMovement m_endingMovement = TextMovement::Other;

    std::vector<Snapshot> m_undo, m_redo;
    bool m_typingRun = false;

    bool m_caretOn = true;
    std::shared_ptr<Timer> m_blinkTimer;
    // Mouse selection: the anchor's range (a word for double clicks) and the drag's state.
    TextRange m_dragOrigin;
    int64_t m_dragUnit = 1; // 1 characters, 2 words
    bool m_dragging = false;
    int m_autoscrollDirection = 0;
    std::shared_ptr<Timer> m_autoscrollTimer;
};

} // namespace platform
