// The view list's geometry. Where the list computes in single precision the arithmetic
// here is float and widened only when stored in a rectangle.
#include "Component/ZWViewList/ZWViewListLayout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZWViewListLayout {

using platform::Point;
using platform::Rect;

namespace {

// Narrowing a double outside float's range is undefined; clamp it first.
float toFloat(double v) {
    // NaN and the infinities pass through as they are; only finite values are clamped, so 1e300
    // becomes FLT_MAX.
    if (std::isnan(v)) return NAN;
    if (v > FLT_MAX) return v == INFINITY ? INFINITY : FLT_MAX;
    if (v < -FLT_MAX) return v == -INFINITY ? -INFINITY : -FLT_MAX;
    return static_cast<float>(v);
}

} // namespace

// With a border of 2 and no scrollers, a 564 by 344 scroll frame gives 560 by 340. The layout uses
// only the size; the origin stays in the superview's coordinates.
Rect contentRect(const Settings& s) {
    Rect r = s.scrollFrame.insetBy(s.srcBorndWide, s.srcBorndWide);
    if (s.hasVerticalScroller) r.size.width -= 16;
    if (s.hasHorizontalScroller) r.size.height -= 16;
    return r;
}

std::optional<ItemSize> itemSize(const Settings& s) {
    if (s.rowCount < 1 || s.counmCount < 1) return std::nullopt;
    Rect r = contentRect(s);
    float w = toFloat(r.width()), h = toFloat(r.height());
    // One padding comes off first because n columns have n + 1 gaps: width 560, 5 columns and
    // padding 10 give (560 - 10) / 5 - 10 = 100.
    return ItemSize{(w - s.xPadding) / static_cast<float>(s.counmCount) - s.xPadding,
                    (h - s.yPadding) / static_cast<float>(s.rowCount) - s.yPadding};
}

std::optional<Layout> layout(const Settings& s, int64_t count) {
    std::optional<ItemSize> item = itemSize(s);
    if (count <= 0 || !item) return std::nullopt;
    const Rect r = contentRect(s);
    const float w = toFloat(r.width()), h = toFloat(r.height());
    // Widened before multiplying, so large row and column counts do not overflow int.
    const int64_t perPage = int64_t(s.rowCount) * s.counmCount;
    // Rounds up: at 15 items a page, 15 items give 14 / 15 + 1 = 1 page and 16 items give 2. It
    // relies on count being positive, checked above.
    const int64_t pages = (count - 1) / perPage + 1;
    const float stepX = s.xPadding + item->width, stepY = s.yPadding + item->height;

    Layout out;
    out.itemFrames.reserve(static_cast<size_t>(count));
    float frameHeight = h; // FH, the vertical style's list height
    if (s.style == 0) {
        float pagesWidth = static_cast<float>(pages) * w;
        // A single page keeps the exact double width instead of its float rounding; two pages of
        // 560 give 1120.
        out.listFrame = {0, 0, pagesWidth > w ? double(pagesWidth) : r.width(), r.height()};
    } else {
        float pagesHeight = static_cast<float>(pages) * h;
        frameHeight = pagesHeight > h ? pagesHeight : h;
        out.listFrame = {0, 0, r.width(), pagesHeight > h ? double(pagesHeight) : r.height()};
        // The top of an unflipped list is its largest y, so two pages of 340 (frameHeight 680)
        // scroll to y 340, and a single page to 0.
        out.scrollTo = Point(0, frameHeight - h);
    }
    // Item 17 at 5 columns by 3 rows is page 1, k 2, column 2. With pages of 560 by 340 and steps
    // of 110, horizontal x is 560 + 220 + 10 = 790 and y is 340 - 110 = 230; stacked, x is 230 and
    // y is 680 - (340 + 110) = 230.
    for (int64_t i = 0; i < count; ++i) {
        const int64_t page = i / perPage, k = i % perPage;
        const float column = static_cast<float>(k % s.counmCount);
        // Counts the item's own row too, because y is the item's bottom edge, measured down from
        // the top of the page.
        const float rowBelow = static_cast<float>(k / s.counmCount + 1);
        float x, y;
        if (s.style == 0) {
            x = static_cast<float>(page) * w + column * stepX + s.xPadding;
            y = h - rowBelow * stepY;
        } else {
            x = column * stepX + s.xPadding;
            y = frameHeight - (static_cast<float>(page) * h + rowBelow * stepY);
        }
        out.itemFrames.emplace_back(x, y, item->width, item->height);
    }
    return out;
}

// Pair i covers the gap before item i with the left half of that item (rect1) and the right half
// of the item before it with the gap after that (rect2). For frames at x 10 and 120, width 100 and
// padding 10, pair 1 spans 110 to 170 and 60 to 120. At a row change rect2 lies at the end of the
// row above.
std::vector<DragRectObj> dropZones(const std::vector<Rect>& itemFrames, float xPadding) {
    std::vector<DragRectObj> zones;
    zones.reserve(itemFrames.size());
    Rect q;
    for (const Rect& c : itemFrames) {
        // The first item has no predecessor: q borrows its row, so rect2 becomes a strip one
        // padding wide at x 0.
        if (q.width() == 0) {
            q.origin.y = c.y();
            q.size.height = c.height();
        }
        DragRectObj zone;
        zone.rect1 = {c.x() - xPadding, c.y(), c.width() / 2 + xPadding, c.height()};
        double width2 = q.width() / 2 + xPadding;
        zone.rect2 = {width2 > 0 ? q.x() + q.width() / 2 : q.x(), q.y(), width2, q.height()};
        zones.push_back(zone);
        q = c;
    }
    return zones;
}

int dropIndex(const std::vector<DragRectObj>& zones, Point p) {
    if (zones.empty()) return -1;
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].rect1.contains(p) || zones[i].rect2.contains(p)) return static_cast<int>(i);
    // Reached only when no zone holds p. A point in the gap above the last row also counts as past
    // the end if it is right of this x.
    const Rect& last = zones.back().rect1;
    return p.x > last.x() && p.y > last.y() ? static_cast<int>(zones.size()) : -1;
}

namespace {

bool isFinite(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

bool zoneHolds(const DragRectObj& zone, Point p) {
    return zone.rect1.contains(p) || zone.rect2.contains(p);
}

} // namespace

// Keeps its own copy of the zones, so it must be built again when the list's zones change. Zones
// that cannot go into the grid are collected in m_unplaced, which find scans beside the grid.
DropZoneIndex::DropZoneIndex(const std::vector<DragRectObj>& zones) : m_zones(zones) {
    for (size_t i = 0; i < zones.size(); ++i) {
        for (const Rect& r : {zones[i].rect1, zones[i].rect2}) {
            if (!isFinite(r)) {
                // The break lists a zone once even if both rects are non-finite. The list stays
                // ascending, which the binary search below and the early stop in find need.
                m_unplaced.push_back(static_cast<int>(i));
                break;
            }
            if (!r.isEmpty()) m_bounds = m_bounds.united(r);
        }
    }
    // m_starts stays empty here, which cellOf takes as having no grid.
    if (m_bounds.isEmpty()) return;
    // About one zone a cell, the grid shaped like the zones' bounds.
    double n = std::max<double>(1, static_cast<double>(zones.size()));
    double aspect = m_bounds.width() / m_bounds.height();
    // 100 zones over bounds of 400 by 100 give sqrt(100 * 4) = 20 columns and 100 / 20 = 5 rows.
    // The lower limit keeps the cell sizes finite, the upper one limits the cell array.
    m_columns = std::clamp(platform::roundToInt(std::sqrt(n * aspect)), 1, 4096);
    m_rows = std::clamp(platform::roundToInt(n / m_columns), 1, 4096);
    m_cellWidth = m_bounds.width() / m_columns;
    m_cellHeight = m_bounds.height() / m_rows;
    auto column = [&](double x) {
        // A rect ending on the right edge of the bounds computes column m_columns and is clamped
        // into the last one. cellOf must use the same arithmetic, or a point could land in a cell
        // its zone was not entered in.
        return std::clamp(platform::saturatingToInt((x - m_bounds.x()) / m_cellWidth), 0,
                          m_columns - 1);
    };
    auto row = [&](double y) {
        return std::clamp(platform::saturatingToInt((y - m_bounds.y()) / m_cellHeight), 0,
                          m_rows - 1);
    };
    auto placed = [&](size_t i) {
        return m_unplaced.empty() ||
               !std::binary_search(m_unplaced.begin(), m_unplaced.end(), int(i));
    };
    // Zones piled on each other (a degenerate layout) would fill every cell: then every
    // zone is simply tried in order.
    double entries = 0;
    // Estimates the entries before anything is allocated, in double so that the sum cannot
    // overflow an int.
    for (size_t i = 0; i < zones.size(); ++i) {
        if (!placed(i)) continue;
        for (const Rect& r : {zones[i].rect1, zones[i].rect2})
            if (!r.isEmpty())
                entries += double(row(r.maxY()) - row(r.minY()) + 1) *
                           (column(r.maxX()) - column(r.minX()) + 1);
    }
    // For 100 zones the limit is 2624 entries. Beyond it every zone becomes unplaced and m_starts
    // stays empty, so find tries them in index order as dropIndex does.
    if (entries > 16 * n + 1024) {
        m_unplaced.resize(zones.size());
        for (size_t i = 0; i < zones.size(); ++i)
            m_unplaced[i] = static_cast<int>(i);
        return;
    }
    // Two passes over the zones: count per cell, then fill, so the cells share one array.
    const size_t cellCount = static_cast<size_t>(m_columns) * m_rows;
    std::vector<int> last(cellCount, -1); // the last zone put in each cell
    // Counts go one slot ahead, at c + 1, so the running sum turns them into starts: counts 2, 0,
    // 3 become 0, 2, 2, 5.
    m_starts.assign(cellCount + 1, 0);
    auto forEachCell = [&](size_t i, auto&& visit) {
        for (const Rect& r : {zones[i].rect1, zones[i].rect2}) {
            if (r.isEmpty()) continue;
            for (int y = row(r.minY()); y <= row(r.maxY()); ++y)
                for (int x = column(r.minX()); x <= column(r.maxX()); ++x) {
                    size_t c = static_cast<size_t>(y) * m_columns + x;
                    if (last[c] == int(i)) continue; // both rects in the same cell
                    last[c] = int(i);
                    visit(c);
                }
        }
    };
    for (size_t i = 0; i < zones.size(); ++i)
        if (placed(i)) forEachCell(i, [&](size_t c) { ++m_starts[c + 1]; });
    for (size_t c = 0; c < cellCount; ++c)
        m_starts[c + 1] += m_starts[c];
    m_entries.resize(static_cast<size_t>(m_starts[cellCount]));
    // The next write position in each cell; a copy, since m_starts must keep the starts.
    std::vector<int> fill(m_starts.begin(), m_starts.end() - 1);
    // Without this reset, a cell with a single zone would take it as already entered and skip it
    // in the second pass.
    std::fill(last.begin(), last.end(), -1);
    // Going up in zone order keeps each cell's entries ascending, so the first hit in find is the
    // lowest index.
    for (size_t i = 0; i < zones.size(); ++i)
        if (placed(i)) forEachCell(i, [&](size_t c) { m_entries[fill[c]++] = int(i); });
}

std::optional<int> DropZoneIndex::cellOf(Point p) const {
    if (m_starts.empty() || !m_bounds.contains(p)) return std::nullopt;
    int x =
        std::clamp(platform::saturatingToInt((p.x - m_bounds.x()) / m_cellWidth), 0, m_columns - 1);
    int y =
        std::clamp(platform::saturatingToInt((p.y - m_bounds.y()) / m_cellHeight), 0, m_rows - 1);
    return y * m_columns + x;
}

int DropZoneIndex::find(Point p) const {
    if (m_zones.empty()) return -1;
    // Every zone holding p lies in p's cell (or is unplaced); the first such zone wins.
    int best = -1;
    if (auto cell = cellOf(p)) {
        for (int k = m_starts[*cell]; k < m_starts[*cell + 1]; ++k)
            if (zoneHolds(m_zones[m_entries[k]], p)) {
                best = m_entries[k];
                break;
            }
    }
    for (int i : m_unplaced) {
        // m_unplaced is ascending, so nothing later can beat the grid's hit: with best 7 and
        // unplaced 3 and 9, only 3 is tried.
        if (best >= 0 && i > best) break;
        if (zoneHolds(m_zones[i], p)) {
            best = i;
            break;
        }
    }
    if (best >= 0) return best;
    // The same end rule as in dropIndex; the two must change together.
    const Rect& last = m_zones.back().rect1;
    return p.x > last.x() && p.y > last.y() ? static_cast<int>(m_zones.size()) : -1;
}

int suppressSelfDrop(int index, int draggedIndex) {
    if (draggedIndex < 0) return index;
    // Dragging item 4 turns positions 4 and 5 into -1, while 3 and 6 pass. The sum is widened so
    // that it cannot overflow.
    return index == draggedIndex || int64_t(index) == int64_t(draggedIndex) + 1 ? -1 : index;
}

std::optional<Rect> markerRect(const std::vector<Rect>& itemFrames, int zoneCount, int dragIndex,
                               float xPadding) {
    if (itemFrames.empty() || dragIndex < 0) return std::nullopt;
    // Zones may be older than the frames (they are not rebuilt by every layout): an index
    // past the items marks the gap after the last one.
    if (dragIndex < zoneCount && size_t(dragIndex) < itemFrames.size()) {
        const Rect& f = itemFrames[dragIndex];
        // An item at x 120 with padding 10 gets its marker from 110 to 120.
        return Rect(f.x() - xPadding, f.y(), xPadding, f.height());
    }
    const Rect& f = itemFrames.back();
    return Rect(f.x() + f.width(), f.y(), xPadding, f.height());
}

std::optional<int64_t> moveDestination(int64_t count, int zoneCount, int64_t from, int dragIndex) {
    if (from < 0 || from >= count || dragIndex < 0) return std::nullopt;
    if (dragIndex < zoneCount && dragIndex < count) {
        if (dragIndex == from) return std::nullopt; // in front of itself
        // Taking the item out moves the later ones down by one: from 2 to drop position 5 lands at
        // 4, from 5 to position 2 lands at 2. Position 3 for item 2 gives 2, its own index, not
        // nullopt.
        return dragIndex > from ? dragIndex - 1 : dragIndex;
    }
    return count - 1;
}

Rect emptyListStartRect(const Settings& s, Rect previous) {
    if (s.rowCount < 1 || s.counmCount < 1) return previous;
    Rect r = contentRect(s);
    double height = (r.height() - s.yPadding) / s.rowCount - s.yPadding;
    double width = (r.width() - s.xPadding) / s.counmCount - s.xPadding;
    // Matches the first frame of layout, but in double: height 340, padding 10 and item height 100
    // give y 230.
    return {previous.x(), r.height() - (s.yPadding + height), width, height};
}

Rect backgroundImageRect(const Settings& s, platform::Size imageSize) {
    // Scrollers are not deducted here, unlike in contentRect. An image larger than the box gets a
    // negative origin: 600 wide in 560 starts at -20.
    Rect r0 = s.scrollFrame.insetBy(s.srcBorndWide, s.srcBorndWide);
    return {(r0.width() - imageSize.width) / 2, (r0.height() - imageSize.height) / 2,
            imageSize.width, imageSize.height};
}

std::optional<Point> nextPagePoint(Rect visible, Rect frame) {
    // Steps a page less 2 points, so a thin strip stays in view: from 0 with width 560 to 558.
    float x = toFloat(visible.x() + visible.width() - 2);
    if (!(frame.width() > x)) return std::nullopt;
    // Stops at the end of the list: in a frame 1120 wide, the step from 558 to 1116 is pulled back
    // to 560.
    if (x + visible.width() > frame.width()) x = toFloat(frame.width() - visible.width());
    return Point(x, 0);
}

PreviousPage previousPagePoint(Rect visible) {
    float x = toFloat(visible.x() - visible.width() + 2);
    // From 560 with width 560, x is 2 and goes through the clip view; from 558 it is 0 and takes
    // the other way.
    if (x > 0) return {Point(x, 0), true};
    return {Point(0, 0), false};
}

std::optional<Point> selectionScrollPoint(int style, Rect f, Rect scrollFrame, Rect v) {
    if (style == 0) {
        float fx = toFloat(f.x());
        // True when the item sticks out past the right or the left edge of the visible part.
        if (!(fx > v.x() + v.width() - f.width() || v.x() > fx)) return std::nullopt;
        // Puts the item's left edge at the middle of the scroll frame: 790 in a frame 564 wide
        // scrolls to 508. Only the lower end is limited, to 0.
        float x = fx - toFloat(scrollFrame.width()) / 2;
        return Point(x < 0 ? 0 : x, 0);
    }
    float fy = toFloat(f.y());
    if (!(fy > v.y() + v.height() - f.height() || v.y() > fy)) return std::nullopt;
    float y = fy - toFloat(scrollFrame.height()) / 2;
    return Point(0, y < 0 ? 0 : y);
}

bool passesDragThreshold(Point down, Point now) {
    float dx = std::fabs(toFloat(now.x - down.x)), dy = std::fabs(toFloat(now.y - down.y));
    // Each axis counts alone: a move of 4 by 4 does not start a drag, 5 by 0 does.
    return !(dx < 5 && dy < 5);
}

std::optional<int64_t> arrowSelection(int style, int rowCount, int counmCount, int64_t count,
                                      int64_t current, Arrow arrow) {
    if (count <= 0) return std::nullopt;
    if (current < 0 || current >= count) return 0;
    const int64_t last = count - 1;
    if (arrow == Arrow::Left) return current > 0 ? current - 1 : current;
    if (arrow == Arrow::Right) return current < last ? current + 1 : current;
    // Left and right need no grid; up and down divide by the columns, so they stop here without
    // one.
    if (rowCount < 1 || counmCount < 1) return current;
    const int64_t columns = counmCount;
    if (style != 0) {
        // Stacked pages read as one grid of that many columns.
        if (arrow == Arrow::Up) return current >= columns ? current - columns : current;
        if (current + columns <= last) return current + columns;
        // With 5 columns and 17 items, down from 13 goes to 16, in the shorter row below; from 15,
        // already in the last row, it stays.
        return last / columns > current / columns ? last : current;
    }
    const int64_t perPage = int64_t(rowCount) * columns;
    const int64_t page = current / perPage;
    const int64_t row = (current % perPage) / columns;
    if (arrow == Arrow::Up) return row > 0 ? current - columns : current;
    // The page's bottom row does not lead on to the next page, so current + columns below stays on
    // this page.
    if (row + 1 >= rowCount) return current;
    if (current + columns <= last) return current + columns;
    const bool lastOnThisPage = last / perPage == page;
    // With 3 rows of 5 and 13 items, down from 9 finds no item 14 and takes 12, which is in row 2,
    // below row 1.
    return lastOnThisPage && (last % perPage) / columns > row ? last : current;
}

} // namespace ZWViewListLayout
