// Crop views: one over a photograph with its pixel rectangle read back through the
// delegate, one dashed inside a smaller limit, and one placing a crop image; beside them a
// file-drop view for PNG and JPEG files that lists what was dropped on it.
#include "Gallery.h"

#include "Component/Standard/ZWRecDragView.h"
#include "Component/ZWDragImage/ZWDragImageView.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace gallery {

namespace {

// Shows the crop rectangle in image pixels (top-left origin) in a caption.
struct PixelReadout : ZWDragImageViewDelegate {
    // Weak, because the readout is a static object that can outlive the view tree its caption
    // belongs to.
    std::weak_ptr<Caption> caption;
    // The rectangle passed in is ignored. The view is asked again in show(), which needs image
    // pixels.
    void onChangeCorp(ZWDragImageView& view, platform::Rect) override { show(view); }
    // Called by the delegate on a change and once directly while the section is built. Does
    // nothing when the caption is gone.
    void show(const ZWDragImageView& view) const {
        auto c = caption.lock();
        if (!c) return;
        const platform::Rect px = view.getResCropFlipRect();
        char text[96];
        // Rounding first settles halves: 2.5 becomes 3, whereas %.0f alone commonly prints 2, the
        // nearest even number. snprintf is given the buffer size, so a longer text would be cut
        // short, not written past the end.
        std::snprintf(text, sizeof text, "pixels: x %.0f  y %.0f  %.0f x %.0f", std::round(px.x()),
                      std::round(px.y()), std::round(px.width()), std::round(px.height()));
        c->setStringValue(text);
    }
};

// Lists the names of the last files dropped, newest first, with a running count.
struct DropList : ZWRecDragViewDelegate {
    // One caption per visible line, top line first. The captions are weak pointers because the
    // list is static and may outlive them.
    std::array<std::weak_ptr<Caption>, 5> lines;
    // Keeps the names of all drops so far, newest at the front. Those past the number of lines
    // stay stored but aren't shown.
    std::vector<std::string> names;
    int dropCount = 0;
    void OnDragEnd(ZWRecDragView&, const std::vector<std::string>& files) override {
        ++dropCount;
        // Each name goes in at the front, so files from one drop end up in reverse: a.png then
        // b.png is listed as b.png, a.png. The folder part of the path is dropped.
        for (const auto& f : files)
            names.insert(names.begin(), std::filesystem::path(f).filename().string());
        show();
    }
    void show() const {
        for (size_t i = 0; i < lines.size(); ++i) {
            auto line = lines[i].lock();
            // A caption that no longer exists is skipped and the other lines are still updated.
            if (!line) continue;
            std::string text;
            if (i == 0 && names.empty()) text = "nothing dropped yet";
            if (i < names.size()) text = names[i];
            line->setStringValue(text);
        }
    }
};

} // namespace

Section cropSection() {
    return {"Crop views (drag the handles or the rectangle, or use the arrow keys) and a file drop",
            "crop-views.png",
            {968, 230},
            [](const Context& ctx, platform::View& area) {
                // Static, so the delegate stays alive after this lambda returns, whichever way the
                // view refers to it. Building the section again would reuse this object and point
                // it at the new caption.
                static auto readout = std::make_shared<PixelReadout>();
                auto photo = std::make_shared<ZWDragImageView>(platform::Rect{10, 30, 300, 190});
                photo->setSkinName("gallery.crop");
                photo->setBgColor(platform::Color{0.12, 0.12, 0.14});
                photo->setBgImage(ctx.image("landscape.png"));
                // Start on the middle of the picture, given in image pixels.
                const platform::Size s = photo->imageSize();
                // The image has to be set before this, as the size comes from the view. The result
                // is the middle half in each direction: a 400 x 200 image gives x 100, y 50, 200 x
                // 100.
                photo->setResCropRect({s.width / 4, s.height / 4, s.width / 2, s.height / 2});
                photo->setIsSelected(true); // handles shown in the picture
                photo->setImgDelegate(readout);
                area.addSubview(photo);
                auto caption = std::make_shared<Caption>(platform::Rect{10, 8, 300, 18}, "");
                readout->caption = caption;
                // The caption was created empty, and this fills in the starting rectangle without
                // waiting for a first change. It must come after the crop rectangle is set and the
                // caption is linked.
                readout->show(*photo);
                area.addSubview(caption);

                auto dashed = std::make_shared<ZWDragImageView>(platform::Rect{320, 30, 160, 190});
                dashed->setSkinName("gallery.crop.dashed");
                dashed->setLineStyle(1);
                dashed->setIsCanSelected(false); // handles always shown
                dashed->setBgImage(ctx.image("landscape.png"));
                // Shrinks the limit the view already has, so it follows the view's own size: 15
                // off each side and 10 off top and bottom, which is 30 narrower and 20 lower in
                // total.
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

                // Static for the same reason as the readout. The dropped names live in it too, so
                // they would still be listed if the section were built again.
                static auto dropList = std::make_shared<DropList>();
                auto drop = std::make_shared<ZWRecDragView>(platform::Rect{665, 130, 293, 90});
                drop->setSkinName("gallery.file-drop");
                drop->setBgColor(platform::Color{0.86, 0.9, 0.96});
                drop->setSuperFileTypes({"png", "jpg"});
                drop->setImgDelegate(dropList);
                // Placed in the drop view's own coordinates: 36 is (90 - 18) / 2, which centres
                // the line in the height of 90.
                drop->addSubview(std::make_shared<Caption>(platform::Rect{10, 36, 273, 18},
                                                           "drop PNG or JPEG files here"));
                area.addSubview(drop);
                for (size_t i = 0; i < dropList->lines.size(); ++i) {
                    auto line = std::make_shared<Caption>(
                        platform::Rect{665, 106 - 18.0 * double(i), 293, 18}, "");
                    dropList->lines[i] = line;
                    area.addSubview(line);
                }
                // Puts "nothing dropped yet" in the first line, once all the captions are linked.
                dropList->show();
                area.addSubview(std::make_shared<Caption>(platform::Rect{665, 8, 293, 18},
                                                          "a file-drop view: png and jpg"));
            }};
}

} // namespace gallery
