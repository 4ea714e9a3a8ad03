// The glide list's pure geometry: template row, row frames, drop bands and indicator.
#include "Component/ZWGlideListView/ZWGlideListLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::Rect;
namespace gl = ZWGlideListLayout;
using gl::DropType;

TEST(ZWGlideListLayout, TemplateAndRowFrames) {
    EXPECT_EQ(gl::templateRect(300), Rect(4, 0, 292, 54));
    // Never negative, also for widths that are not numbers.
    EXPECT_EQ(gl::templateRect(5), Rect(4, 0, 0, 54));
    EXPECT_EQ(gl::templateRect(std::numeric_limits<double>::quiet_NaN()), Rect(4, 0, 0, 54));

    const Rect templ = gl::templateRect(300);
    // A row's top is 4 + 58 * index, 54 of row and 4 of gap, so row 2 starts at 4 + 116 = 120.
    EXPECT_EQ(gl::rowFrame(templ, 0, 1), Rect(4, 4, 292, 54));
    EXPECT_EQ(gl::rowFrame(templ, 2, 1), Rect(4, 120, 292, 54));
    // Each level past the first moves the left edge in by 20 and narrows the row by 20, so the
    // right edge stays at 296: 24 + 272, 44 + 252.
    EXPECT_EQ(gl::rowFrame(templ, 1, 2), Rect(24, 62, 272, 54));
    EXPECT_EQ(gl::rowFrame(templ, 3, 3), Rect(44, 178, 252, 54));
    // Deep rows in a narrow list keep a width of 0.
    EXPECT_EQ(gl::rowFrame(gl::templateRect(30), 0, 4), Rect(64, 4, 0, 54));
    // The gap below the last row counts: row 2 ends at 174, plus 4.
    EXPECT_EQ(gl::listHeight(3), 178);
    EXPECT_EQ(gl::listHeight(0), 4);
}

TEST(ZWGlideListLayout, DropBands) {
    struct Case {
        double y;
        int rows;
        gl::DropPosition want;
    };
    // A row splits into thirds of 18. Row 0 covers 4 to 58: above 22 inserts before it, 22 up to
    // 40 drops onto it, and from 40 on the insert index is 1. Past the last row the index stops at
    // the row count; NaN gives -1.
    const Case cases[] = {
        {21.9, 3, {0, DropType::Insert}},
        {22, 3, {0, DropType::Onto}},
        {39.9, 3, {0, DropType::Onto}},
        {40, 3, {1, DropType::Insert}},
        {60, 3, {1, DropType::Insert}}, // the gap above row 1
        {88, 3, {1, DropType::Onto}},
        {155, 3, {2, DropType::Onto}},
        {156, 3, {3, DropType::Insert}},
        {157, 3, {3, DropType::Insert}},
        {1e300, 3, {3, DropType::Insert}},
        {-5, 3, {0, DropType::Insert}},
        {30, 0, {0, DropType::Insert}},
        {std::numeric_limits<double>::infinity(), 2, {2, DropType::Insert}},
        {std::numeric_limits<double>::quiet_NaN(), 2, {-1, DropType::Insert}},
    };
    for (const Case& c : cases) {
        auto got = gl::dropPosition(c.y, c.rows);
        EXPECT_EQ(got, c.want) << "y " << c.y << " rows " << c.rows << ": got " << got.index << "/"
                               << int(got.type);
    }
}

TEST(ZWGlideListLayout, IndicatorFollowsTheRowOrTheTemplate) {
    const Rect templ = gl::templateRect(300);
    const Rect member(24, 62, 272, 54);
    EXPECT_EQ(gl::indicatorRect({1, DropType::Insert}, templ, &member), Rect(24, 58, 272, 4));
    // Onto grows the row's frame by 2 on every side.
    EXPECT_EQ(gl::indicatorRect({1, DropType::Onto}, templ, &member), Rect(22, 60, 276, 58));
    // With no row at the index, the template supplies x and width, and the bar fills the gap above
    // 4 + 58 * 3 = 178.
    EXPECT_EQ(gl::indicatorRect({3, DropType::Insert}, templ, nullptr), Rect(4, 174, 292, 4));
}

} // namespace
