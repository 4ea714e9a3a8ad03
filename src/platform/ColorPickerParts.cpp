// The colour panel's parts: what each draws and how a press, a drag or a key becomes a
// colour picked in the panel.
#include "platform/ColorPickerParts.h"

#include "platform/ColorPanel.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Draws the picker's controls and turns pointer and arrow input into colours. The base class
// clamps a press or drag to the bounds and calls pickAt, and sends arrow keys to step. The square,
// hue strip and opacity slider then copy the panel's HSB value, change their own components and
// pass it to userPicked; they draw from the panel, which marks them for redraw. Swatches go
// through setColor instead, and the resize handle changes the window, not the colour.
double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0;
}

void strokeMarker(Rect r, bool dark) {
    auto path = BezierPath::withOvalInRect(r);
    path.setLineWidth(1.5);
    if (Graphics* g = Graphics::current()) {
        g->setStrokeColor(dark ? Color::black() : Color::white());
        g->strokePath(path);
    }
}

// A vertical bar across a strip at x, as the strips' marker.
void drawBar(Rect b, double x) {
    Graphics* g = Graphics::current();
    if (!g) return;
    // Centred on x, so at either end of a strip half of the bar's width lies outside b.
    Rect bar{x - 2, b.y(), 4, b.height()};
    g->setFillColor(Color::white());
    g->fillRect(bar, CompositingOperation::SourceOver);
    g->setStrokeColor(Color::black(0.6));
    auto frame = BezierPath::withRect(bar.insetBy(0.5, 0.5));
    g->strokePath(frame);
}

// The square's shading, premultiplied: white fading out to the right, over which black
// rises from the bottom. Drawn over the pure hue, the pixel at (s, v) comes out
// v·((1 − s)·white + s·hue), so one picture serves every hue.
std::shared_ptr<Image> squareShading(int w, int h) {
    auto image = w > 0 && h > 0 ? Image::create(w, h) : nullptr;
    if (!image) return nullptr;
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255)); };
    for (int y = 0; y < h; ++y) {
        // Values are taken at pixel centres: two rows get v 0.75 and 0.25. Row 0 is the bright top
        // of the picture, so v falls as y grows.
        const double v = 1 - (y + 0.5) / h, black = 1 - v;
        uint32_t* row = image->scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double white = 1 - (x + 0.5) / w;
            // c is the white that remains after black covers it, and a is the coverage of both
            // layers. With s and v at 0.5, c is 0.25 and a is 0.75, which lets through 0.25 of the
            // hue, equal to v·s. c stays at or below a, as premultiplied pixels need.
            const uint32_t c = byte(white * v), a = byte(black + white * (1 - black));
            row[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    return image;
}

} // namespace

// ---- ColorPickerPart ----------------------------------------------------------------

double ColorPickerPart::fraction(double at, double length) {
    return length > 0 ? clamp01(at / length) : 0;
}

bool ColorPickerPart::acceptsFirstResponder() const {
    return controlsTakeKeyboardFocus();
}

void ColorPickerPart::mouseDown(const Event& e) {
    Rect b = bounds();
    Point p = locationOf(e);
    // A drag can run outside the part; clamping makes it pick the nearest edge, such as hue 360
    // beyond the right end.
    pickAt({std::clamp(p.x, b.minX(), b.maxX()), std::clamp(p.y, b.minY(), b.maxY())});
}

void ColorPickerPart::mouseDragged(const Event& e) {
    // The qualified call bypasses any mouseDown override in a derived class.
    ColorPickerPart::mouseDown(e);
}

void ColorPickerPart::keyDown(const Event& e) {
    int unit = (e.modifierFlags & kEventModifierShift) ? 10 : 1;
    switch (e.keyCode) {
    case keycode::kLeftArrow:
        step(-unit, 0);
        return;
    case keycode::kRightArrow:
        step(unit, 0);
        return;
    case keycode::kUpArrow:
        step(0, unit);
        return;
    case keycode::kDownArrow:
        step(0, -unit);
        return;
    default:
        View::keyDown(e);
    }
}

// ---- ColorSquare --------------------------------------------------------------------

void ColorSquare::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty()) return;
    double scale = window() ? window()->backingScaleFactor() : 1;
    // The shading is sized in backing pixels: a 224-point width at scale 2 gives 448. The cap
    // bounds the image's memory, and drawImage stretches the picture over b in any case.
    int w = static_cast<int>(std::min(4096.0, std::ceil(b.width() * scale)));
    int h = static_cast<int>(std::min(4096.0, std::ceil(b.height() * scale)));
    if (!m_shading || m_shading->pixelWidth() != w || m_shading->pixelHeight() != h)
        m_shading = squareShading(w, h);
    // The opaque hue must go down first, since the shading is partly transparent and relies on it.
    g->setFillColor(colorFromHSB({m_panel.hsb().hue, 1, 1, 1}));
    g->fillRect(b);
    if (m_shading) g->drawImage(*m_shading, b, {}, CompositingOperation::SourceOver, 1);
    Point m = markerPoint();
    // A black ring marks bright colours and a white one dark colours, so that it stands out.
    strokeMarker({m.x - 5, m.y - 5, 10, 10}, m_panel.hsb().brightness > 0.6);
}

Point ColorSquare::markerPoint() const {
    Rect b = bounds();
    return {b.x() + m_panel.hsb().saturation * b.width(),
            b.y() + m_panel.hsb().brightness * b.height()};
}

void ColorSquare::pickAt(Point p) {
    Rect b = bounds();
    // Starting from the panel's value carries hue and alpha through the pick, even when saturation
    // or brightness becomes 0.
    HSBColor hsb = m_panel.hsb();
    hsb.saturation = fraction(p.x - b.x(), b.width());
    hsb.brightness = fraction(p.y - b.y(), b.height());
    m_panel.userPicked(hsb);
}

void ColorSquare::step(int dx, int dy) {
    HSBColor hsb = m_panel.hsb();
    hsb.saturation = clamp01(hsb.saturation + dx / 100.0);
    hsb.brightness = clamp01(hsb.brightness + dy / 100.0);
    m_panel.userPicked(hsb);
}

// ---- HueStrip -----------------------------------------------------------------------

void HueStrip::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty()) return;
    std::vector<Gradient::Stop> stops;
    // Between stops 60 degrees apart only one RGB component changes, and it does so linearly, so
    // seven stops are enough. The last, at 360, is the same red as the first.
    for (int i = 0; i <= 6; ++i)
        stops.push_back({colorFromHSB({60.0 * i, 1, 1, 1}), i / 6.0});
    g->drawLinearGradient(Gradient(std::move(stops)), BezierPath::withRect(b), 0);
    drawBar(b, b.x() + m_panel.hsb().hue / 360 * b.width());
}

void HueStrip::pickAt(Point p) {
    HSBColor hsb = m_panel.hsb();
    hsb.hue = fraction(p.x - bounds().x(), bounds().width()) * 360;
    m_panel.userPicked(hsb);
}

void HueStrip::step(int dx, int) {
    HSBColor hsb = m_panel.hsb();
    // The hue stops at the ends instead of wrapping: a step right from 360 stays at 360 and does
    // not jump the marker to the left.
    hsb.hue = std::clamp(hsb.hue + dx, 0.0, 360.0);
    m_panel.userPicked(hsb);
}

// ---- OpacitySlider ------------------------------------------------------------------

void OpacitySlider::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty()) return;
    g->setFillColor(Color::white());
    g->fillRect(b);
    // The chequer shows through the transparent end.
    double cell = std::max(1.0, b.height() / 2);
    g->setFillColor(Color(0.8, 0.8, 0.8));
    // A strip 14 points high has cells of 7, so a width of 224 takes 32 columns.
    int columns = static_cast<int>(std::min(4096.0, std::ceil(b.width() / cell)));
    // Cells whose column and row add up to an even number are painted; the intersection trims a
    // last column that does not fit whole.
    for (int i = 0; i < columns; ++i)
        for (int row = 0; row < 2; ++row)
            if ((i + row) % 2 == 0)
                g->fillRect(Rect{b.x() + i * cell, b.y() + row * cell, cell, cell}.intersection(b));
    // Both ends share the panel's red, green and blue and differ only in alpha, so the slider
    // shows the full range whatever the current opacity is.
    Color c = m_panel.color();
    g->drawLinearGradient(Gradient(c.withAlpha(0), c.withAlpha(1)), BezierPath::withRect(b), 0);
    drawBar(b, b.x() + clamp01(m_panel.hsb().alpha) * b.width());
}

void OpacitySlider::pickAt(Point p) {
    HSBColor hsb = m_panel.hsb();
    hsb.alpha = fraction(p.x - bounds().x(), bounds().width());
    m_panel.userPicked(hsb);
}

void OpacitySlider::step(int dx, int) {
    HSBColor hsb = m_panel.hsb();
    hsb.alpha = clamp01(hsb.alpha + dx / 100.0);
    m_panel.userPicked(hsb);
}

// ---- SwatchStrip --------------------------------------------------------------------

SwatchStrip::SwatchStrip(ColorPanel& panel, Rect frame) : ColorPickerPart(panel, frame) {
    // The list holds no alpha; without the FF added in the top byte the swatches would be fully
    // transparent.
    for (uint32_t rgb : {0xFFFFFFu, 0xC0C0C0u, 0x808080u, 0x000000u, 0xE53935u, 0xFB8C00u,
                         0xFDD835u, 0x43A047u, 0x00ACC1u, 0x1E88E5u, 0x5E35B1u, 0xD81B60u})
        m_swatches.push_back(Color::fromARGB32(0xFF000000u | rgb));
}

int SwatchStrip::swatchAt(Point p) const {
    Rect b = bounds();
    if (!b.contains(p) || m_swatches.empty()) return -1;
    double w = b.width() / static_cast<double>(m_swatches.size());
    // Written as a negated test so that a NaN width also answers -1; the test on i below works the
    // same way.
    if (!(w > 0)) return -1;
    double i = std::floor((p.x - b.x()) / w);
    if (!(i >= 0)) return -1;
    // At width 212 each of the 12 swatches takes about 17.67 points, so x 40 falls in swatch 2.
    // The minimum keeps a quotient rounded up to the count on the last swatch.
    return static_cast<int>(std::min(i, static_cast<double>(m_swatches.size() - 1)));
}

void SwatchStrip::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty() || m_swatches.empty()) return;
    double w = b.width() / static_cast<double>(m_swatches.size());
    for (size_t i = 0; i < m_swatches.size(); ++i) {
        Rect cell{b.x() + w * static_cast<double>(i), b.y(), w, b.height()};
        g->setFillColor(m_swatches[i]);
        g->fillRect(cell.insetBy(1, 1));
        if (static_cast<int>(i) == m_selected) {
            g->setStrokeColor(Color::black());
            g->strokePath(BezierPath::withRect(cell.insetBy(0.5, 0.5)));
        }
    }
}

void SwatchStrip::choose(int index) {
    if (index < 0 || index >= static_cast<int>(m_swatches.size())) return;
    // This records the last swatch chosen, not a match with the panel's colour: picking in another
    // part leaves it set.
    m_selected = index;
    setNeedsDisplay();
    // Swatches are opaque, so choosing one also returns the panel's alpha to 1.
    m_panel.setColor(m_swatches[static_cast<size_t>(index)]);
}

// Moving a press at the right edge half a point inward lets it find the last swatch, whether or
// not contains accepts the edge itself.
void SwatchStrip::pickAt(Point p) {
    // The press was clamped onto the bounds' edges; only its x tells the swatch.
    choose(swatchAt({std::min(p.x, bounds().maxX() - 0.5), bounds().midY()}));
}

void SwatchStrip::step(int dx, int) {
    int count = static_cast<int>(m_swatches.size());
    if (count == 0 || dx == 0) return;
    // With nothing selected, right starts at -1 and reaches swatch 0, while left starts at the
    // count and reaches the last one.
    int from = m_selected < 0 ? (dx > 0 ? -1 : count) : m_selected;
    // Only the sign of dx matters, so Shift still moves one swatch; at either end the same swatch
    // is chosen again.
    choose(std::clamp(from + (dx > 0 ? 1 : -1), 0, count - 1));
}

// ---- ResizeHandle -------------------------------------------------------------------

void ResizeHandle::drawRect(Rect) {
    Graphics* g = Graphics::current();
    Rect b = bounds();
    if (!g || b.isEmpty()) return;
    BezierPath lines;
    for (double d : {3.0, 6.0, 9.0}) {
        lines.moveTo({b.maxX() - d, b.minY() + 1});
        lines.lineTo({b.maxX() - 1, b.minY() + d});
    }
    lines.setLineWidth(1);
    g->setStrokeColor(Color::black(0.45));
    g->strokePath(lines);
}

void ResizeHandle::resetCursorRects() {
    addCursorRect(bounds(), Cursor::resizeDiagonalDown());
}

void ResizeHandle::mouseDown(const Event& e) {
    // Cleared first, so that after a press refused below the following drags do nothing.
    m_tracking = false;
    if (m_panel.isContentHosted() || !window()) return;
    m_tracking = true;
    // Screen coordinates are used because the window's origin moves as its height changes, which
    // shifts window coordinates under a still pointer.
    m_downScreen = window()->convertPointToScreen(e.locationInWindow);
    // Drags are measured from the size at the press, so steps held at a limit do not add up to an
    // offset.
    m_downSize = window()->frame().size;
}

void ResizeHandle::mouseDragged(const Event& e) {
    // Hosting is tested again because the content can change hands during a drag.
    if (!m_tracking || m_panel.isContentHosted() || !window()) return;
    // From 240 by 300, a pointer moved 20 right and 30 down asks for 260 by 330.
    Point now = window()->convertPointToScreen(e.locationInWindow);
    // Right grows the width, down (y falling) grows the height.
    resizeWindow({m_downSize.width + (now.x - m_downScreen.x),
                  m_downSize.height + (m_downScreen.y - now.y)});
}

void ResizeHandle::step(int dx, int dy) {
    if (m_panel.isContentHosted() || !window()) return;
    Size s = window()->frame().size;
    // Down arrives as dy -1 and adds 10 points of height; with Shift it is -10 and adds 100.
    resizeWindow({s.width + dx * 10.0, s.height - dy * 10.0});
}

void ResizeHandle::resizeWindow(Size size) {
    Window* w = window();
    // NaN would pass through std::clamp unchanged, so non-finite sizes are refused before it.
    if (!w || !std::isfinite(size.width) || !std::isfinite(size.height)) return;
    size.width = std::clamp(size.width, kMinimumPanelSize.width, 4096.0);
    size.height = std::clamp(size.height, kMinimumPanelSize.height, 4096.0);
    Rect f = w->frame();
    // The frame's origin is its bottom edge, so y is worked out from the old top: a top at 500
    // with height 330 gives y 170.
    w->setFrame({f.x(), f.maxY() - size.height, size.width, size.height});
}

} // namespace platform
