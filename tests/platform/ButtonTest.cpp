// The control and button base: cell values, image placement, press tracking in and out,
// toggling, the enabled state and actions that remove their own button.
#include "platform/Button.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Button;
using platform::ButtonType;
using platform::CellStateValue;
using platform::ImageScaling;
using platform::Point;
using platform::Rect;
using platform::Size;
namespace t = platform::testing;

namespace {

TEST(Cell, ValuesAsNumberAndText) {
    platform::Cell cell;
    cell.setStringValue("  42.75 apples");
    EXPECT_EQ(cell.doubleValue(), 42.75);
    EXPECT_EQ(cell.intValue(), 42);
    cell.setStringValue("apples");
    EXPECT_EQ(cell.intValue(), 0);
    cell.setDoubleValue(std::nan(""));
    EXPECT_EQ(cell.intValue(), 0);
    cell.setDoubleValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(cell.intValue(), std::numeric_limits<int>::max());
    cell.setDoubleValue(-1e300);
    EXPECT_EQ(cell.intValue(), std::numeric_limits<int>::min());
    cell.setIntValue(7);
    EXPECT_EQ(cell.stringValue(), "7");
}

TEST(Cell, ImageRectForScaling) {
    struct Case {
        Size image;
        Rect area;
        ImageScaling scaling;
        Rect expected;
    } cases[] = {
        {{20, 10}, {0, 0, 100, 50}, ImageScaling::ProportionallyDown, {40, 20, 20, 10}},
        {{200, 50}, {0, 0, 100, 50}, ImageScaling::ProportionallyDown, {0, 12.5, 100, 25}},
        {{20, 10}, {0, 0, 100, 50}, ImageScaling::ProportionallyUpOrDown, {0, 0, 100, 50}},
        {{20, 10}, {10, 10, 100, 50}, ImageScaling::AxesIndependently, {10, 10, 100, 50}},
        {{200, 50}, {0, 0, 100, 50}, ImageScaling::None, {-50, 0, 200, 50}},
        {{0, 10}, {0, 0, 100, 50}, ImageScaling::ProportionallyDown, {50, 25, 0, 0}},
        {{20, 10}, {0, 0, 0, 50}, ImageScaling::ProportionallyUpOrDown, {0, 25, 0, 0}},
        {{NAN, 10}, {0, 0, 100, 50}, ImageScaling::ProportionallyDown, {50, 25, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::imageRectForScaling(c.image, c.area, c.scaling), c.expected)
            << c.image.width << "x" << c.image.height << " scaling " << int(c.scaling);
}

struct ButtonFixture : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 200, 100}, 0);
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect{20, 20, 60, 30});
    int clicks = 0;
    void SetUp() override {
        window->contentView()->addSubview(button);
        button->setAction([this](platform::Control&) { ++clicks; });
    }
    // Runs the tracking updates the window scheduled, so no delayed call outlives the test.
    void TearDown() override {
        button.reset();
        window.reset();
        clock.advance(0);
    }
};

TEST_F(ButtonFixture, PressTracksInAndOutAndClicksOnReleaseInside) {
    auto alternate = platform::Image::create(4, 4);
    button->setAlternateImage(alternate);
    t::mouseDown(*window, {30, 30});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->buttonCell().imageToShow(), alternate) << "alternate image while pressed";
    t::mouseDragged(*window, {150, 30});
    EXPECT_FALSE(button->isHighlighted()) << "left while pressed";
    t::mouseDragged(*window, {40, 40});
    EXPECT_TRUE(button->isHighlighted()) << "re-entered while pressed";
    t::mouseUp(*window, {40, 40});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(clicks, 1);

    t::mouseDown(*window, {30, 30});
    t::mouseDragged(*window, {150, 30});
    t::mouseUp(*window, {150, 30});
    EXPECT_EQ(clicks, 1) << "released outside: no click";
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonFixture, ToggleTypesSwitchStateOnEachClick) {
    auto on = platform::Image::create(4, 4);
    button->setButtonType(ButtonType::Toggle);
    button->setAlternateImage(on);
    t::click(*window, {30, 30});
    EXPECT_EQ(button->state(), CellStateValue::On);
    EXPECT_EQ(button->buttonCell().imageToShow(), on);
    clock.advance(1);
    t::click(*window, {30, 30});
    EXPECT_EQ(button->state(), CellStateValue::Off);
    EXPECT_EQ(clicks, 2);
    button->setButtonType(ButtonType::MomentaryPushIn);
    clock.advance(1);
    t::click(*window, {30, 30});
    EXPECT_EQ(button->state(), CellStateValue::Off);
}

TEST_F(ButtonFixture, DisabledSwallowsPressesAndSendsNothing) {
    button->setEnabled(false);
    t::click(*window, {30, 30});
    button->performClick();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isHighlighted());

    // Disabled in the middle of a press: the release sends nothing.
    button->setEnabled(true);
    clock.advance(1);
    t::mouseDown(*window, {30, 30});
    button->setEnabled(false);
    t::mouseUp(*window, {30, 30});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, ActionMayRemoveItsOwnButton) {
    std::weak_ptr<Button> weak = button;
    button->setAction([&](platform::Control& sender) {
        ++clicks;
        sender.removeFromSuperview();
        button.reset();
        // Still alive while the action runs.
        EXPECT_EQ(sender.superview(), nullptr);
    });
    t::click(*window, {30, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonFixture, HoverFollowsTheTrackingAreaWhenAsked) {
    t::movePointer(*window, {150, 80});
    t::movePointer(*window, {30, 30});
    EXPECT_FALSE(button->isHovered()) << "no area unless asked";
    button->setTracksHover(true);
    ASSERT_TRUE(button->hoverTrackingArea());
    t::movePointer(*window, {150, 80});
    t::movePointer(*window, {30, 30});
    EXPECT_TRUE(button->isHovered());
    t::movePointer(*window, {150, 80});
    EXPECT_FALSE(button->isHovered());
}

} // namespace
