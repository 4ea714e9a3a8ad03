// The drag session: destination tracking, the drop protocol and the source's callbacks.
#include "platform/DragSession.h"

#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <algorithm>

namespace platform {

namespace {

// Runs one drag at a time, from its start in a view or another program to its end. The shared
// pointer here holds the session: begin and beginFromOutside fill it, finish empties it. For drags
// begun here, routeEvent turns the source window's events into moveTo, drop or cancel; once the
// system has the drag, endSystemDrag reports its end. Destination and source callbacks may end the
// session midway, so methods hold a reference to it and check isRunning again after calling out.
std::shared_ptr<DragSession>& running() {
    static std::shared_ptr<DragSession> session;
    return session;
}

int64_t nextSequence() {
    static int64_t sequence = 0;
    return ++sequence;
}

bool overAnyWindow(Point screenPoint) {
    for (Window* window : Window::orderedWindows())
        if (window->isVisible() && window->frame().contains(screenPoint)) return true;
    return false;
}

// One type in common between the view's registered types and the pasteboard is enough.
bool acceptsAnyType(const View& view, const Pasteboard& pasteboard) {
    for (const std::string& type : view.registeredDraggedTypes())
        if (pasteboard.hasType(type)) return true;
    return false;
}

} // namespace

// Needs a view that is in a window, since its coordinates are converted through both; begin checks
// this first.
DragSession::DragSession(Request request)
    : m_image(std::move(request.image)), m_pasteboard(std::move(request.pasteboard)),
      m_source(std::move(request.source)), m_sourceView(request.view),
      m_sourceIdentity(request.view.get()), m_sequence(nextSequence()) {
    Window* window = request.view->window();
    m_pointer = window->convertPointToScreen(request.event.locationInWindow);
    Point image = window->convertPointToScreen(
        request.view->convertPointToView(request.imageLocation, nullptr));
    // The image's place relative to the pointer, in screen coordinates: a pointer at (300, 200)
    // and an image at (290, 180) give (-10, -20).
    m_imageOffset = image - m_pointer;
}

// A drag from another program has no source view or source object here, so the operations it
// allows come as a fixed mask. With no source window, routeEvent passes its events by.
DragSession::DragSession(std::shared_ptr<Pasteboard> pasteboard, Point screenPoint, uint64_t mask)
    : m_pasteboard(std::move(pasteboard)), m_pointer(screenPoint), m_sequence(nextSequence()),
      m_fromOutside(true), m_outsideMask(mask) {}

DragSession::~DragSession() = default;

std::shared_ptr<DragSession> DragSession::beginFromOutside(std::shared_ptr<Pasteboard> pasteboard,
                                                           Point screenPoint,
                                                           uint64_t operationMask) {
    if (running() || !pasteboard) return nullptr;
    running() = std::make_shared<DragSession>(std::move(pasteboard), screenPoint, operationMask);
    return running();
}

std::shared_ptr<DragSession> DragSession::begin(Request request) {
    if (running() || !request.view || !request.view->window() || !request.pasteboard)
        return nullptr;
    auto session = std::make_shared<DragSession>(std::move(request));
    // Registered before the source hears of it, so current() already answers inside the callback.
    // The local pointer keeps the session alive if a callback ends it.
    running() = session;
    if (auto source = session->m_source.lock())
        source->draggedImageBeganAt(session->m_image.get(), session->imageLocationOnScreen());
    if (session->m_image) showDragImageOnScreen(session->m_image, session->imageLocationOnScreen());
    // A drag may begin with the pointer already outside (a fast move, or a slow
    // application that got several moves as one).
    session->offerToSystemIfOutside();
    return session;
}

DragSession* DragSession::current() {
    return running().get();
}

std::shared_ptr<Image> DragSession::translucentCopy(const Image& image, double fraction) {
    auto copy = Image::createWithSize(image.size());
    if (!copy) return nullptr;
    // Sends drawing into the copy until unlockFocus; the two must stay paired.
    copy->lockFocus();
    drawImage(image, Rect({0, 0}, image.size()), {}, CompositingOperation::SourceOver, fraction);
    copy->unlockFocus();
    return copy;
}

bool DragSession::routeEvent(const Event& e) {
    // A copy of the pointer, since drop and cancel empty running() while the session is still in
    // use.
    std::shared_ptr<DragSession> session = running();
    if (!session) return false;
    // Only events of the window holding the source view steer the drag. If that view is gone or
    // out of its window, sourceWindow() is null and nothing is taken.
    if (!e.window || session->sourceWindow() != e.window) return false;
    const bool escape = e.type == EventType::KeyDown && e.keyCode == keycode::kEscape;
    if (session->m_handedToSystem) {
        // The system's drag has the pointer and the keyboard and tells how it ended. Events
        // that still reach the window come after it let go of them (Escape ended it, and the
        // release may come before the backend hears of the end): they end nothing here.
        return e.isMouseDragged() || e.isMouseUp() || escape;
    }
    Point screen = e.window->convertPointToScreen(e.locationInWindow);
    if (e.isMouseDragged()) {
        session->moveTo(screen);
        return true;
    }
    if (e.isMouseUp()) {
        session->drop(screen);
        return true;
    }
    if (escape) {
        session->cancel();
        return true;
    }
    return false;
}

void DragSession::sourceViewLeaving(const View& leaving) {
    std::shared_ptr<DragSession> session = running();
    if (!session || session->m_fromOutside || session->m_handedToSystem) return;
    auto view = session->m_sourceView.lock();
    // A source view that no longer exists cancels the drag just like one inside the subtree being
    // removed.
    if (!view || view->isDescendantOf(&leaving)) session->cancel();
}

void DragSession::sourceWindowClosing(const Window& window) {
    std::shared_ptr<DragSession> session = running();
    if (!session || session->m_fromOutside || session->m_handedToSystem) return;
    Window* from = session->sourceWindow();
    if (!from || from == &window) session->cancel();
}

// Finds the view that would take a drop: from the deepest view hit in the frontmost visible window
// there, up through its superviews to the first one registered for a type on the pasteboard.
std::shared_ptr<View> DragSession::destinationAt(Point screenPoint) const {
    for (Window* window : Window::orderedWindows()) {
        if (!window->isVisible() || !window->frame().contains(screenPoint)) continue;
        View* content = window->contentView();
        if (!content) return nullptr;
        Point p = window->convertPointFromScreen(screenPoint);
        // The content view's superview coordinates are the window's.
        for (View* v = content->hitTest(p); v; v = v->superview())
            if (!v->isHiddenOrHasHiddenAncestor() && acceptsAnyType(*v, *m_pasteboard))
                if (auto held = v->weak_from_this().lock()) return held;
        return nullptr; // the front window under the pointer hides those behind it
    }
    return nullptr;
}

// The pointer keeps nothing alive; it is good only as long as something else holds the view.
View* DragSession::destinationView() const {
    return m_destination.lock().get();
}

Window* DragSession::sourceWindow() const {
    auto view = m_sourceView.lock();
    return view ? view->window() : nullptr;
}

void DragSession::moveTo(Point screenPoint) {
    if (!isRunning()) return;
    // A callback below may end the drag, and finish then drops the reference in running(); this
    // one keeps the members valid until return.
    auto keep = shared_from_this();
    m_pointer = screenPoint;
    std::shared_ptr<View> now = destinationAt(screenPoint);
    std::shared_ptr<View> before = m_destination.lock();
    const uint64_t mask = draggingSourceOperationMask();
    if (now != before) {
        // The old view hears of the exit while it is still the destination. The new one is stored
        // before draggingEntered, so location queries made inside that callback use its window.
        if (before) before->draggingExited(*this);
        m_destination = now;
        m_operation = now ? now->draggingEntered(*this) & mask : kDragOperationNone;
    } else if (now) {
        // Bits the source does not allow are dropped from the answer: 3 with a mask of 1 leaves 1.
        m_operation = now->draggingUpdated(*this) & mask;
    }
    if (!isRunning()) return; // a destination may have cancelled
    if (m_image && !m_fromOutside && !m_handedToSystem)
        showDragImageOnScreen(m_image, imageLocationOnScreen());
    if (auto source = m_source.lock())
        source->draggedImageMovedTo(m_image.get(), imageLocationOnScreen());
    offerToSystemIfOutside();
}

void DragSession::offerToSystemIfOutside() {
    // Out of every window: other programs may want it. Asked once; the system's drag then
    // brings the pointer back here itself.
    if (isRunning() && !m_fromOutside && !m_systemDragAsked && !overAnyWindow(m_pointer)) {
        // Set before the call, so a move arriving while the system drag starts cannot ask a second
        // time.
        m_systemDragAsked = true;
        startSystemDrag(shared_from_this());
    }
}

void DragSession::drop(Point screenPoint) {
    if (!isRunning()) return;
    auto keep = shared_from_this();
    // A release away from the last known point is first treated as a move, so the target and its
    // operation belong to the release point.
    if (!(screenPoint == m_pointer)) moveTo(screenPoint);
    if (!isRunning()) return;
    std::shared_ptr<View> target = m_destination.lock();
    if (!target) {
        finish(DragEndReason::Refused, kDragOperationNone);
        return;
    }
    // The view is under the pointer but allows no operation, so it gets an exit and is not asked
    // to perform the drop.
    if (m_operation == kDragOperationNone) {
        target->draggingExited(*this);
        finish(DragEndReason::Refused, kDragOperationNone);
        return;
    }
    // The order is the drop protocol: performing needs a yes from preparing, and concluding needs
    // a successful perform. A no at either step ends the drag as refused.
    if (target->prepareForDragOperation(*this) && target->performDragOperation(*this)) {
        target->concludeDragOperation(*this);
        finish(DragEndReason::Dropped, m_operation);
    } else {
        finish(DragEndReason::Refused, kDragOperationNone);
    }
}

void DragSession::cancel() {
    if (!isRunning()) return;
    auto keep = shared_from_this();
    // m_destination stays set here, so finish sends draggingEnded to the same view after its exit.
    if (auto target = m_destination.lock()) target->draggingExited(*this);
    finish(DragEndReason::Cancelled, kDragOperationNone);
}

// Unlike cancel, this clears the destination before the callback. During it draggingLocation gives
// screen coordinates, and a finish that follows has no view to send draggingEnded to.
void DragSession::exitDestination() {
    std::shared_ptr<View> before = m_destination.lock();
    m_destination.reset();
    m_operation = kDragOperationNone;
    if (before) before->draggingExited(*this);
}

// The session goes on running after this, but moveTo no longer draws the image, and routeEvent
// swallows leftover drags, releases and Escape without acting on them. The end comes through
// endSystemDrag.
void DragSession::handOverToSystem() {
    if (!isRunning() || m_fromOutside || m_handedToSystem) return;
    auto keep = shared_from_this();
    m_systemDragAsked = true;
    m_handedToSystem = true;
    hideDragImageOnScreen();
    exitDestination();
}

// The drag goes on without a destination. If the pointer returns to the same view, moveTo sees no
// previous one and sends draggingEntered again.
void DragSession::pointerLeftApplication() {
    if (!isRunning()) return;
    auto keep = shared_from_this();
    exitDestination();
}

void DragSession::endSystemDrag(DragEndReason reason, uint64_t operation, Point screenPoint) {
    // Running is not an end, so it is ignored as a reason.
    if (!isRunning() || reason == DragEndReason::Running) return;
    auto keep = shared_from_this();
    m_pointer = screenPoint;
    exitDestination();
    if (!isRunning()) return;
    // An operation counts only with a drop; with another reason the source is told of none.
    finish(reason, reason == DragEndReason::Dropped ? operation : kDragOperationNone);
}

// What other programs may do with a drag begun here: the source is asked with false, for not
// local. A drag that came from outside offers nothing back.
uint64_t DragSession::outsideOperationMask() const {
    if (m_fromOutside) return kDragOperationNone;
    auto source = m_source.lock();
    return source ? source->draggingSourceOperationMaskForLocal(false) : kDragOperationNone;
}

// Reason and operation are stored before the callbacks, which may read them. Until the last line
// running() still holds this session, so a begin() from inside a callback returns nullptr.
void DragSession::finish(DragEndReason reason, uint64_t operation) {
    m_reason = reason;
    if (!m_fromOutside) hideDragImageOnScreen();
    m_operation = operation;
    if (auto target = m_destination.lock()) target->draggingEnded(*this);
    if (auto source = m_source.lock())
        source->draggedImageEndedAt(m_image.get(), imageLocationOnScreen(), operation);
    // Another program's data lives no longer than its drag (holders keep the pasteboard).
    if (m_fromOutside && m_pasteboard) m_pasteboard->releaseGlobally();
    // The check leaves a different session in place. The reset may drop the last lasting
    // reference, which is why callers hold their own.
    if (running().get() == this) running().reset();
}

// In the destination window's coordinates while there is a destination, otherwise in screen
// coordinates.
Point DragSession::draggingLocation() const {
    Window* window = draggingDestinationWindow();
    return window ? window->convertPointFromScreen(m_pointer) : m_pointer;
}

Window* DragSession::draggingDestinationWindow() const {
    auto target = m_destination.lock();
    return target ? target->window() : nullptr;
}

Point DragSession::draggedImageLocation() const {
    Window* window = draggingDestinationWindow();
    Point image = imageLocationOnScreen();
    return window ? window->convertPointFromScreen(image) : image;
}

// Asked afresh on each call, so a source may change its answer during the drag. Once the source is
// gone, no operation is allowed.
uint64_t DragSession::draggingSourceOperationMask() const {
    if (m_fromOutside) return m_outsideMask;
    auto source = m_source.lock();
    // Destinations here are local; other programs get outsideOperationMask through the
    // system's drag.
    return source ? source->draggingSourceOperationMaskForLocal(true) : kDragOperationNone;
}

} // namespace platform
