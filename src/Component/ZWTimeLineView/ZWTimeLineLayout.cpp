// The time line's geometry and its marks along the axis.
#include "Component/ZWTimeLineView/ZWTimeLineLayout.h"

#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ZWTimeLineLayout {

float ptY(double time, double startTime, float piexPerHour) {
    double y = kFirstMarkY + (time - startTime) / kSecondsPerHour * piexPerHour;
    if (std::isnan(y)) return kFirstMarkY;
    return static_cast<float>(std::clamp<double>(y, -kMaxPosition, kMaxPosition));
}

int64_t totalHour(double startTime, double endTime) {
    double hours = (endTime - startTime) / kSecondsPerHour + 1;
    if (!(hours >= 0)) return 0;
    if (hours >= static_cast<double>(kMaxTotalHour)) return kMaxTotalHour;
    return static_cast<int64_t>(std::trunc(hours));
}

platform::Size frameSize(int64_t totalHour, float piexPerHour,
                         std::optional<platform::Rect> scrollFrame, double currentWidth) {
    float hours =
        static_cast<float>(std::clamp<int64_t>(totalHour, 0, kMaxTotalHour)) * piexPerHour;
    if (!(hours >= 0)) hours = 0;
    double height = std::min(hours + kExtraHeight, kMaxHeight);
    if (!scrollFrame) return {currentWidth, height};
    return {scrollFrame->width(), std::max(height, scrollFrame->height())};
}

Margins margins(int itemViewHeight) {
    int top = itemViewHeight / 3;
    return {static_cast<float>(top), static_cast<float>(itemViewHeight - top)};
}

ItemRects itemRects(float ptY, const std::optional<ItemRects>& previous, const ItemSettings& s) {
    float x = static_cast<float>(s.leftPad);
    float top = ptY - static_cast<float>(s.itemViewHeight / 3);
    if (previous) {
        const platform::Rect& par = previous->itemParRect;
        if (top <= static_cast<float>(par.y() + par.height())) {
            x = static_cast<float>(previous->itemRect.x()) + kCascadeStep;
            if (double(kAxisX + x + static_cast<float>(s.itemViewWidth)) >
                s.boundsWidth - kRightMargin)
                x = static_cast<float>(s.leftPad);
        }
    }
    return {{kAxisX, top, x + static_cast<float>(s.itemViewWidth), double(s.itemViewHeight)},
            {x, 0, double(s.itemViewWidth), double(s.itemViewHeight)}};
}

bool isVisible(float ptY, platform::Rect visible, Margins m) {
    float top = static_cast<float>(visible.y());
    float bottom = static_cast<float>(visible.y() + visible.height());
    return top + m.top <= ptY && ptY <= bottom - m.bottom;
}

std::optional<double> scrollTarget(float ptY, platform::Rect visible, Margins m,
                                   double scrollHeight, double boundsHeight) {
    if (isVisible(ptY, visible, m)) return std::nullopt;
    double y = ptY - scrollHeight / 2;
    y = std::min(y, boundsHeight - scrollHeight);
    return std::max(y, 0.0);
}

std::string monthName(int month) {
    static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12) return "";
    return kNames[month - 1];
}

namespace {

// The counters' wraps, worked out from the start's hour h0, day d0 and month m0. The hour
// loop adds an hour to h each step; when h reaches 24 it is 0 again and the day counter
// goes up; a day counter at 30 or more is 0 and the month counter goes up; a month counter
// at 12 or more is 0 and a year passes. The checks run at every step, so a start on the
// 30th or 31st wraps its day at the first step, and a December start its month.
struct Wraps {
    int64_t h0 = 0, d0 = 1, m0 = 1;
    int64_t dayStar = 0;          // days passed when the day counter first wraps
    int64_t monthStar = 0;        // months passed when the month counter first wraps
    bool yearAtFirstHour = false; // a December start without a month at the first step

    Wraps(int64_t hour, int64_t day, int64_t month)
        : h0(std::clamp<int64_t>(hour, 0, 23)), d0(std::max<int64_t>(day, 0)),
          m0(std::max<int64_t>(month, 0)) {
        dayStar = d0 >= 30 ? (h0 + 1) / 24 : 30 - d0;
        int64_t monthsAtFirstHour = monthHour(0) == 1 ? 1 : 0;
        monthStar = m0 >= 12 ? monthsAtFirstHour : 12 - m0;
        yearAtFirstHour = m0 >= 12 && monthsAtFirstHour == 0;
    }
    // The step (1, 2, …) at which the k-th month (k from 0) passes: when the day counter
    // has gone up dayStar + 30k times, or at the first step for a wrap without a new day.
    int64_t monthHour(int64_t k) const {
        int64_t days = dayStar + 30 * k;
        return days == 0 ? 1 : 24 * days - h0;
    }
    // The first k whose month passes at or after step n (n ≥ 1).
    int64_t firstMonthFrom(int64_t n) const {
        int64_t days = (n + h0 + 23) / 24; // the fewest days passed by step n
        int64_t k = (days - dayStar) / 30 - 1;
        k = std::max<int64_t>(k, 0);
        while (monthHour(k) < n)
            ++k;
        return k;
    }
    // What the (k+1)-th month passing gives: a year, or a month with its counter's value.
    bool monthIsYear(int64_t months) const {
        return months >= monthStar && (months - monthStar) % 12 == 0;
    }
    int64_t monthValue(int64_t months) const {
        return months < monthStar ? m0 + months : (months - monthStar) % 12;
    }
};

// The extent of a mark's drawing along y: its line and its text's line box.
bool meetsBand(const Mark& m, double top, double bottom) {
    double from = m.textPoint.y, to = m.textPoint.y + m.fontSize * 1.5;
    if (m.lineLength > 0) {
        from = std::min<double>(from, m.y - 1);
        to = std::max<double>(to, m.y + 1);
    }
    return to >= top && from <= bottom;
}

Mark monthMark(float y, int64_t month) {
    return {MarkKind::Month, 15, y, {17, y - 7.0}, 11, monthName(static_cast<int>(month))};
}

Mark yearMark(float y, double time) {
    return {MarkKind::Year, 20, y, {22, y - 8.0}, 12, platform::DateTime(time).format("yyyy")};
}

} // namespace

std::vector<Mark> marks(double startTime, int64_t totalHour, float piexPerHour, double bandTop,
                        double bandBottom) {
    std::vector<Mark> out;
    auto keep = [&](Mark m) {
        if (meetsBand(m, bandTop, bandBottom)) out.push_back(std::move(m));
    };
    platform::DateTime start(startTime);
    keep({MarkKind::Date, 0, 0, {1, 0}, 12, start.format("yyyy-MM-dd")});
    keep(yearMark(kFirstMarkY, startTime));
    auto c = start.components();
    totalHour = std::clamp<int64_t>(totalHour, 0, kMaxTotalHour);
    if (!c || totalHour == 0 || !(piexPerHour > 0) || !std::isfinite(piexPerHour)) return out;

    // Step n is drawn at 30 + (n − 1) × piexPerHour; a mark reaches at most this far from
    // its line.
    constexpr double kReach = 20;
    auto stepAt = [&](double y) { return (y - kFirstMarkY) / piexPerHour + 1; };
    double firstStep = std::ceil(stepAt(bandTop - kReach));
    double lastStep = std::floor(stepAt(bandBottom + kReach));
    if (std::isnan(firstStep) || std::isnan(lastStep)) return out;
    int64_t from = static_cast<int64_t>(std::clamp<double>(firstStep, 1, double(totalHour) + 1));
    int64_t to = static_cast<int64_t>(std::clamp<double>(lastStep, 0, double(totalHour)));
    if (from > to) return out;

    Wraps w(c->hour, c->day, c->month);
    double firstHour = std::floor(startTime / kSecondsPerHour) * kSecondsPerHour;
    auto yOf = [&](int64_t n) {
        return static_cast<float>(kFirstMarkY + double(n - 1) * piexPerHour);
    };
    auto timeOf = [&](int64_t n) { return firstHour + double(n) * kSecondsPerHour; };
    if (w.yearAtFirstHour && from == 1) keep(yearMark(yOf(1), timeOf(1)));
    for (int64_t k = w.firstMonthFrom(from), n; (n = w.monthHour(k)) <= to; ++k) {
        int64_t months = k + 1;
        if (w.monthIsYear(months))
            keep(yearMark(yOf(n), timeOf(n)));
        else
            keep(monthMark(yOf(n), w.monthValue(months)));
    }
    return out;
}

std::vector<size_t> timeOrder(const std::vector<double>& times) {
    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        double ta = times[a], tb = times[b];
        if (std::isnan(ta)) return false;
        return std::isnan(tb) || ta < tb;
    });
    return order;
}

} // namespace ZWTimeLineLayout
