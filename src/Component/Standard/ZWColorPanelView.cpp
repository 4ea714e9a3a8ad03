// The colour square view: its row-by-row painting and the colour read back under a press.
#include "Component/Standard/ZWColorPanelView.h"

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Rect;

ZWColorPanelView::ZWColorPanelView(Rect frame)
    : ZWView(frame), m_selColor(Color::deviceRGB(1, 0, 0)) {}

void ZWColorPanelView::setSelColor(std::optional<Color> color) {
    m_selColor = color;
    setNeedsDisplay();
}

void ZWColorPanelView::drawRect(Rect) {
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    Rect b = bounds();
    if (m_selColor) {
        m_currDrawColor = m_selColor;
        // Whole rows only; a height past any screen's is not painted row by row.
        double height = std::isfinite(b.height()) ? std::clamp(b.height(), 0.0, 16384.0) : 0;
        const int rows = static_cast<int>(height);
        const double r = m_selColor->red, gr = m_selColor->green, bl = m_selColor->blue;
        for (int i = 0; i < rows; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rows);
            double k = 1 - static_cast<double>(t);
            Color left = Color::deviceRGB(k, k, k);
            Color right = Color::calibratedRGB(r * k, gr * k, bl * k, 1);
            platform::Gradient row(left, right);
            // The strip's y counts from the bounds' bottom, so a shifted bounds origin
            // paints the same square.
            Rect strip{b.x(), b.y() + rows - 1 - i, b.width(), 1};
            row.drawInRect(strip, 0);
        }
    }
    if (m_isHaveSelectedRect) {
        auto ring = platform::BezierPath::withRoundedRect(
            {m_currPoint.x - 4, m_currPoint.y - 4, 8, 8}, 4, 4);
        ring.setLineWidth(1);
        g->setStrokeColor(m_selectedRectColor);
        g->strokePath(ring);
    }
    m_currSelectedColor = g->readPixel(m_currPoint);
}

void ZWColorPanelView::pickAt(platform::Point p) {
    m_currPoint = p;
    // Nothing read yet for this point: a view that cannot paint (in no window) reports
    // nothing rather than the colour of an older press.
    m_currSelectedColor.reset();
    // Painted now, so the colour under the new point is read before the delegate hears.
    display();
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->OnColorChange(*this, m_currSelectedColor);
}

void ZWColorPanelView::mouseDown(const platform::Event& e) {
    pickAt(locationOf(e));
}

void ZWColorPanelView::keyDown(const platform::Event& e) {
    double unit = (e.modifierFlags & platform::kEventModifierShift) ? 10 : 1;
    platform::Point p = m_currPoint;
    switch (e.keyCode) {
    case platform::keycode::kLeftArrow:
        p.x -= unit;
        break;
    case platform::keycode::kRightArrow:
        p.x += unit;
        break;
    case platform::keycode::kUpArrow:
        p.y += unit;
        break;
    case platform::keycode::kDownArrow:
        p.y -= unit;
        break;
    default:
        ZWView::keyDown(e);
        return;
    }
    // Kept on the square's pixels, so the key always reads a painted colour.
    Rect b = bounds();
    p.x = std::clamp(p.x, b.minX(), std::max(b.minX(), b.maxX() - 1));
    p.y = std::clamp(p.y, b.minY(), std::max(b.minY(), b.maxY() - 1));
    pickAt(p);
}

bool ZWColorPanelView::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus();
}
