// The step editors: button, field and time frames as tables, the time display, the value
// change and its report, the buttons at the limits, and typing through the window.
#include "Component/Standard/ZWEditSteperBasic.h"
#include "Component/Standard/ZWTextFieldEditSteper.h"
#include "Component/Standard/ZWTimeEditSteper.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;
namespace pt = platform::testing;
namespace kc = platform::keycode;

namespace {

// Tests the step editors in two ways. Layout and time conversion are static functions, so tables
// of sizes and seconds check them without a window. The rest goes through Form, which puts a
// number editor and a time editor into a key window and drives them with clicks and typed text.
// Its counter is the delegate of the number editor only. Value, shown text and number of reports
// are checked separately, because one can change without the others.
TEST(ZWEditSteper, ButtonAndFieldFrames) {
    struct Case {
        Size frame;
        int bw, fw;
        Rect up, down, field;
    } cases[] = {
        {{100, 20}, 10, 1, {90, 10, 10, 10}, {90, 0, 10, 10}, {1, 1, 89, 18}},
        {{101, 21}, 10, 1, {91, 10.5, 10, 10.5}, {91, 0, 10, 10.5}, {1, 1, 90, 19}},
        {{8, 1}, 10, 1, {-2, 0.5, 10, 0.5}, {-2, 0, 10, 0.5}, {1, 1, 0, 0}}, // too small
        {{50, 20}, -4, 0, {54, 10, 0, 10}, {54, 0, 0, 10}, {0, 0, 54, 20}},
    };
    for (const Case& c : cases) {
        // The buttons share a strip at the right edge, up in the top half and down in the bottom
        // half: for 101x21 and a width of 10, x = 101 - 10 = 91 and each is 21 / 2 = 10.5 high. A
        // width of -4 gives x = 50 + 4 = 54, with the button's own width held at 0.
        auto b = ZWEditSteperBasic::buttonFrames(c.frame, c.bw);
        EXPECT_EQ(b.up, c.up) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(b.down, c.down) << c.frame.width << "x" << c.frame.height;
        // The field is what the button and border leave: 100 - 10 - 1 = 89 wide and 20 - 2 = 18
        // high. For 8x1 the results would be -3 and -1, and both come out as 0.
        EXPECT_EQ(ZWTextFieldEditSteper::textFieldFrame(c.frame, c.bw, c.fw), c.field)
            << c.frame.width << "x" << c.frame.height;
    }
}

TEST(ZWTimeEditSteper, Frames) {
    struct Case {
        Size frame;
        ZWTimeEditSteper::TimeFrames expected;
    } cases[] = {
        {{100, 20},
         {{1, 1, 22, 18}, {23, 1, 11, 18}, {34, 1, 22, 18}, {56, 1, 11, 18}, {67, 1, 23, 18}}},
        {{101, 21},
         {{1, 1, 22.25, 19},
          {23.25, 1, 11.125, 19},
          {34.375, 1, 22.25, 19},
          {56.625, 1, 11.125, 19},
          {67.75, 1, 23.25, 19}}},
        {{5, 1}, {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}}},
    };
    for (const Case& c : cases) {
        // The width less the button and both borders is split into quarters for the fields and
        // eighths for the labels: 100 - 10 - 2 = 88 gives 22 and 11. The seconds field gets one
        // point more, 23, and so ends at 90, where the buttons begin. In the frame that is too
        // narrow it keeps that one point while the others have no width.
        auto t = ZWTimeEditSteper::timeFrames(c.frame, 10, 1);
        EXPECT_EQ(t.h, c.expected.h) << c.frame.width;
        EXPECT_EQ(t.lab1, c.expected.lab1) << c.frame.width;
        EXPECT_EQ(t.m, c.expected.m) << c.frame.width;
        EXPECT_EQ(t.lab2, c.expected.lab2) << c.frame.width;
        EXPECT_EQ(t.s, c.expected.s) << c.frame.width;
    }
}

TEST(ZWTimeEditSteper, DisplayAndTypedSums) {
    struct Case {
        int seconds;
        const char *h, *m, *s;
    } cases[] = {
        {3725, "01", "02", "05"},        {0, "00", "00", "00"},
        {59, "00", "00", "59"},          {99 * 3600 + 3599, "99", "59", "59"},
        {100 * 3600, "100", "00", "00"}, {INT_MAX, "596523", "14", "07"},
    };
    for (const Case& c : cases) {
        // Hours are padded to two digits but not cut to them. INT_MAX is 596523 * 3600 + 847, and
        // 847 is 14 * 60 + 7.
        auto t = ZWTimeEditSteper::timeTexts(c.seconds);
        EXPECT_EQ(t.hours, c.h) << c.seconds;
        EXPECT_EQ(t.minutes, c.m) << c.seconds;
        EXPECT_EQ(t.seconds, c.s) << c.seconds;
    }
    EXPECT_EQ(ZWTimeEditSteper::secondsFrom(1, 2, 5), 3725);
    // The result saturates at the int limits: INT_MAX hours are far more seconds than an int can
    // hold.
    EXPECT_EQ(ZWTimeEditSteper::secondsFrom(INT_MAX, 59, 59), INT_MAX);
    EXPECT_EQ(ZWTimeEditSteper::secondsFrom(INT_MIN, 0, 0), INT_MIN);
}

struct Counter : ZWEditSteperDelegate {
    int changes = 0;
    void onValueChange(ZWEditSteperBasic&) override { ++changes; }
};

struct Form {
    pt::ManualClock clock{3};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 100});
    std::shared_ptr<ZWTextFieldEditSteper> steper =
        View::create<ZWTextFieldEditSteper>(Rect{10, 10, 100, 20});
    std::shared_ptr<ZWTimeEditSteper> time = View::create<ZWTimeEditSteper>(Rect{10, 50, 100, 20});
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    Form() {
        window->makeKeyAndOrderFront();
        window->contentView()->addSubview(steper);
        window->contentView()->addSubview(time);
        steper->setDelegate(counter);
    }
    Point up(const ZWEditSteperBasic& s) const {
        return s.convertPointToView({s.upRect().midX(), s.upRect().midY()}, nullptr);
    }
    Point down(const ZWEditSteperBasic& s) const {
        return s.convertPointToView({s.downRect().midX(), s.downRect().midY()}, nullptr);
    }
    // Focuses the field, types and commits with Return. Text already there is replaced, as the
    // time test shows when "00" becomes "5".
    void typeInto(const std::shared_ptr<ZWNumberTextField>& field, const std::string& text) {
        ASSERT_TRUE(window->makeFirstResponder(field.get()));
        pt::typeText(*window, text);
        pt::typeKey(*window, kc::kReturn, "\r");
    }
};

TEST(ZWEditSteper, ButtonsStepWithinTheLimitsAndReportOnlyChanges) {
    Form f;
    EXPECT_EQ(f.steper->currValue(), 0);
    EXPECT_EQ(f.steper->valueTxt()->stringValue(), "");
    pt::click(*f.window, f.down(*f.steper));
    EXPECT_EQ(f.steper->currValue(), 0);
    EXPECT_EQ(f.counter->changes, 0);
    EXPECT_EQ(f.steper->valueTxt()->stringValue(), "0"); // refreshed all the same
    pt::click(*f.window, f.up(*f.steper));
    EXPECT_EQ(f.steper->currValue(), 1);
    EXPECT_EQ(f.counter->changes, 1);
    // Setting the value in code is reported like a click, so this makes the second report; the
    // click at the limit adds none.
    f.steper->setCurrValue(100);
    pt::click(*f.window, f.up(*f.steper));
    EXPECT_EQ(f.steper->currValue(), 100);
    EXPECT_EQ(f.counter->changes, 2);
    // setCurrValue takes values beyond the limits as they are.
    f.steper->setCurrValue(500);
    EXPECT_EQ(f.steper->currValue(), 500);
    EXPECT_EQ(f.steper->valueTxt()->stringValue(), "500");
    EXPECT_EQ(f.counter->changes, 3);
    // At the int range the steps saturate.
    f.steper->setMaxValue(INT_MAX);
    f.steper->setMinValue(INT_MIN);
    f.steper->setCurrValue(INT_MAX);
    // One more step would overflow a signed int, which is undefined in C++, so the step has to
    // stop before the addition does.
    pt::click(*f.window, f.up(*f.steper));
    EXPECT_EQ(f.steper->currValue(), INT_MAX);
    f.steper->setCurrValue(INT_MIN);
    pt::click(*f.window, f.down(*f.steper));
    EXPECT_EQ(f.steper->currValue(), INT_MIN);
}

TEST(ZWEditSteper, TypedValuesUseTheLimitsFromTheStart) {
    Form f;
    f.typeInto(f.steper->valueTxt(), "42");
    EXPECT_EQ(f.steper->currValue(), 42);
    EXPECT_EQ(f.counter->changes, 1);
    // The default maximum of 100 has three digits, so 150 is what remains of the typed text before
    // clamping.
    f.typeInto(f.steper->valueTxt(), "1500"); // three digits at most, then clamped
    EXPECT_EQ(f.steper->valueTxt()->stringValue(), "100");
    EXPECT_EQ(f.steper->currValue(), 100);
    f.steper->setMaxValue(1000);
    // Called after the new maximum and before typing; the field then takes four digits.
    f.steper->resetData();
    f.typeInto(f.steper->valueTxt(), "1000");
    EXPECT_EQ(f.steper->currValue(), 1000);
}

TEST(ZWEditSteper, UpAndDownInTheFieldStepFromWhatWasTyped) {
    Form f;
    ASSERT_TRUE(f.window->makeFirstResponder(f.steper->valueTxt().get()));
    pt::typeText(*f.window, "41");
    // The typed 41 is not committed yet, so the step has to read the editor's text first. From the
    // stored value of 0 it would give 1.
    pt::typeKey(*f.window, kc::kUpArrow, "");
    EXPECT_EQ(f.steper->currValue(), 42);
    ASSERT_NE(f.steper->valueTxt()->currentEditor(), nullptr); // still editing
    EXPECT_EQ(f.steper->valueTxt()->currentEditor()->string(), "42");
    pt::typeKey(*f.window, kc::kDownArrow, "");
    pt::typeKey(*f.window, kc::kDownArrow, "");
    EXPECT_EQ(f.steper->currValue(), 40);
    EXPECT_EQ(f.steper->valueTxt()->currentEditor()->string(), "40");
    // Other keys edit as in any field.
    pt::typeKey(*f.window, kc::kLeftArrow, "");
    // Left collapses a selection to its start, so 0 shows that the step had left the whole "40"
    // selected. A caret at the end would have moved to 1.
    EXPECT_EQ(f.steper->valueTxt()->currentEditor()->selectedRange(), (TextRange{0, 0}));
}

TEST(ZWTimeEditSteper, ShowsAndTypesHoursMinutesSeconds) {
    Form f;
    f.time->setCurrValue(3725);
    EXPECT_EQ(f.time->hEdt()->stringValue(), "01");
    EXPECT_EQ(f.time->mEdt()->stringValue(), "02");
    EXPECT_EQ(f.time->sEdt()->stringValue(), "05");
    f.time->setCurrValue(0);
    f.typeInto(f.time->hEdt(), "1");
    f.typeInto(f.time->mEdt(), "2");
    f.typeInto(f.time->sEdt(), "5");
    f.window->makeFirstResponder(nullptr);
    EXPECT_EQ(f.time->currValue(), 3725);
    EXPECT_EQ(f.time->sEdt()->stringValue(), "5"); // the typed text stays as typed
    // A long duration keeps its hundreds of hours through the next edit.
    f.time->setCurrValue(123 * 3600);
    EXPECT_EQ(f.time->hEdt()->stringValue(), "123");
    f.typeInto(f.time->mEdt(), "7");
    f.window->makeFirstResponder(nullptr);
    // 442800 + 420 = 443220. Hours shown with two digits only would be lost when the value is put
    // together again.
    EXPECT_EQ(f.time->currValue(), 123 * 3600 + 7 * 60);
    // Typing stays within 0..59.
    f.typeInto(f.time->sEdt(), "75");
    f.window->makeFirstResponder(nullptr);
    EXPECT_EQ(f.time->sEdt()->intValue(), 59);
}

TEST(ZWEditSteper, DisablingReachesButtonsAndFieldsAndButtonsDoNotHoldTheSteper) {
    Form f;
    f.time->setIsEnable(false);
    EXPECT_FALSE(f.time->upBtn()->isEnable());
    EXPECT_FALSE(f.time->downBtn()->isEnable());
    EXPECT_FALSE(f.time->hEdt()->isEnabled());
    EXPECT_FALSE(f.time->sEdt()->isEnabled());
    // Disabling stops the user's clicks, not a value set in code.
    f.time->setCurrValue(9);
    pt::click(*f.window, f.up(*f.time));
    EXPECT_EQ(f.time->currValue(), 9);

    // The button is kept alive past its steper on purpose. If it held the steper strongly, the
    // weak pointer below would not expire.
    std::shared_ptr<ZWButton> up = f.steper->upBtn();
    std::weak_ptr<View> weak = f.steper;
    f.steper->removeFromSuperview();
    f.steper.reset();
    EXPECT_TRUE(weak.expired());
    up->performClick(); // no steper left to step: nothing happens
}

} // namespace
