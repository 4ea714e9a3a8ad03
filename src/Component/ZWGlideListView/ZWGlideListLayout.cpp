// The glide list's row metrics and drop bands.
#include "Component/ZWGlideListView/ZWGlideListLayout.h"

#include <cmath>
#include <limits>

using platform::Rect;

namespace ZWGlideListLayout {

Rect templateRect(double listWidth) {
    double width = listWidth - 2 * kSideInset;
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(width > 0)) width = 0;
    return {kSideInset, 0, width, kRowHeight};
}

Rect rowFrame(Rect templ, int64_t row, int level) {
    // Levels of 1 and below all count as the top level.
    double indent = level > 1 ? (double(level) - 1) * kIndent : 0;
    double width = templ.width() - indent;
    if (!(width > 0)) width = 0;
    // With a template of (4, 0, 292, 54), row 2 at level 3 gets (44, 120, 252, 54).
    return {templ.x() + indent, kTopInset + kSlotHeight * double(row), width, templ.height()};
}

double listHeight(int64_t rows) {
    return kTopInset + kSlotHeight * double(rows > 0 ? rows : 0);
}

DropPosition dropPosition(double y, int64_t rows) {
    if (std::isnan(y)) return {-1, DropType::Insert};
    // Clamped before narrowing, as the index is an int.
    const int last = rows > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                     : rows < 0                             ? 0
                                                            : int(rows);
    // With no rows, both this test and the next give index 0.
    if (y < 22) return {0, DropType::Insert};
    if (y > kSlotHeight * last - 18) return {last, DropType::Insert};
    // 22 <= y <= 58 × last − 18 here, so the slot index is within 0..last − 1.
    const int i = int(std::trunc(y / kSlotHeight));
    const double k = kSlotHeight * (double(i) + 1);
    // For y in slot 1, k is 116: 100 inserts in front of row 2, 90 drops onto row 1 and 70 inserts
    // in front of row 1.
    if (y >= k - 18) return {i + 1, DropType::Insert};
    if (y >= k - 36) return {i, DropType::Onto};
    return {i, DropType::Insert};
}

Rect indicatorRect(DropPosition position, Rect templ, const Rect* row) {
    double x = row ? row->x() : templ.x();
    double width = row ? row->width() : templ.width();
    // The slot's top, where the gap lies. For index 2 the bar covers 116 to 120, just above the
    // row at 120; a drop onto that row gives 118 to 176.
    double top = kSlotHeight * position.index;
    if (position.type == DropType::Insert) return {x, top, width, 4};
    return Rect{x, top + kTopInset, width, kRowHeight}.insetBy(-2, -2);
}

} // namespace ZWGlideListLayout
