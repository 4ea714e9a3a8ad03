// Cell values, the default interior drawing and the shared text and image placement.
#include "platform/Cell.h"

#include "platform/Graphics.h"
#include "platform/View.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

// Keeps a cell's value as a number and as text, and measures, places and draws its title and
// image. Each value setter writes both forms, so the getters need no conversion beyond the one to
// int. Drawing runs from the title rect through truncation to drawTextCentredInRect, which needs a
// current graphics context. The free functions at the end hold no state and do the placement for
// button cells too.
void Cell::setDoubleValue(double v) {
    m_doubleValue = v;
    char buf[64];
    // Whole numbers read back without a fraction; others with what a double keeps.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.17g", v);
    // 5.0 becomes "5" and 2.5 stays "2.5", while 0.1 shows its full 17 digits,
    // 0.10000000000000001. Both formats fit well within the 64 bytes.
    m_stringValue = buf;
}

int Cell::intValue() const {
    return saturatingToInt(m_doubleValue);
}

void Cell::setStringValue(std::string s) {
    size_t start = s.find_first_not_of(" \t");
    double v = 0;
    if (start != std::string::npos) {
        const char* first = s.data() + start;
        // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over first.
        if (*first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
        // Parsing stops at the first character that does not belong to the number, so "12 pt"
        // gives 12. Text without a number, or one out of range such as 1e999, gives 0.
        if (ec != std::errc()) v = 0;
    }
    m_doubleValue = v;
    // Moved last, because the parse above points into s. The text is stored as given, blanks
    // included.
    m_stringValue = std::move(s);
}

Size Cell::titleSize() const {
    if (m_title.empty()) return {};
    return sizeWithAttributes(m_title, m_titleAttributes);
}

Size Cell::cellSize() const {
    const Size title = titleSize();
    if (!m_image) return title;
    const Size image = m_image->size();
    // Widths add with no gap and the larger height wins: a 40 by 16 title and a 16 by 20 image
    // need 56 by 20.
    return {title.width + image.width, std::max(title.height, image.height)};
}

uint32_t Cell::hitTestForEvent(const Event& event, Rect frame, View& view) const {
    return frame.contains(view.locationOf(event)) ? kCellHitContentArea : kCellHitNone;
}

std::unique_ptr<Cell> Cell::cloneCell() const {
    auto c = std::make_unique<Cell>();
    copyCellTo(*c);
    return c;
}

// A field added to Cell must be copied here, since derived cells rely on this for the base part.
// The control view pointer is copied without ownership.
void Cell::copyCellTo(Cell& other) const {
    other.m_doubleValue = m_doubleValue;
    other.m_stringValue = m_stringValue;
    other.m_state = m_state;
    other.m_enabled = m_enabled;
    other.m_highlighted = m_highlighted;
    other.m_title = m_title;
    other.m_titleAttributes = m_titleAttributes;
    other.m_image = m_image;
    other.m_lineBreakMode = m_lineBreakMode;
    other.m_controlView = m_controlView;
}

void Cell::drawInteriorWithFrame(Rect frame, View&) {
    if (m_title.empty()) return;
    // The rect comes from a virtual method, so the title is cut to the width a derived cell leaves
    // for it.
    const Rect r = titleRectForBounds(frame);
    drawTextCentredInRect(truncatedText(m_title, r.width(), m_lineBreakMode, m_titleAttributes), r,
                          m_titleAttributes);
}

Rect drawTextCentredInRect(const std::string& text, Rect rect, const TextAttributes& attributes) {
    Graphics* g = Graphics::current();
    if (!g || text.empty() || rect.isEmpty()) return {};
    // A line taller than the rect sticks out equally at both ends: 16 in a height of 10 starts 3
    // before the edge.
    Size s = sizeWithAttributes(text, attributes);
    // The line box's offset from the rect's top (flipped) or bottom edge is the same.
    Rect line{rect.x(), rect.y() + (rect.height() - s.height) / 2, rect.width(), s.height};
    g->drawTextInRect(text, line, attributes);
    return line;
}

Rect imageRectForScaling(Size image, Rect area, ImageScaling scaling) {
    return imageRectForScaling(image, area, scaling, ImageAlignment::Center, false);
}

Rect imageRectForScaling(Size image, Rect area, ImageScaling scaling, ImageAlignment alignment,
                         bool flipped) {
    auto finitePositive = [](double v) { return std::isfinite(v) && v > 0; };
    Point centre{area.midX(), area.midY()};
    // Has to come before the divisions by w and h below.
    if (!finitePositive(image.width) || !finitePositive(image.height) ||
        !finitePositive(area.width()) || !finitePositive(area.height()))
        return {centre, {}};
    double w = image.width, h = image.height;
    switch (scaling) {
    case ImageScaling::AxesIndependently:
        return area;
    case ImageScaling::None:
        break;
    case ImageScaling::ProportionallyDown:
    case ImageScaling::ProportionallyUpOrDown: {
        // The smaller ratio makes both sides fit: 40 by 20 in a 20 by 20 area gives 0.5, so 20 by
        // 10. For 10 by 10 in that area the ratio is 2, which ProportionallyDown caps at 1.
        double k = std::min(area.width() / w, area.height() / h);
        if (scaling == ImageScaling::ProportionallyDown) k = std::min(k, 1.0);
        w *= k;
        h *= k;
        break;
    }
    }
    // -1 left (or visual top), 0 centre, 1 right (or visual bottom).
    int across = 0, down = 0;
    switch (alignment) {
    case ImageAlignment::Center:
        break;
    case ImageAlignment::Top:
        down = -1;
        break;
    case ImageAlignment::TopLeft:
        down = -1, across = -1;
        break;
    case ImageAlignment::TopRight:
        down = -1, across = 1;
        break;
    case ImageAlignment::Left:
        across = -1;
        break;
    case ImageAlignment::Bottom:
        down = 1;
        break;
    case ImageAlignment::BottomLeft:
        down = 1, across = -1;
        break;
    case ImageAlignment::BottomRight:
        down = 1, across = 1;
        break;
    case ImageAlignment::Right:
        across = 1;
        break;
    }
    // The factor maps -1, 0 and 1 to none, half and all of the spare width. With
    // ImageScaling::None a larger image makes the spare width negative and overhangs the area.
    double x = area.x() + (area.width() - w) * (across + 1) / 2;
    // In unflipped coordinates the visual top is the high end of y.
    int up = flipped ? down : -down;
    // Top in an unflipped view turns down -1 into up 1, adding all the spare height; in a flipped
    // view it adds none.
    double y = area.y() + (area.height() - h) * (up + 1) / 2;
    return {x, y, w, h};
}

} // namespace platform
