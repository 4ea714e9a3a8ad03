// Drag sessions: destinations entered, updated, exited, prepared and performed; the source
// told of moves and the end; operation masks; drags from outside; scripted with events.
#include "platform/DragSession.h"

#include "platform/View.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

constexpr const char* kType = "test.drag";

struct Destination : View {
    using View::View;
    std::vector<std::string> log;
    uint64_t answer = kDragOperationCopy;
    bool performs = true;
    uint64_t draggingEntered(DraggingInfo& info) override {
        log.push_back("entered");
        return answer;
    }
    uint64_t draggingUpdated(DraggingInfo& info) override {
        log.push_back("updated");
        return answer;
    }
    void draggingExited(DraggingInfo&) override { log.push_back("exited"); }
    bool prepareForDragOperation(DraggingInfo&) override {
        log.push_back("prepare");
        return true;
    }
    bool performDragOperation(DraggingInfo& info) override {
        log.push_back("perform");
        lastLocation = info.draggingLocation();
        return performs;
    }
    void concludeDragOperation(DraggingInfo&) override { log.push_back("conclude"); }
    Point lastLocation;
};

struct Source : DraggingSource {
    uint64_t mask = kDragOperationCopy | kDragOperationDelete;
    std::vector<std::string> log;
    Point endedAt;
    uint64_t endedOperation = 99;
    DragEndReason reason = DragEndReason::Running;
    uint64_t draggingSourceOperationMaskForLocal(bool) override { return mask; }
    void draggedImageBeganAt(Image*, Point) override { log.push_back("began"); }
    void draggedImageMovedTo(Image*, Point p) override { log.push_back("moved"); }
    void draggedImageEndedAt(Image*, Point p, uint64_t op) override {
        log.push_back("ended");
        endedAt = p;
        endedOperation = op;
        reason = DragSession::current()->endReason();
    }
};

// A window at (100, 100) holding a source view and a destination registered for kType.
struct DragSessionTest : ::testing::Test {
    platform::testing::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<View> sourceView = View::create<View>(Rect{10, 10, 50, 50});
    std::shared_ptr<Destination> dest = View::create<Destination>(Rect{200, 100, 100, 100});
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<Pasteboard> pasteboard = Pasteboard::withUniqueName();

    void SetUp() override {
        window->contentView()->addSubview(sourceView);
        window->contentView()->addSubview(dest);
        dest->registerForDraggedTypes({kType});
        window->makeKeyAndOrderFront();
        pasteboard->clearContents();
        pasteboard->setString(kType, "payload");
    }
    void TearDown() override {
        if (auto* s = DragSession::current()) s->cancel();
        clock.advance(1); // the window's pending tracking and display updates
    }
    std::shared_ptr<DragSession> start(Point windowPoint = {20, 20}) {
        DragSession::Request r;
        r.view = sourceView;
        r.imageLocation = {0, 0}; // the source view's lower-left: window (10, 10)
        r.event.type = EventType::LeftMouseDragged;
        r.event.locationInWindow = windowPoint;
        r.pasteboard = pasteboard;
        r.source = source;
        return DragSession::begin(r);
    }
    static Point screen(Point windowPoint) { return windowPoint + Point(100, 100); }
};

TEST_F(DragSessionTest, DestinationProtocolAndSourceCallbacks) {
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_EQ(DragSession::current(), session.get());
    EXPECT_FALSE(start()); // one at a time
    session->moveTo(screen({250, 150}));
    session->moveTo(screen({260, 160}));
    EXPECT_EQ(session->destinationView(), dest.get());
    EXPECT_EQ(session->currentOperation(), kDragOperationCopy);
    EXPECT_EQ(session->imageLocationOnScreen(), screen({250, 150}));
    session->drop(screen({260, 160}));
    EXPECT_EQ(dest->log,
              (std::vector<std::string>{"entered", "updated", "prepare", "perform", "conclude"}));
    EXPECT_EQ(dest->lastLocation, Point(260, 160)); // window coordinates
    EXPECT_EQ(source->log, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_EQ(source->endedOperation, kDragOperationCopy);
    EXPECT_EQ(DragSession::current(), nullptr);
}

TEST_F(DragSessionTest, EndsWithoutADestination) {
    struct Case {
        const char* name;
        Point at;
        uint64_t answer;
        bool performs;
        bool cancel;
        DragEndReason reason;
        std::vector<std::string> destLog;
    } cases[] = {
        {"outside every window",
         {-50, -50},
         kDragOperationCopy,
         true,
         false,
         DragEndReason::Refused,
         {}},
        {"on a view of the window that takes nothing",
         {20, 250},
         kDragOperationCopy,
         true,
         false,
         DragEndReason::Refused,
         {}},
        {"refused by the destination",
         {250, 150},
         kDragOperationNone,
         true,
         false,
         DragEndReason::Refused,
         {"entered", "exited"}},
        {"perform fails",
         {250, 150},
         kDragOperationCopy,
         false,
         false,
         DragEndReason::Refused,
         {"entered", "prepare", "perform"}},
        {"cancelled over it",
         {250, 150},
         kDragOperationCopy,
         true,
         true,
         DragEndReason::Cancelled,
         {"entered", "exited"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        dest->log.clear();
        dest->answer = k.answer;
        dest->performs = k.performs;
        auto session = start();
        session->moveTo(screen(k.at));
        if (k.cancel)
            session->cancel();
        else
            session->drop(screen(k.at));
        EXPECT_EQ(source->reason, k.reason);
        EXPECT_EQ(source->endedOperation, kDragOperationNone);
        EXPECT_EQ(dest->log, k.destLog);
        EXPECT_FALSE(session->isRunning());
    }
}

TEST_F(DragSessionTest, TypesMasksAndHiddenViews) {
    // The source's mask filters what the destination answers.
    source->mask = kDragOperationMove;
    auto session = start();
    session->moveTo(screen({250, 150}));
    EXPECT_EQ(session->currentOperation(), kDragOperationNone);
    session->cancel();

    source->mask = kDragOperationCopy;
    dest->setHidden(true);
    session = start();
    session->moveTo(screen({250, 150}));
    EXPECT_EQ(session->destinationView(), nullptr);
    session->cancel();

    dest->setHidden(false);
    pasteboard->clearContents();
    pasteboard->setString("other.type", "x");
    session = start();
    session->moveTo(screen({250, 150}));
    EXPECT_EQ(session->destinationView(), nullptr);
    session->cancel();

    // A subview of the destination is covered by it.
    pasteboard->setString(kType, "again");
    auto child = View::create<View>(Rect{10, 10, 20, 20});
    dest->addSubview(child);
    session = start();
    session->moveTo(screen({215, 115}));
    EXPECT_EQ(session->destinationView(), dest.get());
}

TEST_F(DragSessionTest, ScriptedWithEvents) {
    struct Starter : View {
        using View::View;
        std::weak_ptr<Source> source;
        std::shared_ptr<Pasteboard> pasteboard;
        int ups = 0;
        void mouseDragged(const Event& e) override {
            if (DragSession::routeEvent(e)) return;
            DragSession::Request r;
            r.view = std::static_pointer_cast<View>(shared_from_this());
            r.event = e;
            r.pasteboard = pasteboard;
            r.source = source;
            DragSession::begin(r);
        }
        void mouseUp(const Event& e) override {
            if (DragSession::routeEvent(e)) return;
            ++ups;
        }
        // Escape reaches the session through the first responder.
        bool acceptsFirstResponder() const override { return true; }
        void keyDown(const Event& e) override {
            if (!DragSession::routeEvent(e)) View::keyDown(e);
        }
    };
    auto starter = View::create<Starter>(Rect{10, 200, 50, 50});
    starter->source = source;
    starter->pasteboard = pasteboard;
    window->contentView()->addSubview(starter);
    platform::testing::drag(*window, {20, 210}, {250, 150}, 3);
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_EQ(starter->ups, 0); // the release ended the drag
    EXPECT_EQ(dest->log.back(), "conclude");

    platform::testing::mouseDown(*window, {20, 210});
    platform::testing::mouseDragged(*window, {30, 210});
    platform::testing::keyDown(*window, keycode::kEscape, "\x1b");
    EXPECT_EQ(DragSession::current(), nullptr);
    EXPECT_EQ(source->reason, DragEndReason::Cancelled);
    platform::testing::mouseUp(*window, {30, 210});
    EXPECT_EQ(starter->ups, 1);
}

TEST_F(DragSessionTest, DragsFromOutsideTheApplication) {
    auto session = DragSession::beginFromOutside(pasteboard, screen({0, 0}));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->draggingSource(), nullptr);
    EXPECT_EQ(session->draggingSourceOperationMask(), kDragOperationCopy);
    session->moveTo(screen({250, 150}));
    session->drop(screen({250, 150}));
    EXPECT_EQ(session->endReason(), DragEndReason::Dropped);
    EXPECT_EQ(dest->log.back(), "conclude");
}

} // namespace
