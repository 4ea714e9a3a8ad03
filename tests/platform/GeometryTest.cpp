// Rectangles: containment, intersection and union as the views use them.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Point;
using platform::Rect;

TEST(Geometry, RectSetOperations) {
    Rect a{0, 0, 10, 10}, b{5, 5, 10, 10}, far{20, 20, 1, 1};
    EXPECT_EQ(a.intersection(b), (Rect{5, 5, 5, 5}));
    EXPECT_EQ(a.united(b), (Rect{0, 0, 15, 15}));
    EXPECT_EQ(a.intersection(far), Rect{});
    // An empty rectangle adds nothing to a union; counting its origin would give {0, 0, 15, 15}.
    EXPECT_EQ(Rect{}.united(b), b);
    EXPECT_TRUE(a.contains(Point{0, 0}));
    EXPECT_FALSE(a.contains(Point{10, 5})) << "max edge is outside";
    EXPECT_FALSE((Rect{0, 0, 0, 5}).contains(Point{0, 0}));
    // Edges round outward: x from 0.5 to 1.5 becomes 0 to 2.
    EXPECT_EQ((Rect{0.5, 0.2, 1, 1}).integral(), (Rect{0, 0, 2, 2}));
}

TEST(Geometry, SaturatingConversions) {
    // A plain cast of NaN or an out-of-range double to int is undefined in C++.
    EXPECT_EQ(platform::saturatingToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(platform::saturatingToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(platform::saturatingToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::roundToInt(2.5), 3);
    // Half of 255 is 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ((platform::Color{1, 0, 0.5, 0.5}.toARGB32()), 0x80FF0080u);
}
