// The time line's geometry as pure functions: where a time sits on the axis, how many hours
// the axis covers and how tall the view is, the cascade of overlapping events, when the
// selected event counts as visible and where the view scrolls to show it, and the hour,
// month and year marks along the axis. Everything is in time line coordinates (flipped:
// y = 0 at the top, growing downwards, one hour every piexPerHour points).
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZWTimeLineLayout {

inline constexpr double kSecondsPerHour = 3600;
inline constexpr float kAxisX = 90;       // the axis line; connector views start here
inline constexpr float kFirstMarkY = 30;  // the y of the range's start
inline constexpr float kExtraHeight = 90; // added below the hours
inline constexpr float kCascadeStep = 15; // each overlapping event moves this far right
inline constexpr float kRightMargin = 20; // a cascade wraps before coming this near the edge
// The most hours an axis covers (about 1,900 years): beyond it the range is cut.
inline constexpr int64_t kMaxTotalHour = 16777216;
// The tallest time line, in points: positions are single precision, whole points up to here.
inline constexpr float kMaxHeight = 16777216;
// Positions on the axis saturate here, so a time far outside the range (or infinite) still
// gives a finite place.
inline constexpr float kMaxPosition = 1e9f;

// The axis y of `time`: 30 + (time − startTime) / 3600 × piexPerHour, in double precision,
// given as float (saturating at ±kMaxPosition; NaN gives 30, the top of the axis).
float ptY(double time, double startTime, float piexPerHour);

// Whole hours from startTime to endTime, both ends counted: trunc(hours + 1); 0 for an end
// before the start or NaN, at most kMaxTotalHour.
int64_t totalHour(double startTime, double endTime);

// The view's size for totalHour hours: height totalHour × piexPerHour + 90 (single
// precision; NaN or negative counts as 90, at most kMaxHeight) but at least the scroll
// view's frame height, and the scroll view's frame width. Without a scroll view the
// current width stays and there is no minimum height.
platform::Size frameSize(int64_t totalHour, float piexPerHour,
                         std::optional<platform::Rect> scrollFrame, double currentWidth);

// An item view's height split by its event's line: itemViewTopHeigth = height / 3 (integer
// division, towards zero) above, the rest below.
struct Margins {
    float top = 0;
    float bottom = 0;
};
Margins margins(int itemViewHeight);

// The geometry settings an event's rectangles are computed from.
struct ItemSettings {
    int leftPad = 100;
    int itemViewWidth = 240;
    int itemViewHeight = 60;
    double boundsWidth = 0; // the time line's bounds width
};

// An event's two rectangles: the connector view's frame in the time line, and the item
// view's frame inside the connector view.
struct ItemRects {
    platform::Rect itemParRect;
    platform::Rect itemRect;
};

// The rectangles of an event at axis y `ptY`, cascaded against `previous` (the event before
// it in the time line's list, nullopt for the first): when its top is not below the
// previous connector's bottom it moves kCascadeStep right of the previous item, wrapping
// back to leftPad where the item would come within kRightMargin of the right edge.
ItemRects itemRects(float ptY, const std::optional<ItemRects>& previous, const ItemSettings& s);

// Whether an event at `ptY` is shown well enough: its whole item view lies inside the
// visible rect (the time line's coordinates). Single precision, as the view compares.
bool isVisible(float ptY, platform::Rect visible, Margins m);

// Where the clip view scrolls to show an event at `ptY`: nullopt when it is visible;
// otherwise the event in the middle of a scroll view `scrollHeight` tall, kept between 0
// and boundsHeight − scrollHeight (0 wins when the view is shorter than that).
std::optional<double> scrollTarget(float ptY, platform::Rect visible, Margins m,
                                   double scrollHeight, double boundsHeight);

// "Jan" to "Dec" for 1 to 12; "" for any other number.
std::string monthName(int month);

// ---- Marks along the axis ------------------------------------------------------------
// The axis counts hours from the start's hour, day and month: every 24 hours a day, every
// 30 days a month (the counter starting at the start's day of the month), every 12 months
// a year (the month counter starting at the start's month). A month or a year passing
// gives a mark at that hour; months and years need not fall on calendar boundaries.

enum class MarkKind { Date, Month, Year };

struct Mark {
    MarkKind kind = MarkKind::Date;
    float lineLength = 0;      // a horizontal line from x = 0 at y; 0 for none
    float y = 0;               // the line's y
    platform::Point textPoint; // the top-left of the text's line box
    float fontSize = 12;
    std::string text;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// Every mark of an axis from startTime over totalHour hours whose drawing meets the band of
// y from bandTop to bandBottom, in drawing order: the start's date at the top, the start's
// year at y = 30, then one mark per month or year passing, hour n (1 to totalHour) at
// y = 30 + (n − 1) × piexPerHour. Texts in the current zone and locale: dates "yyyy-MM-dd",
// years "yyyy", months "Jan" to "Nov". Nothing past the first two for a non-positive or
// non-finite piexPerHour.
std::vector<Mark> marks(double startTime, int64_t totalHour, float piexPerHour, double bandTop,
                        double bandBottom);

// The indexes of `times` in time order, equal times in their given order, NaN last.
std::vector<size_t> timeOrder(const std::vector<double>& times);

} // namespace ZWTimeLineLayout
