// The time line's geometry as pure functions: axis positions, the range's hours and the
// view's size, the cascade, item margins, visibility and scroll targets, month names, the
// marks along the axis (against the hour-by-hour count) and the time order.
#include "Component/ZWTimeLineView/ZWTimeLineLayout.h"

#include "platform/DateTime.h"
#include "platform/testing/PinnedDates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace ZWTimeLineLayout;
using platform::Rect;
using platform::testing::PinnedDates;

namespace ZWTimeLineLayout {
void PrintTo(const Mark& m, std::ostream* os) {
    *os << "{kind " << int(m.kind) << ", line " << m.lineLength << " at y " << m.y << ", text \""
        << m.text << "\" at (" << m.textPoint.x << ", " << m.textPoint.y << ") size " << m.fontSize
        << "}";
}
} // namespace ZWTimeLineLayout

namespace {

constexpr double kHour = 3600, kDay = 86400;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ZWTimeLineLayout, PtY) {
    const double start = 1.7e9;
    struct Case {
        double time;
        float rate;
        float want;
    } cases[] = {
        {start, 1, 30},
        {start + 10 * kHour, 2, 50},
        {start + 90 * 60, 1, 31.5f},
        {start - 5 * kHour, 1, 25},
        {start + 10 * kHour, 0.25f, 32.5f},
        {kNaN, 1, 30},
        {kInf, 1, kMaxPosition},
        {-kInf, 1, -kMaxPosition},
        {start + 1e15, 1, kMaxPosition},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time - start);
        EXPECT_EQ(ptY(c.time, start, c.rate), c.want);
    }
}

TEST(ZWTimeLineLayout, TotalHourAndSize) {
    const double start = 1.7e9;
    struct Case {
        const char* what;
        double end;
        float rate;
        std::optional<Rect> scroll;
        int64_t hours;
        platform::Size size;
    } cases[] = {
        {"100 days", start + 100 * kDay, 1, Rect{0, 0, 800, 600}, 2401, {800, 2491}},
        {"part of an hour counts whole", start + 2.5 * kHour, 1, Rect{0, 0, 800, 10}, 3, {800, 93}},
        {"shorter than the scroll view",
         start + 100 * kDay,
         0.25f,
         Rect{0, 0, 700, 800},
         2401,
         {700, 800}},
        {"below 1 point per hour",
         start + 100 * kDay,
         0.25f,
         Rect{0, 0, 700, 100},
         2401,
         {700, 690.25}},
        {"end at the start", start, 1, Rect{0, 0, 800, 10}, 1, {800, 91}},
        {"end before the start", start - 2 * kHour, 1, Rect{0, 0, 800, 300}, 0, {800, 300}},
        {"NaN end", kNaN, 1, Rect{0, 0, 800, 300}, 0, {800, 300}},
        {"infinite end", kInf, 1, Rect{0, 0, 800, 300}, kMaxTotalHour, {800, kMaxHeight}},
        {"huge rate", start + 100 * kDay, 1e30f, Rect{0, 0, 800, 300}, 2401, {800, kMaxHeight}},
        {"NaN rate", start + 100 * kDay, std::nanf(""), Rect{0, 0, 800, 300}, 2401, {800, 300}},
        {"negative rate", start + 100 * kDay, -1, Rect{0, 0, 800, 10}, 2401, {800, 90}},
        {"no scroll view", start + 100 * kDay, 1, std::nullopt, 2401, {555, 2491}},
        {"no scroll view, short", start, 1, std::nullopt, 1, {555, 91}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int64_t hours = totalHour(start, c.end);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(frameSize(hours, c.rate, c.scroll, 555), c.size);
    }
}

// Lays events out one after another as the time line does, each against the one before.
std::vector<float> cascadeXs(const std::vector<double>& hours, double width) {
    ItemSettings s;
    s.boundsWidth = width;
    std::optional<ItemRects> previous;
    std::vector<float> xs;
    for (double h : hours) {
        previous = itemRects(ptY(h * kHour, 0, 1), previous, s);
        xs.push_back(static_cast<float>(previous->itemRect.x()));
    }
    return xs;
}

TEST(ZWTimeLineLayout, CascadeOfOverlappingEvents) {
    const double minute = 1.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> hours;
        double width;
        std::vector<float> xs;
    } cases[] = {
        {"a minute apart, then 72 hours later",
         {0, minute, 2 * minute, 2 * minute + 72},
         800,
         {100, 115, 130, 100}},
        {"a minute apart, then 24 hours later",
         {0, minute, 2 * minute, 2 * minute + 24},
         800,
         {100, 115, 130, 145}},
        {"exactly touching still overlaps", {0, 60}, 800, {100, 115}},
        {"just apart", {0, 60.01}, 800, {100, 100}},
        {"wraps before the right margin", {0, 0, 0, 0, 0, 0}, 500, {100, 115, 130, 145, 100, 115}},
        {"the last column that fits", {0, 0, 0, 0}, 495, {100, 115, 130, 145}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cascadeXs(c.hours, c.width), c.xs);
    }
    // The rectangles: the connector from the axis to the item's right edge, its top a third
    // of the item's height above the event; the item inside it at the cascade's x.
    ItemSettings s;
    s.boundsWidth = 800;
    auto first = itemRects(130, std::nullopt, s);
    EXPECT_EQ(first.itemParRect, (Rect{90, 110, 340, 60}));
    EXPECT_EQ(first.itemRect, (Rect{100, 0, 240, 60}));
    auto second = itemRects(131, first, s);
    EXPECT_EQ(second.itemParRect, (Rect{90, 111, 355, 60}));
    EXPECT_EQ(second.itemRect, (Rect{115, 0, 240, 60}));
}

TEST(ZWTimeLineLayout, MarginsSplitTheItemHeight) {
    struct Case {
        int height;
        Margins want;
    } cases[] = {{60, {20, 40}}, {61, {20, 41}}, {2, {0, 2}}, {0, {0, 0}}, {-61, {-20, -41}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(margins(c.height).top, c.want.top);
        EXPECT_EQ(margins(c.height).bottom, c.want.bottom);
    }
}

TEST(ZWTimeLineLayout, MonthNames) {
    struct Case {
        int month;
        const char* want;
    } cases[] = {{0, ""}, {1, "Jan"}, {6, "Jun"}, {12, "Dec"}, {13, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(monthName(c.month), c.want) << c.month;
}

TEST(ZWTimeLineLayout, VisibilityAndScrollTarget) {
    // A 400-point scroll view showing y 1000 to 1400 of a view 1500 tall; items 60 high
    // hang 20 above and 40 below their line.
    const Rect visible{0, 1000, 800, 400};
    const Margins m{20, 40};
    struct Case {
        const char* what;
        float ptY;
        double boundsHeight;
        std::optional<double> want;
    } cases[] = {
        {"on the top margin", 1020, 1500, std::nullopt},
        {"just above it", 1019, 1500, 819},
        {"on the bottom margin", 1360, 1500, std::nullopt},
        {"just below it", 1361, 1500, 1100},
        {"near the bottom, clamped to the end", 1390, 1500, 1100},
        {"far below, in the middle", 1390, 5000, 1190},
        {"near the top, clamped to 0", 100, 1500, 0},
        {"a view shorter than the scroll view", 100, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isVisible(c.ptY, visible, m), !c.want.has_value());
        EXPECT_EQ(scrollTarget(c.ptY, visible, m, 400, c.boundsHeight), c.want);
    }
}

// The marks as the hour loop counts them, hour by hour: the reference the arithmetic must
// match exactly.
std::vector<Mark> countedMarks(double start, int64_t total, float rate) {
    std::vector<Mark> out;
    platform::DateTime d0(start);
    out.push_back({MarkKind::Date, 0, 0, {1, 0}, 12, d0.format("yyyy-MM-dd")});
    out.push_back({MarkKind::Year, 20, 30, {22, 22}, 12, d0.format("yyyy")});
    auto c = *d0.components();
    int64_t h = c.hour, dd = c.day, m = c.month;
    double t = std::floor(start / kHour) * kHour;
    float y = 30;
    for (int64_t i = 0; i < total; ++i) {
        t += kHour;
        h += 1;
        int kind = 0;
        if (h >= 24) h = 0, dd += 1, kind = 1;
        if (dd >= 30) dd = 0, m += 1, kind = 2;
        if (m >= 12) m = 0, kind = 3;
        if (kind == 2)
            out.push_back({MarkKind::Month, 15, y, {17, y - 7.0}, 11, monthName(int(m))});
        if (kind == 3)
            out.push_back(
                {MarkKind::Year, 20, y, {22, y - 8.0}, 12, platform::DateTime(t).format("yyyy")});
        y += rate;
    }
    return out;
}

double utc(int y, int mo, int d, int h) {
    // Days from civil (proleptic Gregorian), for readable test times.
    y -= mo <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return double(era * 146097 + doe - 719468) * kDay + h * kHour;
}

TEST(ZWTimeLineLayout, MarksLateInNovember) {
    PinnedDates pin;
    // The first day passing makes the 30th, a month: the month counter reaches 12 and that
    // month is a year mark. Then January and February 30 days apart.
    double start = utc(2025, 11, 29, 10) + 1234;
    auto got = marks(start, 1500, 1, -1e9, 1e9);
    std::vector<Mark> want = {
        {MarkKind::Date, 0, 0, {1, 0}, 12, "2025-11-29"},
        {MarkKind::Year, 20, 30, {22, 22}, 12, "2025"},
        {MarkKind::Year, 20, 43, {22, 35}, 12, "2025"},
        {MarkKind::Month, 15, 763, {17, 756}, 11, "Jan"},
        {MarkKind::Month, 15, 1483, {17, 1476}, 11, "Feb"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(got, countedMarks(start, 1500, 1));
}

TEST(ZWTimeLineLayout, MarksLateInAMonth) {
    PinnedDates pin;
    // A start on the 31st wraps the day counter at the first hour: a month mark at y = 30.
    double start = utc(2025, 1, 31, 5);
    auto got = marks(start, 800, 2, -1e9, 1e9);
    std::vector<Mark> want = {
        {MarkKind::Date, 0, 0, {1, 0}, 12, "2025-01-31"},
        {MarkKind::Year, 20, 30, {22, 22}, 12, "2025"},
        {MarkKind::Month, 15, 30, {17, 23}, 11, "Feb"},
        {MarkKind::Month, 15, 30 + 714 * 2, {17, 30 + 714 * 2 - 7}, 11, "Mar"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(got, countedMarks(start, 800, 2));
}

TEST(ZWTimeLineLayout, MarksMatchTheHourByHourCountForManyStarts) {
    PinnedDates pin("America/New_York");
    // Starts at every kind of corner: late hours, the 29th to the 31st, November and
    // December, over two and a half years, at whole and fractional rates.
    for (int month : {1, 2, 11, 12})
        for (int day : {1, 28, 29, 30, 31})
            for (int hour : {0, 22, 23}) {
                if (month == 2 && day > 28) continue;
                double start = utc(2026, month, day, hour + 5) + 600; // New York time
                for (float rate : {1.0f, 0.5f, 3.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << month << "/" << day << " " << hour << "h rate " << rate);
                    ASSERT_EQ(marks(start, 22000, rate, -1e9, 1e9),
                              countedMarks(start, 22000, rate));
                }
            }
}

TEST(ZWTimeLineLayout, APartialRedrawHasTheMarksOfTheFullOneInItsBand) {
    PinnedDates pin;
    double start = utc(2024, 12, 30, 23);
    auto full = marks(start, 87600, 1, -1e9, 1e9);
    for (auto [top, bottom] :
         {std::pair{0.0, 40.0}, {700.0, 1300.0}, {40000.0, 40600.0}, {87000.0, 90000.0}}) {
        SCOPED_TRACE(top);
        auto part = marks(start, 87600, 1, top, bottom);
        std::vector<Mark> inBand;
        for (const auto& m : full)
            if (m.y >= top && m.y <= bottom) inBand.push_back(m);
        std::vector<Mark> partInBand;
        for (const auto& m : part) {
            EXPECT_NE(std::find(full.begin(), full.end(), m), full.end()) << m.y;
            if (m.y >= top && m.y <= bottom) partInBand.push_back(m);
        }
        EXPECT_EQ(partInBand, inBand);
        EXPECT_LE(part.size(), inBand.size() + 4); // nothing far outside the band
    }
    // No rate, no hour marks; only the start's.
    EXPECT_EQ(marks(start, 87600, 0, -1e9, 1e9).size(), 2u);
    EXPECT_EQ(marks(start, 87600, std::nanf(""), -1e9, 1e9).size(), 2u);
    EXPECT_EQ(marks(start, 0, 1, -1e9, 1e9).size(), 2u);
}

TEST(ZWTimeLineLayout, TimeOrderIsStableWithNaNLast) {
    std::vector<double> times = {5, kNaN, 1, 5, 3, 1, kNaN, -kInf};
    EXPECT_EQ(timeOrder(times), (std::vector<size_t>{7, 2, 5, 4, 0, 3, 1, 6}));
}

} // namespace
