// The focus ring's look and drawing.
#include "platform/FocusRing.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

FocusRingStyle g_style;

double clampedLength(double v, double most) {
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, most);
}

} // namespace

const FocusRingStyle& focusRingStyle() {
    return g_style;
}

void setFocusRingStyle(FocusRingStyle style) {
    style.width = clampedLength(style.width, 16);
    style.gap = clampedLength(style.gap, 16);
    style.cornerRadius = clampedLength(style.cornerRadius, 64);
    g_style = style;
}

double focusRingExtent() {
    return g_style.gap + g_style.width;
}

Rect focusRingBounds(Rect focusRect) {
    if (focusRect.isEmpty()) return {};
    return focusRect.insetBy(-focusRingExtent(), -focusRingExtent());
}

void drawFocusRing(Graphics& g, Rect focusRect) {
    if (focusRect.isEmpty() || g_style.width <= 0) return;
    const double outer = focusRingExtent();
    const double radius = g_style.cornerRadius;
    // The band between two rounded rects: filled rather than stroked, so it covers whole
    // pixels when the focus rect lies on them.
    BezierPath band;
    band.setWindingRule(WindingRule::EvenOdd);
    band.appendRoundedRect(focusRect.insetBy(-outer, -outer), radius, radius);
    const double innerRadius = std::max(0.0, radius - g_style.width);
    band.appendRoundedRect(focusRect.insetBy(-g_style.gap, -g_style.gap), innerRadius, innerRadius);
    g.saveState();
    g.setFillColor(g_style.color);
    g.fillPath(band);
    g.restoreState();
}

} // namespace platform
