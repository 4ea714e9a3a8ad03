// The view list's geometry: item frames in both styles (with their single-precision
// results), drop zones, drop positions, the marker, moves, paging and selection scrolls.
#include "Component/ZWViewList/ZWViewListLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace ZWViewListLayout;
using platform::Point;
using platform::Rect;

// A 544 × 344 scroll view with the default border: the content is 540 × 340 and the
// default 3 × 5 grid gives items of 96 × 100.
Settings standard(int style = 0) {
    Settings s;
    s.scrollFrame = {0, 0, 544, 344};
    s.style = style;
    return s;
}

TEST(ZWViewListLayout, ContentRectAndItemSize) {
    struct Case {
        Settings s;
        Rect content;
        float w, h;
    };
    Settings scrollers = standard();
    scrollers.hasVerticalScroller = scrollers.hasHorizontalScroller = true;
    Settings odd = standard();
    odd.scrollFrame.size.width = 547; // (543 - 10) / 5 - 10 is 96.6 only in float
    Settings noBorder = standard();
    noBorder.srcBorndWide = 0;
    Case cases[] = {
        {standard(), {2, 2, 540, 340}, 96, 100},
        {scrollers, {2, 2, 524, 324}, (524.0f - 10) / 5 - 10, (324.0f - 10) / 3 - 10},
        {odd, {2, 2, 543, 340}, 96.6f, 100},
        {noBorder, {0, 0, 544, 344}, (544.0f - 10) / 5 - 10, (344.0f - 10) / 3 - 10},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(contentRect(k.s), k.content);
        auto size = itemSize(k.s);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, k.w);
        EXPECT_EQ(size->height, k.h);
    }
    // The float result, widened, is not the double one.
    EXPECT_NE(double(itemSize(odd)->width), 96.6);
}

TEST(ZWViewListLayout, HorizontalPages) {
    auto l = layout(standard(), 16);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->listFrame, Rect(0, 0, 1080, 340));
    EXPECT_FALSE(l->scrollTo);
    struct Case {
        int index;
        Point origin;
    } cases[] = {{0, {10, 230}}, {4, {434, 230}}, {5, {10, 120}}, {10, {10, 10}}, {15, {550, 230}}};
    for (const auto& k : cases) {
        EXPECT_EQ(l->itemFrames[k.index], Rect(k.origin, {96, 100})) << k.index;
    }
    EXPECT_EQ(layout(standard(), 15)->listFrame, Rect(0, 0, 540, 340));
    EXPECT_EQ(layout(standard(), 1)->listFrame, Rect(0, 0, 540, 340));
}

TEST(ZWViewListLayout, VerticalPages) {
    auto l = layout(standard(1), 16);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->listFrame, Rect(0, 0, 540, 680));
    EXPECT_EQ(l->scrollTo, Point(0, 340));
    EXPECT_EQ(l->itemFrames[0], Rect(10, 570, 96, 100));
    EXPECT_EQ(l->itemFrames[14], Rect(434, 350, 96, 100));
    EXPECT_EQ(l->itemFrames[15], Rect(10, 230, 96, 100));
    auto one = layout(standard(7), 3);
    EXPECT_EQ(one->listFrame, Rect(0, 0, 540, 340));
    EXPECT_EQ(one->scrollTo, Point(0, 0));
}

TEST(ZWViewListLayout, SinglePrecisionFrames) {
    Settings s = standard();
    s.scrollFrame.size.width = 547;
    auto l = layout(s, 16);
    const float w = 543, step = 10 + 96.6f;
    EXPECT_EQ(l->itemFrames[1].x(), double(1 * step + 10));
    EXPECT_EQ(l->itemFrames[4].x(), double(4 * step + 10));
    EXPECT_EQ(l->itemFrames[15].x(), double(1 * w + 0 * step + 10));
    EXPECT_EQ(l->itemFrames[1].width(), double(96.6f));
    EXPECT_EQ(l->listFrame.width(), double(2 * w));
}

TEST(ZWViewListLayout, DegenerateGridsNeverDivideByZero) {
    for (auto [rows, cols] : {std::pair{0, 5}, {3, 0}, {0, 0}, {-1, 5}}) {
        Settings s = standard();
        s.rowCount = rows;
        s.counmCount = cols;
        EXPECT_FALSE(itemSize(s));
        EXPECT_FALSE(layout(s, 4));
        EXPECT_EQ(emptyListStartRect(s, {7, 8, 9, 10}), Rect(7, 8, 9, 10));
    }
    EXPECT_FALSE(layout(standard(), 0));
    // Without a scroll view everything comes from a zero frame, without failing.
    Settings none;
    auto l = layout(none, 2);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->itemFrames.size(), 2u);
    // A huge grid does not overflow the per-page count.
    Settings huge = standard();
    huge.rowCount = huge.counmCount = 1 << 30;
    EXPECT_EQ(layout(huge, 3)->itemFrames.size(), 3u);
}

TEST(ZWViewListLayout, EmptyListStartRectAndBackground) {
    EXPECT_EQ(emptyListStartRect(standard(), {33, 1, 2, 3}), Rect(33, 230, 96, 100));
    EXPECT_EQ(backgroundImageRect(standard(), {100, 50}), Rect(220, 145, 100, 50));
    Settings scrollers = standard();
    scrollers.hasVerticalScroller = true; // the background ignores the scrollers
    EXPECT_EQ(backgroundImageRect(scrollers, {100, 50}), Rect(220, 145, 100, 50));
}

TEST(ZWViewListLayout, DropZones) {
    auto zones = dropZones(layout(standard(), 6)->itemFrames, 10);
    ASSERT_EQ(zones.size(), 6u);
    struct Case {
        int index;
        Rect rect1, rect2;
    } cases[] = {
        {0, {0, 230, 58, 100}, {0, 230, 10, 100}},
        {1, {106, 230, 58, 100}, {58, 230, 58, 100}},
        {5, {0, 120, 58, 100}, {482, 230, 58, 100}}, // a new row: the previous row's end
    };
    for (const auto& k : cases) {
        EXPECT_EQ(zones[k.index].rect1, k.rect1) << k.index;
        EXPECT_EQ(zones[k.index].rect2, k.rect2) << k.index;
    }
    EXPECT_TRUE(dropZones({}, 10).empty());
}

TEST(ZWViewListLayout, DropIndexAndSelfSuppression) {
    auto zones = dropZones(layout(standard(), 5)->itemFrames, 10); // one row, x 10 .. 530
    struct Case {
        Point p;
        int index;
    } cases[] = {
        {{20, 250}, 0},                    // left half of item 0
        {{70, 250}, 1},                    // right half of item 0: in front of item 1
        {{5, 300}, 0},                     // the margin before item 0
        {{520, 250}, 5},                   // right half of the last item: after the last
        {{500, 329}, 5}, {{520, 100}, -1}, // below the row
        {{-5, 250}, -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(dropIndex(zones, k.p), k.index) << k.p.x << "," << k.p.y;
    EXPECT_EQ(dropIndex({}, {20, 250}), -1);

    struct Suppress {
        int index, dragged, result;
    } suppress[] = {{2, 2, -1}, {3, 2, -1}, {1, 2, 1},  {4, 2, 4},
                    {5, 4, -1}, {5, 3, 5},  {2, -1, 2}, {-1, 0, -1}};
    for (const auto& k : suppress)
        EXPECT_EQ(suppressSelfDrop(k.index, k.dragged), k.result) << k.index << " " << k.dragged;
}

TEST(ZWViewListLayout, Marker) {
    auto frames = layout(standard(), 5)->itemFrames;
    EXPECT_EQ(markerRect(frames, 5, 1, 10), Rect(106, 230, 10, 100));
    EXPECT_EQ(markerRect(frames, 5, 0, 10), Rect(0, 230, 10, 100));
    EXPECT_EQ(markerRect(frames, 5, 5, 10), Rect(530, 230, 10, 100)); // after the last
    EXPECT_EQ(markerRect(frames, 9, 7, 10), Rect(530, 230, 10, 100)); // stale zones
    EXPECT_FALSE(markerRect(frames, 5, -1, 10));
    EXPECT_FALSE(markerRect({}, 0, 0, 10));
}

TEST(ZWViewListLayout, MoveDestination) {
    struct Case {
        int64_t from;
        int dragIndex;
        std::optional<int64_t> to;
    } cases[] = {
        {2, 4, 3},
        {2, 5, 4},
        {2, 0, 0},
        {0, 5, 4},
        {4, 1, 1},
        {2, 2, std::nullopt},
        {2, -1, std::nullopt},
        {7, 1, std::nullopt},
    };
    for (const auto& k : cases)
        EXPECT_EQ(moveDestination(5, 5, k.from, k.dragIndex), k.to);
}

TEST(ZWViewListLayout, Paging) {
    Rect firstPage(0, 0, 540, 340), secondPage(540, 0, 540, 340), wide(0, 0, 1080, 340);
    EXPECT_EQ(nextPagePoint(firstPage, wide), Point(538, 0));          // the visible width less 2
    EXPECT_EQ(nextPagePoint({538, 0, 540, 340}, wide), Point(540, 0)); // clamped at the end
    EXPECT_EQ(nextPagePoint({100, 0, 300, 340}, wide), Point(398, 0));
    EXPECT_FALSE(nextPagePoint(firstPage, {0, 0, 500, 340}));
    auto back = previousPagePoint(secondPage);
    EXPECT_EQ(back.point, Point(2, 0));
    EXPECT_TRUE(back.throughClipView);
    back = previousPagePoint(firstPage);
    EXPECT_EQ(back.point, Point(0, 0));
    EXPECT_FALSE(back.throughClipView);
}

TEST(ZWViewListLayout, SelectionScroll) {
    Rect scroll(0, 0, 544, 344), visible(0, 0, 540, 340);
    struct Case {
        int style;
        Rect item, visible;
        std::optional<Point> to;
    } cases[] = {
        {0, {550, 230, 96, 100}, visible, Point(278, 0)},
        {0, {10, 230, 96, 100}, visible, std::nullopt},
        {0, {444, 230, 96, 100}, visible, std::nullopt}, // right edge exactly at the edge
        {0, {10, 230, 96, 100}, {540, 0, 540, 340}, Point(0, 0)},
        {1, {10, 570, 96, 100}, visible, Point(0, 398)},
        {1, {10, 230, 96, 100}, {0, 340, 540, 340}, Point(0, 58)},
        {1, {10, 20, 96, 100}, {0, 340, 540, 340}, Point(0, 0)},
    };
    for (const auto& k : cases)
        EXPECT_EQ(selectionScrollPoint(k.style, k.item, scroll, k.visible), k.to) << k.item.x();
}

TEST(ZWViewListLayout, ArrowSelection) {
    // Pages of 2 rows × 3 columns; 8 items: page 0 holds 0..5, page 1 holds 6 and 7.
    using A = Arrow;
    struct Case {
        int style;
        int64_t count, current;
        Arrow arrow;
        std::optional<int64_t> to;
    } cases[] = {
        {0, 8, -1, A::Down, 0},   // nothing selected: the first
        {0, 8, 99, A::Left, 0},   // a stale index counts as none
        {0, 0, -1, A::Right, {}}, // no items
        {0, 8, 0, A::Left, 0},    {0, 8, 5, A::Right, 6}, {0, 8, 7, A::Right, 7},
        {0, 8, 1, A::Down, 4},    {0, 8, 4, A::Down, 4}, // last row of its page
        {0, 8, 4, A::Up, 1},      {0, 8, 6, A::Up, 6},   // first row of page 1
        {0, 7, 1, A::Down, 4},    {0, 5, 2, A::Down, 4}, // shorter row below: its last item
        {0, 8, 7, A::Down, 7},    {1, 8, 4, A::Down, 7}, // stacked pages: rows run on
        {1, 8, 6, A::Up, 3},      {1, 8, 5, A::Down, 7},  {1, 8, 6, A::Down, 6},
        {1, 8, 1, A::Up, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowSelection(c.style, 2, 3, c.count, c.current, c.arrow), c.to)
            << "style " << c.style << " count " << c.count << " from " << c.current << " arrow "
            << int(c.arrow);
    // A grid without rows or columns still steps left and right.
    EXPECT_EQ(arrowSelection(0, 0, 3, 8, 2, A::Down), 2);
    EXPECT_EQ(arrowSelection(0, 3, 0, 8, 2, A::Right), 3);
}

TEST(ZWViewListLayout, DragThreshold) {
    struct Case {
        Point now;
        bool drags;
    } cases[] = {{{4.9, 4.9}, false},  {{5, 0}, true},    {{0, -5}, true},
                 {{-4.9, 4.9}, false}, {{-5, 4.9}, true}, {{0, 0}, false}};
    for (const auto& k : cases)
        EXPECT_EQ(passesDragThreshold({100, 100}, {100 + k.now.x, 100 + k.now.y}), k.drags)
            << k.now.x << "," << k.now.y;
}

} // namespace

namespace {

// The bucketed lookup answers exactly what trying every zone in order answers, for
// regular layouts and for degenerate ones (piled, negative, non-finite frames).
TEST(ZWViewListLayout, DropZoneIndexAgreesWithTheLinearWalk) {
    using namespace ZWViewListLayout;
    std::vector<std::vector<DragRectObj>> sets;
    for (int style : {0, 1}) {
        Settings s;
        s.scrollFrame = {0, 0, 544, 344};
        s.style = style;
        sets.push_back(dropZones(layout(s, 37)->itemFrames, 10));
    }
    Settings none; // no scroll view: items of negative size, piled up
    sets.push_back(dropZones(layout(none, 200)->itemFrames, 10));
    sets.push_back(dropZones({{0, 0, 10, 10},
                              {NAN, 0, 10, 10},
                              {5, 5, 10, 10},
                              {INFINITY, 1, 2, 3},
                              {0, 0, 1e300, 1e300}},
                             10));
    sets.push_back({});
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    for (const auto& zones : sets) {
        DropZoneIndex index(zones);
        for (int k = 0; k < 4000; ++k) {
            platform::Point p{next() * 1200 - 100, next() * 800 - 100};
            if (k % 7 == 0) p = {std::floor(p.x), std::floor(p.y)}; // on edges
            ASSERT_EQ(index.find(p), dropIndex(zones, p)) << p.x << "," << p.y;
        }
    }
}

} // namespace
