// Drag sessions run by the toolkit: a source starts one with an image, a pasteboard and an
// operation mask; the session finds the destination view under the pointer, asks it
// entered / updated / exited / prepare / perform, and tells the source of every move and
// of the end. Within the application everything goes through here, so a whole drag can be
// scripted with events. When the pointer leaves every window of the application, the
// session is handed to the system's drag (with a display) and comes back here if the
// pointer returns over one of our windows.
#pragma once

#include "platform/DraggingInfo.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Pasteboard.h"

#include <cstdint>
#include <memory>

namespace platform {

class Image;
class View;
class Window;

// The side that started a drag. Points are in screen coordinates (y up).
class DraggingSource {
public:
    virtual ~DraggingSource() = default;
    // The operations allowed for destinations inside (true) or outside the application.
    virtual uint64_t draggingSourceOperationMaskForLocal(bool isLocal) {
        return kDragOperationCopy;
    }
    // Screen point: the lower-left corner of the image.
    virtual void draggedImageBeganAt(Image* image, Point screenPoint) {}
    virtual void draggedImageMovedTo(Image* image, Point screenPoint) {}
    // operation: what the destination did, kDragOperationNone when nothing took the drop.
    // DragSession::current() still answers this session during the call.
    virtual void draggedImageEndedAt(Image* image, Point screenPoint, uint64_t operation) {}
};

// How a drag ended.
enum class DragEndReason {
    Running,   // not ended yet
    Dropped,   // a destination took the drop
    Refused,   // released where nothing accepted it (outside every window, or refused)
    Cancelled, // the user cancelled it (Escape), or the source window went away
};

class DragSession : public DraggingInfo, public std::enable_shared_from_this<DragSession> {
public:
    struct Request {
        std::shared_ptr<Image> image;
        // The view starting the drag; it must be in a window.
        std::shared_ptr<View> view;
        // The image's lower-left corner, in view's coordinates.
        Point imageLocation;
        // The mouse event the drag starts from (its location places the pointer).
        Event event;
        std::shared_ptr<Pasteboard> pasteboard;
        std::weak_ptr<DraggingSource> source;
        bool slideBack = false;
    };

    // Starts a session and tells the source it began; nullptr when one is already running,
    // or the view, its window or the pasteboard is missing. A session that begins with the
    // pointer outside every window is offered to the system as a move there would be.
    static std::shared_ptr<DragSession> begin(Request request);
    // A drag that comes from another application (files, images): no source to tell, the
    // operations it allows given by the system. Starts at screenPoint without entering any
    // destination until the first move. nullptr while another session runs. However it
    // ends, the session releases the pasteboard's name (releaseGlobally).
    static std::shared_ptr<DragSession>
    beginFromOutside(std::shared_ptr<Pasteboard> pasteboard, Point screenPoint,
                     uint64_t operationMask = kDragOperationCopy);
    // Lets drags from other applications reach the application's windows as sessions
    // begun with beginFromOutside (backend; once per application, later calls do nothing).
    // Destination views call it when they are made.
    static void enableDragsFromOtherApplications();
    // Shows the image at its screen place (lower-left corner) while a drag started here
    // runs, and hides it at the end (backend; nothing without a display).
    static void showDragImageOnScreen(const std::shared_ptr<Image>& image, Point lowerLeft);
    static void hideDragImageOnScreen();
    // Hands a session whose pointer has left every window of the application to the
    // system's drag, so other programs can take its data (backend; false without a
    // display, and then the session goes on inside). The backend calls handOverToSystem
    // when the system's drag starts, routes the system's drag events over our own windows
    // back into the session, and ends it with endSystemDrag.
    static bool startSystemDrag(const std::shared_ptr<DragSession>& session);
    // The running session, or nullptr.
    static DragSession* current();
    // A drag image: a copy of image (same point size) drawn at that opacity (0..1); nullptr
    // when no image of that size can be made.
    static std::shared_ptr<Image> translucentCopy(const Image& image, double fraction);
    // The view a running session started from is leaving its window with leaving (itself
    // or an ancestor), or its window is closing or going away: the session ends as
    // cancelled (the source is told, the pasteboard kept), else it would hold every later
    // drag off. A session handed to the system is left to the system's drag, which ends
    // it. Called by the window.
    static void sourceViewLeaving(const View& leaving);
    static void sourceWindowClosing(const Window& window);

    // While a session started from e.window runs, its mouse drags move it, its release
    // drops it and Escape cancels it. True when the event was taken. Window::sendEvent
    // calls it before dispatching, so source views never see those events; hosts that feed
    // events to a session by other means may call it too. Once the session is handed to the
    // system, the system's drag ends it: those events are taken and change nothing.
    static bool routeEvent(const Event& e);

    // Screen coordinates. The pointer moved: the destination under it is entered, updated
    // or exited, then the source is told where the image is.
    void moveTo(Point screenPoint);
    // Released at the point: the destination under it (if it accepted) prepares and
    // performs, then the source is told of the end.
    void drop(Point screenPoint);
    void cancel();

    // ---- The system's drag (backend) ----
    // The system runs the pointer from now on: the destination under it is exited and our
    // own drag image hidden (the system shows its own). Moves and drops over our windows
    // still come through moveTo and drop.
    void handOverToSystem();
    bool isHandedToSystem() const { return m_handedToSystem; }
    // The system's drag left our windows: the destination under the pointer is exited.
    void pointerLeftApplication();
    // The system's drag is over, at the screen point: another program took it (Dropped,
    // with its operation), nothing took it (Refused) or the user cancelled it. Nothing
    // happens when a drop on one of our own windows has ended the session already.
    void endSystemDrag(DragEndReason reason, uint64_t operation, Point screenPoint);
    // What the source allows outside the application.
    uint64_t outsideOperationMask() const;

    bool isRunning() const { return m_reason == DragEndReason::Running; }
    DragEndReason endReason() const { return m_reason; }
    // The operation of the last answer from the destination under the pointer (after the
    // source's mask), or of the drop once ended.
    uint64_t currentOperation() const { return m_operation; }
    // Screen coordinates.
    Point pointerLocation() const { return m_pointer; }
    Point imageLocationOnScreen() const { return m_pointer + m_imageOffset; }
    // The destination view under the pointer, or nullptr.
    View* destinationView() const;
    // The window of the view that started the session (nullptr for drags from outside, or
    // once that view has left its window).
    Window* sourceWindow() const;

    // ---- DraggingInfo ----
    Point draggingLocation() const override;
    Pasteboard* draggingPasteboard() const override { return m_pasteboard.get(); }
    uint64_t draggingSourceOperationMask() const override;
    void* draggingSource() const override { return m_sourceIdentity; }
    Window* draggingDestinationWindow() const override;
    std::shared_ptr<Image> draggedImage() const override { return m_image; }
    Point draggedImageLocation() const override;
    int64_t draggingSequenceNumber() const override { return m_sequence; }

    explicit DragSession(Request request);
    DragSession(std::shared_ptr<Pasteboard> pasteboard, Point screenPoint, uint64_t mask);
    ~DragSession() override;

private:
    // The visible window under the screen point and the registered view under it there.
    std::shared_ptr<View> destinationAt(Point screenPoint) const;
    void exitDestination();
    // Asks the system's drag to take over once the pointer is outside every window.
    void offerToSystemIfOutside();
    void finish(DragEndReason reason, uint64_t operation);

    std::shared_ptr<Image> m_image;
    std::shared_ptr<Pasteboard> m_pasteboard;
    std::weak_ptr<DraggingSource> m_source;
    std::weak_ptr<View> m_sourceView;
    void* m_sourceIdentity = nullptr;
    std::weak_ptr<View> m_destination;
    Point m_pointer;     // screen
    Point m_imageOffset; // image lower-left minus pointer
    uint64_t m_operation = kDragOperationNone;
    DragEndReason m_reason = DragEndReason::Running;
    int64_t m_sequence = 0;
    bool m_fromOutside = false;
    bool m_systemDragAsked = false;
    bool m_handedToSystem = false;
    uint64_t m_outsideMask = kDragOperationNone;
};

} // namespace platform
