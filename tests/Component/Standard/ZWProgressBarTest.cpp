// Progress bar and slider: value clamping, both calculation modes as tables (the 200- and
// 220-wide bars), degenerate ranges and lengths, headless renders of a horizontal and a
// vertical bar, pointer input, the action and the tips.
#include "Component/Standard/ZWProgressBar.h"
#include "../../support/RenderHelpers.h"
#include "Component/ComAction.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::Color;
using platform::ImagePtr;
using platform::Point;
using platform::Rect;
using platform::Size;
namespace t = platform::testing;
using zwtest::expectColour;
using zwtest::solidImage;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ImagePtr solidImage(int w, int h, Color c) {
    auto img = platform::Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, c);
    return img;
}

TEST(ZWProgressBar, DefaultsAndProgramChanges) {
    ZWProgressBar bar({0, 0, 200, 20});
    EXPECT_EQ(bar.minValue(), 0);
    EXPECT_EQ(bar.maxValue(), 100);
    EXPECT_EQ(bar.currentPos(), 0);
    EXPECT_TRUE(bar.isHorizontal());
    EXPECT_TRUE(bar.bAllowMouseChangeFlag());
    EXPECT_FALSE(bar.isNewCalcu());
    EXPECT_EQ(bar.parWidth(), 200);
    EXPECT_EQ(bar.tag(), 0);
    EXPECT_EQ(bar.btnTag(), -1);
    // Two calls are needed to show the rule: the first moves btnTag from -1 to 3, and the second,
    // with 4, does not overwrite it.
    bar.setTag(3);
    bar.setTag(4);
    EXPECT_EQ(bar.btnTag(), 3);

    int sent = 0;
    bar.setChangeAction([&](ZWProgressBar&) { ++sent; });
    // The bar keeps its value from row to row, and each expected value differs from the one before
    // it, so a setter that ignored its input would fail on every row. NaN, for instance, follows
    // 42 and must give 0, not leave 42 standing. Fractions are cut off, so 42.9 gives 42.
    const struct {
        double in, out;
    } cases[] = {{150, 100}, {-3, 0}, {42.9, 42}, {kNaN, 0}, {kInf, 100}, {-kInf, 0}, {1e300, 100}};
    for (const auto& c : cases) {
        bar.setCurrentPos(c.in);
        EXPECT_EQ(bar.currentPos(), c.out) << c.in;
    }
    EXPECT_EQ(sent, 0) << "program changes never send the action";
}

// The total is the whole number of steps in the range, the step size is the length less the thumb
// divided by that total, and the start is half the thumb. For 0..100 on 220 with a thumb of 20
// that is (220 - 20) / 100 = 2 per step, starting at 10. A range too large for an int stops at the
// largest int, and a NaN end counts as no steps.
TEST(ZWProgressBarRules, StepConstants) {
    const struct {
        double min, max;
        float length, thumb;
        int total;
        float step, start;
    } cases[] = {
        {0, 100, 220, 20, 100, 2, 10},
        {0, 100, 200, 0, 100, 2, 0},
        {10, 5, 100, 20, 1, 80, 10}, // a negative range counts one step
        {0, 0.5, 100, 20, 0, 0, 10}, // below one step: no division
        {0, 1e300, 100, 20, std::numeric_limits<int>::max(), 80.0f / 2147483647.0f, 10},
        {kNaN, 100, 100, 20, 0, 0, 10},
    };
    for (const auto& c : cases) {
        auto s = ZWProgressBar::stepConstants(c.min, c.max, c.length, c.thumb);
        EXPECT_EQ(s.totalSetp, c.total) << c.min << ".." << c.max;
        // The step size is a quotient that need not be exact in a float, as with 80 / 2147483647,
        // so it gets a tolerant comparison; the total and the start must match exactly.
        EXPECT_FLOAT_EQ(s.oneSetpSize, c.step) << c.min << ".." << c.max;
        EXPECT_EQ(s.startPix, c.start) << c.min << ".." << c.max;
    }
}

TEST(ZWProgressBarRules, PointerToSteps) {
    // Proportional: the 200-wide bar over 0..100, and the 110-wide one with one step more.
    const struct {
        // 99 / 200 of 100 steps is 49.5, which type 0 truncates to 49 and type 1 takes up to 50.
        // With con set the range counts one step more: 55 × 11 / 110 = 5.5, truncated to 5.
        // Nothing is clamped to the range at this stage, so -10 gives -5 and the setter has to
        // limit it. Lengths that are zero, negative or NaN give 0, and an infinite position
        // saturates at the largest int.
        double c, length, min, max;
        bool con;
        int type, steps;
    } proportional[] = {
        {99, 200, 0, 100, false, 0, 49},
        {99, 200, 0, 100, false, 1, 50},
        {-10, 200, 0, 100, false, 0, -5},
        {55, 110, 0, 10, true, 0, 5},
        {99, 0, 0, 100, false, 0, 0},
        {99, -5, 0, 100, false, 0, 0},
        {99, kNaN, 0, 100, false, 0, 0},
        {99, 200, 0, 0.5, false, 0, 0},
        {kInf, 200, 0, 100, false, 0, std::numeric_limits<int>::max()},
        {kNaN, 200, 0, 100, false, 1, 0},
    };
    for (const auto& c : proportional)
        EXPECT_EQ(ZWProgressBar::proportionalStepsAt(c.c, c.length, c.min, c.max, c.con, c.type),
                  c.steps)
            << "c " << c.c << " length " << c.length << " type " << c.type;

    // Step mode: the 220-wide bar with a 20-pixel thumb (start 10, 2 per step).
    const struct {
        // The start is taken off before dividing: (111 - 10) / 2 = 50.5, so type 0 gives 50 and
        // type 1 gives 51. A position before the start gives 0 here, whereas the proportional rule
        // lets its result go negative.
        double c;
        float start, step;
        int type, steps;
    } stepped[] = {
        {10, 10, 2, 0, 0},
        {5, 10, 2, 1, 0},
        {111, 10, 2, 0, 50},
        {111, 10, 2, 1, 51},
        {111, 10, 0, 0, 0}, // constants never computed: no division by the
                            // zero step
        {111, 10, NAN, 0, 0},
        {kNaN, 10, 2, 0, 0},
    };
    for (const auto& c : stepped)
        EXPECT_EQ(ZWProgressBar::stepStepsAt(c.c, c.start, c.step, c.type), c.steps)
            << "c " << c.c << " step " << c.step << " type " << c.type;
}

// Both rules are pure functions of a Metrics value, so they are checked without a window or
// images. In the proportional rule the thumb is centred on the end of the fill: 200 × 50 / 100 =
// 100, less half of 20, puts it at 90. In step mode the fill is 10 + 50 × 2 = 110 long and the
// thumb starts at 110 - 10 = 100.
TEST(ZWProgressBarRules, Placements) {
    using M = ZWProgressBar::Metrics;
    struct Case {
        const char* what;
        M m;
        bool stepMode;
        Rect fill;
        Point thumb;
    };
    M plain;
    plain.frame = {200, 20};
    plain.thumbPoints = {20, 20};
    plain.currentPos = 50;
    // Ten steps out of eleven on a width of 110 fill 100. The thumb then starts where the fill
    // ends, at 100, and is not moved back by half its width.
    M con = plain;
    con.isConImage = true;
    con.frame = {110, 20};
    con.maxValue = 10;
    con.currentPos = 10;
    M vertical = plain;
    vertical.horizontal = false;
    vertical.frame = {20, 200};
    M empty = plain;
    empty.maxValue = 0.5;
    M zeroLength = plain;
    zeroLength.frame = {0, 20};
    // Starts from a fresh Metrics and not from plain, because step mode is described by the par
    // sizes, the pixel sizes of the images and the two step constants. The variants below copy it
    // and change only what their case is about.
    M step;
    step.parWidth = 220;
    step.parHeight = 20;
    step.startPix = 10;
    step.oneSetpSize = 2;
    step.currentPos = 50;
    step.overPixels = {220, 20};
    step.thumbPixels = {20, 20};
    M stepVertical = step;
    stepVertical.horizontal = false;
    stepVertical.parWidth = 20;
    stepVertical.parHeight = 220;
    stepVertical.overPixels = {20, 220};
    // The images are 20 high in a bar of 30, so centring leaves (30 - 20) / 2 = 5 above both the
    // fill and the thumb.
    M stepCentred = step;
    stepCentred.parHeight = 30;
    stepCentred.overCentred = stepCentred.thumbCentred = true;
    M stepUnset = step;
    stepUnset.startPix = stepUnset.oneSetpSize = 0;

    const Case cases[] = {
        {"200 wide, value 50", plain, false, {0, 0, 100, 20}, {90, 0}},
        {"conImage, 110 wide, value 10", con, false, {0, 0, 100, 20}, {100, 0}},
        {"vertical", vertical, false, {0, 0, 20, 100}, {0, 90}},
        {"range below one step", empty, false, {}, {0, 0}},
        {"zero length: no fill, the thumb as the rule puts it", zeroLength, false, {}, {-10, 0}},
        {"step mode, 220 wide", step, true, {0, 0, 110, 20}, {100, 0}},
        {"step mode, vertical", stepVertical, true, {0, 0, 20, 110}, {0, 100}},
        {"step mode, centred", stepCentred, true, {0, 5, 110, 20}, {100, 5}},
        {"step constants never computed", stepUnset, true, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto p = c.stepMode ? ZWProgressBar::stepPlacement(c.m)
                            : ZWProgressBar::proportionalPlacement(c.m);
        EXPECT_EQ(p.fill, c.fill) << c.what;
        EXPECT_EQ(p.thumb, c.thumb) << c.what;
        // The slice taken from the image must be as large as the area it fills, so the picture is
        // cut off at the value and not squeezed into the fill. An empty fill has no slice worth
        // comparing.
        if (!c.fill.isEmpty()) EXPECT_EQ(p.fillSource.size, c.fill.size) << c.what;
    }

    // Both ends are finite, but their difference, 2e308, is past the largest double and becomes
    // infinity. The placement must still come out finite.
    M huge = plain;
    huge.maxValue = 1e308;
    huge.minValue = -1e308;
    huge.currentPos = 1e308;
    auto p = ZWProgressBar::proportionalPlacement(huge);
    EXPECT_TRUE(std::isfinite(p.fill.width()) && std::isfinite(p.thumb.x));
}

// 50 steps at 200 / 100 = 2 pixels each give 100, and the last flag adds half the thumb, 10. A
// range below one step gives 0, and an infinite one is counted as the largest int, so the step
// stays tiny but above zero.
TEST(ZWProgressBarRules, IndicatePixel) {
    EXPECT_FLOAT_EQ(ZWProgressBar::indicatePixel(50, 0, 100, 200, 20, false), 100);
    EXPECT_FLOAT_EQ(ZWProgressBar::indicatePixel(50, 0, 100, 200, 20, true), 110);
    EXPECT_FLOAT_EQ(ZWProgressBar::indicatePixel(0.25, 0, 0.5, 200, 20, false), 0);
    EXPECT_FLOAT_EQ(ZWProgressBar::indicatePixel(5, 0, kInf, 200, 20, false),
                    5 * (200.0f / 2147483647.0f));
}

struct BarWindow : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 300, 300}, 0);
    std::vector<int> sent;

    // The window's content view and the caller both hold the bar. Every action appends the new
    // value to sent, so tests can check how often it was sent as well as the value.
    std::shared_ptr<ZWProgressBar> addBar(Rect frame) {
        auto bar = std::make_shared<ZWProgressBar>(frame);
        window->contentView()->addSubview(bar);
        bar->setChangeAction([this](ZWProgressBar& b) { sent.push_back(int(b.currentPos())); });
        return bar;
    }
    // Each layer has its own colour, so a single pixel tells which one is on top. The thumb stays
    // 20 × 20 whatever the size of the bar, and the expected thumb positions rely on that.
    void skin(ZWProgressBar& bar, Size size) {
        bar.setBgImage(solidImage(int(size.width), int(size.height), Color{0.5, 0.5, 0.5}));
        bar.setOverImage(solidImage(int(size.width), int(size.height), Color{0, 1, 0}));
        bar.setIndicateImage(solidImage(20, 20, Color{1, 0, 0}));
    }
    void TearDown() override {
        window.reset();
        clock.advance(0);
    }
    Color rendered(Point p) { return zwtest::renderedColour(*window, p); }
};

TEST_F(BarWindow, HorizontalProportionalRender) {
    auto bar = addBar({10, 10, 200, 20});
    skin(*bar, {200, 20});
    bar->setCurrentPos(50);
    expectColour(rendered({10 + 50, 20}), {0, 1, 0}, "filled");
    expectColour(rendered({10 + 150, 20}), {0.5, 0.5, 0.5}, "background");
    // At 95 the fill and the thumb overlap, so red here also proves that the thumb is drawn over
    // the fill.
    expectColour(rendered({10 + 95, 20}), {1, 0, 0}, "thumb at 90..110");
}

TEST_F(BarWindow, VerticalStepRender) {
    auto bar = addBar({10, 10, 20, 220});
    bar->setBarStyle(0);
    bar->setIsNewCalcu(true);
    skin(*bar, {20, 220});
    // Has to follow skin: the constants depend on the thumb, (220 - 20) / 100 = 2 per step and 20
    // / 2 = 10 for the start.
    bar->refreshConstData();
    EXPECT_EQ(bar->startPix(), 10);
    EXPECT_EQ(bar->oneSetpSize(), 2);
    bar->setCurrentPos(50);
    expectColour(rendered({20, 10 + 50}), {0, 1, 0}, "filled from the bottom");
    expectColour(rendered({20, 10 + 180}), {0.5, 0.5, 0.5}, "background above");
    expectColour(rendered({20, 10 + 105}), {1, 0, 0}, "thumb at 100..120");

    // Clicks along y: 111 up the bar is step 50 truncated, 51 rounded up.
    t::click(*window, {20, 10 + 111});
    EXPECT_EQ(bar->currentPos(), 50);
    bar->setCalcuPosType(1);
    // Without this step both clicks would fall at the same moment of the test's clock.
    clock.advance(1);
    t::click(*window, {20, 10 + 111});
    EXPECT_EQ(bar->currentPos(), 51);
    EXPECT_EQ(sent, (std::vector<int>{50, 51}));
}

// A click at 99 of 200 is 49.5, truncated to 49, and the press at 150 gives 75. The drags land at
// -10 and -15 in the bar's own coordinates and are both limited to 0. Four entries in all show
// that a press and each drag send once and a release sends nothing.
TEST_F(BarWindow, ClicksAndDragsSetTheValueAndSendEachTime) {
    auto bar = addBar({10, 10, 200, 20});
    t::click(*window, {10 + 99, 20});
    EXPECT_EQ(bar->currentPos(), 49);
    clock.advance(1);
    t::mouseDown(*window, {10 + 150, 20});
    EXPECT_TRUE(bar->isMouseDown());
    t::mouseDragged(*window, {0, 20});
    t::mouseDragged(*window, {-5, 20});
    t::mouseUp(*window, {-5, 20});
    EXPECT_FALSE(bar->isMouseDown());
    EXPECT_EQ(sent, (std::vector<int>{49, 75, 0, 0}))
        << "past the end: clamped, sent on every drag";

    bar->setBAllowMouseChangeFlag(false);
    clock.advance(1);
    t::click(*window, {10 + 180, 20});
    EXPECT_EQ(bar->currentPos(), 0);
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(BarWindow, KeysMoveAFocusedSliderAndSendAsADragDoes) {
    namespace kc = platform::keycode;
    auto bar = addBar({10, 10, 200, 20});
    bar->setCurrentPos(50);
    ASSERT_TRUE(window->makeFirstResponder(bar.get()));
    // The rows are one sequence, each starting from the value the last one left. Arrows move by 1
    // and the page keys by 10 on this 0..100 bar; moves past an end stay at that end.
    struct Step {
        uint16_t key;
        int value;
    } steps[] = {
        {kc::kRightArrow, 51}, {kc::kUpArrow, 52},  {kc::kLeftArrow, 51}, {kc::kDownArrow, 50},
        {kc::kPageUp, 60},     {kc::kPageDown, 50}, {kc::kEnd, 100},      {kc::kRightArrow, 100},
        {kc::kPageUp, 100},    {kc::kHome, 0},      {kc::kLeftArrow, 0},
    };
    std::vector<int> expected;
    for (const Step& s : steps) {
        t::typeKey(*window, s.key, "");
        EXPECT_EQ(bar->currentPos(), s.value) << "key " << s.key;
        expected.push_back(s.value);
    }
    EXPECT_EQ(sent, expected) << "every key sends, also at the ends";

    // Keys it does not take, and those with shortcut modifiers, travel on.
    t::typeKey(*window, kc::kRightArrow, "", platform::kEventModifierControl);
    t::typeKey(*window, kc::kA, "a");
    EXPECT_EQ(sent.size(), expected.size());

    // The range's far ends convert safely.
    bar->setMinValue(-1e300);
    t::typeKey(*window, kc::kHome, "");
    // The position is held as a whole number within int, so Home stops at -2147483648 although the
    // minimum is -1e300. Converting such a double to int unchecked is undefined in C++.
    EXPECT_EQ(bar->currentPos(), std::numeric_limits<int>::min());

    // A progress bar that takes no mouse changes takes no focus and no keys either.
    bar->setBAllowMouseChangeFlag(false);
    EXPECT_FALSE(bar->acceptsFirstResponder());
    // The bar was given the focus before changes were switched off, so refusing new focus is not
    // enough: the key itself must leave the value alone.
    t::typeKey(*window, kc::kEnd, "");
    EXPECT_EQ(bar->currentPos(), std::numeric_limits<int>::min());
}

TEST_F(BarWindow, DegenerateBarsNeverFail) {
    // A bar of no length, a range below one step and step mode before refreshConstData.
    auto bar = addBar({10, 10, 0, 0});
    bar->setMaxValue(0.5);
    bar->setIsGetIndicatePix(true);
    t::click(*window, {10, 10});
    EXPECT_EQ(bar->currentPos(), 0);
    // The order matters: the next click comes while the step constants have not been computed, a
    // state that refreshConstData ends.
    bar->setIsNewCalcu(true);
    bar->setMaxValue(1e300);
    bar->setMinValue(-1e300);
    clock.advance(1);
    t::click(*window, {10, 10});
    bar->refreshConstData();
    bar->setCurrentPos(1e300);
    // 1e300 is far beyond the largest float, about 3.4e38, so the position has to be limited
    // before the pixel is worked out.
    EXPECT_TRUE(std::isfinite(bar->currIndicatePix()));
    EXPECT_TRUE(window->renderToImage());
}

TEST_F(BarWindow, TipsPairAndTheTargetIsRetained) {
    auto bar = addBar({10, 10, 200, 20});
    bar->setBtnTag(12);
    std::vector<std::string> tips;
    std::vector<int64_t> ids;
    auto sub = platform::NotificationCenter::defaultCenter().addObserver(
        "", nullptr, [&](const platform::Notification& n) {
            if (n.name == kZWNotifyShowTipName) {
                tips.push_back("show");
                ids.push_back(n.userInfo.at("btnID").toInt());
            }
            if (n.name == kZWNotifyHideTipName) tips.push_back("hide");
        });
    // Puts the pointer outside the bar first, so the next move is a real entry. One entry and one
    // exit must then give exactly one show and one hide.
    t::movePointer(*window, {250, 250});
    t::movePointer(*window, {50, 20});
    t::movePointer(*window, {250, 250});
    EXPECT_EQ(tips, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(ids, std::vector<int64_t>{12});

    // The target lives as long as the bar holds the action.
    struct Target {
        int changes = 0;
    };
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> weak = target;
    // Replaces the recording action from addBar. The lambda's copy of the pointer becomes the only
    // owner once target is reset, so the weak pointer tells whether the bar still holds the
    // action.
    bar->setChangeAction([target](ZWProgressBar&) { ++target->changes; });
    target.reset();
    clock.advance(1);
    t::click(*window, {50, 20});
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->changes, 1);
}

} // namespace
