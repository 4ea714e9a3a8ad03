// The skinned text field: editing colours on the shared editor, the frame line, the
// length limit's formatter and the click report.
#include "Component/Standard/ZWTextField.h"

#include "Component/Action/ZWFormatter.h"
#include "Component/Action/ZWNumberFormatter.h"
#include "ElseObj/ZWLogger.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

// Applies this field's look to an editor that the window shares among its fields, so the colours
// are set again whenever focus or editing changes. The colour setters for caret and selection only
// store; reSetPointColor does the applying. The length limit works through the formatter and the
// centring through the cell, so both depend on which kind is installed.
ZWTextField::ZWTextField(platform::Rect frame)
    : platform::TextField(frame, std::make_unique<ZWTextFieldCell>()) {}

ZWTextFieldCell* ZWTextField::txtCell() {
    return dynamic_cast<ZWTextFieldCell*>(&cell());
}

void ZWTextField::reSetPointColor() {
    platform::Window* w = window();
    platform::FieldEditor* editor = w ? w->fieldEditor(true) : nullptr;
    // Outside a window there is no editor, and the stored colours wait for the next call.
    if (!editor) return;
    editor->setInsertionPointColor(m_insertionColor);
    // Each colour set here; the default for the other, not the last field's.
    platform::SelectedTextAttributes defaults =
        platform::FieldEditor::defaultSelectedTextAttributes();
    // Both colours are handed over together, so an unset one needs a value of its own.
    editor->setSelectedTextAttributes(
        {m_selectBgColor ? m_selectBgColor : defaults.background,
         m_selectFontColor ? m_selectFontColor : defaults.foreground});
    setNeedsDisplay();
}

void ZWTextField::setFrameColor(std::optional<platform::Color> c) {
    if (c == m_frameColor) return;
    m_frameColor = c;
    setNeedsDisplay();
}

void ZWTextField::setMaxLenth(int n) {
    m_maxLenth = n;
    const auto& f = formatter();
    // The limit is already stored above, but a number formatter is left untouched.
    if (dynamic_cast<ZWNumberFormatter*>(f.get())) return;
    if (!f) {
        auto own = std::make_shared<ZWFormatter>();
        own->setMaxLenth(n);
        setFormatter(own);
    } else if (auto* plain = dynamic_cast<ZWFormatter*>(f.get())) {
        // A second call lands here and updates the formatter the first one made; formatters of
        // other kinds are left as they are.
        plain->setMaxLenth(n);
    }
}

void ZWTextField::setIsVericalCenter(bool on) {
    m_isVericalCenter = on;
    // With another kind of cell only the flag is stored, and nothing is redrawn.
    if (ZWTextFieldCell* c = txtCell()) {
        c->setIsVericalCenter(on);
        setNeedsDisplay();
    }
}

bool ZWTextField::becomeFirstResponder() {
    bool became = TextField::becomeFirstResponder();
    // Runs after the toolkit's step and whatever its answer, so these colours are set last.
    reSetPointColor();
    return became;
}

bool ZWTextField::resignFirstResponder() {
    bool resigned = TextField::resignFirstResponder();
    reSetPointColor();
    return resigned;
}

void ZWTextField::textDidEndEditing(platform::TextMovement movement) {
    ZW_LOG_DEBUG("End");
    TextField::textDidEndEditing(movement);
    reSetPointColor();
}

void ZWTextField::mouseDown(const platform::Event& e) {
    // Holds the field through the toolkit's handling, in case the delegate releases its last
    // owner.
    auto keep = weak_from_this().lock();
    if (auto d = txtDelegate()) d->mouseDownTextFieldClicked(*this);
    TextField::mouseDown(e);
}

void ZWTextField::drawRect(platform::Rect dirty) {
    TextField::drawRect(dirty);
    platform::Graphics* g = platform::Graphics::current();
    if (!m_frameColor || !g) return;
    // Inside the bounds, so the whole line shows.
    platform::BezierPath line = platform::BezierPath::withRect(bounds().insetBy(0.5, 0.5));
    line.setLineWidth(1);
    g->setStrokeColor(*m_frameColor);
    g->strokePath(line);
}
