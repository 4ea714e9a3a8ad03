// The text field: its look forwarded to the cell, and the editing session with the
// window's field editor (start on focus or click, the proposals, the end and its action).
#include "platform/TextField.h"

#include "platform/Cursor.h"
#include "platform/Window.h"

namespace platform {

// A null cell is replaced here by a default TextFieldCell, so Control gets a cell in either case.
TextField::TextField(Rect frame, std::unique_ptr<TextFieldCell> cell)
    : Control(frame, cell ? std::move(cell) : std::make_unique<TextFieldCell>()) {}

// The lookup passes false and accepts null, as a window may have no editor yet. The session is
// aborted rather than ended, and only when this field is the editor's delegate, so another field's
// editing in the same window goes on.
TextField::~TextField() {
    // The editor must not call back into a field that is going.
    if (Window* w = window())
        if (FieldEditor* editor = w->fieldEditor(false); editor && editor->delegate() == this)
            editor->abortEditing();
}

// Even a getter can replace the cell, since the const overload comes through here. A reference
// taken earlier should not be kept across setCell. The replacement starts from TextFieldCell's
// defaults; no setting of the other cell is carried over here.
TextFieldCell& TextField::textFieldCell() {
    if (auto* own = dynamic_cast<TextFieldCell*>(&cell())) return *own;
    setCell(std::make_unique<TextFieldCell>());
    return static_cast<TextFieldCell&>(cell());
}

void TextField::changed() {
    setNeedsDisplay();
}

void TextField::setEditable(bool on) {
    if (on == isEditable()) return;
    textFieldCell().setEditable(on);
    // A session under way is told as well as the cell, so the change shows in the editor at once
    // and not only at the next session.
    if (FieldEditor* editor = currentEditor()) editor->setEditable(on);
    changed();
}
void TextField::setSelectable(bool on) {
    textFieldCell().setSelectable(on);
    changed();
}
void TextField::setBordered(bool on) {
    if (on == isBordered()) return;
    textFieldCell().setBordered(on);
    changed();
}
void TextField::setBezeled(bool on) {
    if (on == isBezeled()) return;
    textFieldCell().setBezeled(on);
    changed();
}
void TextField::setDrawsBackground(bool on) {
    if (on == drawsBackground()) return;
    textFieldCell().setDrawsBackground(on);
    changed();
}
void TextField::setBackgroundColor(Color color) {
    if (color == backgroundColor()) return;
    textFieldCell().setBackgroundColor(color);
    changed();
}
void TextField::setTextColor(std::optional<Color> color) {
    if (color == textColor()) return;
    textFieldCell().setTextColor(color);
    if (FieldEditor* editor = currentEditor()) editor->setTextColor(color);
    changed();
}
void TextField::setFont(Font font) {
    if (font == this->font()) return;
    textFieldCell().setFont(font);
    if (FieldEditor* editor = currentEditor()) editor->setFont(font);
    changed();
}
void TextField::setAlignment(TextAlignment alignment) {
    if (alignment == this->alignment()) return;
    textFieldCell().setAlignment(alignment);
    // The editor is given a concrete side: Natural becomes Left for it, while the cell keeps
    // Natural and alignment() still reports it.
    if (FieldEditor* editor = currentEditor())
        editor->setAlignment(alignment == TextAlignment::Natural ? TextAlignment::Left : alignment);
    changed();
}
void TextField::setLineBreakMode(LineBreakMode mode) {
    textFieldCell().setLineBreakMode(mode);
    changed();
}
void TextField::setPlaceholderString(std::string text) {
    textFieldCell().setPlaceholderString(std::move(text));
    changed();
}
void TextField::setFormatter(std::shared_ptr<Formatter> formatter) {
    textFieldCell().setFormatter(std::move(formatter));
}

// The control takes the number first, then its text is read back through stringValue(), so the
// editor shows the same text the field reports rather than a separate conversion of v.
void TextField::setDoubleValue(double v) {
    Control::setDoubleValue(v);
    if (FieldEditor* editor = currentEditor()) {
        editor->setString(stringValue());
        editor->selectAll();
    }
}

void TextField::setStringValue(std::string s) {
    Control::setStringValue(std::move(s));
    if (FieldEditor* editor = currentEditor()) {
        editor->setString(stringValue());
        editor->selectAll();
    }
}

// A formatter decides alone when there is one; the value's type is looked at only without it. An
// Int 3 then goes through setDoubleValue as 3.0, and a value of a type not tested here returns
// false with the field unchanged. Both setters also refresh a running editor.
bool TextField::setObjectValue(const Value& value) {
    if (const auto& f = formatter()) {
        auto text = f->stringForObjectValue(value);
        if (!text) return false;
        setStringValue(*text);
        return true;
    }
    if (value.type() == Value::Type::String) {
        setStringValue(value.toString());
        return true;
    }
    if (value.type() == Value::Type::Int || value.type() == Value::Type::Double ||
        value.type() == Value::Type::Bool) {
        setDoubleValue(value.toDouble());
        return true;
    }
    return false;
}

// The value is always read from the current text. Without a formatter the result is therefore a
// string Value, even after setDoubleValue.
std::optional<Value> TextField::objectValue() const {
    const auto& f = formatter();
    if (!f) return Value(stringValue());
    Value v;
    if (!f->getObjectValue(v, stringValue(), nullptr)) return std::nullopt;
    return v;
}

// ---- Editing ------------------------------------------------------------------------

FieldEditor* TextField::currentEditor() const {
    // The window's editor can be idle or serve another view, so it counts as this field's only
    // while it is editing and its owner is this field. Callers use a null result to mean that no
    // session is running here.
    Window* w = window();
    FieldEditor* editor = w ? w->fieldEditor(false) : nullptr;
    return editor && editor->isEditing() && editor->owner() == this ? editor : nullptr;
}

void TextField::selectText() {
    Window* w = window();
    if (!w || !isSelectable()) return;
    if (FieldEditor* editor = currentEditor()) {
        editor->selectAll();
        return;
    }
    // makeFirstResponder leads to becomeFirstResponder, which starts the session itself, hence the
    // return. The code below runs when the field or the window's editor already has the focus.
    if (w->firstResponder() != this && w->firstResponder() != w->fieldEditor(false)) {
        // Through the window, so the last responder resigns first.
        w->makeFirstResponder(this);
        return;
    }
    FieldEditor* editor = w->fieldEditor(true);
    // The selection length is counted in code points, not bytes: "né" takes 3 bytes in UTF-8 but
    // gives a length of 2.
    textFieldCell().selectWithFrame(bounds(), *this, *editor, this, 0,
                                    toUtf32(stringValue()).size());
}

bool TextField::endEditing() {
    FieldEditor* editor = currentEditor();
    return !editor || editor->endEditing(TextMovement::Other);
}

bool TextField::isPartialStringValid(std::string& proposed, TextRange& proposedSelection,
                                     const std::string& original, TextRange originalSelection) {
    // The proposed text and selection are passed by reference, so a formatter can rewrite them as
    // well as accept or reject them. Without one every change is accepted.
    const auto& f = formatter();
    return !f || f->isPartialStringValid(proposed, proposedSelection, original, originalSelection,
                                         nullptr);
}

void TextField::textDidBeginEditing() {
    if (auto d = delegate()) d->controlTextDidBeginEditing(*this);
}

void TextField::textDidChange() {
    if (auto d = delegate()) d->controlTextDidChange(*this);
}

void TextField::textDidEndEditing(TextMovement movement) {
    // The action goes out before the delegate hears of the end. The delegate is looked up
    // afterwards, so one set by the action is the one told.
    sendAction();
    if (auto d = delegate()) d->controlTextDidEndEditing(*this, movement);
}

bool TextField::doCommandForKey(const Event& e) {
    auto d = delegate();
    return d && d->controlTextDoCommand(*this, e);
}

// ---- Responder and events -----------------------------------------------------------

bool TextField::acceptsFirstResponder() const {
    // Being editable is not required: a field that is only selectable still takes the focus, and
    // textShouldBeginEditing refuses the changes.
    return isEnabled() && isSelectable();
}

bool TextField::becomeFirstResponder() {
    Window* w = window();
    if (!w || !acceptsFirstResponder()) return false;
    FieldEditor* editor = w->fieldEditor(true);
    // Hands the focus on to the editor, which the window keeps as first responder.
    return textFieldCell().selectWithFrame(bounds(), *this, *editor, this, 0,
                                           toUtf32(stringValue()).size());
}

void TextField::mouseDown(const Event& e) {
    if (!isEnabled()) return Control::mouseDown(e);
    // Moving the focus can end another field's session and run its action and delegate, which may
    // release this field; keep holds it until the press is handled.
    auto keep = weak_from_this().lock();
    FieldEditor* editor = currentEditor();
    if (!editor && isSelectable()) {
        Window* w = window();
        // The editor is looked up again after the focus moves, and the press that started the
        // session is passed on to it too.
        if (w && w->makeFirstResponder(this)) editor = currentEditor();
    }
    if (editor) editor->mouseDown(e);
}

void TextField::mouseDragged(const Event& e) {
    if (FieldEditor* editor = currentEditor()) return editor->mouseDragged(e);
    Control::mouseDragged(e);
}

void TextField::mouseUp(const Event& e) {
    if (FieldEditor* editor = currentEditor()) return editor->mouseUp(e);
    Control::mouseUp(e);
}

void TextField::otherMouseDown(const Event& e) {
    if (FieldEditor* editor = currentEditor()) return editor->otherMouseDown(e);
    Control::otherMouseDown(e);
}

void TextField::resetCursorRects() {
    if (isEnabled() && isSelectable()) addCursorRect(visibleRect(), Cursor::iBeam());
}

void TextField::setFrameSize(Size size) {
    // The base call comes first because the editor's frame is worked out from the new bounds.
    Control::setFrameSize(size);
    if (FieldEditor* editor = currentEditor())
        editor->setFrame(textFieldCell().titleRectForBounds(bounds()));
}

// ---- FieldEditorDelegate ------------------------------------------------------------

bool TextField::textShouldBeginEditing(FieldEditor&) {
    // The delegate is asked only about an editable field.
    if (!isEditable()) return false;
    auto d = delegate();
    return !d || d->controlTextShouldBeginEditing(*this);
}

// The overrides taking a FieldEditor pass on to the hooks without one, so a subclass can change
// the behaviour by overriding the hook alone.
void TextField::textDidBeginEditing(FieldEditor&) {
    textDidBeginEditing();
}

bool TextField::textShouldChange(FieldEditor&, std::string& proposed, TextRange& proposedSelection,
                                 const std::string& original, TextRange originalSelection) {
    return isPartialStringValid(proposed, proposedSelection, original, originalSelection);
}

void TextField::textDidChange(FieldEditor&) {
    textDidChange();
}

bool TextField::textShouldEndEditing(FieldEditor&) {
    auto d = delegate();
    return !d || d->controlTextShouldEndEditing(*this);
}

bool TextField::textDoCommand(FieldEditor&, const Event& e) {
    // The delegate may drop the last reference to the field while it handles the key.
    auto keep = weak_from_this().lock();
    return doCommandForKey(e);
}

void TextField::textDidEndEditing(FieldEditor& editor, TextMovement movement) {
    auto keep = weak_from_this().lock();
    // The cell finishes with the editor before the hook runs, so the action and the delegate find
    // the edited text in the field. The keep above holds the field alive through both, since
    // either may release it.
    textFieldCell().endEditing(editor);
    setNeedsDisplay();
    textDidEndEditing(movement);
}

} // namespace platform
