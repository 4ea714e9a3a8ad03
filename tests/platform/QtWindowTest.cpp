// The Qt backend's input translation: Qt events on a window's Qt host arrive as platform
// events with window coordinates (y up), the right types, modifiers and key codes.
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/qt/QtInputForTesting.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;
using platform::qt::QtMouseAction;

namespace {

// Qt's values (this file sees no Qt header).
constexpr int kLeft = 0x1, kRight = 0x2;
// Single bits, joined with | into one modifiers argument.
constexpr int kShift = 0x02000000, kControl = 0x04000000, kAlt = 0x08000000, kMeta = 0x10000000;
// A key with a printable character has that character's code; keys such as Up and Shift have codes
// from 0x01000000 up, outside Unicode.
constexpr int kQtKeyA = 0x41, kQtKeyUp = 0x01000013, kQtKeyShift = 0x01000020, kQtKeySpace = 0x20;

// Writes down the events it is sent in one list, whichever handler they came through, so a test
// can check their number and order. A kind without an override here, such as a right button
// release or a plain mouse move, is not recorded, and the expected counts rely on that.
class Probe : public View {
public:
    using View::View;
    // Copies, so they can be examined after the dispatch is over.
    std::vector<Event> events;
    void mouseDown(const Event& e) override { events.push_back(e); }
    void mouseDragged(const Event& e) override { events.push_back(e); }
    void mouseUp(const Event& e) override { events.push_back(e); }
    void rightMouseDown(const Event& e) override { events.push_back(e); }
    void scrollWheel(const Event& e) override { events.push_back(e); }
    void magnifyWithEvent(const Event& e) override { events.push_back(e); }
    void rotateWithEvent(const Event& e) override { events.push_back(e); }
    void swipeWithEvent(const Event& e) override { events.push_back(e); }
    void beginGestureWithEvent(const Event& e) override { events.push_back(e); }
    void endGestureWithEvent(const Event& e) override { events.push_back(e); }
    void keyDown(const Event& e) override { events.push_back(e); }
    void keyUp(const Event& e) override { events.push_back(e); }
    void flagsChanged(const Event& e) override { events.push_back(e); }
    void mouseEntered(const Event& e) override { events.push_back(e); }
    void mouseExited(const Event& e) override { events.push_back(e); }
    // Lets makeFirstResponder choose the probe, which is how key events get to it.
    bool acceptsFirstResponder() const override { return true; }
};

TEST(QtWindow, QtInputArrivesInWindowCoordinatesWithModifiersAndKeyCodes) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
    auto probe = std::make_shared<Probe>(Rect{0, 0, 300, 200});
    window->contentView()->addSubview(probe);
    window->makeFirstResponder(probe.get());
    // Attaches the Qt side of the window, to which the calls below send their events; without it
    // there is nothing to translate.
    ASSERT_TRUE(qt::attachHostForTesting(*window));

    // The position counts from the top left, as in Qt. Then come the button that changed, the
    // buttons held after the event and the modifiers.
    qt::sendQtMouseForTesting(*window, QtMouseAction::Press, 20, 30, kLeft, kLeft,
                              kShift | kControl | kAlt | kMeta);
    // No button changes in a move, but the left one is held, which makes it a drag.
    qt::sendQtMouseForTesting(*window, QtMouseAction::Move, 250, 190, 0, kLeft, 0);
    qt::sendQtMouseForTesting(*window, QtMouseAction::Release, 250, 190, kLeft, 0, 0);
    qt::sendQtMouseForTesting(*window, QtMouseAction::Press, 5, 5, kRight, kRight, 0);
    qt::sendQtMouseForTesting(*window, QtMouseAction::Release, 5, 5, kRight, 0, 0);
    qt::sendQtWheelForTesting(*window, 10, 10, 0, 120, 0);
    // Six inputs give five events, because the probe has no handler for the right button's
    // release.
    ASSERT_EQ(probe->events.size(), 5u);
    const Event& down = probe->events[0];
    EXPECT_EQ(down.type, EventType::LeftMouseDown);
    EXPECT_EQ(down.locationInWindow, (Point{20, 170})) << "y flipped to window coordinates";
    // Alt arrives as Option and Meta as Command.
    EXPECT_EQ(down.modifierFlags, kEventModifierShift | kEventModifierControl |
                                      kEventModifierOption | kEventModifierCommand);
    EXPECT_EQ(down.clickCount, 1);
    EXPECT_EQ(probe->events[1].type, EventType::LeftMouseDragged);
    // The window is 200 high, so Qt's y of 190 becomes 200 - 190 = 10.
    EXPECT_EQ(probe->events[1].locationInWindow, (Point{250, 10}));
    EXPECT_EQ(probe->events[2].type, EventType::LeftMouseUp);
    EXPECT_EQ(probe->events[3].type, EventType::RightMouseDown);
    EXPECT_EQ(probe->events[4].type, EventType::ScrollWheel);
    // Qt measures the wheel in eighths of a degree, and a usual notch is 120; it arrives as a
    // delta of 1.
    EXPECT_EQ(probe->events[4].deltaY, 1);

    probe->events.clear();
    qt::sendQtKeyForTesting(*window, true, kQtKeyA, 38, "a", kControl);
    qt::sendQtKeyForTesting(*window, true, kQtKeyUp, 111, "", 0);
    // A modifier key pressed by itself gives FlagsChanged, not a key down.
    qt::sendQtKeyForTesting(*window, true, kQtKeyShift, 50, "", kShift);
    ASSERT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0].type, EventType::KeyDown);
    EXPECT_EQ(probe->events[0].keyCode, keycode::kA);
    // The plain letter, although Control is held.
    EXPECT_EQ(probe->events[0].charactersIgnoringModifiers, "a");
    EXPECT_EQ(probe->events[0].modifierFlags, kEventModifierControl);
    EXPECT_EQ(probe->events[1].keyCode, keycode::kUpArrow);
    // Qt sent no text for this key. The event carries U+F700 instead, a private-use character that
    // stands for the up arrow, here in UTF-8.
    EXPECT_EQ(probe->events[1].characters, "\xEF\x9C\x80");
    EXPECT_EQ(probe->events[2].type, EventType::FlagsChanged);
    EXPECT_EQ(probe->events[2].keyCode, keycode::kShift);

    // A held key: the system's repeats are key downs marked as such, the releases it puts
    // between them are not passed on; only the real release is.
    probe->events.clear();
    qt::sendQtKeyForTesting(*window, true, kQtKeySpace, 65, " ", 0);
    // The last argument marks an event as made by auto-repeat. This release is such a one and is
    // dropped, so four inputs leave three events.
    qt::sendQtKeyForTesting(*window, false, kQtKeySpace, 65, " ", 0, true);
    qt::sendQtKeyForTesting(*window, true, kQtKeySpace, 65, " ", 0, true);
    qt::sendQtKeyForTesting(*window, false, kQtKeySpace, 65, " ", 0);
    ASSERT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0].type, EventType::KeyDown);
    EXPECT_FALSE(probe->events[0].isARepeat);
    EXPECT_EQ(probe->events[1].type, EventType::KeyDown);
    EXPECT_TRUE(probe->events[1].isARepeat);
    EXPECT_EQ(probe->events[2].type, EventType::KeyUp);
}

TEST(QtWindow, NativeGesturesArriveAsGestureEvents) {
    // Qt::NativeGestureType's values.
    constexpr int kBegin = 0, kEnd = 1, kPan = 2, kZoom = 3, kSmartZoom = 4, kRotate = 5,
                  kSwipe = 6;
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
    auto probe = std::make_shared<Probe>(Rect{0, 0, 300, 200});
    window->contentView()->addSubview(probe);
    ASSERT_TRUE(qt::attachHostForTesting(*window));

    // One gesture and the event expected from it. A gesture fills just its own fields and leaves
    // the others 0. Swipes turn an angle into a unit step: 0 gives deltaX -1, 90 gives deltaY 1,
    // 180 gives deltaX 1 and 270 gives deltaY -1.
    struct Case {
        const char* what;
        int qtType;
        // Its meaning depends on the type: the change of scale for a zoom, the angle turned for a
        // rotation, the direction in degrees for a swipe. Begin and end have no use for it.
        double value;
        EventType type;
        double magnification, rotation, deltaX, deltaY;
    } cases[] = {
        {"begin", kBegin, 0, EventType::BeginGesture, 0, 0, 0, 0},
        {"pinch out", kZoom, 0.25, EventType::Magnify, 0.25, 0, 0, 0},
        {"pinch in", kZoom, -0.1, EventType::Magnify, -0.1, 0, 0, 0},
        {"a scale that is no number", kZoom, std::nan(""), EventType::Magnify, 0, 0, 0, 0},
        {"twist", kRotate, 12.5, EventType::Rotate, 0, 12.5, 0, 0},
        {"end", kEnd, 0, EventType::EndGesture, 0, 0, 0, 0},
        {"swipe right", kSwipe, 0, EventType::Swipe, 0, 0, -1, 0},
        {"swipe up", kSwipe, 90, EventType::Swipe, 0, 0, 0, 1},
        {"swipe left", kSwipe, 180, EventType::Swipe, 0, 0, 1, 0},
        {"swipe down", kSwipe, 270, EventType::Swipe, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by the cases; emptied here, it holds the event of this one alone.
        probe->events.clear();
        ASSERT_TRUE(qt::sendQtGestureForTesting(*window, c.qtType, 40, 50, c.value));
        ASSERT_EQ(probe->events.size(), 1u);
        const Event& e = probe->events[0];
        EXPECT_EQ(e.type, c.type);
        // 200 - 50 = 150.
        EXPECT_EQ(e.locationInWindow, (Point{40, 150})) << "y flipped to window coordinates";
        // A zoom whose value is NaN still arrives, with a magnification of 0, so that NaN does not
        // get into a view's arithmetic.
        EXPECT_DOUBLE_EQ(e.magnification, c.magnification);
        EXPECT_DOUBLE_EQ(e.rotation, c.rotation);
        EXPECT_DOUBLE_EQ(e.deltaX, c.deltaX);
        EXPECT_DOUBLE_EQ(e.deltaY, c.deltaY);
    }
    // Kinds without an event of their own reach no view.
    probe->events.clear();
    qt::sendQtGestureForTesting(*window, kPan, 40, 50, 0);
    qt::sendQtGestureForTesting(*window, kSmartZoom, 40, 50, 1);
    // Without an angle there is no direction, so this swipe is dropped, unlike the NaN zoom above,
    // which is delivered as 0.
    qt::sendQtGestureForTesting(*window, kSwipe, 40, 50, std::nan(""));
    EXPECT_TRUE(probe->events.empty());
}

TEST(QtWindow, LateReportsOfOlderMovesDoNotPullTheWindowBack) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{100, 100, 300, 200});
    ASSERT_TRUE(qt::attachHostForTesting(*window));
    // The three frames differ just in x, so a wrong choice shows at once in the frame comparison.
    const Rect a{110, 100, 300, 200}, b{120, 100, 300, 200}, c{130, 100, 300, 200};
    // A drag asks for a, then b; X reports a after b was asked for, then b.
    window->setFrame(a);
    // No report has come in between, so two requests are now open and either may still be
    // reported.
    window->setFrame(b);
    ASSERT_TRUE(qt::reportQtGeometryForTesting(*window, a));
    // The report matches a request made before the latest one. It is taken as a late answer, not
    // as a new move, and the frame stays at x 120.
    EXPECT_EQ(window->frame(), b) << "the report of the older move was followed";
    // Answers the latest request, after which none is open. That is why the same report of a is
    // followed the next time it comes.
    qt::reportQtGeometryForTesting(*window, b);
    EXPECT_EQ(window->frame(), b);
    // A second report of a, after b's: a move nobody asked for (the window manager's) is
    // taken, and so is one the window never asked for at all.
    qt::reportQtGeometryForTesting(*window, a);
    EXPECT_EQ(window->frame(), a);
    qt::reportQtGeometryForTesting(*window, c);
    EXPECT_EQ(window->frame(), c);
    // A resize report of the latest request is the window's own.
    const Rect wide{130, 100, 400, 200};
    // Keeps the origin the window took over from c and changes the width from 300 to 400.
    window->setFrame(wide);
    qt::reportQtGeometryForTesting(*window, wide);
    EXPECT_EQ(window->frame(), wide);
}

// Presses are counted by the time the system stamped them, not by when the program got to
// them: a busy program handles two presses made 600 ms apart together, and they stay two
// single clicks.
TEST(QtWindow, ClickCountsFollowTheSystemsTimesOfThePresses) {
    platform::testing::ManualClock clock; // stands still: every press is handled at once
    auto window = std::make_shared<Window>(Rect{0, 0, 300, 200});
    auto probe = std::make_shared<Probe>(Rect{0, 0, 300, 200});
    window->contentView()->addSubview(probe);
    ASSERT_TRUE(qt::attachHostForTesting(*window));
    // Clicks at one fixed spot with the given system time and returns the count of the press, or
    // -1 if the probe got nothing. The -1 is an int64_t so that both branches of the conditional
    // have the same type.
    auto click = [&](unsigned long ms) {
        probe->events.clear();
        qt::sendQtMouseForTesting(*window, QtMouseAction::Press, 40, 40, kLeft, kLeft, 0, ms);
        qt::sendQtMouseForTesting(*window, QtMouseAction::Release, 40, 40, kLeft, 0, 0, ms);
        return probe->events.empty() ? int64_t(-1) : probe->events.front().clickCount;
    };
    // The count depends on the gap to the press before: 600 ms starts again at 1, two gaps of 200
    // ms give 2 and 3, and 9000 ms starts again. As the clock stands still, counting by it would
    // have joined them into one series.
    struct Case {
        unsigned long ms;
        int64_t count;
    } cases[] = {{10000, 1}, {10600, 1}, {10800, 2}, {11000, 3}, {20000, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(click(c.ms), c.count) << "press at " << c.ms << " ms";
}

TEST(QtWindow, LeavingTheHostExitsTrackingAreas) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto probe = std::make_shared<Probe>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(probe);
    // Covers the whole view. ActiveAlways matters because this window is never made key.
    probe->addTrackingArea(std::make_shared<TrackingArea>(Rect{0, 0, 100, 100},
                                                          TrackingOptions::MouseEnteredAndExited |
                                                              TrackingOptions::ActiveAlways));
    ASSERT_TRUE(qt::attachHostForTesting(*window));
    // With no button held this is a plain move. The probe does not record moves, so it shows just
    // as the entry into the tracking area.
    qt::sendQtMouseForTesting(*window, QtMouseAction::Move, 50, 50, 0, 0, 0);
    // The pointer's last known position is still inside the area, so the exit has to come from the
    // leave itself.
    qt::sendQtLeaveForTesting(*window);
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[0].type, EventType::MouseEntered);
    EXPECT_EQ(probe->events[1].type, EventType::MouseExited);
}

} // namespace

namespace {

TEST(QtWindow, AWindowDroppedDuringItsOwnQtEventIsSafe) {
    platform::testing::ManualClock clock;
    // A view that drops the test's reference to its window in the middle of handling a press. The
    // window, and the view in it, thus lose their owner while the event is still being dispatched.
    struct Closer : View {
        using View::View;
        // Points to the test's own shared_ptr, which has to outlive the press.
        std::shared_ptr<Window>* holder = nullptr;
        void mouseDown(const Event&) override { holder->reset(); }
    };
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto closer = std::make_shared<Closer>(Rect{0, 0, 100, 100});
    closer->holder = &window;
    window->contentView()->addSubview(closer);
    // Leaves the view to the window alone, so that it does not survive the window through this
    // test's reference.
    closer.reset();
    ASSERT_TRUE(qt::attachHostForTesting(*window));
    // The handler empties window during the call, so the host is addressed through raw, and weak
    // is what tells afterwards whether the object is gone.
    Window* raw = window.get();
    std::weak_ptr<Window> weak = window;
    qt::sendQtMouseForTesting(*raw, QtMouseAction::Press, 50, 50, kLeft, kLeft, 0);
    // Whatever the dispatch held to get through the event has been let go again by the time it
    // returns.
    EXPECT_TRUE(weak.expired());
}

// After the program picks a key window, focus reports are ignored until the system confirms that
// window with a focus-in; from then on they are followed again. The order of the calls below walks
// through these states.
TEST(QtWindow, FocusReportsOlderThanTheCoresChoiceDoNotUndoIt) {
    auto a = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto b = std::make_shared<Window>(Rect{200, 0, 100, 100});
    ASSERT_TRUE(qt::attachHostForTesting(*a));
    ASSERT_TRUE(qt::attachHostForTesting(*b));
    // Makes a the key window and has it confirmed, so that b's turn starts from a settled state.
    a->makeKeyAndOrderFront();
    qt::sendQtFocusForTesting(*a, true);
    b->makeKeyAndOrderFront();           // the core's choice; the system has not confirmed it yet
    qt::sendQtFocusForTesting(*a, true); // a's focus-in from before
    EXPECT_TRUE(b->isKeyWindow());
    qt::sendQtFocusForTesting(*b, false); // b's focus-out from before
    // A focus-out for b before any focus-in cannot be about the choice just made, so b stays key.
    EXPECT_TRUE(b->isKeyWindow());
    qt::sendQtFocusForTesting(*b, true);  // confirmed
    qt::sendQtFocusForTesting(*b, false); // a real loss of focus now
    // The same report as before the confirmation, now with the opposite result.
    EXPECT_FALSE(b->isKeyWindow());
    a->orderOut();
    b->orderOut();
}

} // namespace
