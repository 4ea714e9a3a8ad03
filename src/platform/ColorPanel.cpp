// The shared colour panel: its colour in RGB and HSB, the content and its layout, the hex
// field, its own window and the change notification.
#include "platform/ColorPanel.h"

#include "platform/ColorPickerParts.h"
#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace platform {

namespace {

// Holds the picked colour in two forms, RGB and HSB, and keeps the parts showing it. Picks from
// the gradient parts arrive through userPicked, swatches and hex text through setColor; a changed
// colour from either goes to apply, which stores both forms, marks the parts for redraw, rewrites
// the hex text and posts the notification. HSB is stored because a grey or black RGB value cannot
// give its hue back. The content is built once and moves between a host and the panel's window,
// which is made when first needed.
double unit(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0;
}

// The content: lays the parts out whenever its size changes.
class ColorPanelContent final : public View {
public:
    ColorPanelContent(ColorPanel& panel, Rect frame) : View(frame), m_panel(panel) {}
    void setFrameSize(Size size) override {
        // The base call comes first because layoutContent reads the new size back from the
        // content's frame.
        View::setFrameSize(size);
        m_panel.layoutContent();
    }
    void drawRect(Rect dirty) override {
        if (Graphics* g = Graphics::current()) {
            g->setFillColor(Color(0.93, 0.93, 0.93));
            g->fillRect(dirty);
        }
    }
    bool isOpaque() const override { return true; }

private:
    ColorPanel& m_panel;
};

// Colour text: RRGGBB (opaque) or AARRGGBB, a leading "#" and surrounding blanks allowed.
std::optional<Color> parseHex(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start])))
        ++start;
    text.erase(0, start);
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    // Eight digits fill the 32 bits of v exactly, so this length check also keeps the shifts below
    // from losing digits.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char ch : text) {
        int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                             : -1;
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    // Six digits leave the top byte zero, which would mean fully transparent.
    if (text.size() == 6) v |= 0xFF000000u;
    return Color::fromARGB32(v);
}

std::string hexText(const Color& c) {
    char buf[12];
    uint32_t v = c.toARGB32();
    // Alpha is left out only when its byte is FF, so parseHex reads the same bytes back from
    // either form. An alpha of 0.999 rounds to 255 and is written as opaque.
    if ((v >> 24) == 0xFF)
        std::snprintf(buf, sizeof buf, "%06X", v & 0xFFFFFFu);
    else
        std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

} // namespace

// The hex field's edits end here.
struct ColorPanelHexDelegate final : TextFieldDelegate {
    explicit ColorPanelHexDelegate(ColorPanel& p) : panel(p) {}
    void controlTextDidEndEditing(TextField&, TextMovement) override { panel.hexEntered(); }
    ColorPanel& panel;
};

// ---- Colour spaces ------------------------------------------------------------------

HSBColor hsbFromColor(const Color& c) {
    double r = unit(c.red), g = unit(c.green), b = unit(c.blue);
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double d = mx - mn;
    HSBColor out;
    out.brightness = mx;
    out.saturation = mx > 0 ? d / mx : 0;
    out.alpha = unit(c.alpha);
    // With no spread between the components the hue stays 0 and the divisions by d are skipped.
    if (d > 0) {
        double h;
        if (mx == r)
            h = (g - b) / d;
        else if (mx == g)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h *= 60;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then -30 degrees, then
        // 330.
        if (h < 0) h += 360;
        out.hue = std::clamp(h, 0.0, 360.0);
    }
    return out;
}

Color colorFromHSB(const HSBColor& hsb) {
    // fmod turns 360 into 0 and 420 into 60 but keeps the sign, so -30 still needs the 360 added
    // below.
    double h = std::isfinite(hsb.hue) ? std::fmod(hsb.hue, 360.0) : 0;
    if (h < 0) h += 360;
    double s = unit(hsb.saturation), v = unit(hsb.brightness);
    double sector = h / 60;
    // A tiny negative hue can round to exactly 360 in the addition above, making the sector 6; the
    // clamp then gives sector 5 with f at 1, which is still red.
    int i = std::clamp(static_cast<int>(sector), 0, 5);
    double f = sector - i;
    // p is the lowest component, q falls and t rises across a sector. Hue 90 at full saturation
    // and brightness gives sector 1, f 0.5 and q 0.5, so the colour is (0.5, 1, 0).
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return Color::deviceRGB(r, g, b, unit(hsb.alpha));
}

// ---- The panel ----------------------------------------------------------------------

ColorPanel& ColorPanel::shared() {
    // Never destroyed: its window must not outlive the window system at exit.
    static ColorPanel* panel = new ColorPanel();
    return *panel;
}

// The parts start with empty frames; layoutContent runs last because it needs the content's size
// and every part in place.
ColorPanel::ColorPanel() {
    Rect whole{0, 0, kDefaultSize.width, kDefaultSize.height};
    m_square = std::make_shared<ColorSquare>(*this, Rect{});
    m_hue = std::make_shared<HueStrip>(*this, Rect{});
    m_opacity = std::make_shared<OpacitySlider>(*this, Rect{});
    m_hex = std::make_shared<TextField>(Rect{});
    m_swatches = std::make_shared<SwatchStrip>(*this, Rect{});
    m_resize = std::make_shared<ResizeHandle>(*this, Rect{});
    // The panel holds the delegate itself, so its lifetime does not depend on how the field keeps
    // it.
    m_hexDelegate = std::make_shared<ColorPanelHexDelegate>(*this);
    m_hex->setDelegate(m_hexDelegate);
    m_hex->setBezeled(true);
    m_hex->setDrawsBackground(true);
    m_hex->setBackgroundColor(Color::white());
    m_hex->setStringValue(hexText(m_color));
    m_content = std::make_shared<ColorPanelContent>(*this, whole);
    for (const ViewPtr& part :
         std::initializer_list<ViewPtr>{m_square, m_hue, m_opacity, m_hex, m_swatches, m_resize})
        m_content->addSubview(part);
    layoutContent();
}

void ColorPanel::layoutContent() {
    // The content is assigned after the parts, so once it is set the part pointers used below are
    // set too.
    if (!m_content) return;
    Size s = m_content->frame().size;
    double w = std::max(0.0, s.width), h = std::max(0.0, s.height);
    const double m = 8, inner = std::max(0.0, w - 2 * m);
    // Bottom to top (y up): the handle in the corner, the swatches, the hex field, the
    // opacity slider, the hue strip, and the square over the rest.
    m_resize->setFrame({std::max(0.0, w - 10), 0, std::min(10.0, w), std::min(10.0, h)});
    // Narrower than the rows above to stay clear of the handle: at the default width the strip
    // ends at 220 and the handle starts at 230.
    m_swatches->setFrame({m, 12, std::max(0.0, inner - 12), 14});
    m_hex->setFrame({m, 32, inner, 22});
    m_opacity->setFrame({m, 62, inner, 14});
    m_hue->setFrame({m, 82, inner, 14});
    // At the default height the square gets 300 - 102 - 8 = 190; at 110 or less it has no height,
    // while the rows below keep their places.
    m_square->setFrame({m, 102, inner, std::max(0.0, h - 102 - m)});
}

void ColorPanel::setColor(Color c) {
    // The comparison includes alpha and colour space, so equal components in another space still
    // count as a change.
    if (c == m_color) return;
    HSBColor hsb = hsbFromColor(c);
    // A grey has no hue of its own and black no saturation: keep what the strips show.
    if (hsb.saturation == 0 || hsb.brightness == 0) hsb.hue = m_hsb.hue;
    // Setting black while the strips show hue 200 and saturation 0.7 stores (200, 0.7, 0), so
    // raising the brightness brings that hue back.
    if (hsb.brightness == 0) hsb.saturation = m_hsb.saturation;
    apply(c, hsb);
}

// Stores the picked HSB as given instead of deriving it from the RGB colour. A hue dragged to 360
// therefore stays at the right end, although its RGB value is the same red as hue 0.
void ColorPanel::userPicked(const HSBColor& picked) {
    HSBColor hsb = picked;
    hsb.alpha = unit(hsb.alpha);
    Color c = colorFromHSB(hsb);
    if (c == m_color) {
        // The hue of a grey moved, say: the parts follow, the colour did not change.
        m_hsb = hsb;
        m_square->setNeedsDisplay();
        m_hue->setNeedsDisplay();
        m_opacity->setNeedsDisplay();
        return;
    }
    apply(c, hsb);
}

void ColorPanel::apply(const Color& c, const HSBColor& hsb) {
    m_color = c;
    m_hsb = hsb;
    m_square->setNeedsDisplay();
    m_hue->setNeedsDisplay();
    m_opacity->setNeedsDisplay();
    m_hex->setStringValue(hexText(c));
    // Posted last, so an observer that reads the colour, the HSB value or the hex field finds them
    // in agreement.
    NotificationCenter::defaultCenter().post(kColorPanelColorDidChangeNotification, this);
}

void ColorPanel::hexEntered() {
    std::string text = m_hex->stringValue();
    if (auto c = parseHex(text)) {
        setColor(*c);
        // setColor leaves the field alone when the colour is unchanged, so the text is put in
        // standard form here: "#ff0000" entered over red becomes "FF0000".
        m_hex->setStringValue(hexText(m_color));
        return;
    }
    ZW_PLATFORM_DEBUG("colour panel: \"" + text +
                      "\" is not a colour (six or eight hexadecimal digits); kept " +
                      hexText(m_color));
    m_hex->setStringValue(hexText(m_color));
}

// ---- Hosting and the window ---------------------------------------------------------

bool ColorPanel::isContentHosted() const {
    View* holder = m_content->superview();
    // A content with no superview counts as not hosted, so orderFront has to test for that case
    // itself.
    return holder && !(m_window && holder == m_window->contentView());
}

Window& ColorPanel::window() {
    if (!m_window) {
        m_window = std::make_shared<Window>(Rect{200, 200, kDefaultSize.width, kDefaultSize.height},
                                            kWindowStyleTitled | kWindowStyleClosable);
        m_window->setTitle("Colours");
        m_window->setLevel(kWindowLevelFloating);
        // m_window is already set, so the window() call inside returnContentView returns at once
        // instead of recursing. Content held by a host stays there.
        if (!m_content->superview()) returnContentView();
    }
    return *m_window;
}

void ColorPanel::returnContentView() {
    // If this call makes the window, window() may already have put the content back; the steps
    // below then repeat the same settings.
    Window& w = window();
    m_swatches->setHidden(false);
    m_resize->setHidden(false);
    View* root = w.contentView();
    if (m_content->superview() != root) root->addSubview(m_content);
    m_content->setFrame(root->bounds());
    // The mask makes the content follow the root view when the window is resized later.
    m_content->setAutoresizingMask(kViewWidthSizable | kViewHeightSizable);
}

void ColorPanel::orderFront() {
    // A host that has finished may have removed the content, leaving it in no view, so both cases
    // bring it back.
    if (isContentHosted() || !m_content->superview()) returnContentView();
    window().orderFront();
}

void ColorPanel::orderOut() {
    // Hiding does not create a window that was never asked for.
    if (m_window) m_window->orderOut();
}

bool ColorPanel::isVisible() const {
    return m_window && m_window->isVisible();
}

} // namespace platform
