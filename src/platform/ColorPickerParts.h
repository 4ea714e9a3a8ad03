// The parts of the colour panel: views that pick one aspect of the panel's colour with the
// mouse (press and drag) or the keyboard (arrows, Shift for ten steps), and the handle that
// resizes the panel's window.
#pragma once

#include "platform/Color.h"
#include "platform/View.h"

#include <memory>
#include <vector>

namespace platform {

class ColorPanel;

// A part that tells the panel what the pointer or the keys chose.
class ColorPickerPart : public View {
public:
    // frame: the panel content's coordinates. The panel outlives its parts.
    ColorPickerPart(ColorPanel& panel, Rect frame) : View(frame), m_panel(panel) {}

    // A press and each drag step pick at the pointer (own coordinates, clamped to the
    // bounds); the arrows step by one unit, ten with Shift.
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void keyDown(const Event& e) override;
    bool acceptsFirstResponder() const override;
    bool acceptsFirstMouse(const Event&) const override { return true; }

protected:
    // p: own coordinates inside the bounds.
    virtual void pickAt(Point p) = 0;
    // dx, dy: units right and up.
    virtual void step(int dx, int dy) = 0;
    // The place of a value 0..1 along a length, and back (0 for an empty length).
    static double fraction(double at, double length);
    ColorPanel& m_panel;
};

// Saturation left to right, brightness bottom to top, for the panel's hue; a ring marks the
// panel's colour. A unit is 1/100.
class ColorSquare : public ColorPickerPart {
public:
    using ColorPickerPart::ColorPickerPart;
    // The pure hue, under a shading that is the same for every hue (made once per size).
    void drawRect(Rect dirty) override;
    // Where the marker is (own coordinates).
    Point markerPoint() const;

protected:
    void pickAt(Point p) override;
    void step(int dx, int dy) override;

private:
    std::shared_ptr<Image> m_shading;
};

// Hue from 0° at the left to 360° at the right. A unit is one degree.
class HueStrip : public ColorPickerPart {
public:
    using ColorPickerPart::ColorPickerPart;
    void drawRect(Rect dirty) override;

protected:
    void pickAt(Point p) override;
    void step(int dx, int dy) override;
};

// Opacity from transparent at the left to opaque at the right, over a chequer. A unit is
// 1/100.
class OpacitySlider : public ColorPickerPart {
public:
    using ColorPickerPart::ColorPickerPart;
    void drawRect(Rect dirty) override;

protected:
    void pickAt(Point p) override;
    void step(int dx, int dy) override;
};

// A row of ready-made colours: a press picks the one under it; with the focus, the arrows
// move to the next or previous one and pick it.
class SwatchStrip : public ColorPickerPart {
public:
    SwatchStrip(ColorPanel& panel, Rect frame);
    const std::vector<Color>& swatches() const { return m_swatches; }
    // The swatch under p (own coordinates), or −1.
    int swatchAt(Point p) const;
    // The swatch last picked, or −1.
    int selectedIndex() const { return m_selected; }
    void drawRect(Rect dirty) override;
    void mouseDragged(const Event&) override {}

protected:
    void pickAt(Point p) override;
    void step(int dx, int dy) override;

private:
    void choose(int index);
    std::vector<Color> m_swatches;
    int m_selected = -1;
};

// A corner handle that resizes the panel's own window, keeping its top-left corner: by
// dragging, or by the arrows (ten points a step) with the focus. It does nothing while a
// host holds the panel's content.
class ResizeHandle : public ColorPickerPart {
public:
    using ColorPickerPart::ColorPickerPart;
    void drawRect(Rect dirty) override;
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void resetCursorRects() override;

    static constexpr Size kMinimumPanelSize{180, 220};

protected:
    void pickAt(Point) override {}
    void step(int dx, int dy) override;

private:
    // Resizes the panel window to size (kept at least kMinimumPanelSize), its top fixed.
    void resizeWindow(Size size);
    Point m_downScreen;
    Size m_downSize;
    bool m_tracking = false;
};

} // namespace platform
