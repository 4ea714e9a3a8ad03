// Windows: event routing (press capture, the responder chain, click counting, scroll and
// keys), tracking areas, the draw pass over the dirty region and headless pixels.
#include "platform/Window.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// One entry per hook call, holding copies of the event's fields, so the entries can be checked
// long after the event is gone.
struct Received {
    std::string who;
    EventType type;
    int64_t clickCount;
    Point location; // window coordinates
};

// Records the mouse and key hooks it gets; passes them on unless told to handle them.
class Recorder : public View {
public:
    // All recorders of a test share one log by reference, which is what makes the order of calls
    // across views visible. The log must outlive the view. With handles true the event stops here;
    // with false it goes on to the base class hook.
    Recorder(std::string name, Rect frame, std::vector<Received>& log, bool handles = true)
        : View(frame), m_name(std::move(name)), m_log(log), m_handles(handles) {}

    // The event is logged before it is passed on, so when several views see one event their
    // entries stand in the order the chain was walked, innermost first. The other forwarding hooks
    // work the same way.
    void mouseDown(const Event& e) override {
        if (note(e)) View::mouseDown(e);
    }
    void mouseDragged(const Event& e) override {
        if (note(e)) View::mouseDragged(e);
    }
    void mouseUp(const Event& e) override {
        if (note(e)) View::mouseUp(e);
    }
    void rightMouseDown(const Event& e) override {
        if (note(e)) View::rightMouseDown(e);
    }
    void rightMouseUp(const Event& e) override {
        if (note(e)) View::rightMouseUp(e);
    }
    void scrollWheel(const Event& e) override {
        if (note(e)) View::scrollWheel(e);
    }
    void keyDown(const Event& e) override {
        if (note(e)) View::keyDown(e);
    }
    void mouseMoved(const Event& e) override {
        if (note(e)) View::mouseMoved(e);
    }
    // Enter and exit are logged but not forwarded, whatever m_handles says: they concern the owner
    // of one tracking area, so an entry under a parent's name would blur the counts the tracking
    // tests make.
    void mouseEntered(const Event& e) override { note(e); }
    void mouseExited(const Event& e) override { note(e); }
    bool acceptsFirstResponder() const override { return m_acceptsFirstResponder; }

    // Both are read by the draw pass test: the count tells a skipped view from a redrawn one, and
    // the rect is kept as received, in the view's own coordinates.
    int draws = 0;
    Rect lastDirty;
    void drawRect(Rect dirty) override {
        ++draws;
        lastDirty = dirty;
    }
    // Public and off by default, so a test can show a refusal first and then switch the same view
    // to accepting.
    bool m_acceptsFirstResponder = false;

private:
    // Whether to pass the event on.
    bool note(const Event& e) {
        m_log.push_back({m_name, e.type, e.clickCount, e.locationInWindow});
        return !m_handles;
    }
    std::string m_name;
    std::vector<Received>& m_log;
    bool m_handles;
};

// Stands at the end of the responder chain and logs what no view handled. Only presses and key
// downs are overridden, so a scroll or a release that climbs this far leaves no "window" entry.
// Presses stop here; key downs go on to Window, which keeps its default key handling at work.
class RecordingWindow : public Window {
public:
    RecordingWindow(Rect r, std::vector<Received>& log) : Window(r), m_log(log) {}
    void mouseDown(const Event& e) override {
        m_log.push_back({"window", e.type, e.clickCount, e.locationInWindow});
    }
    void keyDown(const Event& e) override {
        m_log.push_back({"window", e.type, e.clickCount, e.locationInWindow});
        Window::keyDown(e);
    }

private:
    std::vector<Received>& m_log;
};

// Member order matters: the window and the recorders keep references to the log, so it is declared
// before the window and destroyed after it. The clock comes first and so exists for the window's
// whole life.
struct Fixture : ::testing::Test {
    pt::ManualClock clock;
    std::vector<Received> log;
    std::shared_ptr<RecordingWindow> window =
        std::make_shared<RecordingWindow>(Rect{0, 0, 300, 200}, log);
    // The frame is in the parent's coordinates. A view added later lies above its earlier
    // siblings, which the overlap tests depend on.
    std::shared_ptr<Recorder> add(View* parent, const std::string& name, Rect frame,
                                  bool handles = true) {
        auto v = std::make_shared<Recorder>(name, frame, log, handles);
        parent->addSubview(v);
        return v;
    }
    // Just the names, in order of arrival, for tests where the route matters and the event details
    // do not.
    std::vector<std::string> who() const {
        std::vector<std::string> out;
        for (auto& r : log)
            out.push_back(r.who);
        return out;
    }
    // Fixes the limits at 0.5 seconds and 5 points, so the click tests do not depend on defaults.
    // The settings are shared by the whole process, so TearDown has to put them back for tests
    // that run later.
    void SetUp() override { setDoubleClickSettings({0.5, 5}); }
    void TearDown() override { resetDoubleClickSettings(); }
};

using WindowEvents = Fixture;

TEST_F(WindowEvents, DragThatLeavesThePressedViewStillReachesIt) {
    auto parent = add(window->contentView(), "parent", {0, 0, 300, 200});
    auto pressed = add(parent.get(), "pressed", {10, 10, 50, 50});
    // Three steps give three drag events, so with the press and the release the log holds 1 + 3 +
    // 1 = 5 entries, and index 3 is the last drag, at the end point.
    pt::drag(*window, {20, 20}, {250, 180}, 3);
    ASSERT_EQ(log.size(), 5u);
    // The parent covers the whole window and handles events too. If drags were routed by a fresh
    // hit test, those beyond (60, 60) would show up under its name instead.
    for (auto& r : log)
        EXPECT_EQ(r.who, "pressed");
    EXPECT_EQ(log[0].type, EventType::LeftMouseDown);
    EXPECT_EQ(log[3].type, EventType::LeftMouseDragged);
    EXPECT_EQ(log[3].location, (Point{250, 180})) << "outside the view, still delivered";
    EXPECT_EQ(log[4].type, EventType::LeftMouseUp);
    EXPECT_EQ(window->mouseDownView(), nullptr) << "the capture ends with the release";

    // Right button likewise.
    log.clear();
    // The release at (290, 190) is over the parent alone, so a second "pressed" entry can only
    // come from the capture made by the press.
    pt::rightMouseDown(*window, {20, 20});
    pt::rightMouseUp(*window, {290, 190});
    EXPECT_EQ(who(), (std::vector<std::string>{"pressed", "pressed"}));
}

TEST_F(WindowEvents, UnhandledEventsTravelUpTheResponderChain) {
    // Both views are created with handles off, so each logs the press and sends it up. The
    // window's override then ends the chain.
    auto parent = add(window->contentView(), "parent", {0, 0, 300, 200}, false);
    auto child = add(parent.get(), "child", {10, 10, 50, 50}, false);
    pt::mouseDown(*window, {20, 20});
    EXPECT_EQ(who(), (std::vector<std::string>{"child", "parent", "window"}));

    // A press outside every subview goes to the content view, then the window.
    log.clear();
    child->setHidden(true);
    pt::mouseDown(*window, {20, 20});
    EXPECT_EQ(who(), (std::vector<std::string>{"parent", "window"})) << "hidden views get nothing";

    // Scroll wheel: to the view under the pointer, then up.
    log.clear();
    child->setHidden(false);
    // The window may well be offered the scroll after the parent, but RecordingWindow does not
    // override that hook, so the expected list ends with the parent.
    pt::scroll(*window, {20, 20}, 0, -3);
    EXPECT_EQ(who(), (std::vector<std::string>{"child", "parent"}));
}

// A view whose shape is its right half only (own coordinates).
class RightHalf : public Recorder {
public:
    using Recorder::Recorder;
    // The base test stays in the condition so that points beyond the right edge are still refused.
    // For a view 100 wide the shape begins at x = 50, and that edge itself belongs to it.
    bool containsPoint(Point p) const override {
        return View::containsPoint(p) && p.x >= bounds().width() / 2;
    }
};

TEST_F(WindowEvents, PointsOffAViewsShapeGoToWhatLiesBeneath) {
    // Added first, so it lies under the shaped view and is what a press should reach wherever the
    // shape leaves a gap.
    auto beneath = add(window->contentView(), "beneath", {0, 0, 300, 200});
    auto shaped = std::make_shared<RightHalf>("shaped", Rect{100, 50, 100, 100}, log);
    window->contentView()->addSubview(shaped);
    auto inner = add(shaped.get(), "inner", {0, 0, 100, 100}); // covers the whole shape

    // The shaped view starts at (100, 50). Window point (120, 100) is (20, 50) inside it, left of
    // the shape, so it falls through to the view beneath. (180, 100) becomes (80, 50), on the
    // shape. (150, 60) becomes (50, 10), exactly on the edge, which counts as inside. The inner
    // view also covers the left half, yet gets nothing there, because its parent's shape is asked
    // first.
    struct Case {
        Point at;
        const char* gets;
    } cases[] = {{{120, 100}, "beneath"}, {{180, 100}, "inner"}, {{150, 60}, "inner"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gets);
        log.clear();
        // One second is longer than the 0.5 second limit, so each case begins with a fresh single
        // click rather than continuing the one before.
        clock.advance(1);
        // The drag ends at (20, 20), over the view beneath in every case. The inner view must
        // still get those events through the capture, whereas the scroll that follows is routed by
        // its own position.
        pt::drag(*window, c.at, {20, 20}, 2);
        pt::scroll(*window, c.at, 0, 1);
        for (const Received& r : log)
            EXPECT_EQ(r.who, c.gets) << "the press, its drags, its release and the wheel";
        // A press, two drags, a release and one scroll. Checking the count as well keeps the loop
        // above from passing on an empty log.
        EXPECT_EQ(log.size(), 5u);
    }
    // With its subview gone the shaped view is the deepest hit at (180, 100), so it takes both the
    // press and the release itself.
    inner->removeFromSuperview();
    log.clear();
    clock.advance(1);
    pt::click(*window, {180, 100});
    EXPECT_EQ(who(), (std::vector<std::string>{"shaped", "shaped"}));
}

TEST_F(WindowEvents, KeysGoToTheFirstResponder) {
    auto field = add(window->contentView(), "field", {10, 10, 50, 50}, false);
    pt::typeKey(*window, keycode::kA, "a");
    // No view has taken the role yet, so the window is its own first responder and gets the key
    // directly.
    EXPECT_EQ(who(), (std::vector<std::string>{"window"}));

    log.clear();
    EXPECT_FALSE(window->makeFirstResponder(field.get())) << "it does not accept yet";
    field->m_acceptsFirstResponder = true;
    // The field accepts by now, so the refusal below can only come from its belonging to a
    // different window.
    auto other = std::make_shared<Window>(Rect{0, 0, 10, 10});
    EXPECT_FALSE(other->makeFirstResponder(field.get())) << "a view of another window";
    // A click makes an accepting view first responder.
    pt::click(*window, {20, 20});
    EXPECT_EQ(window->firstResponder(), field.get());
    // The click has logged its own entries, for the field and for the window it was passed on to.
    // They are dropped so that the next check sees the key alone.
    log.clear();
    pt::typeKey(*window, keycode::kA, "a");
    EXPECT_EQ(who(), (std::vector<std::string>{"field", "window"}));

    // A first responder that leaves the window hands the role back to the window.
    field->removeFromSuperview();
    // The test still holds a reference to the field, so the view is alive here. It is leaving the
    // hierarchy that gives up the role, not destruction.
    EXPECT_EQ(window->firstResponder(), window.get());
}

TEST_F(WindowEvents, KeyEquivalentsAndTheKeyViewLoop) {
    struct Field : View {
        Field(Rect r, std::string name, std::vector<std::string>& log)
            : View(r), m_name(std::move(name)), m_log(log) {}
        bool acceptsFirstResponder() const override { return true; }
        // Compares the characters only and ignores the modifiers. A plain b would match as well if
        // it were offered here, so its absence from the log shows that the window does not offer
        // unmodified letters as equivalents. A mismatch goes to the base class so that the search
        // can continue.
        bool performKeyEquivalent(const Event& e) override {
            if (e.characters != m_name) return View::performKeyEquivalent(e);
            m_log.push_back("equivalent " + m_name);
            return true;
        }
        void keyDown(const Event& e) override {
            m_log.push_back("key " + m_name);
            View::keyDown(e);
        }
        std::string m_name;
        std::vector<std::string>& m_log;
    };
    std::vector<std::string> keys;
    auto a = std::make_shared<Field>(Rect{0, 0, 10, 10}, "a", keys);
    auto b = std::make_shared<Field>(Rect{20, 0, 10, 10}, "b", keys);
    auto c = std::make_shared<Field>(Rect{40, 0, 10, 10}, "c", keys);
    // Two fields sit inside a box and the third directly in the content view. The equivalent
    // therefore has to be found below the top level, and the key view loop has to cross from one
    // container into another.
    auto box = std::make_shared<View>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(box);
    box->addSubview(a);
    box->addSubview(b);
    window->contentView()->addSubview(c);
    // The content view leads into the loop but is not part of it: a, b and c form a closed ring,
    // and nothing points back to the content view.
    window->contentView()->setNextKeyView(a);
    a->setNextKeyView(b);
    b->setNextKeyView(c);
    c->setNextKeyView(a);

    // Command-b is taken by b before the first responder sees it; a plain b is not.
    window->makeFirstResponder(a.get());
    pt::typeKey(*window, keycode::kB, "b", kEventModifierCommand);
    // The first responder is a, so the plain key lands in its keyDown although the character is
    // b's name.
    pt::typeKey(*window, keycode::kB, "b");
    EXPECT_EQ(keys, (std::vector<std::string>{"equivalent b", "key a"}));

    // Tab walks the loop, skipping hidden views; Shift-Tab walks it back.
    pt::typeKey(*window, keycode::kTab, "\t");
    EXPECT_EQ(window->firstResponder(), b.get());
    b->setHidden(true);
    // Tab had moved the role to b, which is now hidden. Starting again from a makes the next Tab
    // meet the hidden view and step over it to c.
    window->makeFirstResponder(a.get());
    pt::typeKey(*window, keycode::kTab, "\t");
    EXPECT_EQ(window->firstResponder(), c.get());
    pt::typeKey(*window, keycode::kTab, "\t");
    EXPECT_EQ(window->firstResponder(), a.get()) << "round the loop";
    // Both the content view and c name a as their next key view. Walking back from a must land on
    // c, the one inside the ring.
    pt::typeKey(*window, keycode::kTab, "\t", kEventModifierShift);
    EXPECT_EQ(window->firstResponder(), c.get());
}

TEST_F(WindowEvents, ClickCountsFollowTimingAndDistance) {
    add(window->contentView(), "view", {0, 0, 300, 200});
    // Each step is a full click, and its wait is added to the clock before the press. The count
    // depends on the steps before it, so the order within a case matters.
    struct Step {
        double wait; // seconds since the previous click
        Point at;    // window coordinates
        bool right;
        int64_t count; // expected on down and up
    };
    // The limits are the 0.5 seconds and 5 points from SetUp. A third click 2 points off on each
    // axis still counts as 3, while a wait of 0.6 seconds starts again at 1. A jump of 6 points
    // also restarts the count, and the click after it at the same new place gives 2, so distance
    // is judged from the latest series, not from the first click. A change of button restarts the
    // count too.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"three quick clicks",
         {{0, {50, 50}, false, 1}, {0.2, {50, 50}, false, 2}, {0.2, {52, 48}, false, 3}}},
        {"too slow", {{0, {50, 50}, false, 1}, {0.6, {50, 50}, false, 1}}},
        {"too far",
         {{0, {50, 50}, false, 1}, {0.1, {56, 50}, false, 1}, {0.1, {56, 50}, false, 2}}},
        {"other button", {{0, {50, 50}, false, 1}, {0.1, {50, 50}, true, 1}}},
        {"right double click", {{0, {50, 50}, true, 1}, {0.1, {50, 50}, true, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.advance(10); // forget earlier clicks
        for (const Step& s : c.steps) {
            clock.advance(s.wait);
            log.clear();
            if (s.right)
                pt::rightClick(*window, s.at);
            else
                pt::click(*window, s.at);
            // The view covers the whole window and handles what it gets, so a click leaves exactly
            // a press and a release. The assertion also guards the two index reads below.
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].clickCount, s.count);
            EXPECT_EQ(log[1].clickCount, s.count) << "the release carries the press's count";
        }
    }
    log.clear();
    // No time has passed since the last case, but that one used the right button and was 50 points
    // away on each axis. The first of these clicks therefore starts at 1 and the second reaches 2.
    pt::doubleClick(*window, {100, 100});
    EXPECT_EQ(log.back().clickCount, 2);
}

TEST_F(WindowEvents, TrackingAreasReportOneEnterAndOneExitWhenAViewMovesUnderARestingPointer) {
    auto view = add(window->contentView(), "view", {10, 10, 50, 50});
    int tag = 42;
    // The rect is in the view's own coordinates. The owner is left empty, and the events then
    // arrive at the view the area was added to, as the names in the log show.
    view->addTrackingArea(std::make_shared<TrackingArea>(
        Rect{0, 0, 50, 50}, TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways,
        std::weak_ptr<View>{}, &tag));
    auto second = add(window->contentView(), "second", {200, 100, 50, 50});
    // With InVisibleRect the area follows the visible part of the view, so the empty rect passed
    // here does not matter.
    second->addTrackingArea(std::make_shared<TrackingArea>(
        Rect{}, TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways |
                    TrackingOptions::InVisibleRect));

    // Both points lie inside the view, which spans 10 to 60. The second move crosses no border, so
    // the log stays at one entry.
    pt::movePointer(*window, {30, 30});
    pt::movePointer(*window, {31, 30});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, EventType::MouseEntered);

    // The view moves away and the second one moves in; the pointer does not move.
    log.clear();
    // The pointer rests at (31, 30). The first view now starts at x = 100 and leaves it, while the
    // second spans 20 to 70 and covers it. The exit has to be reported before the enter.
    view->setFrameOrigin({100, 10});
    second->setFrameOrigin({20, 20});
    // Advancing by zero lets no time pass; it gives work left pending by the geometry changes its
    // turn. The checks belong after it, not straight after the setters.
    clock.advance(0);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "view");
    EXPECT_EQ(log[0].type, EventType::MouseExited);
    EXPECT_EQ(log[1].who, "second");
    EXPECT_EQ(log[1].type, EventType::MouseEntered);
    clock.advance(1);
    EXPECT_EQ(log.size(), 2u) << "nothing more without a change";

    // Hiding the view under the pointer exits it.
    log.clear();
    second->setHidden(true);
    clock.advance(0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, EventType::MouseExited);
}

TEST_F(WindowEvents, TrackingRectsAndAreasFrozenDuringADragReportOnRelease) {
    auto view = add(window->contentView(), "view", {10, 10, 50, 50});
    // The older interface: the area is named by a number instead of an object. The tag is positive
    // and is what removeTrackingRect needs later.
    int64_t tag = view->addTrackingRect(view->bounds(), {}, nullptr, false);
    EXPECT_GT(tag, 0);
    // The pointer was never moved before this press, so the press itself tells the tracker where
    // it is. That is why the enter is logged ahead of the button event.
    pt::mouseDown(*window, {20, 20});
    pt::mouseDragged(*window, {200, 150});
    // The drag has already left the view, yet no exit is logged: crossings are held back while a
    // button is down.
    ASSERT_EQ(log.size(), 3u); // entered (at the press), down, dragged
    EXPECT_EQ(log[0].type, EventType::MouseEntered);
    pt::mouseUp(*window, {200, 150});
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3].type, EventType::LeftMouseUp);
    EXPECT_EQ(log[4].type, EventType::MouseExited) << "reported once the button is up";

    log.clear();
    // The pointer then returns to where the rect used to be. An empty log shows that the tag
    // really took the area away.
    view->removeTrackingRect(tag);
    pt::movePointer(*window, {20, 20});
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowEvents, CursorRectsSetTheCursorWhileThePointerIsOverThem) {
    struct Link : View {
        using View::View;
        // Adds the rect anew from the current bounds each time it is called, in the view's own
        // coordinates, so the rect fits whatever size the view has by then.
        void resetCursorRects() override { addCursorRect(bounds(), Cursor::pointingHand()); }
    };
    auto link = std::make_shared<Link>(Rect{10, 10, 50, 20});
    window->contentView()->addSubview(link);
    // The current cursor is shared by the whole process. Setting the arrow first makes the result
    // independent of earlier tests, and the last line of this test puts it back for later ones.
    Cursor::arrow().set();
    pt::movePointer(*window, {20, 15});
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    pt::movePointer(*window, {100, 100});
    EXPECT_EQ(Cursor::current(), Cursor::arrow());
    // The rects follow the view.
    pt::movePointer(*window, {120, 115});
    // The link now spans (110, 110) to (160, 130) and so slides under the pointer resting at (120,
    // 115). The cursor has to change without any pointer event.
    link->setFrameOrigin({110, 110});
    clock.advance(0);
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());

    // The stack: push remembers what it replaced.
    Cursor::crosshair().push();
    EXPECT_EQ(Cursor::current(), Cursor::crosshair());
    Cursor::pop();
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    Cursor::pop(); // nothing pushed: stays
    EXPECT_EQ(Cursor::current(), Cursor::pointingHand());
    Cursor::arrow().set();
}

TEST_F(WindowEvents, AreasReplacedOnEveryMoveKeepThePointerState) {
    // A hover view that makes a new area whenever its geometry changes.
    struct Hover : View {
        Hover(Rect r, std::vector<std::string>& log) : View(r), m_log(log) {}
        // Replaces the area with a new object on each call, and a new object knows nothing of the
        // pointer having been inside the old one. The tracker must carry that state over, or a
        // small move would report a second enter or lose the exit. On the first call there is no
        // area to remove, hence the check.
        void updateTrackingAreas() override {
            if (m_area) removeTrackingArea(m_area);
            m_area = std::make_shared<TrackingArea>(Rect{}, TrackingOptions::MouseEnteredAndExited |
                                                                TrackingOptions::ActiveAlways |
                                                                TrackingOptions::InVisibleRect);
            addTrackingArea(m_area);
        }
        void mouseEntered(const Event&) override { m_log.push_back("entered"); }
        void mouseExited(const Event&) override { m_log.push_back("exited"); }
        TrackingAreaPtr m_area;
        std::vector<std::string>& m_log;
    };
    std::vector<std::string> hover;
    auto view = std::make_shared<Hover>(Rect{10, 10, 50, 50}, hover);
    window->contentView()->addSubview(view);
    pt::movePointer(*window, {30, 30});
    EXPECT_EQ(hover, (std::vector<std::string>{"entered"}));
    // The frame now spans 12 to 62, so the pointer at (30, 30) is inside both before and after the
    // move.
    view->setFrameOrigin({12, 12}); // still under the pointer
    clock.advance(0);
    EXPECT_EQ(hover, (std::vector<std::string>{"entered"})) << "no second enter";
    view->setFrameOrigin({100, 100});
    clock.advance(0);
    EXPECT_EQ(hover, (std::vector<std::string>{"entered", "exited"})) << "no lost exit";
    view->setFrameOrigin({10, 10});
    clock.advance(0);
    // Coming back under the pointer is a real crossing, so a third entry is right here; carrying
    // the state over must not suppress it.
    EXPECT_EQ(hover.size(), 3u);
    // An area taken away for good while the pointer is in it reports the exit.
    view->removeTrackingArea(view->m_area);
    // The area was removed directly, with no replacement put in its place. That is what separates
    // this case from the swaps above, which had to stay silent.
    clock.advance(0);
    EXPECT_EQ(hover, (std::vector<std::string>{"entered", "exited", "entered", "exited"}));
}

TEST_F(WindowEvents, AViewThatTurnsFlippedIsTrackedWhereItNowDrawsItsArea) {
    struct Turning : View {
        using View::View;
        // A plain member: storing to it tells the view nothing, so the library can learn of the
        // change only by asking isFlipped again.
        bool flipped = false;
        bool isFlipped() const override { return flipped; }
    };
    auto view = std::make_shared<Turning>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(view);
    // The sink owns the area and logs its events. It sits in a corner, away from the pointer,
    // which shows that delivery follows the owner and not the view under the pointer.
    auto sink = add(view.get(), "sink", {0, 0, 1, 1});
    // An area over the bottom 20 points while unflipped, the top 20 once flipped.
    view->addTrackingArea(std::make_shared<TrackingArea>(
        Rect{0, 0, 100, 20}, TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways,
        sink));
    // While unflipped the area covers window heights 0 to 20, so a pointer at 90 is outside it.
    pt::movePointer(*window, {50, 90});
    EXPECT_TRUE(log.empty());
    view->flipped = true; // a flag setter that only stores, then asks for redisplay
    view->setNeedsDisplay();
    window->displayIfNeeded();
    // Once flipped, the same rect covers window heights 80 to 100: a pointer at 91 is 100 - 91 = 9
    // points below the view's top, within the first 20.
    pt::movePointer(*window, {50, 91});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, EventType::MouseEntered);
}

// Pointer motion looks only at the areas near the pointer and those it was in: across a
// window of small areas (on and across the tracker's 64-point squares), one covering the
// window and one reaching past its edge, every area reports exactly the enters and exits a
// comparison with every area gives, exits before enters.
TEST_F(WindowEvents, EveryAreaReportsItsCrossingsWhereverThePointerGoes) {
    auto sink = add(window->contentView(), "sink", {0, 0, 1, 1});
    // The test's own model of an area: its rect and whether the pointer was in it after the last
    // step. It starts outside, since the pointer has not been seen yet.
    struct Placed {
        Rect rect;
        bool inside = false;
    };
    std::vector<Placed> areas;
    // Nine columns by seven rows make 63 areas. Steps of 37 and 29 against a size of 30 by 22
    // leave gaps of 7 points, so the pointer also lands between areas. The last column starts at x
    // = 299 and runs past the window's edge.
    for (double y = 2; y < 200; y += 29)
        for (double x = 3; x < 300; x += 37)
            areas.push_back({{x, y, 30, 22}});
    areas.push_back({{0, 0, 300, 200}});     // over every square
    areas.push_back({{250, 150, 120, 100}}); // past the window's corner
    std::vector<TrackingAreaPtr> made;
    for (const auto& a : areas) {
        // The sink owns all the areas, so every crossing lands in the one log. The areas are kept
        // in a vector of their own, next to the model.
        made.push_back(std::make_shared<TrackingArea>(
            a.rect, TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways, sink));
        window->contentView()->addTrackingArea(made.back());
    }
    for (int step = 0; step < 160; ++step) {
        // Gives x from -5 up to 305 and y from -5 up to 205, so the path also leaves the window on
        // every side. Step 0 is (-5, -5), outside everything. Step 1 is (18, 12), inside the first
        // small area and the one over the whole window: two enters. Step 2 is (41, 29), in a gap
        // between rows: one exit.
        const Point p{std::fmod(step * 23.0, 310.0) - 5, std::fmod(step * 17.0, 210.0) - 5};
        int exits = 0, enters = 0;
        for (auto& a : areas) {
            // The part of an area beyond the window never counts as entered, so the point must
            // also lie in the window. The right and top edges are exclusive.
            const bool in = a.rect.contains(p) && p.x >= 0 && p.y >= 0 && p.x < 300 && p.y < 200;
            // Each term is 0 or 1: an exit is inside before and not now, an enter the reverse. The
            // old state must be read before it is overwritten below.
            exits += a.inside && !in;
            enters += !a.inside && in;
            a.inside = in;
        }
        log.clear();
        pt::movePointer(*window, p);
        size_t sawExits = 0, sawEnters = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].type == EventType::MouseExited) {
                ++sawExits;
                // Exits have to come first, so no enter may have been counted by the time an exit
                // turns up.
                EXPECT_EQ(sawEnters, 0u) << "an exit after an enter at step " << step;
            }
            if (log[i].type == EventType::MouseEntered) ++sawEnters;
        }
        EXPECT_EQ(sawExits, size_t(exits)) << "step " << step;
        EXPECT_EQ(sawEnters, size_t(enters)) << "step " << step;
    }
}

TEST_F(WindowEvents, TrackingEventsCarryTheAreaAndItsUserInfo) {
    struct Probe : View {
        using View::View;
        // The two pointers are stored only to be compared with what the test passed in; they own
        // nothing.
        void* seen = nullptr;
        TrackingArea* area = nullptr;
        int moved = 0;
        void mouseEntered(const Event& e) override {
            seen = e.userData;
            area = e.trackingArea;
        }
        void mouseMoved(const Event&) override { ++moved; }
    };
    auto probe = std::make_shared<Probe>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(probe);
    int info = 0;
    auto area = std::make_shared<TrackingArea>(Rect{10, 10, 20, 20},
                                               TrackingOptions::MouseEnteredAndExited |
                                                   TrackingOptions::MouseMoved |
                                                   TrackingOptions::ActiveAlways,
                                               std::weak_ptr<View>{}, &info);
    probe->addTrackingArea(area);
    pt::movePointer(*window, {5, 5});
    // At (5, 5) the pointer is over the view but outside the area, which starts at 10. Motion is
    // reported for the area, not for the whole view.
    EXPECT_EQ(probe->moved, 0);
    pt::movePointer(*window, {15, 15});
    pt::movePointer(*window, {16, 15});
    EXPECT_EQ(probe->seen, &info);
    EXPECT_EQ(probe->area, area.get());
    // The move that enters the area is reported as motion too, after which (16, 15) adds the
    // second.
    EXPECT_EQ(probe->moved, 2);
    EXPECT_TRUE(area->isInside());
}

TEST_F(WindowEvents, DrawPassSkipsViewsOutsideTheDirtyRect) {
    auto left = add(window->contentView(), "left", {0, 0, 50, 50});
    auto right = add(window->contentView(), "right", {200, 100, 50, 50});
    auto hidden = add(window->contentView(), "hidden", {0, 0, 300, 200});
    hidden->setHidden(true);
    // The first pass covers the whole window, so each visible view draws once. It also leaves
    // nothing dirty, which the exact counts below start from.
    window->displayIfNeeded();
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 1);
    EXPECT_EQ(hidden->draws, 0) << "hidden views do not draw";

    right->setNeedsDisplayInRect({10, 10, 5, 5});
    EXPECT_TRUE(right->needsDisplay());
    EXPECT_FALSE(left->needsDisplay());
    // The view sits at (200, 100), so its local (10, 10) becomes (210, 110) in the window. On the
    // way back the draw pass turns this into the view's coordinates again.
    EXPECT_EQ(window->dirtyRegionBounds(), (Rect{210, 110, 5, 5}));
    window->displayIfNeeded();
    EXPECT_EQ(left->draws, 1) << "outside the dirty rect";
    EXPECT_EQ(right->draws, 2);
    EXPECT_EQ(right->lastDirty, (Rect{10, 10, 5, 5})) << "the dirty rect in the view's coordinates";
    EXPECT_FALSE(right->needsDisplay());
    window->displayIfNeeded();
    EXPECT_EQ(right->draws, 2) << "nothing dirty, nothing drawn";

    // Moving a view redraws where it was and where it goes, not the views elsewhere.
    left->setFrameOrigin({0, 60});
    // The view's old frame and its new one, (0, 60) to (50, 110), both stay left of x = 50, while
    // the right view starts at 200. Hence one more draw for the first and none for the second.
    window->displayIfNeeded();
    EXPECT_EQ(left->draws, 2);
    EXPECT_EQ(right->draws, 2);
}

// Composites an image at a point in a flipped view.
class FlippedImageView : public View {
public:
    FlippedImageView(Rect frame, std::shared_ptr<Image> image, Point at)
        : View(frame), m_image(std::move(image)), m_at(at) {}
    bool isFlipped() const override { return true; }
    void drawRect(Rect) override {
        // The point is where the image's lower-left corner goes, and the image rises from there
        // even though y grows downward in this view. Placed at y = 30 with a height of 10, it
        // covers y from 20 to 30.
        Graphics::current()->compositeImage(*m_image, m_at, CompositingOperation::SourceOver);
    }

private:
    std::shared_ptr<Image> m_image;
    Point m_at;
};

TEST(WindowRender, ImageInAFlippedViewLandsUprightWithItsLowerLeftCornerAtThePoint) {
    // 10×10: the top five rows red, the bottom five blue.
    auto image = Image::create(10, 10);
    ASSERT_TRUE(image);
    // Row 0 is the top row. Two differently coloured halves make an image drawn upside down tell
    // itself apart from one merely shifted.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image->setPixel(x, y, y < 5 ? Color(1, 0, 0) : Color(0, 0, 1));
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    window->setBackgroundColor(Color(1, 1, 1));
    window->contentView()->addSubview(
        std::make_shared<FlippedImageView>(Rect{0, 0, 100, 100}, image, Point{20, 30}));
    auto out = window->renderToImage();
    ASSERT_TRUE(out);
    // Point (20, 30) in the flipped view is 30 down from the top: the image's lower-left
    // corner is there, so it covers rows 20..29 (from the top) and columns 20..29.
    auto argb = [&](int x, int y) { return out->pixelAt(x, y)->toARGB32(); };
    // The samples sit on both sides of every border tested: rows 20 and 24 are the first and last
    // red, 25 and 29 the first and last blue, and rows 19 and 30 and column 19 are just outside. A
    // shift by a single pixel fails one of them.
    EXPECT_EQ(argb(25, 20), 0xFFFF0000u);
    EXPECT_EQ(argb(25, 24), 0xFFFF0000u);
    EXPECT_EQ(argb(25, 25), 0xFF0000FFu);
    EXPECT_EQ(argb(25, 29), 0xFF0000FFu);
    EXPECT_EQ(argb(25, 30), 0xFFFFFFFFu);
    EXPECT_EQ(argb(25, 19), 0xFFFFFFFFu);
    EXPECT_EQ(argb(19, 25), 0xFFFFFFFFu);
    EXPECT_EQ(argb(20, 25), 0xFF0000FFu);
}

TEST(WindowRender, ScrolledViewDrawsItsBoundsOriginAtItsCorner) {
    // A 40×40 view scrolled to bounds origin (100, 50) fills (100, 50, 10, 10): that square
    // shows at the view's bottom-left corner; unflipped here, flipped in the second case.
    struct Scrolled : View {
        Scrolled(Rect r, bool flipped) : View(r), m_flipped(flipped) {}
        bool isFlipped() const override { return m_flipped; }
        void drawRect(Rect) override {
            setColor(Color(0, 0, 1));
            // Given in bounds coordinates, so it is the bounds origin of (100, 50) that brings the
            // square into the visible 40 by 40 part.
            rectFill({100, 50, 10, 10});
        }
        bool m_flipped;
    };
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "unflipped");
        auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
        window->setBackgroundColor(Color(1, 1, 1));
        auto v = std::make_shared<Scrolled>(Rect{20, 20, 40, 40}, flipped);
        window->contentView()->addSubview(v);
        v->setBoundsOrigin({100, 50});
        auto out = window->renderToImage();
        ASSERT_TRUE(out);
        // The view spans rows 40..79 from the top; its bottom-left corner is at row 79 when
        // unflipped, its top-left at row 40 when flipped.
        int row = flipped ? 45 : 75;
        // The square covers columns 20 to 29, and rows 70 to 79 unflipped or 40 to 49 flipped.
        // Column 25 is therefore inside it and column 35 is not. The last check looks at the
        // opposite end of the view, where the other orientation would have put the square.
        EXPECT_EQ(out->pixelAt(25, row)->toARGB32(), 0xFF0000FFu);
        EXPECT_EQ(out->pixelAt(35, row)->toARGB32(), 0xFFFFFFFFu);
        EXPECT_EQ(out->pixelAt(25, flipped ? 75 : 45)->toARGB32(), 0xFFFFFFFFu);
    }
}

TEST(WindowRender, HalfTransparentViewBlendsOverWhatIsBeneath) {
    struct Red : View {
        using View::View;
        void drawRect(Rect) override {
            setColor(Color(1, 0, 0));
            rectFill(bounds());
        }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 20, 20});
    window->setBackgroundColor(Color(1, 1, 1));
    auto v = std::make_shared<Red>(Rect{0, 0, 10, 20});
    window->contentView()->addSubview(v);
    v->setAlphaValue(0.5);
    auto out = window->renderToImage();
    ASSERT_TRUE(out);
    Color c = *out->pixelAt(5, 5);
    // Half red over white gives red 0.5 + 0.5 = 1 and green 0 + 0.5 = 0.5. The tolerance leaves
    // room for 8-bit rounding, since 0.5 has no exact step out of 255.
    EXPECT_NEAR(c.red, 1, 0.01);
    EXPECT_NEAR(c.green, 0.5, 0.02);
    EXPECT_EQ(out->pixelAt(15, 5)->toARGB32(), 0xFFFFFFFFu);
}

} // namespace

namespace {

TEST(Screens, HeadlessScreenAndThePointerFromEvents) {
    auto screens = Screen::screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].frame(), (Rect{0, 0, 1280, 800}));
    EXPECT_EQ(Screen::mainScreen().visibleFrame(), (Rect{0, 0, 1280, 800}));
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{100, 200, 300, 200});
    pt::movePointer(*window, {10, 20});
    // Screen coordinates: the window's origin (100, 200) plus the event's (10, 20). The call after
    // it gives the same place relative to the window.
    EXPECT_EQ(mouseLocation(), (Point{110, 220}));
    EXPECT_EQ(window->mouseLocationOutsideOfEventStream(), (Point{10, 20}));
    window->center();
    // Across, (1280 - 300) / 2 = 490. Upward, 600 points are free, of which 400 end up below the
    // window and 200 above it.
    EXPECT_EQ(window->frame(), (Rect{490, 400, 300, 200})) << "more room below than above";
}

} // namespace

namespace {

TEST(WindowLifetime, AViewOrWindowDroppedDuringItsOwnEventLivesToTheEndOfIt) {
    platform::testing::ManualClock clock;
    struct SelfRemoving : View {
        using View::View;
        std::shared_ptr<Window>* holder = nullptr;
        int downs = 0;
        // Gives up both owners while its own call is still running, then writes to a member. That
        // works only if the sender holds references to the view and the window until the event is
        // over.
        void mouseDown(const Event&) override {
            removeFromSuperview();       // the superview held the last reference
            if (holder) holder->reset(); // and the window's last owner lets go
            ++downs;                     // still a live object
        }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto view = std::make_shared<SelfRemoving>(Rect{0, 0, 50, 50});
    std::weak_ptr<SelfRemoving> weakView = view;
    std::weak_ptr<Window> weakWindow = window;
    view->holder = &window;
    window->contentView()->addSubview(view);
    // From here the superview is the view's only owner, so the removal inside mouseDown drops the
    // last lasting reference.
    view.reset();
    // The shared pointer is emptied in the middle of the event, so the window is passed through a
    // plain pointer. It must not be used after the call, when the window is gone.
    Window* raw = window.get();
    pt::mouseDown(*raw, {10, 10});
    // The other half of the rule: references taken for the event are let go when it ends, so
    // neither object lingers.
    EXPECT_TRUE(weakView.expired());
    EXPECT_TRUE(weakWindow.expired());
}

TEST(WindowLifetime, AClickThatActivatesAWindowReachesOnlyViewsThatAcceptFirstMouse) {
    platform::testing::ManualClock clock;
    struct Counting : View {
        Counting(Rect r, bool first) : View(r), m_first(first) {}
        int downs = 0;
        void mouseDown(const Event&) override { ++downs; }
        bool acceptsFirstMouse(const Event&) const override { return m_first; }
        bool m_first;
    };
    auto front = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto back = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto refusing = std::make_shared<Counting>(Rect{0, 0, 50, 100}, false);
    auto accepting = std::make_shared<Counting>(Rect{50, 0, 50, 100}, true);
    back->contentView()->addSubview(refusing);
    back->contentView()->addSubview(accepting);
    // The order sets the scene: the window made key last keeps the key, which leaves this one
    // inactive and ready to be activated by a click.
    back->makeKeyAndOrderFront();
    front->makeKeyAndOrderFront();
    EXPECT_FALSE(back->isKeyWindow());
    // Hits the left half. The click makes the window key, but the press is used up by that, since
    // the view there refuses a first press.
    pt::click(*back, {10, 10});
    EXPECT_TRUE(back->isKeyWindow());
    EXPECT_FALSE(front->isKeyWindow());
    EXPECT_EQ(refusing->downs, 0);
    pt::click(*back, {10, 10});
    EXPECT_EQ(refusing->downs, 1) << "once key, the window delivers every press";
    // Takes the key away again, so the click on the right half is once more an activating one.
    // This time the view accepts it and gets the press at once.
    front->makeKeyWindow();
    pt::click(*back, {60, 10});
    EXPECT_EQ(accepting->downs, 1);
    // The key window and the window order are shared by the whole process, so both windows are
    // taken off the screen before the next test.
    front->orderOut();
    back->orderOut();
}

} // namespace

namespace {

TEST(WindowState, KeyAndMainChangesReachTheDelegateAndObservers) {
    platform::testing::ManualClock clock;
    struct Delegate : WindowDelegate {
        std::vector<std::string> calls;
        bool allowClose = false;
        bool windowShouldClose(Window&) override {
            calls.push_back("shouldClose");
            return allowClose;
        }
        void windowWillClose(Window&) override { calls.push_back("willClose"); }
        void windowDidBecomeKey(Window&) override { calls.push_back("becomeKey"); }
        void windowDidResignKey(Window&) override { calls.push_back("resignKey"); }
    };
    auto held = std::make_shared<Delegate>();
    Delegate& delegate = *held;
    auto a = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto b = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto borderless = std::make_shared<Window>(Rect{0, 0, 100, 100}, kWindowStyleBorderless);
    a->setDelegate(held);
    std::vector<std::string> posted;
    auto& center = NotificationCenter::defaultCenter();
    // Both observers are tied to one window. The other window also becomes key below, and that
    // must not add to the posted list.
    auto s1 = center.addObserver(kWindowDidBecomeKeyNotification, a.get(),
                                 [&](const Notification&) { posted.push_back("becomeKey"); });
    auto s2 = center.addObserver(kWindowDidResignKeyNotification, a.get(),
                                 [&](const Notification&) { posted.push_back("resignKey"); });

    a->makeKeyAndOrderFront();
    EXPECT_TRUE(a->isKeyWindow());
    EXPECT_TRUE(a->isMainWindow());
    EXPECT_EQ(Window::keyWindow(), a.get());
    b->makeKeyAndOrderFront();
    EXPECT_FALSE(a->isKeyWindow());
    // The list runs from front to back, so the window ordered in last stands first.
    EXPECT_EQ(Window::orderedWindows().front(), b.get());
    borderless->makeKeyAndOrderFront();
    EXPECT_TRUE(b->isKeyWindow()) << "a borderless window does not become key by default";
    EXPECT_EQ(posted, (std::vector<std::string>{"becomeKey", "resignKey"}));

    // Asks the delegate first and stops at its refusal. The second attempt asks again, is allowed,
    // and only then announces the close, which accounts for the two "shouldClose" entries and the
    // single "willClose".
    a->performClose();
    EXPECT_TRUE(a->isVisible()) << "the delegate kept it open";
    delegate.allowClose = true;
    a->performClose();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"becomeKey", "resignKey", "shouldClose",
                                                        "shouldClose", "willClose"}));
    // Held weakly: once its owner lets it go the window tells it nothing and closes freely.
    held->allowClose = false;
    // The delegate was set to refuse just before it is let go, so if the window still asked it,
    // the close below would fail. The reference named delegate must not be used past this point.
    held.reset();
    EXPECT_EQ(a->delegate(), nullptr);
    a->makeKeyAndOrderFront();
    a->performClose();
    EXPECT_FALSE(a->isVisible());
    b->orderOut();
    borderless->orderOut();
    EXPECT_EQ(Window::keyWindow(), nullptr);
}

} // namespace

namespace {

// Records what the core asks of the system side.
struct RecordingBackend : WindowBackend {
    // Kept by reference, because the window owns the backend while the test reads the calls. The
    // vector has to outlive the window.
    std::vector<std::string>& calls;
    Rect flushed;
    explicit RecordingBackend(std::vector<std::string>& c) : calls(c) {}
    void setFrame(Rect) override { calls.push_back("frame"); }
    void setVisible(bool v) override { calls.push_back(v ? "show" : "hide"); }
    void setTitle(const std::string&) override { calls.push_back("title"); }
    // This setter and the three after it record nothing, so the tests can compare exact lists
    // without entries they do not care about.
    void setStyleMask(uint64_t) override {}
    void setLevel(int) override {}
    void setAlphaValue(double) override {}
    void setOpaque(bool) override {}
    void makeKey() override { calls.push_back("key"); }
    void scheduleDisplay() override { calls.push_back("schedule"); }
    void flush(const Image&, Rect dirty) override {
        calls.push_back("flush");
        flushed = dirty;
    }
    std::optional<Point> pointerLocation() const override { return std::nullopt; }
    double backingScaleFactor() const override { return 2; }
};

TEST(WindowBackendContract, DirtyRegionIsScheduledOnceAndFlushedAtTheScreensDensity) {
    platform::testing::ManualClock clock;
    std::vector<std::string> calls;
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 80});
    // Installed before the window is shown, so that the backing image is made at this backend's
    // density of 2.
    window->setBackend(std::make_unique<RecordingBackend>(calls));
    auto view = std::make_shared<View>(Rect{10, 10, 20, 20});
    window->contentView()->addSubview(view);
    window->makeKeyAndOrderFront();
    // Draws everything once, so the region is empty when the calls are cleared and the next
    // invalidation begins a new dirty period.
    window->displayIfNeeded();
    ASSERT_TRUE(window->backingImage());
    EXPECT_EQ(window->backingImage()->pixelWidth(), 200) << "two pixels a point";
    EXPECT_EQ(window->backingImage()->size(), (Size{100, 80}));
    calls.clear();
    view->setNeedsDisplayInRect({0, 0, 5, 5});
    view->setNeedsDisplayInRect({5, 5, 5, 5});
    EXPECT_EQ(calls, (std::vector<std::string>{"schedule"})) << "once per dirty period";
    window->displayIfNeeded();
    EXPECT_EQ(calls.back(), "flush");
    // The two rects join to (0, 0, 10, 10) in the view, which sits at (10, 10) in the window. The
    // backend gets the result in points, not doubled into pixels. The cast holds because this test
    // installed that very type.
    EXPECT_EQ(window->backend() ? static_cast<RecordingBackend*>(window->backend())->flushed
                                : Rect{},
              (Rect{10, 10, 10, 10}));
    window->setTitle("t");
    window->setFrameOrigin({5, 5});
    window->orderOut();
    // Compares only the tail, so earlier drawing calls do not matter, but nothing may come between
    // these three or after them.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"title", "frame", "hide"}));
}

// A window that records when it is told it will become key, against the old key window's
// resignation.
struct KeyJournal : Window {
    KeyJournal(std::vector<std::string>& log, std::string name, bool keyable)
        : Window({0, 0, 100, 100}, kWindowStyleBorderless), m_log(log), m_name(std::move(name)),
          m_keyable(keyable) {}
    // Overrides the default for borderless windows, which do not become key, so each window's part
    // is set by the test alone.
    bool canBecomeKeyWindow() const override { return m_keyable; }
    void windowWillBecomeKey() override { m_log.push_back(m_name + " will"); }
    // Logs once the base class has done its work, so the entry marks a finished change. The same
    // goes for resigning.
    void becomeKeyWindow() override {
        Window::becomeKeyWindow();
        m_log.push_back(m_name + " key");
    }
    void resignKeyWindow() override {
        Window::resignKeyWindow();
        m_log.push_back(m_name + " resign");
    }
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_keyable;
};

TEST(WindowKey, WillBecomeKeyComesBeforeTheOldKeyResignsAndOrderingOutPassesTheKey) {
    std::vector<std::string> log;
    auto back = std::make_shared<KeyJournal>(log, "back", true);
    auto refuses = std::make_shared<KeyJournal>(log, "refuses", false);
    auto front = std::make_shared<KeyJournal>(log, "front", true);
    back->makeKeyAndOrderFront();
    refuses->orderFront();
    front->orderFront();
    // Ordering windows to the front left the key where it was; this call moves it. The new window
    // is told in advance while the old one still has the key, hence "front will" ahead of "back
    // resign".
    front->makeKeyWindow();
    refuses->makeKeyWindow(); // refused: not even told
    EXPECT_EQ(log, (std::vector<std::string>{"back will", "back key", "front will", "back resign",
                                             "front key"}));
    log.clear();
    // The window next in front refuses the key, so it is passed over and the one behind it is
    // chosen. Here the resignation comes first, unlike a direct handover, because a successor is
    // looked for only afterwards.
    front->orderOut();
    EXPECT_EQ(log, (std::vector<std::string>{"front resign", "back will", "back key"}))
        << "the frontmost window that takes the key gets it";
    log.clear();
    back->orderOut();
    // The refusing window is still on screen, yet no window is key: it is not used as a last
    // resort.
    EXPECT_EQ(Window::keyWindow(), nullptr);
    refuses->orderOut();
}

} // namespace
