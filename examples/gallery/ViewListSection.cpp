// The view list: picture items in pages of 2 × 6 that can be reordered by dragging,
// removed by dragging them out of the window, and that takes dropped image files.
#include "Gallery.h"

#include "Component/ZWViewList/ZWViewList.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"

#include <cstdio>

namespace gallery {

namespace {

// Derives from ZWObject so that the list can carry it as ZWObjectPtr. The image may be null, in
// which case the item shows no picture; the name is used for the printed messages.
struct Picture : ZWObject {
    Picture(platform::ImagePtr img, std::string label)
        : image(std::move(img)), name(std::move(label)) {}
    platform::ImagePtr image;
    std::string name;
};

// Draws its picture fitted into the item, framed in the highlight colour when selected.
class PictureItem : public ZWViewListItemV {
public:
    using ZWViewListItemV::ZWViewListItemV;
    void drawRect(platform::Rect) override {
        platform::Rect b = bounds();
        auto* picture = dynamic_cast<Picture*>(getdata().get());
        // Drawn before the check for a picture, so an item without one still shows that it is
        // selected. The image goes on top, 4 points in, and the fill around it forms the frame.
        if (isSelected()) {
            platform::setColor(hightColor());
            platform::rectFill(b);
        }
        if (!picture || !picture->image) return;
        platform::Size s = picture->image->size();
        platform::Rect inner = b.insetBy(4, 4);
        // The smaller ratio keeps the whole picture visible and its proportions intact: 280 × 100
        // in a space of 140 × 100 gives min(0.5, 1) = 0.5, so 140 × 50 with 25 points free above
        // and below. Small pictures are enlarged. max(1.0, …) prevents division by zero for an
        // empty image.
        double scale = std::min(inner.width() / std::max(1.0, s.width),
                                inner.height() / std::max(1.0, s.height));
        platform::Size fit{s.width * scale, s.height * scale};
        platform::drawImage(
            *picture->image,
            {inner.midX() - fit.width / 2, inner.midY() - fit.height / 2, fit.width, fit.height},
            {}, platform::CompositingOperation::SourceOver, 1.0);
    }
};

struct PictureList : ZWViewListDelegate {
    std::function<void()> changed;
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr&, platform::Rect r) override {
        return platform::View::create<PictureItem>(r);
    }
    void andViewsByPb(const std::vector<std::string>& paths, int index, ZWViewList& list) override {
        // A negative index means no particular place, so the files go after the last item.
        int at = index < 0 ? static_cast<int>(list.subDataArrs().size()) : index;
        for (const auto& path : paths) {
            // at advances only for files that load, so an unreadable one leaves no gap: with index
            // 3 and the second of three files unreadable, the others land at 3 and 4.
            if (auto image = platform::Image::fromFile(path))
                list.addView(std::make_shared<Picture>(image, path), at++);
        }
    }
    void OnMoveView(const ZWObjectPtr& data, int index) override {
        if (auto* p = dynamic_cast<Picture*>(data.get()))
            std::printf("gallery: moved %s to %d\n", p->name.c_str(), index);
        std::fflush(stdout);
        if (changed) changed();
    }
    void OnDelView(const ZWObjectPtr& data) override {
        if (auto* p = dynamic_cast<Picture*>(data.get()))
            std::printf("gallery: removed %s\n", p->name.c_str());
        std::fflush(stdout);
        if (changed) changed();
    }
};

} // namespace

Section viewListSection() {
    return {"View list: drag pictures to reorder them, out of the window to remove them; drop "
            "PNG or JPEG files to add them",
            "view-list.png",
            {968, 250},
            [](const Context& ctx, platform::View& area) {
                // One delegate serves every build; only its changed callback is replaced.
                static auto delegate = std::make_shared<PictureList>();
                delegate->changed = ctx.changed;
                auto scroll =
                    platform::View::create<platform::ScrollView>(platform::Rect{10, 10, 948, 230});
                scroll->setBorderType(platform::BorderType::BezelBorder);
                area.addSubview(scroll);
                auto list = platform::View::create<ZWViewList>(platform::Rect{0, 0, 948, 230});
                // The list is not added to the area itself; this call is what ties it to the
                // scroll view that was.
                list->setImageScrollView(scroll);
                // Twelve items fill a page, so the fourteen names below run on to a second page
                // with two.
                list->setRow(2, 6);
                list->setBgColor(platform::Color{0.97, 0.97, 0.99});
                list->setSuperFileTypes({"png", "jpg", "jpeg"});
                list->setViewListDelegate(delegate);
                const char* names[] = {"landscape.png",     "logo.png",          "badge.png",
                                       "tile.png",          "thumb.png",         "check_on.png",
                                       "button_normal.png", "progress_fill.png", "landscape.png",
                                       "logo.png",          "badge.png",         "tile.png",
                                       "check_off.png",     "thumb.png"};
                // Some names occur twice, but each gets its own Picture, so selecting by data
                // pointer still picks out a single item. The items are added without a refresh and
                // laid out together by refreshSubview below.
                for (const char* n : names)
                    list->addViewNoRefresh(std::make_shared<Picture>(ctx.image(n), n), -1);
                // Placed at once for the first picture; later moves slide.
                list->setIsAnimate(false);
                list->refreshSubview();
                list->setIsAnimate(true);
                // Needs at least two items; with the names above it selects "logo.png".
                list->selectedByData(list->subDataArrs()[1]->nodeData().get());
            }};
}

} // namespace gallery
