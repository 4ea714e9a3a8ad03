// The skinnable windows' press, drag and release handling.
#include "Component/Standard/ZWWindow.h"

#include "ElseObj/ZWLogger.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace platform;

ZWWindow::ZWWindow(Rect contentRect, uint64_t styleMask) : Window(contentRect, styleMask) {
    setAlphaValue(1.0);
    setOpaque(false);
}

void ZWWindow::setDragHeight(int h) {
    // With a frame 600 points high and h = 30 the edge is 570, and mouseDown starts a drag from y
    // = 570 upwards.
    double edge = frame().height() - double(h);
    // Out-of-range or non-finite heights end at the nearest int instead of being undefined.
    if (!(edge == edge)) edge = 0;
    edge = std::clamp(edge, double(std::numeric_limits<int>::min()),
                      double(std::numeric_limits<int>::max()));
    m_dragHeight = static_cast<int>(std::trunc(edge));
}

void ZWWindow::sendMouseMove(const Event& e, int type) {
    // A missing delegate and one of another type both come out as null here.
    auto d = std::dynamic_pointer_cast<ZWWindowDelegate>(delegate());
    if (d) d->onMouseEvent(*this, e, type);
}

void ZWWindow::mouseDown(const Event& e) {
    auto self = weak_from_this().lock(); // the delegate may drop the window
    // The delegate is told before m_isCanDrag is read, so a change it makes to that setting
    // already counts for this press.
    sendMouseMove(e, kZWWindowMouseDown);
    if (m_isCanDrag) {
        m_downLocation = e.locationInWindow;
        // The content view fills the window, so window and content coordinates agree (y up).
        m_isStartDrag = e.locationInWindow.y >= m_dragHeight;
        // With dragging on, a press below the strip ends here too and does not reach
        // Window::mouseDown; mouseDragged then ignores it because m_isStartDrag is false.
        return;
    }
    ZWLogger::getLogger().debug("mouseDown", __FILE__, __LINE__);
    Window::mouseDown(e);
    m_isStartDrag = false;
}

Point ZWWindow::draggedOrigin(Rect frame, Point location, Point downLocation, Rect visible,
                              double titleBarHeight) {
    Point origin{frame.x() + (location.x - downLocation.x),
                 frame.y() + (location.y - downLocation.y)};
    // For a visible area from 0 to 875 and a title bar of 25, top is 850. A frame 300 high dragged
    // to y = 600 would end at 900, so its origin is lowered to 550.
    double top = visible.y() + visible.height() - titleBarHeight;
    if (origin.y + frame.height() > top) origin.y = top - frame.height();
    return origin;
}

void ZWWindow::mouseDragged(const Event& e) {
    if (!m_isCanDrag || !m_isStartDrag) return;
    double titleBar = backend() ? backend()->titleBarHeight() : 0;
    // Locations are relative to the window, which has moved along with the pointer, so
    // m_downLocation stays the reference for the whole drag and must not be updated at each step.
    setFrameOrigin(draggedOrigin(frame(), e.locationInWindow, m_downLocation,
                                 Screen::mainScreen().visibleFrame(), titleBar));
}

void ZWWindow::mouseUp(const Event& e) {
    auto self = weak_from_this().lock();
    sendMouseMove(e, kZWWindowMouseUp);
    // Cleared after the delegate's call, so the delegate can still see from isStartDrag that this
    // release ends a drag.
    m_isStartDrag = false;
    Window::mouseUp(e);
}

ZWNoTitleWindow::ZWNoTitleWindow(Rect contentRect, uint64_t) : ZWWindow(contentRect, 0) {}
