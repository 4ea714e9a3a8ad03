// The shared colour panel: one picker per process (a saturation/brightness square, a hue
// strip, an opacity slider, a hex field and a strip of swatches) made of toolkit views, shown
// in its own window or hosted inside any view tree.
#pragma once

#include "platform/Color.h"
#include "platform/View.h"

#include <memory>
#include <string_view>

namespace platform {

class Window;
class TextField;
class ColorSquare;
class HueStrip;
class OpacitySlider;
class SwatchStrip;
class ResizeHandle;
struct ColorPanelHexDelegate;

// Posted on the default notification center, object the panel, after every change of the
// panel's colour: each step of the user's drag or key press, a hex text taken, a swatch
// chosen, or setColor. A change to the colour the panel already has posts nothing.
inline constexpr std::string_view kColorPanelColorDidChangeNotification =
    "ColorPanelColorDidChangeNotification";

// Hue (degrees 0..360), saturation, brightness and alpha (0..1).
struct HSBColor {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 1;
};
// Non-finite components count as 0; the rest are clamped. A grey answers hue 0.
HSBColor hsbFromColor(const Color& c);
// Device RGB.
Color colorFromHSB(const HSBColor& hsb);

class ColorPanel {
public:
    // The process's panel, made on first use and kept to the end of the process.
    static ColorPanel& shared();

    // ---- Colour ------------------------------------------------------------------------
    const Color& color() const { return m_color; }
    // Shows c in every part and posts the change notification, unless c is the colour
    // already held. The hue of a grey or black colour stays where it was.
    void setColor(Color c);

    // ---- Content -----------------------------------------------------------------------
    // The panel's content: the parts as its subviews. The panel keeps it; a host that wants
    // the picker inside its own view adds it as a subview (that moves it out of the panel's
    // window) and, when done, removes it from its superview. The panel takes it back into
    // its window the next time it shows the window.
    const ViewPtr& contentView() const { return m_content; }
    // Whether a view other than the panel's own window holds the content.
    bool isContentHosted() const;
    // Puts the content back into the panel's window, unhiding every part, at the window's
    // size.
    void returnContentView();
    // Direct subviews of the content, so a host can hide them.
    const std::shared_ptr<SwatchStrip>& swatchStrip() const { return m_swatches; }
    const std::shared_ptr<ResizeHandle>& resizeHandle() const { return m_resize; }
    // The other parts, for hosts and tests.
    const std::shared_ptr<ColorSquare>& colorSquare() const { return m_square; }
    const std::shared_ptr<HueStrip>& hueStrip() const { return m_hue; }
    const std::shared_ptr<OpacitySlider>& opacitySlider() const { return m_opacity; }
    const std::shared_ptr<TextField>& hexField() const { return m_hex; }

    // ---- Window ------------------------------------------------------------------------
    // The panel's own window (titled, closable, floating), made on first use.
    Window& window();
    // Shows the window, taking the content back from a host first.
    void orderFront();
    void orderOut();
    bool isVisible() const;

    // Called by the parts with a colour the user picked: as setColor, the hue given apart
    // (a grey keeps the hue strip where the user put it).
    void userPicked(const HSBColor& hsb);
    const HSBColor& hsb() const { return m_hsb; }

    // Lays the parts out in the content's bounds (content coordinates, y up).
    void layoutContent();

    static constexpr Size kDefaultSize{240, 300};

private:
    friend struct ColorPanelHexDelegate;
    ColorPanel();
    ColorPanel(const ColorPanel&) = delete;
    ColorPanel& operator=(const ColorPanel&) = delete;
    void apply(const Color& c, const HSBColor& hsb);
    void hexEntered();

    Color m_color{1, 1, 1, 1};
    HSBColor m_hsb{0, 0, 1, 1};
    ViewPtr m_content;
    std::shared_ptr<ColorSquare> m_square;
    std::shared_ptr<HueStrip> m_hue;
    std::shared_ptr<OpacitySlider> m_opacity;
    std::shared_ptr<TextField> m_hex;
    std::shared_ptr<SwatchStrip> m_swatches;
    std::shared_ptr<ResizeHandle> m_resize;
    std::shared_ptr<Window> m_window;
    std::shared_ptr<ColorPanelHexDelegate> m_hexDelegate;
};

} // namespace platform
