// The menu list's shared appearance: its defaults and the list heights it allows.
#include "Component/ZWMenulist/ZWMenulistAtt.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ZWMenulistAtt, DefaultsAndScreen) {
    ZWMenulistAtt att;
    EXPECT_EQ(att.menuWidth, 200);
    EXPECT_EQ(att.menuItemHeight, 20);
    EXPECT_EQ(att.selbgColor, platform::Color::calibratedRGB(0.207, 0.353, 0.951));
    EXPECT_FALSE(att.borderColor.has_value());
    EXPECT_FALSE(att.sepreColor.has_value());
    // A fresh object already carries the main screen's frame, so tests that need fixed heights
    // must replace scrRect themselves.
    EXPECT_EQ(att.scrRect, platform::Screen::mainScreen().frame());
}

// The expected limit is the screen height less 100, but at least three rows: a height of 150
// leaves 50, so three rows of 20 give 60. The list takes count times row height up to that limit:
// 41 rows of 20 would be 820 and stop at 815. The huge inputs must end at the largest int instead
// of overflowing.
TEST(ZWMenulistAtt, ListHeights) {
    constexpr double kHuge = 1e300;
    struct Case {
        double screenHeight;
        int rowHeight;
        int64_t count;
        int maxHeight;
        int listHeight;
    } cases[] = {
        {900, 20, 3, 800, 60},
        {900, 20, 50, 800, 800},
        {900, 20, 40, 800, 800},
        {915, 20, 41, 815, 815},
        {900, 0, 5, 800, 5},
        {900, -4, 5, 800, 5},
        {150, 20, 10, 60, 60},
        {80, 20, 10, 60, 60},
        {80, 20, 2, 60, 40},
        {-kHuge, 20, 10, 60, 60},
        {900, 20, 0, 800, 0},
        {kHuge, 20, std::numeric_limits<int64_t>::max(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        ZWMenulistAtt att;
        att.scrRect = {0, 0, 1440, c.screenHeight};
        att.menuItemHeight = c.rowHeight;
        EXPECT_EQ(att.maxListHeight(), c.maxHeight) << c.screenHeight << " " << c.rowHeight;
        EXPECT_EQ(att.listHeight(c.count), c.listHeight) << c.screenHeight << " " << c.count;
    }
}

} // namespace
