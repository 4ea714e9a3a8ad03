// Colour views: the shared colour panel hosted in a colour view beside a colour square that
// follows it and the colour picked on the square, and two colour wells (one opening the
// panel, one handing its click to the host).
#include "Gallery.h"

#include "Component/Standard/ZWColorPanelView.h"
#include "Component/Standard/ZWColorView.h"
#include "Component/Standard/ZWColorWell.h"
#include "Extras/NSColor_ZWExtras.h"

#include <array>
#include <memory>

namespace gallery {

namespace {

// The colour view's picks paint the square; the square's picks show in a swatch and a
// caption.
struct ColourLink : ZWColorViewDelegate, ZWColorPanelViewDelegate {
    std::weak_ptr<ZWColorPanelView> square;
    std::weak_ptr<ZWImageBgView> swatch;
    std::weak_ptr<Caption> caption;
    std::function<void()> changed;
    void onChangeColorPro(ZWColorView&, const platform::Color& color) override {
        if (auto s = square.lock()) s->setSelColor(color);
        if (changed) changed();
    }
    void OnColorChange(ZWColorPanelView&, const std::optional<platform::Color>& color) override {
        if (auto s = swatch.lock()) s->setBgColor(color);
        if (auto c = caption.lock())
            c->setStringValue(color ? "picked " + NSColor_ZWExtras::asHexString(*color)
                                    : "nothing picked");
        if (changed) changed();
    }
};

} // namespace

Section colorSection() {
    return {
        "Colour views: the colour panel hosted in a view, a colour square, colour wells",
        "colour-views.png",
        {660, 330},
        [](const Context& ctx, platform::View& area) {
            static auto link = std::make_shared<ColourLink>();
            link->changed = ctx.changed;

            auto host = std::make_shared<ZWColorView>(platform::Rect{10, 10, 250, 310});
            host->setSkinName("gallery.colour.view");
            host->setBgColor(platform::Color{0.93, 0.93, 0.93});
            host->setBorderColor(platform::Color{0.55, 0.58, 0.66});
            host->setImgDelegate(link);
            // The panel's window or a colour well may take the picker away; a double
            // click on the view's own top band takes it back.
            host->setDoubleAction([](ZWImageBgView& v) {
                if (auto* view = dynamic_cast<ZWColorView*>(&v)) view->initView();
            });
            area.addSubview(host);

            auto square = std::make_shared<ZWColorPanelView>(platform::Rect{280, 140, 180, 150});
            square->setSkinName("gallery.colour.square");
            square->setDelegate(link);
            link->square = square;
            area.addSubview(square);
            area.addSubview(std::make_shared<Caption>(platform::Rect{280, 296, 260, 18},
                                                      "follows the picker; press to pick"));
            auto swatch = std::make_shared<ZWImageBgView>(platform::Rect{280, 104, 30, 24});
            link->swatch = swatch;
            area.addSubview(swatch);
            auto picked = std::make_shared<Caption>(platform::Rect{318, 104, 180, 24},
                                                    "press the square to pick");
            link->caption = picked;
            area.addSubview(picked);
            host->setSelColor(platform::Color{0.20, 0.45, 0.85});
            square->setSelColor(host->selColor());

            auto panelWell = std::make_shared<ZWColorWell>(platform::Rect{280, 40, 50, 30});
            panelWell->setSkinName("gallery.colour.well");
            panelWell->setColor(platform::Color{0.86, 0.36, 0.20});
            area.addSubview(panelWell);
            area.addSubview(std::make_shared<Caption>(platform::Rect{280, 14, 160, 18},
                                                      "opens the colour panel"));

            // The host picks its own way: each click takes the next colour of a list.
            auto redirected = std::make_shared<ZWColorWell>(platform::Rect{470, 40, 50, 30});
            redirected->setSkinName("gallery.colour.well.custom");
            redirected->setIsCustomAction(true);
            static constexpr std::array<uint32_t, 4> kChoices{0xFF2E7D32, 0xFF6A1B9A, 0xFFF9A825,
                                                              0x80006064};
            redirected->setColor(platform::Color::fromARGB32(kChoices[0]));
            auto next = std::make_shared<size_t>(0);
            redirected->setAction([next, changed = ctx.changed](platform::Control& c) {
                *next = (*next + 1) % kChoices.size();
                static_cast<platform::ColorWell&>(c).setColor(
                    platform::Color::fromARGB32(kChoices[*next]));
                if (changed) changed();
            });
            area.addSubview(redirected);
            area.addSubview(std::make_shared<Caption>(platform::Rect{470, 14, 180, 18},
                                                      "the host picks (cycles)"));
        }};
}

} // namespace gallery
