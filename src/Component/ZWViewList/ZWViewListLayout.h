// The view list's geometry as pure functions: content rect, item sizes and frames in both
// page styles (single precision where the list computes in it), drop zones, the drop
// index, the marker, paging steps and the scroll that brings a selection into view.
// Everything is in list coordinates (not flipped: the first row has the largest y).
#pragma once

#include "Component/ZWViewList/DragRectObj.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ZWViewListLayout {

// What a layout reads from the list and its scroll view.
struct Settings {
    platform::Rect scrollFrame; // the scroll view's frame (its superview's coordinates)
    bool hasVerticalScroller = false;
    bool hasHorizontalScroller = false;
    int srcBorndWide = 2; // inset on every side of the scroll frame
    float xPadding = 10;  // left margin, column gap, right margin
    float yPadding = 10;  // top margin, row gap, bottom margin
    int rowCount = 3;
    int counmCount = 5;
    int style = 0; // 0: pages side by side (horizontal); anything else: stacked (vertical)
};

// The scroll frame inset by the border, less 16 points for each scroller shown.
platform::Rect contentRect(const Settings& s);

// Item width and height in single precision; nullopt when rows or columns are below 1.
struct ItemSize {
    float width = 0;
    float height = 0;
};
std::optional<ItemSize> itemSize(const Settings& s);

struct Layout {
    platform::Rect listFrame;               // the list's new frame (origin 0, 0)
    std::vector<platform::Rect> itemFrames; // one per item, in display order
    // Vertical style only: where the clip view scrolls to show the top of the list.
    std::optional<platform::Point> scrollTo;
};
// The layout of count items; nullopt when there are none or rows or columns are below 1
// (the list then changes nothing).
std::optional<Layout> layout(const Settings& s, int64_t count);

// One pair of drop zones per item frame (the pair at i is for inserting before item i).
std::vector<DragRectObj> dropZones(const std::vector<platform::Rect>& itemFrames, float xPadding);

// The drop position for a point: the index of the first pair whose rect1, or else rect2,
// holds it; the number of pairs when the point is past the last pair's rect1 (right of its
// x and above its y); −1 otherwise and without zones.
int dropIndex(const std::vector<DragRectObj>& zones, platform::Point p);

// The same answer as dropIndex, found through a grid of buckets built once per set of
// zones, so a drag over thousands of items does not try every zone at every update.
class DropZoneIndex {
public:
    DropZoneIndex() = default;
    explicit DropZoneIndex(const std::vector<DragRectObj>& zones);
    int find(platform::Point p) const;

private:
    std::vector<DragRectObj> m_zones;
    platform::Rect m_bounds; // of every finite zone rect
    int m_columns = 0, m_rows = 0;
    double m_cellWidth = 0, m_cellHeight = 0;
    // Zone indexes, ascending, per cell: cell c holds m_entries[m_starts[c] .. m_starts[c+1]).
    std::vector<int> m_starts;
    std::vector<int> m_entries;
    std::vector<int> m_unplaced; // zones with non-finite rects: always tried
    std::optional<int> cellOf(platform::Point p) const;
};

// A position that would not move the dragged item (its own index or the one after it) is
// no position: −1. draggedIndex −1 means no item of this list is being dragged.
int suppressSelfDrop(int index, int draggedIndex);

// The marker filling the gap before item dragIndex, or after the last item when dragIndex
// is not below zoneCount; nullopt without items or for a negative index.
std::optional<platform::Rect> markerRect(const std::vector<platform::Rect>& itemFrames,
                                         int zoneCount, int dragIndex, float xPadding);

// Where an item moved from index `from` lands for drop position dragIndex: in front of the
// item that was at dragIndex (its index after the removal), or last when dragIndex is
// past the zones. nullopt when nothing moves (an invalid index or a drop on itself).
std::optional<int64_t> moveDestination(int64_t count, int zoneCount, int64_t from, int dragIndex);

// The initial frame of an item inserted into an empty list: the top-left cell of the first
// page, keeping previous.x. previous unchanged when rows or columns are below 1.
platform::Rect emptyListStartRect(const Settings& s, platform::Rect previous);

// The background image's rectangle: centred in a box of the scroll frame's size (less the
// border) at the list's origin.
platform::Rect backgroundImageRect(const Settings& s, platform::Size imageSize);

// Paging in the horizontal style. The next page: nullopt when the list is already at its
// end. The previous page: x > 0 scrolls the clip view there; otherwise back to 0.
std::optional<platform::Point> nextPagePoint(platform::Rect visible, platform::Rect frame);
struct PreviousPage {
    platform::Point point;
    bool throughClipView = false; // true: clip view scroll and reflect; false: scrollPoint
};
PreviousPage previousPagePoint(platform::Rect visible);

// The scroll that brings an item frame into view, nullopt when it is fully visible (along
// the style's axis).
std::optional<platform::Point> selectionScrollPoint(int style, platform::Rect itemFrame,
                                                    platform::Rect scrollFrame,
                                                    platform::Rect visible);

// The item an arrow key selects from `current` among count items in pages of rowCount ×
// counmCount: left and right step through the display order; up and down move one row in
// the same column, within its page in the horizontal style and across pages in the
// vertical one, onto the last item when the row below is shorter. With nothing selected
// (current outside the items) the first item; current itself where it cannot move;
// nullopt without items.
enum class Arrow { Left, Right, Up, Down };
std::optional<int64_t> arrowSelection(int style, int rowCount, int counmCount, int64_t count,
                                      int64_t current, Arrow arrow);

// A drag starts once the pointer has moved 5 points or more along either axis.
bool passesDragThreshold(platform::Point down, platform::Point now);

} // namespace ZWViewListLayout
