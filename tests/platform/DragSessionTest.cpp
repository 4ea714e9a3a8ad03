// Drag sessions: destinations entered, updated, exited, prepared and performed; the source
// told of moves and the end; operation masks; drags from outside; scripted with events.
#include "platform/DragSession.h"

#include "platform/View.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace platform;

// Both the pasteboard and the destination's registration use this type. A view becomes the
// destination only when the two meet, as the case with another type shows.
constexpr const char* kType = "test.drag";

// Logs each callback by name, so a test can compare the exact order of the protocol. The two
// fields below script its behaviour: what it offers while the pointer is over it, and whether the
// final perform succeeds.
struct Destination : View {
    using View::View;
    std::vector<std::string> log;
    // Returned on entering and on each update. The session reduces it by the source's mask, so a
    // Copy answer against a source that allows Move alone leaves no operation.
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
        // Taken during the call, because the info object is only a reference lent for its
        // duration.
        lastLocation = info.draggingLocation();
        return performs;
    }
    void concludeDragOperation(DraggingInfo&) override { log.push_back("conclude"); }
    Point lastLocation;
};

// Logs what the source is told and keeps the details of the end for the tests to check after the
// session is over.
struct Source : DraggingSource {
    uint64_t mask = kDragOperationCopy | kDragOperationDelete;
    std::vector<std::string> log;
    Point endedAt;
    // No test expects 99, so a source that never hears of an end fails the comparison instead of
    // passing with a plausible default.
    uint64_t endedOperation = 99;
    DragEndReason reason = DragEndReason::Running;
    uint64_t draggingSourceOperationMaskForLocal(bool) override { return mask; }
    void draggedImageBeganAt(Image*, Point) override { log.push_back("began"); }
    void draggedImageMovedTo(Image*, Point p) override { log.push_back("moved"); }
    void draggedImageEndedAt(Image*, Point p, uint64_t op) override {
        log.push_back("ended");
        endedAt = p;
        endedOperation = op;
        // The session must still be the current one while this callback runs, with its end reason
        // already set; only afterwards may current() become null. Clearing it earlier would make
        // this a null dereference.
        reason = DragSession::current()->endReason();
    }
};

// A window at (100, 100) holding a source view and a destination registered for kType.
struct DragSessionTest : ::testing::Test {
    // Declared first, so it is in place before the window and views are made and is destroyed
    // after the fixture has let go of them.
    platform::testing::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<View> sourceView = View::create<View>(Rect{10, 10, 50, 50});
    // Covers (200, 100) to (300, 200) in the window, so the point (250, 150) used throughout is
    // its centre, at (350, 250) on the screen.
    std::shared_ptr<Destination> dest = View::create<Destination>(Rect{200, 100, 100, 100});
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<Pasteboard> pasteboard = Pasteboard::withUniqueName();

    // Also called in the middle of a test that has put a new window and new views into the
    // members, so everything that has to be wired to them belongs here and not in an initialiser.
    void SetUp() override {
        window->contentView()->addSubview(sourceView);
        window->contentView()->addSubview(dest);
        dest->registerForDraggedTypes({kType});
        window->makeKeyAndOrderFront();
        pasteboard->clearContents();
        pasteboard->setString(kType, "payload");
    }
    void TearDown() override {
        // One session can run at a time in the whole process, so one left over by a test that
        // stopped early would make the next test's start fail.
        if (auto* s = DragSession::current()) s->cancel();
        clock.advance(1); // the window's pending tracking and display updates
    }
    // The pointer starts at window (20, 20) and the image's corner at (10, 10), so the corner
    // stays 10 points left of and below the pointer for the whole drag. Returns null while another
    // session runs.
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
    // Adds the window's origin, which is (100, 100) for each window that replaces the fixture's,
    // so it holds only while the window is not moved.
    static Point screen(Point windowPoint) { return windowPoint + Point(100, 100); }
};

TEST_F(DragSessionTest, DestinationProtocolAndSourceCallbacks) {
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_EQ(DragSession::current(), session.get());
    EXPECT_FALSE(start()); // one at a time
    // The first move over the destination gives "entered" alone and the second "updated". The drop
    // at that same point adds no further update before "prepare".
    session->moveTo(screen({250, 150}));
    session->moveTo(screen({260, 160}));
    EXPECT_EQ(session->destinationView(), dest.get());
    EXPECT_EQ(session->currentOperation(), kDragOperationCopy);
    // The pointer is at (260, 160) and the image keeps its distance of 10 points each way, which
    // gives (250, 150).
    EXPECT_EQ(session->imageLocationOnScreen(), screen({250, 150}));
    session->drop(screen({260, 160}));
    EXPECT_EQ(dest->log,
              (std::vector<std::string>{"entered", "updated", "prepare", "perform", "conclude"}));
    EXPECT_EQ(dest->lastLocation, Point(260, 160)); // window coordinates
    // "began" comes from starting the session, before the first move; the drop itself reports no
    // extra move.
    EXPECT_EQ(source->log, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_EQ(source->endedOperation, kDragOperationCopy);
    EXPECT_EQ(DragSession::current(), nullptr);
}

TEST_F(DragSessionTest, EndsWithoutADestination) {
    // In each case the source must hear of no operation. A destination that was entered gets
    // "exited" if the session ends before "prepare"; once "perform" has been called and has
    // failed, neither "exited" nor "conclude" follows. The point (20, 250) is inside the window
    // but outside both views.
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
        // This holds even where the destination offered Copy and then failed to perform: what was
        // offered does not count, only what was done.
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
    // The destination still answers Copy, but the source allows only Move. The two share no
    // operation, so none remains, although the view itself has been found and asked.
    EXPECT_EQ(session->currentOperation(), kDragOperationNone);
    session->cancel();

    // The mask allows Copy again, so being hidden is the one reason left for the view not to be
    // found.
    source->mask = kDragOperationCopy;
    dest->setHidden(true);
    session = start();
    session->moveTo(screen({250, 150}));
    EXPECT_EQ(session->destinationView(), nullptr);
    session->cancel();

    dest->setHidden(false);
    // Clearing first matters: the old payload of the registered type would otherwise still be
    // there and the destination would match.
    pasteboard->clearContents();
    pasteboard->setString("other.type", "x");
    session = start();
    session->moveTo(screen({250, 150}));
    EXPECT_EQ(session->destinationView(), nullptr);
    session->cancel();

    // A subview of the destination is covered by it.
    pasteboard->setString(kType, "again");
    // In window coordinates the child covers (210, 110) to (230, 130), so (215, 115) hits it. It
    // has registered for nothing, and the search has to go on up to its superview.
    auto child = View::create<View>(Rect{10, 10, 20, 20});
    dest->addSubview(child);
    session = start();
    session->moveTo(screen({215, 115}));
    EXPECT_EQ(session->destinationView(), dest.get());
}

// The window hands a running session its source's drags, release and Escape: the view
// that got the press sees only the drag that started the session, and nothing after it.
TEST_F(DragSessionTest, ScriptedThroughTheWindowOnly) {
    // A view that starts its own drag from mouseDragged, as real ones do, and counts what the
    // window still delivers to it. Its later events belong to the session, so the counters show
    // whether the window keeps the two apart.
    struct Starter : View {
        using View::View;
        // Held weakly: the fixture owns the source and keeps it alive while the session runs.
        std::weak_ptr<Source> source;
        std::shared_ptr<Pasteboard> pasteboard;
        int drags = 0, ups = 0, keys = 0;
        void mouseDragged(const Event& e) override {
            ++drags;
            DragSession::Request r;
            // shared_from_this needs an object already owned by a shared_ptr, which View::create
            // provides; a starter on the stack would throw here.
            r.view = std::static_pointer_cast<View>(shared_from_this());
            r.event = e;
            r.pasteboard = pasteboard;
            r.source = source;
            DragSession::begin(r);
        }
        void mouseUp(const Event&) override { ++ups; }
        // Lets the press make this view the first responder, so the keys typed later would reach
        // it if the session did not take them.
        bool acceptsFirstResponder() const override { return true; }
        void keyDown(const Event& e) override { ++keys; }
    };
    namespace pt = platform::testing;
    struct Case {
        const char* name;
        bool escape;
        DragEndReason reason;
        const char* destLast;
    } cases[] = {
        {"released over the destination", false, DragEndReason::Dropped, "conclude"},
        {"Escape over the destination, then released", true, DragEndReason::Cancelled, "exited"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto starter = View::create<Starter>(Rect{10, 200, 50, 50});
        starter->source = source;
        starter->pasteboard = pasteboard;
        window->contentView()->addSubview(starter);
        source->log.clear();
        dest->log.clear();

        // The press and the first drag go to the starter, which begins the session. (150, 170) is
        // over neither view, (250, 150) enters the destination and (255, 150) updates it, hence
        // exactly two entries in its log.
        pt::mouseDown(*window, {20, 210});
        for (Point p : {Point{30, 210}, Point{150, 170}, Point{250, 150}, Point{255, 150}})
            pt::mouseDragged(*window, p);
        EXPECT_EQ(dest->log, (std::vector<std::string>{"entered", "updated"}));
        if (k.escape) {
            pt::keyDown(*window, keycode::kEscape, "\x1b");
            EXPECT_EQ(DragSession::current(), nullptr);
            pt::mouseDragged(*window, {260, 150}); // the rest of the press goes nowhere
        }
        // After Escape this release belongs to a press whose session is already over. It must
        // neither end the session a second time nor reach the starter as a mouse up.
        pt::mouseUp(*window, {250, 150});
        EXPECT_EQ(source->reason, k.reason);
        EXPECT_EQ(std::count(source->log.begin(), source->log.end(), "ended"), 1);
        EXPECT_EQ(dest->log.back(), k.destLast);
        EXPECT_EQ(starter->drags, 1);
        EXPECT_EQ(starter->ups, 0);
        EXPECT_EQ(starter->keys, 0);
        // The window has to forget the pressed view although that view never saw the release, or
        // it would go on treating the press as open.
        EXPECT_EQ(window->mouseDownView(), nullptr);

        // The next press is the view's again.
        pt::click(*window, {20, 210});
        EXPECT_EQ(starter->ups, 1);
        // With no session running, Escape is an ordinary key again and goes to the first
        // responder.
        pt::keyDown(*window, keycode::kEscape, "\x1b");
        EXPECT_EQ(starter->keys, 1);
        // The next case puts a new starter in the same place, and two on top of each other would
        // compete for the press.
        starter->removeFromSuperview();
    }

    // Cancelled, and the release went to another program (it never comes here): the next
    // press starts a drag again.
    auto starter = View::create<Starter>(Rect{10, 200, 50, 50});
    starter->source = source;
    starter->pasteboard = pasteboard;
    window->contentView()->addSubview(starter);
    pt::mouseDown(*window, {20, 210});
    pt::mouseDragged(*window, {30, 210});
    // No mouse up follows. The window is left waiting for the rest of a press, and the next mouse
    // down must end that wait, or the second drag would be swallowed and the count would stay at
    // 1.
    pt::keyDown(*window, keycode::kEscape, "\x1b");
    pt::mouseDown(*window, {20, 210});
    pt::mouseDragged(*window, {30, 210});
    EXPECT_EQ(starter->drags, 2);
    ASSERT_NE(DragSession::current(), nullptr);
    pt::mouseUp(*window, {250, 150});
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_EQ(starter->ups, 0);
}

// Hosts that feed events to a session themselves.
TEST_F(DragSessionTest, RouteEventTakesOnlyTheSourceWindowsEvents) {
    auto session = start();
    auto other = std::make_shared<Window>(Rect{600, 100, 100, 100});
    Event e;
    // The one event is reused and altered step by step, so a field set earlier still counts later:
    // the release further down drops at the (250, 150) given for the drag.
    e.type = EventType::LeftMouseDragged;
    e.window = other.get();
    EXPECT_FALSE(DragSession::routeEvent(e));
    e.window = window.get();
    // Given in window coordinates; the session has to turn it into the screen point (350, 250)
    // itself to find the destination.
    e.locationInWindow = {250, 150};
    EXPECT_TRUE(DragSession::routeEvent(e));
    EXPECT_EQ(session->destinationView(), dest.get());
    e.type = EventType::KeyDown;
    // Return means nothing to a drag, so the session leaves it alone and the false result tells
    // the host to deliver the key as usual.
    e.keyCode = keycode::kReturn;
    EXPECT_FALSE(DragSession::routeEvent(e));
    e.type = EventType::LeftMouseUp;
    EXPECT_TRUE(DragSession::routeEvent(e));
    EXPECT_EQ(source->reason, DragEndReason::Dropped);
    EXPECT_FALSE(DragSession::routeEvent(e)); // nothing runs now
}

TEST_F(DragSessionTest, ASessionWhoseSourceGoesAwayEndsCancelled) {
    struct Case {
        const char* name;
        // Takes the whole fixture, because some cases replace or destroy its members and not just
        // the source view.
        std::function<void(DragSessionTest&)> takeAway;
    } cases[] = {
        {"source view removed", [](DragSessionTest& t) { t.sourceView->removeFromSuperview(); }},
        {"an ancestor removed",
         [](DragSessionTest& t) {
             // Removing the holder takes the source out of the window although its own superview
             // stays the same, so watching the source's direct superview alone would miss it.
             auto holder = View::create<View>(Rect{0, 0, 100, 100});
             t.window->contentView()->addSubview(holder);
             holder->addSubview(t.sourceView);
             holder->removeFromSuperview();
         }},
        {"content view replaced", [](DragSessionTest& t) { t.window->setContentView(nullptr); }},
        {"window closed", [](DragSessionTest& t) { t.window->close(); }},
        {"window destroyed", [](DragSessionTest& t) { t.window.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has left a new window and new views that are not connected yet; this
        // registers the destination, shows the window and refills the pasteboard.
        SetUp();
        source->log.clear();
        auto session = start();
        ASSERT_TRUE(session);
        // Puts the drag over the destination first, so that the end owes it an "exited"; the log
        // is then cleared to leave only what the removal causes.
        session->moveTo(screen({250, 150}));
        dest->log.clear();
        c.takeAway(*this);
        EXPECT_EQ(DragSession::current(), nullptr);
        // Readable after current() is null because the test holds its own reference to the
        // session.
        EXPECT_EQ(session->endReason(), DragEndReason::Cancelled);
        EXPECT_EQ(source->reason, DragEndReason::Cancelled);
        EXPECT_EQ(source->endedOperation, kDragOperationNone);
        EXPECT_EQ(dest->log, std::vector<std::string>{"exited"});
        EXPECT_EQ(pasteboard->string(kType), std::optional<std::string>("payload"))
            << "the pasteboard is kept";
        // Later drags start again, from here and from other programs.
        auto fromOutside = DragSession::beginFromOutside(pasteboard, {0, 0});
        ASSERT_TRUE(fromOutside);
        // Ends at once, since it takes up the only place for a session and the next case could not
        // start its own.
        fromOutside->cancel();
        // A fresh window and source for the next case.
        window = std::make_shared<Window>(Rect{100, 100, 400, 300});
        sourceView = View::create<View>(Rect{10, 10, 50, 50});
        dest = View::create<Destination>(Rect{200, 100, 100, 100});
    }
    // The loop's last pass has replaced the window, source view and destination, so they are
    // connected once more before the final start.
    SetUp();
    EXPECT_TRUE(start()) << "an item drag starts again";
}

// Handed to the system's drag: our destinations see the pointer only when the system
// brings it back over our windows, and the source hears of the end exactly once.
TEST_F(DragSessionTest, HandedToTheSystem) {
    source->mask = kDragOperationCopy | kDragOperationDelete;
    // Both points are outside the window, which covers (100, 100) to (500, 400) on the screen.
    Point away{900, 900}, end{950, 20};
    // An operation counts only together with Dropped: in the second case the system reports
    // Refused with Copy, and the source must be told None. In the last case our own destination
    // has taken the drop, so the system's later Refused must not overwrite it. The image ends 10
    // points off the pointer each way: (950, 20) gives (940, 10).
    struct Case {
        const char* name;
        bool backOverTheDestination; // and dropped there before the system's drag ends
        DragEndReason systemReason;
        uint64_t systemOperation;
        DragEndReason reason;
        uint64_t operation;
        Point endedAt;
        std::vector<std::string> destLog; // after the hand-over
    } cases[] = {
        {"another program took it",
         false,
         DragEndReason::Dropped,
         kDragOperationCopy,
         DragEndReason::Dropped,
         kDragOperationCopy,
         end + Point(-10, -10),
         {}},
        {"nothing took it",
         false,
         DragEndReason::Refused,
         kDragOperationCopy,
         DragEndReason::Refused,
         kDragOperationNone,
         end + Point(-10, -10),
         {}},
        {"cancelled",
         false,
         DragEndReason::Cancelled,
         kDragOperationNone,
         DragEndReason::Cancelled,
         kDragOperationNone,
         end + Point(-10, -10),
         {}},
        {"dropped on our destination",
         true,
         DragEndReason::Refused,
         kDragOperationNone,
         DragEndReason::Dropped,
         kDragOperationCopy,
         screen({250, 150}) + Point(-10, -10),
         {"entered", "prepare", "perform", "conclude"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        source->log.clear();
        dest->log.clear();
        auto session = start();
        session->moveTo(screen({250, 150}));
        session->moveTo(away); // headless: nothing takes it over, the session goes on
        EXPECT_TRUE(session->isRunning());
        EXPECT_FALSE(session->isHandedToSystem());
        session->moveTo(screen({250, 150}));
        session->handOverToSystem();
        EXPECT_TRUE(session->isHandedToSystem());
        // The hand-over itself makes the session leave the destination, even though the pointer
        // has not moved off it.
        EXPECT_EQ(session->destinationView(), nullptr);
        EXPECT_EQ(session->outsideOperationMask(), source->mask);
        if (k.backOverTheDestination) {
            session->moveTo(screen({250, 150}));
            session->drop(screen({250, 150}));
        }
        // In the last case the session is already over when this arrives, and it must be ignored:
        // the source has had its one "ended" from the drop.
        session->endSystemDrag(k.systemReason, k.systemOperation, end);
        EXPECT_EQ(std::count(source->log.begin(), source->log.end(), "ended"), 1);
        EXPECT_EQ(source->reason, k.reason);
        EXPECT_EQ(source->endedOperation, k.operation);
        EXPECT_EQ(source->endedAt, k.endedAt); // the image's corner, 10 points off the pointer
        // Over it, away, over it again, exited by the hand-over; then what the system's
        // drag brought back.
        std::vector<std::string> log = dest->log;
        // The number of updates is of no interest here, so only the order of entering, leaving and
        // dropping is compared.
        log.erase(std::remove(log.begin(), log.end(), "updated"), log.end());
        std::vector<std::string> want{"entered", "exited", "entered", "exited"};
        want.insert(want.end(), k.destLog.begin(), k.destLog.end());
        EXPECT_EQ(log, want);
        EXPECT_EQ(DragSession::current(), nullptr);
    }

    // Leaving our windows again during the system's drag exits the destination.
    dest->log.clear();
    auto session = start();
    session->handOverToSystem();
    session->moveTo(screen({250, 150}));
    session->pointerLeftApplication();
    EXPECT_EQ(dest->log, (std::vector<std::string>{"entered", "exited"}));
    // A report that the drag is still running must be ignored, so the session waits for one that
    // gives a real reason.
    session->endSystemDrag(DragEndReason::Running, kDragOperationNone, end);
    EXPECT_TRUE(session->isRunning()) << "Running is no way to end";
    session->endSystemDrag(DragEndReason::Cancelled, kDragOperationNone, end);
    // The destination was left before the end, so the cancel must not send it a second "exited".
    EXPECT_EQ(dest->log.size(), 2u);
}

// Once the system's drag has the session, what still reaches the source window (after
// Escape ended the system's drag, before the backend hears of it) ends nothing: the end is
// the one the system's drag reports, not a refused drop where the release came.
TEST_F(DragSessionTest, WindowEventsEndNothingOnceHandedToTheSystem) {
    namespace pt = platform::testing;
    auto session = start();
    session->handOverToSystem();
    dest->log.clear();
    // In a session of our own these three events would enter the destination, cancel the drag and
    // drop it. After the hand-over not even "entered" may reach the log, and the session stays
    // open until the system's report.
    pt::mouseDragged(*window, {250, 150});
    pt::keyDown(*window, keycode::kEscape, "\x1b");
    pt::mouseUp(*window, {250, 150});
    EXPECT_TRUE(session->isRunning());
    EXPECT_EQ(dest->log, std::vector<std::string>{});
    EXPECT_EQ(std::count(source->log.begin(), source->log.end(), "ended"), 0);
    // The source hears Cancelled although the release came over a willing destination: the
    // reported reason decides, not the pointer's place.
    session->endSystemDrag(DragEndReason::Cancelled, kDragOperationNone, screen({250, 150}));
    EXPECT_EQ(source->reason, DragEndReason::Cancelled);
    EXPECT_EQ(std::count(source->log.begin(), source->log.end(), "ended"), 1);
    EXPECT_EQ(window->mouseDownView(), nullptr);
}

TEST_F(DragSessionTest, DragsFromOutsideTheApplication) {
    auto session = DragSession::beginFromOutside(pasteboard, screen({0, 0}));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->draggingSource(), nullptr);
    // There is no source to ask for a mask, so the session offers Copy. The destination's default
    // answer is Copy too, which lets the drop go through.
    EXPECT_EQ(session->draggingSourceOperationMask(), kDragOperationCopy);
    session->moveTo(screen({250, 150}));
    session->drop(screen({250, 150}));
    EXPECT_EQ(session->endReason(), DragEndReason::Dropped);
    EXPECT_EQ(dest->log.back(), "conclude");
}

} // namespace
