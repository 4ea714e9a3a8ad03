// The window core: ordering and key state, the event dispatcher (press capture, click
// counting, routing) and the draw pass over the dirty region. Tracking areas and cursor
// rects are the PointerTracker's.
#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/FieldEditor.h"
#include "platform/FocusRing.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TextInputClient.h"
#include "platform/View.h"
#include "platform/ViewDrawing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The list holds plain pointers and owns nothing: orderFront puts a window in, orderOut and the
// destructor take it out, so no entry outlives its window.
std::vector<Window*>& orderedList() {
    static std::vector<Window*> list; // front to back
    return list;
}
// Both point at windows they do not own. Resigning clears them, and so does the destructor, so
// neither is left pointing at a window that is gone.
Window* g_keyWindow = nullptr;
Window* g_mainWindow = nullptr;
// sendEvent writes it for each mouse event of any window; it is the fallback when a window's
// backend cannot say where the pointer is.
Point g_lastMouseLocation; // screen coordinates

// Beyond this many rectangles the dirty region collapses into their union.
constexpr size_t kMaxDirtyRects = 32;

// One bit for each kind of button, so that m_pressedButtons can hold several at once: left and
// right together are 1 | 2 = 3. Whatever is neither left nor right gets 4, so pass only presses,
// drags and releases.
int buttonBit(const Event& e) {
    switch (e.type) {
    case EventType::LeftMouseDown:
    case EventType::LeftMouseUp:
    case EventType::LeftMouseDragged:
        return 1;
    case EventType::RightMouseDown:
    case EventType::RightMouseUp:
    case EventType::RightMouseDragged:
        return 2;
    default:
        return 4;
    }
}

// The events whose locationInWindow sendEvent takes as the pointer's position. Keys are left out,
// so they do not move the remembered pointer.
bool isMouseEvent(const Event& e) {
    return e.isMouseDown() || e.isMouseUp() || e.isMouseDragged() ||
           e.type == EventType::MouseMoved || e.type == EventType::ScrollWheel || e.isGesture();
}

} // namespace

Window::Window(Rect contentRect, uint64_t styleMask)
    : m_frame(contentRect), m_styleMask(styleMask) {
    // Null installs an empty View, so m_contentView is set from here on and the geometry and
    // drawing code uses it without a test. The backend is made afterwards, for a window that
    // already has its content.
    setContentView(nullptr);
    m_backend = makeWindowBackend(*this);
}

Window::~Window() {
    DragSession::sourceWindowClosing(*this);
    m_backend.reset();
    auto& list = orderedList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (g_keyWindow == this) g_keyWindow = nullptr;
    if (g_mainWindow == this) g_mainWindow = nullptr;
    // The content view may have other owners and outlive the window, so the whole tree must forget
    // its window here.
    if (m_contentView) m_contentView->setWindowRecursive(nullptr);
}

void Window::setBackend(std::unique_ptr<WindowBackend> backend) {
    m_backend = std::move(backend);
}

// ---- Content ------------------------------------------------------------------------

void Window::setContentView(std::shared_ptr<View> view) {
    // Only a repeated non-null view is ignored. Null replaces the current content, even an empty
    // one, with a new empty View.
    if (view && view == m_contentView) return;
    if (!view) view = std::make_shared<View>();
    if (view->superview()) view->removeFromSuperview();
    if (m_contentView) {
        m_contentView->viewWillMoveToWindow(nullptr);
        // Runs while the old tree still belongs to this window: the focus, the drag session and
        // the tracker let go of its views before their window pointer is cleared.
        viewWillLeave(*m_contentView);
        m_contentView->setWindowRecursive(nullptr);
    }
    m_contentView = std::move(view);
    m_contentView->setFrame({0, 0, m_frame.width(), m_frame.height()});
    if (m_contentView->window() != this) {
        // Still the content of another window: that window gets an empty View in its place, which
        // detaches this one there before it joins here. A view is thus never the content of two
        // windows.
        if (Window* other = m_contentView->window()) other->setContentView(nullptr);
        m_contentView->viewWillMoveToWindow(this);
        m_contentView->setWindowRecursive(this);
    }
    invalidateRect({0, 0, m_frame.width(), m_frame.height()});
    viewGeometryChanged(*m_contentView);
}

// ---- Geometry -----------------------------------------------------------------------

void Window::setFrame(Rect frame) {
    if (frame == m_frame) return;
    bool resized = !(frame.size == m_frame.size);
    bool moved = !(frame.origin == m_frame.origin);
    // Stored before anyone is told: invalidateRect clips to m_frame, so the new size must be in
    // place first, and a call back with the same frame ends at the check above.
    m_frame = frame;
    if (resized) {
        m_contentView->setFrame({0, 0, frame.width(), frame.height()});
        invalidateRect({0, 0, frame.width(), frame.height()});
    }
    if (m_backend) m_backend->setFrame(frame);
    viewGeometryChanged(*m_contentView);
    // Delegate and observers hear of the change last, when the content view and the backend have
    // the new frame. A change of both origin and size reports the move first, then the resize.
    if (moved) {
        if (auto d = m_delegate.lock()) d->windowDidMove(*this);
        notify(kWindowDidMoveNotification);
    }
    if (resized) {
        if (auto d = m_delegate.lock()) d->windowDidResize(*this);
        notify(kWindowDidResizeNotification);
    }
}

void Window::setFrameOrigin(Point origin) {
    setFrame({origin, m_frame.size});
}

void Window::setContentSize(Size size) {
    setFrame({m_frame.origin, size});
}

// In a visible frame at 0,0 of 1440 by 900, a window of 800 by 600 goes to x = 640 / 2 = 320 and y
// = 300 * 2 / 3 = 200, which leaves 100 above it. Rounding keeps the origin on whole units.
void Window::center() {
    Rect visible = Screen::mainScreen().visibleFrame();
    double x = visible.x() + (visible.width() - m_frame.width()) / 2;
    // A third of the spare height above the window, two thirds below.
    double y = visible.y() + (visible.height() - m_frame.height()) * 2 / 3;
    setFrameOrigin({std::round(x), std::round(y)});
}

// Asks the backend for the position now; without a backend or an answer, the place of the last
// mouse event serves, whichever window that went to.
Point Window::mouseLocationOutsideOfEventStream() const {
    if (m_backend)
        if (auto p = m_backend->pointerLocation()) return convertPointFromScreen(*p);
    return convertPointFromScreen(g_lastMouseLocation);
}

Point Window::lastMouseLocation() {
    return g_lastMouseLocation;
}

// ---- Appearance ---------------------------------------------------------------------

void Window::setStyleMask(uint64_t mask) {
    if (mask == m_styleMask) return;
    m_styleMask = mask;
    if (m_backend) m_backend->setStyleMask(mask);
}

void Window::setLevel(int level) {
    if (level == m_level) return;
    m_level = level;
    if (m_backend) m_backend->setLevel(level);
}

void Window::setTitle(const std::string& title) {
    if (title == m_title) return;
    m_title = title;
    if (m_backend) m_backend->setTitle(title);
}

void Window::setAlphaValue(double alpha) {
    // NaN is caught before the clamp, which would let it through; it would then differ from
    // m_alpha at every call. So NaN gives 1, 1.7 gives 1 and -0.2 gives 0.
    alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    if (m_backend) m_backend->setAlphaValue(alpha);
}

void Window::setOpaque(bool opaque) {
    if (opaque == m_opaque) return;
    m_opaque = opaque;
    if (m_backend) m_backend->setOpaque(opaque);
}

void Window::setBackgroundColor(Color color) {
    m_backgroundColor = color;
    // The background lies under all the views, so a new colour means drawing the whole window
    // again.
    invalidateRect({0, 0, m_frame.width(), m_frame.height()});
}

// ---- Ordering and state -------------------------------------------------------------

void Window::orderFront() {
    auto& list = orderedList();
    // Taken out first, so that a window already in the list moves instead of being listed twice.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // In front of every window of its level or lower.
    auto it =
        std::find_if(list.begin(), list.end(), [&](Window* w) { return w->m_level <= m_level; });
    // With levels 3, 0, 0 from front to back, a window of level 0 goes in before the first 0,
    // giving 3, new, 0, 0. If no window has its level or a lower one, the iterator is the end and
    // it goes to the back.
    list.insert(it, this);
    if (m_visible) return;
    // Set before the invalidation, because invalidateRect schedules a display only for a visible
    // window.
    m_visible = true;
    invalidateRect({0, 0, m_frame.width(), m_frame.height()});
    if (m_backend) m_backend->setVisible(true);
}

void Window::makeKeyAndOrderFront() {
    orderFront();
    makeKeyWindow();
    if (canBecomeMainWindow()) makeMainWindow();
}

void Window::orderOut() {
    auto& list = orderedList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (!m_visible) return;
    // Cleared before the resignations, so their observers already see the window as out, and
    // makeKeyWindow can tell that it was ordered out meanwhile.
    m_visible = false;
    // Remembered now, since resignKeyWindow clears g_keyWindow and the test below needs to know
    // who had the key.
    bool wasKey = g_keyWindow == this;
    if (wasKey) resignKeyWindow();
    if (g_mainWindow == this) resignMainWindow();
    if (m_backend) m_backend->setVisible(false);
    if (m_pointer) pointerLeftWindow();
    // The key passes to the frontmost window that takes it (unless an observer of the
    // resignation has chosen one already, or the application is no longer active).
    if (wasKey && !g_keyWindow && Application::isActive()) {
        // Walks a copy, because making a window key calls delegates and observers, which may
        // reorder the list.
        for (Window* w : std::vector<Window*>(orderedList()))
            if (w != this && w->m_visible && w->canBecomeKeyWindow()) {
                w->makeKeyWindow();
                break;
            }
    }
}

void Window::performClose() {
    // Only this path asks the delegate, and a window without one closes at once; close() itself
    // cannot be refused.
    if (auto d = m_delegate.lock(); d && !d->windowShouldClose(*this)) return;
    close();
}

void Window::close() {
    // The delegate or an observer may release the last owner; this reference keeps the window
    // alive until the orderOut at the end.
    auto keep = weak_from_this().lock();
    if (auto d = m_delegate.lock()) d->windowWillClose(*this);
    notify(kWindowWillCloseNotification);
    DragSession::sourceWindowClosing(*this);
    // Closing only orders the window out. The object stays as long as its owners keep it and can
    // be ordered front again.
    orderOut();
}

void Window::makeKeyWindow() {
    if (g_keyWindow == this || !canBecomeKeyWindow()) return;
    auto keep = weak_from_this().lock();
    windowWillBecomeKey();
    // A window that was never shown may still become key, so only a change from visible to not
    // visible during the resignation counts as being ordered out.
    bool wasVisible = m_visible;
    if (g_keyWindow) g_keyWindow->resignKeyWindow();
    // Observers of the resignation may have ordered this window out or chosen another.
    if (g_keyWindow || (wasVisible && !m_visible)) return;
    becomeKeyWindow();
}

void Window::makeMainWindow() {
    if (g_mainWindow == this || !canBecomeMainWindow()) return;
    if (g_mainWindow) g_mainWindow->resignMainWindow();
    becomeMainWindow();
}

void Window::becomeKeyWindow() {
    g_keyWindow = this;
    m_key = true;
    // The ring shows only in the key window, so m_key must be set before this, and resignKeyWindow
    // likewise clears it before asking.
    focusRingMayHaveChanged();
    if (m_backend) m_backend->makeKey();
    if (auto d = m_delegate.lock()) d->windowDidBecomeKey(*this);
    notify(kWindowDidBecomeKeyNotification);
    // Areas active only in the key window may now hold the pointer.
    scheduleTrackingUpdate();
}

void Window::resignKeyWindow() {
    // Cleared only if it names this window, so that resigning does not take the key from another
    // one.
    if (g_keyWindow == this) g_keyWindow = nullptr;
    m_key = false;
    focusRingMayHaveChanged();
    if (auto d = m_delegate.lock()) d->windowDidResignKey(*this);
    notify(kWindowDidResignKeyNotification);
    scheduleTrackingUpdate();
}

void Window::becomeMainWindow() {
    g_mainWindow = this;
    m_main = true;
    if (auto d = m_delegate.lock()) d->windowDidBecomeMain(*this);
    notify(kWindowDidBecomeMainNotification);
}

void Window::resignMainWindow() {
    if (g_mainWindow == this) g_mainWindow = nullptr;
    m_main = false;
    if (auto d = m_delegate.lock()) d->windowDidResignMain(*this);
    notify(kWindowDidResignMainNotification);
}

Window* Window::keyWindow() {
    return g_keyWindow;
}

// Lets observers see the window by shared pointer when it has such an owner. A window that no
// shared_ptr holds is posted by plain pointer.
void Window::notify(std::string_view name) {
    // Observers may drop the window's last owner: it lives through the post.
    if (auto self = weak_from_this().lock())
        NotificationCenter::defaultCenter().post(name, self);
    else
        NotificationCenter::defaultCenter().post(name, this);
}

// Returns a copy, so callers may order windows in and out while they walk it.
std::vector<Window*> Window::orderedWindows() {
    return orderedList();
}

// ---- Events -------------------------------------------------------------------------

bool Window::makeFirstResponder(Responder* responder) {
    // Null gives the focus to the window itself, which also holds it whenever no view does.
    if (!responder) responder = this;
    if (responder == m_firstResponder) return true;
    // A view of another window, or of none, is refused before the current responder is asked to
    // resign, so the focus stays where it was. So it does when the current responder will not
    // resign.
    if (auto* view = dynamic_cast<View*>(responder); view && view->window() != this) return false;
    if (!m_firstResponder->resignFirstResponder()) return false;
    // The window holds the focus while the new responder becomes it: it may hand the focus
    // on from there (a text field to the field editor), and that hand-over stands.
    m_firstResponder = this;
    // The counter shows whether the focus was handed on inside becomeFirstResponder. If this call
    // makes it 6 and a nested one makes it 7, then 6 no longer matches below and the nested choice
    // stays.
    const uint64_t change = ++m_responderChanges;
    bool became = responder == this ||
                  (responder->acceptsFirstResponder() && responder->becomeFirstResponder());
    // A responder that refuses leaves the focus with the window, not with the previous responder,
    // which has already resigned.
    if (change == m_responderChanges) m_firstResponder = became ? responder : this;
    // Areas active only for the first responder change with it.
    scheduleTrackingUpdate();
    focusRingMayHaveChanged();
    textInputStateChanged();
    return became;
}

// One editor per window, made on the first request that allows it and owned by the window. Null
// comes back only when there is none and create is false.
FieldEditor* Window::fieldEditor(bool create) {
    if (!m_fieldEditor && create) m_fieldEditor = std::make_shared<FieldEditor>();
    return m_fieldEditor.get();
}

void Window::setFieldEditor(std::shared_ptr<FieldEditor> editor) {
    m_fieldEditor = std::move(editor);
}

// Looked up afresh from the first responder at each call, so a change of focus takes effect at
// once. A client that does not accept text at the moment counts as none.
TextInputClient* Window::textInputClient() const {
    auto* client = dynamic_cast<TextInputClient*>(m_firstResponder);
    return client && client->acceptsTextInput() ? client : nullptr;
}

bool Window::sendTextInput(const TextInputEvent& e) {
    TextInputClient* client = textInputClient();
    if (!client) return false;
    auto* view = dynamic_cast<View*>(client);
    // Inserting text may make the client's last owner let go of it, yet it is used again below for
    // the marked text.
    auto keep = view ? view->weak_from_this().lock() : nullptr;
    if (!e.commit.empty() || e.replacementLength > 0) {
        std::optional<TextRange> replacement;
        if (e.replacementStart != 0 || e.replacementLength > 0) {
            // Relative to the caret, clamped to the text.
            const int64_t caret = int64_t(client->selectedRange().location);
            const int64_t length = int64_t(toUtf32(client->textForInputMethod()).size());
            // With the caret at 5 in a text of 8, start -2 and length 2 replace 3 to 5, the two
            // characters before the caret. The offset is first limited to the text's length, so
            // the sum cannot overflow: -100 becomes -8, and 5 - 8 is clamped to 0.
            int64_t start = std::clamp<int64_t>(
                caret + std::clamp<int64_t>(e.replacementStart, -length, length), 0, length);
            int64_t end = std::clamp<int64_t>(
                start + int64_t(std::min<size_t>(e.replacementLength, size_t(length))), start,
                length);
            replacement = TextRange{size_t(start), size_t(end - start)};
        }
        client->insertText(e.commit, replacement);
    }
    // The insertion may have moved the focus, so the client must still be the current one. An
    // empty preedit is passed on only when there is marked text for it to clear.
    if (textInputClient() == client && (!e.preedit.empty() || client->hasMarkedText()))
        client->setMarkedText(e.preedit, e.preeditCursor);
    return true;
}

void Window::textInputStateChanged() {
    if (m_backend) m_backend->textInputStateChanged();
}

namespace {
// Along the loop the views link, or, when the view where the walk starts links none, the
// automatic one.
View* keyViewFrom(View* content, Responder* firstResponder, bool forward) {
    // With the focus on the window itself there is no view to start from: the links are then
    // sought from the content view, and the automatic walk gets a null start.
    auto* from = dynamic_cast<View*>(firstResponder);
    View* start = from ? from : content;
    if (!start) return nullptr;
    if (forward ? start->nextKeyView() : start->previousKeyView())
        return forward ? start->nextValidKeyView() : start->previousValidKeyView();
    return content ? automaticNextKeyView(*content, from, forward) : nullptr;
}
} // namespace

void Window::selectNextKeyView() {
    // Null means there is nowhere to go. It must not reach makeFirstResponder, which would take it
    // as the window and drop the focus.
    if (View* next = keyViewFrom(m_contentView.get(), m_firstResponder, true))
        makeFirstResponder(next);
}

void Window::selectPreviousKeyView() {
    if (View* previous = keyViewFrom(m_contentView.get(), m_firstResponder, false))
        makeFirstResponder(previous);
}

void Window::keyDown(const Event& e) {
    if (e.keyCode == keycode::kTab) {
        if (e.modifierFlags & kEventModifierShift)
            selectPreviousKeyView();
        else
            selectNextKeyView();
        return;
    }
    // sendEvent offers key equivalents only for presses with Command or Control. Plain Return,
    // Enter and Escape are offered to the content here instead, when they come to the window's own
    // keyDown, so a focused view gets them first.
    const bool defaultOrCancel =
        e.type == EventType::KeyDown &&
        (e.keyCode == keycode::kReturn || e.keyCode == keycode::kKeypadEnter ||
         e.keyCode == keycode::kEscape);
    if (defaultOrCancel && m_contentView && !m_contentView->isHidden()) {
        // The handler may replace the content view; this reference keeps the old one alive until
        // the call returns.
        auto content = m_contentView;
        if (content->performKeyEquivalent(e)) return;
    }
    Responder::keyDown(e);
}

// A key press turns it on and a mouse press turns it off, so the focus ring shows only while the
// keyboard was used last.
void Window::setFocusVisible(bool on) {
    if (m_focusVisible == on) return;
    m_focusVisible = on;
    focusRingMayHaveChanged();
}

// The pressed view is held weakly and may be gone or have moved to another window; null then, and
// the rest of the press is not sent to it.
View* Window::mouseDownView() const {
    auto v = m_mouseDownView.lock();
    return v && v->window() == this ? v.get() : nullptr;
}

void Window::deliver(Responder& target, const Event& e) {
    // A view whose last owner lets go of it during its own hook lives to the end of it.
    std::shared_ptr<View> keep;
    if (auto* view = dynamic_cast<View*>(&target)) keep = view->weak_from_this().lock();
    switch (e.type) {
    case EventType::LeftMouseDown:
        target.mouseDown(e);
        break;
    case EventType::LeftMouseUp:
        target.mouseUp(e);
        break;
    case EventType::LeftMouseDragged:
        target.mouseDragged(e);
        break;
    case EventType::RightMouseDown:
        target.rightMouseDown(e);
        break;
    case EventType::RightMouseUp:
        target.rightMouseUp(e);
        break;
    case EventType::RightMouseDragged:
        target.rightMouseDragged(e);
        break;
    case EventType::OtherMouseDown:
        target.otherMouseDown(e);
        break;
    case EventType::OtherMouseUp:
        target.otherMouseUp(e);
        break;
    case EventType::OtherMouseDragged:
        target.otherMouseDragged(e);
        break;
    case EventType::MouseMoved:
        target.mouseMoved(e);
        break;
    case EventType::MouseEntered:
        target.mouseEntered(e);
        break;
    case EventType::MouseExited:
        target.mouseExited(e);
        break;
    case EventType::CursorUpdate:
        target.cursorUpdate(e);
        break;
    case EventType::ScrollWheel:
        target.scrollWheel(e);
        break;
    case EventType::Magnify:
        target.magnifyWithEvent(e);
        break;
    case EventType::Rotate:
        target.rotateWithEvent(e);
        break;
    case EventType::Swipe:
        target.swipeWithEvent(e);
        break;
    case EventType::BeginGesture:
        target.beginGestureWithEvent(e);
        break;
    case EventType::EndGesture:
        target.endGestureWithEvent(e);
        break;
    case EventType::KeyDown:
        target.keyDown(e);
        break;
    case EventType::KeyUp:
        target.keyUp(e);
        break;
    case EventType::FlagsChanged:
        target.flagsChanged(e);
        break;
    }
}

void Window::computeClickCount(Event& e) {
    DoubleClickSettings s = doubleClickSettings();
    // A negative systemTime means the event has none. The system's times are compared only if both
    // presses have one; otherwise both are measured by timestamp, so the two clocks are never
    // mixed.
    const bool bySystem = e.systemTime >= 0 && m_lastClick.systemTime >= 0;
    double dt = bySystem ? e.systemTime - m_lastClick.systemTime : e.timestamp - m_lastClick.time;
    // Measured on each axis apart, and from the previous press, not from the first of the series.
    bool near = std::abs(e.locationInWindow.x - m_lastClick.location.x) <= s.distance &&
                std::abs(e.locationInWindow.y - m_lastClick.location.y) <= s.distance;
    bool follows =
        m_lastClick.count > 0 && e.type == m_lastClick.type && dt >= 0 && dt <= s.interval && near;
    // With an interval of 0.5, left presses at 10.0, 10.3 and 10.9 count 1, 2, 1, since the last
    // gap is 0.6. A press of another button, one too far away or a clock that went back also
    // starts again at 1.
    e.clickCount = follows ? m_lastClick.count + 1 : 1;
    m_lastClick = {e.timestamp, e.systemTime, e.locationInWindow, e.type, e.clickCount};
    // Kept for the drags and the release of this press, which sendEvent gives the same count.
    m_currentClickCount = e.clickCount;
}

void Window::sendEvent(Event e) {
    auto keepWindow = weak_from_this().lock();
    e.window = this;
    // Handlers may send further events from inside this one. m_currentEvent points at this call's
    // own copy, so each way out has to restore the outer event or the pointer would dangle.
    const Event* outer = m_currentEvent;
    m_currentEvent = &e;
    if (isMouseEvent(e)) {
        g_lastMouseLocation = convertPointToScreen(e.locationInWindow);
        m_pointer = e.locationInWindow;
    }
    // A key handler should find the tracking areas up to date. Mouse events are left out because
    // their branches below track the pointer themselves.
    if (m_tracker.needsUpdate() && !isMouseEvent(e)) updateTrackingAreasNow();

    if (takenByDragSession(e)) {
        m_currentEvent = outer;
        return;
    }
    if (e.isMouseDown()) {
        // A new press is the views' again (the release of one that ended a drag outside
        // the window may never have come here).
        if (!DragSession::current()) m_pressTakenByDrag = false;
        computeClickCount(e);
        setFocusVisible(false);
        // Comes before the button's bit is set, so the tracker sees the pointer arrive with no
        // press of this button. A release clears its bit first, for the same reason.
        trackPointer(m_pointer, &e);
        m_pressedButtons |= buttonBit(e);
        View* content = m_contentView.get();
        View* hit = content ? content->hitTest(e.locationInWindow) : nullptr;
        // Taken before makeKeyWindow, which sets m_key: the test below asks whether this very
        // press activated the window.
        bool activating = m_visible && !m_key && canBecomeKeyWindow();
        if (activating) makeKeyWindow();
        if (hit && activating && !hit->acceptsFirstMouse(e)) {
            // The click only brought the window forward.
            m_mouseDownView.reset();
            m_mouseDownGoesToWindow = false;
        } else {
            // The focus moves before the press is delivered, so mouseDown runs with the view
            // already first responder, if it took the focus.
            if (hit && hit->acceptsFirstResponder()) makeFirstResponder(hit);
            // Set before the delivery, so that drags and releases sent from inside mouseDown
            // already find their target. With no view under the press, the window takes them.
            m_mouseDownView = hit ? hit->weak_from_this() : std::weak_ptr<View>();
            m_mouseDownGoesToWindow = hit == nullptr;
            if (hit)
                deliver(*hit, e);
            else
                deliver(*this, e);
        }
    } else if (e.isMouseDragged() || e.isMouseUp()) {
        e.clickCount = m_currentClickCount;
        if (View* target = mouseDownView())
            deliver(*target, e);
        else if (m_mouseDownGoesToWindow)
            deliver(*this, e);
        // The view may have started a drag from this press: the session has it from now on.
        if (DragSession* session = DragSession::current();
            session && session->isRunning() && session->sourceWindow() == this)
            m_pressTakenByDrag = true;
        if (e.isMouseUp()) {
            m_pressedButtons &= ~buttonBit(e);
            // The capture lasts until the last button is up: with left and right held the bits are
            // 3, releasing left leaves 2, and the same view still gets the drags.
            if (m_pressedButtons == 0) {
                m_mouseDownView.reset();
                m_mouseDownGoesToWindow = false;
            }
        }
        trackPointer(m_pointer, &e);
    } else if (e.type == EventType::MouseMoved) {
        trackPointer(m_pointer, &e);
        // Plain moves go to the first responder, not to the view under the pointer, and only if
        // the window accepts them.
        if (m_acceptsMouseMoved && m_firstResponder) deliver(*m_firstResponder, e);
    } else if (e.type == EventType::ScrollWheel || e.isGesture()) {
        // The wheel and the touchpad's gestures go to the view under the pointer.
        if (m_tracker.needsUpdate()) trackPointer(m_pointer, nullptr);
        View* hit = m_contentView ? m_contentView->hitTest(e.locationInWindow) : nullptr;
        if (hit)
            deliver(*hit, e);
        else
            deliver(*this, e);
    } else if (e.isKey()) {
        if (e.type == EventType::KeyDown) setFocusVisible(true);
        bool taken = false;
        // A first responder that captures keys gets them all itself, shortcuts included.
        const bool captured = m_firstResponder && m_firstResponder->capturesKeyEvents();
        // Shortcuts go through the content's tree before the first responder; only what no view
        // there takes is delivered as an ordinary key.
        if (!captured && e.type == EventType::KeyDown && m_contentView &&
            (e.modifierFlags & (kEventModifierCommand | kEventModifierControl)) &&
            !m_contentView->isHidden()) {
            auto content = m_contentView;
            taken = content->performKeyEquivalent(e);
        }
        if (!taken)
            deliver(m_firstResponder ? *m_firstResponder : static_cast<Responder&>(*this), e);
    }
    // Entered, exited and cursor-update events come from the tracking areas, not from outside.
    m_currentEvent = outer;
}

bool Window::takenByDragSession(const Event& e) {
    const bool pointer = e.isMouseDragged() || e.isMouseUp();
    const bool escape = e.type == EventType::KeyDown && e.keyCode == keycode::kEscape;
    if (!pointer && !escape) return false;
    // A drag started from this window runs the pointer: its drags, the release and Escape
    // go to the session, not to the view that got the press. Once it has ended, the rest of
    // that press (the release after Escape, or after the system took the drag) goes nowhere.
    bool taken = DragSession::routeEvent(e);
    // Noted only while a button is down: it marks the rest of this press as the session's, even
    // once the session has ended.
    if (taken && m_pressedButtons != 0) m_pressTakenByDrag = true;
    // An Escape that the session did not take goes on as an ordinary key.
    if (!pointer) return taken;
    if (!taken && !m_pressTakenByDrag) return false;
    if (e.isMouseUp()) {
        // sendEvent returns early for a taken event, so the release is accounted for here. Without
        // this the button would stay pressed and the view captured.
        m_pressedButtons &= ~buttonBit(e);
        if (m_pressedButtons == 0) {
            m_mouseDownView.reset();
            m_mouseDownGoesToWindow = false;
            m_pressTakenByDrag = false;
        }
        trackPointer(m_pointer, &e);
    }
    return true;
}

void Window::pointerLeftWindow() {
    m_pointer.reset();
    trackPointer(std::nullopt, nullptr);
}

void Window::updateTrackingAreasNow() {
    trackPointer(m_pointer, nullptr);
}

// The one way to the tracker's track(). A null pointer position means outside the window, and a
// null source means that no event caused the update.
void Window::trackPointer(std::optional<Point> pointer, const Event* source) {
    m_tracker.track(pointer, source, m_pressedButtons != 0);
}

void Window::scheduleTrackingUpdate() {
    m_tracker.scheduleUpdate();
}

void Window::invalidateCursorRectsForView(View*) {
    m_tracker.cursorRectsChanged();
}

void Window::viewGeometryChanged(View&) {
    m_tracker.cursorRectsChanged();
}

void Window::viewWasHidden(View& view) {
    // The focus goes straight to the window: the hidden or leaving responder is not asked to
    // resign, so it cannot refuse.
    if (auto* responder = dynamic_cast<View*>(m_firstResponder))
        if (responder->isDescendantOf(&view)) m_firstResponder = this;
}

void Window::viewWillLeave(View& view) {
    viewWasHidden(view);
    DragSession::sourceViewLeaving(view);
    m_tracker.viewWillLeave(view);
}

// ---- Drawing ------------------------------------------------------------------------

void Window::invalidateRect(Rect rect) {
    // Whole backing pixels: a part redrawn with edges inside pixels would blend those
    // pixels with what they showed before, and leave seams.
    double scale = backingScaleFactor();
    Rect px = Rect{rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale}
                  .integral();
    // Back in window units and cut to the window, so a rectangle wholly outside it comes out empty
    // and is dropped.
    Rect r =
        Rect{px.x() / scale, px.y() / scale, px.width() / scale, px.height() / scale}.intersection(
            {0, 0, m_frame.width(), m_frame.height()});
    if (r.isEmpty()) return;
    for (const Rect& d : m_dirtyRegion)
        if (d.contains(r)) return;
    // Read before the erase below, which may empty the list when the new rectangle covers all the
    // old ones; the display scheduled for those is still to come.
    bool wasClean = m_dirtyRegion.empty();
    m_dirtyRegion.erase(std::remove_if(m_dirtyRegion.begin(), m_dirtyRegion.end(),
                                       [&](const Rect& d) { return r.contains(d); }),
                        m_dirtyRegion.end());
    m_dirtyRegion.push_back(r);
    if (m_dirtyRegion.size() > kMaxDirtyRects) {
        Rect all;
        for (const Rect& d : m_dirtyRegion)
            all = all.united(d);
        // The 33rd rectangle collapses the list to one, which may cover places that are not dirty:
        // a little more drawing for a short list.
        m_dirtyRegion = {all};
    }
    // Only the first mark on a clean window schedules a display; later ones join that pass. A
    // hidden window just collects them.
    if (wasClean && m_visible && m_backend) m_backend->scheduleDisplay();
}

Rect Window::dirtyRegionBounds() const {
    Rect all;
    for (const Rect& d : m_dirtyRegion)
        all = all.united(d);
    return all;
}

void Window::noteDirtyView(View& view) {
    m_dirtyViews.push_back(view.weak_from_this());
}

void Window::drawPass(Graphics& g, const std::vector<Rect>& region) {
    g.saveState();
    g.setFillColor(m_backgroundColor);
    // Copy replaces the old pixels. Blending a translucent background over them would let the
    // previous drawing show through.
    for (const Rect& r : region)
        g.fillRect(r, CompositingOperation::Copy);
    g.restoreState();
    View& content = *m_contentView;
    // The content is not drawn as a root, so a hidden content view leaves only the background. The
    // focus ring comes after the tree, on top of the views.
    ViewDrawing::drawTree(g, content, content.transformToSuperview(),
                          {0, 0, m_frame.width(), m_frame.height()}, region, true, false);
    drawFocusRing(g, region);
}

std::optional<Window::FocusRingPlace> Window::focusRingPlace() const {
    // The place is worked out from the present state at each call, and no value means no ring: the
    // window is not key, the keyboard was not used last, or the focus is on no view that shows
    // one.
    if (!m_key || !m_focusVisible) return std::nullopt;
    auto* view = dynamic_cast<View*>(m_firstResponder);
    // The field editor edits for its owner, which shows the focus.
    if (auto* editor = dynamic_cast<FieldEditor*>(view); editor && editor->owner())
        view = editor->owner();
    if (!view || view->window() != this || view->focusRingType() == FocusRingType::None ||
        view->isHiddenOrHasHiddenAncestor())
        return std::nullopt;
    Rect focus = mapRect(view->transformToWindow(), view->focusRingRect());
    if (focus.isEmpty()) return std::nullopt;
    // Clipped as the view itself is, by what shows of its superview.
    Rect clip{0, 0, m_frame.width(), m_frame.height()};
    if (View* super = view->superview())
        clip = clip.intersection(mapRect(super->transformToWindow(), super->visibleRect()));
    if (clip.isEmpty()) return std::nullopt;
    return FocusRingPlace{focus, clip};
}

Rect Window::focusRingArea() const {
    auto place = focusRingPlace();
    return place ? platform::focusRingBounds(place->focus).intersection(place->clip) : Rect{};
}

void Window::focusRingMayHaveChanged() {
    Rect now = focusRingArea();
    if (now == m_drawnFocusRing) return;
    // The old place is drawn again to remove the ring and the new one to show it. Either may be
    // empty, which invalidateRect ignores.
    invalidateRect(m_drawnFocusRing);
    invalidateRect(now);
    m_drawnFocusRing = now;
}

void Window::drawFocusRing(Graphics& g, const std::vector<Rect>& region) const {
    auto place = focusRingPlace();
    if (!place) return;
    Rect ring = platform::focusRingBounds(place->focus).intersection(place->clip);
    BezierPath parts; // the non-zero rule keeps overlapping parts of the region
    parts.setWindingRule(WindingRule::NonZero);
    for (const Rect& r : region)
        if (Rect part = r.intersection(ring); !part.isEmpty()) parts.appendRect(part);
    if (parts.isEmpty()) return;
    g.saveState();
    // Only the redrawn parts are painted: elsewhere the backing still holds the ring from an
    // earlier pass, and painting it there again would blend it over itself.
    g.clipToPath(parts);
    platform::drawFocusRing(g, place->focus);
    g.restoreState();
}

void Window::displayIfNeeded() {
    // The focused view may have moved, been hidden or left since the ring was placed.
    focusRingMayHaveChanged();
    if (m_dirtyRegion.empty()) return;
    // Drawing runs the views' own code, which may release the window's last owner.
    auto keep = weak_from_this().lock();
    // Dirty rects are placed afresh (what views answer about themselves, isFlipped say, may
    // have changed with what they draw). Tracking areas and cursor rects are placed anew only
    // when a view's geometry or the hierarchy changes, or a view asking for redisplay turned
    // over: a pointer move after a redraw does not measure every view again.
    View::placementsChanged();
    for (auto& weak : m_dirtyViews)
        if (auto v = weak.lock(); v && v->isFlipped() != v->m_flippedWhenDrawn) {
            v->m_flippedWhenDrawn = !v->m_flippedWhenDrawn;
            m_tracker.viewsMayHaveChanged();
        }
    Size size = m_frame.size;
    // Taken out before drawing, so that what is invalidated during the pass gathers in an empty
    // list for the next one. The clear is needed because a moved-from vector has no promised
    // content.
    std::vector<Rect> region = std::move(m_dirtyRegion);
    m_dirtyRegion.clear();
    // The marks are cleared before drawing: a view that marks itself while drawing is
    // drawn again in the next pass.
    for (auto& weak : m_dirtyViews)
        if (auto v = weak.lock()) v->setNeedsDisplay(false);
    // Emptied before drawPass, so views that mark themselves while drawing are noted anew.
    m_dirtyViews.clear();
    double scale = backingScaleFactor();
    int pw = saturatingToInt(std::ceil(size.width * scale));
    int ph = saturatingToInt(std::ceil(size.height * scale));
    // The pixel size is compared too, since the scale can change while the window keeps its size:
    // 100.5 wide is 101 pixels at scale 1 and 201 at scale 2. A new image holds nothing yet, so
    // the region becomes the whole window.
    if (!m_backing || !(m_backing->size() == size) || m_backing->pixelWidth() != pw ||
        m_backing->pixelHeight() != ph) {
        m_backing = Image::create(pw, ph);
        if (m_backing) m_backing->setSize(size);
        region = {{0, 0, size.width, size.height}};
    }
    if (!m_backing) return;
    auto g = makeImageGraphics(*m_backing);
    if (!g) return;
    drawPass(*g, region);
    // The graphics is let go before the backend is handed the image it drew into.
    g.reset();
    if (m_backend) {
        Rect all;
        for (const Rect& r : region)
            all = all.united(r);
        // The backend gets one rectangle around all the parts. What lies between them is unchanged
        // in the backing, so sending it again does no harm.
        m_backend->flush(*m_backing, all);
    }
}

double Window::backingScaleFactor() const {
    double scale = m_backend ? m_backend->backingScaleFactor() : 1;
    // Anything outside 1 to 8 gives 1, not the nearest limit: 0.5, 12 and NaN all become 1. The
    // dirty rectangles and the backing's size both use this value, so they share one pixel grid.
    return std::isfinite(scale) && scale >= 1 && scale <= 8 ? scale : 1;
}

void Window::display() {
    invalidateRect({0, 0, m_frame.width(), m_frame.height()});
    displayIfNeeded();
}

// Draws the whole window into an image of its own, focus ring included, and leaves the backing,
// the dirty region and the views' marks to the next display. Null if the image or its graphics
// cannot be made.
std::shared_ptr<Image> Window::renderToImage() {
    auto image = Image::createWithSize(m_frame.size);
    if (!image) return nullptr;
    auto g = makeImageGraphics(*image);
    if (!g) return nullptr;
    drawPass(*g, {{0, 0, m_frame.width(), m_frame.height()}});
    return image;
}

} // namespace platform
