// The image button's title rectangle.
#include "Component/Standard/ZWButtonCell.h"

using platform::Rect;

// Works out where a button's title goes from the cell's paddings and centring flag, and clones the
// cell with those settings; the static titleRect does the arithmetic on its arguments alone, while
// titleRectForBounds feeds it the stored fields.
Rect ZWButtonCell::titleRect(Rect b, int leftPad, int rightPad, int topPad, int bottomPad,
                             bool verCenter, double titleHeight) {
    // Paddings are ints; sums go through double so no int overflows.
    double x = b.x() + double(leftPad);
    double w = b.width() - double(leftPad) - double(rightPad);
    if (verCenter) {
        float t = static_cast<float>(titleHeight);
        double y = (b.height() - double(t)) / 2;
        // A height of 40, a title 20 high and pads of 2 and 3 give y 10 and height 40 - 20 - 5 =
        // 15.
        return {x, y, w, b.height() - 2 * y - double(bottomPad) - double(topPad)};
    }
    return {x, b.y() + double(topPad), w, b.height() - double(bottomPad) - double(topPad)};
}

Rect ZWButtonCell::titleRectForBounds(Rect bounds) const {
    return titleRect(bounds, m_leftPad, m_rightPad, m_topPad, m_bottomPad, m_isVerCenter,
                     m_isVerCenter ? titleSize().height : 0);
}

std::unique_ptr<ZWButtonCell> ZWButtonCell::copy() const {
    auto c = std::make_unique<ZWButtonCell>();
    copyButtonCellTo(*c);
    // Each field this class adds needs its own line here, or cloneCell loses it.
    c->m_leftPad = m_leftPad;
    c->m_rightPad = m_rightPad;
    c->m_bottomPad = m_bottomPad;
    c->m_topPad = m_topPad;
    c->m_isVerCenter = m_isVerCenter;
    c->m_isHarCenter = m_isHarCenter;
    return c;
}
