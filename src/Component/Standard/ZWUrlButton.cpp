// The link button's look, size and opening.
#include "Component/Standard/ZWUrlButton.h"

#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/Workspace.h"

using namespace platform;

TextAttributes ZWUrlButton::linkAttributes() const {
    TextAttributes a = buttonCell().titleAttributes();
    a.color = m_titileColor.value_or(unvisitedColor());
    a.alignment = TextAlignment::Left;
    return a;
}

void ZWUrlButton::setTitileColor(std::optional<Color> color) {
    m_titileColor = color.value_or(unvisitedColor());
    Size s = sizeWithAttributes(title(), linkAttributes());
    setFrameSize({s.width + 10, s.height});
    if (Window* w = window()) w->invalidateCursorRectsForView(this);
    m_cursor = Cursor::pointingHand();
    setNeedsDisplay(true);
}

void ZWUrlButton::resetCursorRects() {
    if (!m_cursor) m_cursor = Cursor::pointingHand();
    addCursorRect(bounds(), Cursor::pointingHand());
}

void ZWUrlButton::mouseDown(const Event&) {
    openTitle();
}

namespace {
bool isPlainSpace(const Event& e) {
    return e.keyCode == keycode::kSpace && !(e.modifierFlags & kShortcutModifierMask);
}
} // namespace

void ZWUrlButton::keyDown(const Event& e) {
    if (!isPlainSpace(e)) {
        Button::keyDown(e);
        return;
    }
    if (!e.isARepeat && isEnabled()) openTitle();
}

void ZWUrlButton::keyUp(const Event& e) {
    if (!isPlainSpace(e)) Button::keyUp(e);
}

void ZWUrlButton::openTitle() {
    const std::string address = title();
    // Anything but an absolute address would reach the opener as a file name or an option.
    if (!isOpenableURL(address)) return;
    if (!WorkspaceService::shared().openURL(address)) return;
    setTitileColor(visitedColor());
}

void ZWUrlButton::drawRect(Rect) {
    Graphics* g = Graphics::current();
    if (!g) return;
    TextAttributes a = linkAttributes();
    Color colour = a.color.value_or(unvisitedColor());
    if (!isEnabled()) colour = colour.withAlpha(colour.alpha * 0.5);
    a.color = colour;
    Rect b = bounds();
    Size s = sizeWithAttributes(title(), a);
    // The line box at the top of the bounds; it extends up from the point in an unflipped
    // view and down in a flipped one.
    double boxBottom = isFlipped() ? b.minY() + s.height : b.maxY() - s.height;
    g->drawText(title(), {b.minX(), isFlipped() ? b.minY() : boxBottom}, a);
    // A one-point underline in the descent, just below the baseline.
    double lineY = isFlipped() ? boxBottom - 3 : boxBottom + 2;
    g->setFillColor(colour);
    g->fillRect({b.minX(), lineY, std::min(s.width, b.width()), 1},
                CompositingOperation::SourceOver);
}
