// Crop views: one over a photograph with its pixel rectangle read back through the
// delegate, one dashed inside a smaller limit, and one placing a crop image.
#include "Gallery.h"

#include "Component/ZWDragImage/ZWDragImageView.h"

#include <cmath>
#include <cstdio>

namespace gallery {

namespace {

// Shows the crop rectangle in image pixels (top-left origin) in a caption.
struct PixelReadout : ZWDragImageViewDelegate {
    std::weak_ptr<Caption> caption;
    void onChangeCorp(ZWDragImageView& view, platform::Rect) override { show(view); }
    void show(const ZWDragImageView& view) const {
        auto c = caption.lock();
        if (!c) return;
        const platform::Rect px = view.getResCropFlipRect();
        char text[96];
        std::snprintf(text, sizeof text, "pixels: x %.0f  y %.0f  %.0f x %.0f", std::round(px.x()),
                      std::round(px.y()), std::round(px.width()), std::round(px.height()));
        c->setStringValue(text);
    }
};

} // namespace

Section cropSection() {
    return {"Crop views: drag the handles or the rectangle, or use the arrow keys",
            "crop-views.png",
            {660, 230},
            [](const Context& ctx, platform::View& area) {
                static auto readout = std::make_shared<PixelReadout>();
                auto photo = std::make_shared<ZWDragImageView>(platform::Rect{10, 30, 300, 190});
                photo->setSkinName("gallery.crop");
                photo->setBgColor(platform::Color{0.12, 0.12, 0.14});
                photo->setBgImage(ctx.image("landscape.png"));
                // Start on the middle of the picture, given in image pixels.
                const platform::Size s = photo->imageSize();
                photo->setResCropRect({s.width / 4, s.height / 4, s.width / 2, s.height / 2});
                photo->setIsSelected(true); // handles shown in the picture
                photo->setImgDelegate(readout);
                area.addSubview(photo);
                auto caption = std::make_shared<Caption>(platform::Rect{10, 8, 300, 18}, "");
                readout->caption = caption;
                readout->show(*photo);
                area.addSubview(caption);

                auto dashed = std::make_shared<ZWDragImageView>(platform::Rect{320, 30, 160, 190});
                dashed->setSkinName("gallery.crop.dashed");
                dashed->setLineStyle(1);
                dashed->setIsCanSelected(false); // handles always shown
                dashed->setBgImage(ctx.image("landscape.png"));
                dashed->setLimitRect(dashed->limitRect().insetBy(15, 10));
                area.addSubview(dashed);
                area.addSubview(std::make_shared<Caption>(platform::Rect{320, 8, 160, 18},
                                                          "dashed, a smaller limit"));

                auto badge = std::make_shared<ZWDragImageView>(platform::Rect{490, 30, 160, 190});
                badge->setSkinName("gallery.crop.image");
                badge->setBgColor(platform::Color{0.85, 0.85, 0.8});
                badge->setIsCanSelected(false);
                badge->setCropBgImage(ctx.image("badge.png"));
                area.addSubview(badge);
                area.addSubview(std::make_shared<Caption>(platform::Rect{490, 8, 160, 18},
                                                          "a crop image to place"));
            }};
}

} // namespace gallery
