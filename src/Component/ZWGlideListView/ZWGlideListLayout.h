// The glide list's row metrics and drop bands, as small pure functions the list and its
// tests share. Coordinates are the list's own: flipped, y grows downwards from the top.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace ZWGlideListLayout {

// Points. A row is kRowHeight high in a slot of kSlotHeight (the gap is above the row); the
// first row starts at kTopInset; rows are kSideInset from both edges; each level of nesting
// below the top indents by kIndent.
inline constexpr double kRowHeight = 54;
inline constexpr double kSlotHeight = 58;
inline constexpr double kTopInset = 4;
inline constexpr double kSideInset = 4;
inline constexpr double kIndent = 20;

// The template row for a list of that width: (4, 0) and (width − 8, 54), never narrower
// than 0 (nor for a width that is not a number).
platform::Rect templateRect(double listWidth);

// The frame of the row at position `row` (0 = top) and nesting level (1 = top level),
// made from the template: indented by (level − 1) × 20 and narrowed as much, never below 0
// wide.
platform::Rect rowFrame(platform::Rect templ, int64_t row, int level);

// The list's height for that many laid-out rows: 4 + 58 × rows.
double listHeight(int64_t rows);

// Where a drop lands.
enum class DropType : int {
    Insert = 0, // in front of row `index` (index = row count: below the last row)
    Onto = 1,   // onto row `index`
};
struct DropPosition {
    int index = 0;
    DropType type = DropType::Insert;
    friend bool operator==(const DropPosition&, const DropPosition&) = default;
};

// The drop position for y (list coordinates) with `rows` laid-out rows: above 22 in front
// of the first row; below 58 × rows − 18 below the last; otherwise, in row i's slot, the
// lower 18 points insert in front of the next row, the 18 above them drop onto row i and
// the rest (gap included) inserts in front of row i. A y that is not a number has no
// position (index −1).
DropPosition dropPosition(double y, int64_t rows);

// The drop indicator for a position (list coordinates): a 4-point bar in the gap above
// row `index` for an insert, the row enlarged by 2 on every side for a drop onto it. x and
// width come from the row's frame (rowFrame) when the index names a row, from templ
// otherwise.
platform::Rect indicatorRect(DropPosition position, platform::Rect templ,
                             const platform::Rect* rowFrame);

} // namespace ZWGlideListLayout
