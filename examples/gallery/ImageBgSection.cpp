// Image background views: stretched and fitted images over colours, and one the user can
// drag about inside the window through its delegate.
#include "Gallery.h"

#include "Component/Standard/ZWImageBgView.h"

#include <algorithm>

namespace gallery {

namespace {

// Keeps the dragged view inside its superview (and so inside the window), where it stays
// visible.
struct KeepInside : ZWImageBgViewDelegate {
    // Moves the view itself, to the nearest origin that keeps it within the superview's bounds.
    // Without a superview there is nothing to keep it inside, so it returns before moving
    // anything.
    std::optional<bool> onChangeOrigin(ZWImageBgView& view, platform::Point origin) override {
        platform::View* super = view.superview();
        if (!super) return true;
        platform::Rect area = super->bounds(); // the superview's coordinates
        platform::Size s = view.frame().size;
        // In a 660 wide area a 64 wide view may start from 0 to 596, so a drag to 700 stops at
        // 596. The inner max covers a view wider than the area: the upper limit would fall below
        // the lower one, which std::clamp doesn't allow, so the view is held at the minimum edge
        // instead.
        origin.x = std::clamp(origin.x, area.minX(), std::max(area.minX(), area.maxX() - s.width));
        origin.y = std::clamp(origin.y, area.minY(), std::max(area.minY(), area.maxY() - s.height));
        view.setFrameOrigin(origin);
        return true;
    }
};

} // namespace

Section imageBgSection() {
    return {"Image background views: stretched, fitted, over a colour, draggable",
            "image-bg-views.png",
            {660, 170},
            [](const Context& ctx, platform::View& area) {
                // Loaded once and given to the three views in the loop below.
                auto landscape = ctx.image("landscape.png");
                // One row of the table below. An empty colour is passed on as it is, and the
                // caption also becomes part of the view's skin name, so captions should differ.
                struct Item {
                    platform::Rect frame;
                    bool fullShow;
                    std::optional<platform::Color> colour;
                    std::string caption;
                };
                // The frames differ in shape on purpose: the same landscape is fitted once into a
                // wide view and once into a tall one, with a colour behind it.
                const Item items[] = {
                    {{10, 30, 150, 110}, true, std::nullopt, "stretched"},
                    {{170, 30, 150, 110}, false, platform::Color{0.18, 0.20, 0.26}, "fitted, wide view"},
                    {{330, 30, 90, 110}, false, platform::Color{0.95, 0.85, 0.55}, "fitted, tall"},
                };
                for (const Item& it : items) {
                    auto v = std::make_shared<ZWImageBgView>(it.frame);
                    v->setSkinName("gallery." + it.caption);
                    v->setFullShow(it.fullShow);
                    v->setBgColor(it.colour);
                    v->setBgImage(landscape);
                    area.addSubview(v);
                    // Takes its x and width from the view, so a changed frame moves its caption
                    // too. It spans 8 to 26, just below the views, which start at 30.
                    area.addSubview(std::make_shared<Caption>(
                        platform::Rect{it.frame.x(), 8, it.frame.width(), 18}, it.caption));
                }
                auto tile = std::make_shared<ZWImageBgView>(platform::Rect{430, 30, 110, 110});
                tile->setBgImage(ctx.image("tile.png"));
                area.addSubview(tile);
                area.addSubview(std::make_shared<Caption>(platform::Rect{430, 8, 110, 18}, "tile, stretched"));

                // Static, so it outlives this lambda. It has no fields and works on the view
                // passed to it, so one object could serve several draggable views.
                static auto keepInside = std::make_shared<KeepInside>();
                auto badge = std::make_shared<ZWImageBgView>(platform::Rect{560, 60, 64, 64});
                badge->setBgImage(ctx.image("badge.png"));
                badge->setIsCanDrag(true);
                // Needed along with the drag setting: the delegate is what limits the drag to the
                // area.
                badge->setImgDelegate(keepInside);
                area.addSubview(badge);
                area.addSubview(std::make_shared<Caption>(platform::Rect{550, 8, 110, 18}, "drag me"));
            }};
}

} // namespace gallery
