// Button: the press and hover state machines.
#include "platform/Button.h"

#include "platform/KeyboardFocus.h"

namespace platform {

// Turns mouse, Space and key equivalent events into one click path, keeping title, images, type
// and state in the button cell. A press by mouse or by Space only sets its own flag and the
// highlight; the release clears both and goes through performClick, which asks canClick again,
// toggles the state and sends the action. The key equivalent has no held phase and clicks at once.
// Setters compare with the cell first, so an unchanged value causes no redisplay.
Button::Button(Rect frame, ButtonType type, std::unique_ptr<ButtonCell> cell)
    : Control(frame, cell ? std::move(cell) : std::make_unique<ButtonCell>()) {
    buttonCell().setButtonType(type);
}

ButtonCell& Button::buttonCell() {
    // Checked on each call because setCell can install another kind of cell. The replacement
    // starts from defaults: nothing is carried over from the old cell.
    if (auto* bc = dynamic_cast<ButtonCell*>(&cell())) return *bc;
    setCell(std::make_unique<ButtonCell>());
    return static_cast<ButtonCell&>(cell());
}

void Button::setTitle(const std::string& title) {
    if (buttonCell().title() == title) return;
    buttonCell().setTitle(title);
    setNeedsDisplay(true);
}

void Button::setImage(ImagePtr image) {
    if (buttonCell().image() == image) return;
    buttonCell().setImage(std::move(image));
    setNeedsDisplay(true);
}

void Button::setAlternateImage(ImagePtr image) {
    if (buttonCell().alternateImage() == image) return;
    buttonCell().setAlternateImage(std::move(image));
    setNeedsDisplay(true);
}

void Button::setImagePosition(CellImagePosition p) {
    if (buttonCell().imagePosition() == p) return;
    buttonCell().setImagePosition(p);
    setNeedsDisplay(true);
}

void Button::setButtonType(ButtonType t) {
    if (buttonCell().buttonType() == t) return;
    buttonCell().setButtonType(t);
    setNeedsDisplay(true);
}

void Button::setState(CellStateValue s) {
    if (buttonCell().state() == s) return;
    buttonCell().setState(s);
    setNeedsDisplay(true);
}

void Button::highlight(bool on) {
    if (buttonCell().isHighlighted() == on) return;
    buttonCell().setHighlighted(on);
    setNeedsDisplay(true);
}

bool Button::setHovered(bool on) {
    if (m_hovered == on) return false;
    m_hovered = on;
    setNeedsDisplay(true);
    hoverDidChange(on);
    return true;
}

void Button::performClick() {
    if (!canClick()) return;
    // The action can run code that drops the last owner of this button. The local shared pointer
    // holds the button until the method returns; it is empty when no shared pointer owns it.
    auto keep = weak_from_this().lock();
    // The new state is set before the action goes out, so the receiver reads the new value. Mixed
    // goes to On, since only On turns Off.
    if (buttonTypeToggles(buttonType()))
        setState(state() == CellStateValue::On ? CellStateValue::Off : CellStateValue::On);
    sendAction();
}

void Button::mouseDown(const Event& e) {
    if (!canClick()) return;
    m_tracking = true;
    highlight(containsPoint(locationOf(e)));
}

void Button::mouseDragged(const Event& e) {
    if (!m_tracking) return;
    highlight(canClick() && containsPoint(locationOf(e)));
}

void Button::mouseUp(const Event& e) {
    if (!m_tracking) return;
    // Tracking ends before the click, so code run by the action sees no press in progress. A
    // button disabled during the press still loses its highlight here, and performClick then sends
    // nothing.
    m_tracking = false;
    bool inside = containsPoint(locationOf(e));
    highlight(false);
    if (inside) performClick();
}

// ---- Keyboard --------------------------------------------------------------------

namespace {
bool isPlainSpace(const Event& e) {
    return e.keyCode == keycode::kSpace && !(e.modifierFlags & kShortcutModifierMask);
}
} // namespace

bool Button::acceptsFirstResponder() const {
    return controlsTakeKeyboardFocus() && !refusesFirstResponder() && canClick();
}

bool Button::resignFirstResponder() {
    // Clearing the flag is what cancels the press: a later release of Space finds it false and
    // does not click.
    if (m_keyPressed) {
        m_keyPressed = false;
        highlight(false);
    }
    return Control::resignFirstResponder();
}

void Button::viewWillMoveToWindow(Window* newWindow) {
    if (m_keyPressed) {
        m_keyPressed = false;
        highlight(false);
    }
    Control::viewWillMoveToWindow(newWindow);
}

void Button::keyDown(const Event& e) {
    if (!isPlainSpace(e)) {
        Control::keyDown(e);
        return;
    }
    // Space is the button's own key: repeats and presses during a mouse press end here.
    if (m_keyPressed || m_tracking || e.isARepeat || !canClick()) return;
    // keyboardPressBegan is a subclass hook that may release the button, and highlight still needs
    // it afterwards.
    auto keep = weak_from_this().lock();
    m_keyPressed = true;
    keyboardPressBegan();
    highlight(true);
}

void Button::keyUp(const Event& e) {
    // Modifiers are not tested here, unlike in keyDown: if Shift or another modifier goes down
    // while Space is held, the release must still end the press.
    if (e.keyCode != keycode::kSpace || !m_keyPressed || e.isARepeat) {
        Control::keyUp(e);
        return;
    }
    m_keyPressed = false;
    highlight(false);
    performClick();
}

bool Button::performKeyEquivalent(const Event& e) {
    if (!keyEquivalentMatches(e, m_keyEquivalent, m_keyEquivalentModifiers))
        return Control::performKeyEquivalent(e);
    if (!canClick()) return false;
    auto keep = weak_from_this().lock();
    keyboardPressBegan();
    performClick();
    return true;
}

void Button::mouseEntered(const Event&) {
    if (isEnabled()) setHovered(true);
}

void Button::mouseExited(const Event&) {
    // Not tied to isEnabled, as entering is, so a button disabled under the pointer still drops
    // its hover state.
    setHovered(false);
}

void Button::setTracksHover(bool on) {
    if (m_tracksHover == on) return;
    m_tracksHover = on;
    updateTrackingAreas();
}

TrackingOptions Button::hoverTrackingOptions() const {
    if (!m_tracksHover) return TrackingOptions(0);
    return TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveInActiveApp |
           TrackingOptions::InVisibleRect;
}

void Button::updateTrackingAreas() {
    Control::updateTrackingAreas();
    m_hover.update(*this, hoverTrackingOptions());
}

} // namespace platform
