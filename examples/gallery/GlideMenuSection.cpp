// The glide menu: three groups of pictures drawn here in a menu dressed by the sample skin
// (two columns, names in one group, one picture selected and scrolled to), and beside it a
// menu on the built-in look, with no skin at all.
#include "Gallery.h"

#include "Component/ZWSGlideMenuView/ZWGlideMenuView.h"
#include "platform/Graphics.h"

#include <cmath>
#include <string>

namespace gallery {

namespace {

// The stripes and tiles below are laid out in fixed numbers for 160 x 100, so a new size means new
// numbers there.
constexpr platform::Size kPictureSize{160, 100};

// A picture of kind `kind` (0 circles, 1 stripes, 2 tiles), the n-th of its group.
platform::ImagePtr picture(int kind, int n) {
    auto img = platform::Image::createWithSize(kPictureSize);
    img->lockFocus();
    if (platform::Graphics* g = platform::Graphics::current()) {
        const platform::Rect all({0, 0}, kPictureSize);
        // The longest group has nine pictures, so n is at most 8 and t stays below 1. That keeps
        // the colour channels computed from it within 0..1.
        const double t = n / 9.0;
        g->setFillColor(platform::Color(0.95 - 0.3 * t, 0.85, 0.55 + 0.4 * t));
        g->fillRect(all);
        switch (kind) {
        case 0:
            g->setFillColor(platform::Color(0.85, 0.25 + 0.5 * t, 0.2));
            // The circles move towards each other as n grows. At n = 0 they span 20 to 80 and 95
            // to 135; at n = 5 they span 60 to 120 and 75 to 115, and the second, filled later,
            // lies on top.
            platform::BezierPath::withOvalInRect({20.0 + 8 * n, 15, 60, 60}).fill();
            g->setFillColor(platform::Color(0.2, 0.35, 0.75));
            platform::BezierPath::withOvalInRect({95.0 - 4 * n, 40, 40, 40}).fill();
            break;
        case 1:
            g->setFillColor(platform::Color(0.25, 0.3 + 0.06 * n, 0.55));
            // The bound is inclusive, so n = 0 draws three stripes, at heights 10, 32 and 54, and
            // each further n adds one until the count starts over at n = 4.
            for (int i = 0; i <= n % 4 + 2; ++i)
                g->fillRect({0, 10.0 + i * 22, 160, 9});
            break;
        default:
            // Fills every third cell of a 6 x 4 grid, and n shifts the pattern by one cell. The
            // last column ends at 4 + 5 * 26 + 22 = 156 and the top row at 96, which leaves a
            // margin of 4 all round.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x)
                    if ((x + y + n) % 3 == 0) {
                        g->setFillColor(platform::Color(0.3 + 0.1 * x, 0.6, 0.3 + 0.15 * y));
                        g->fillRect({4.0 + x * 26, 4.0 + y * 24, 22, 20});
                    }
            break;
        }
    }
    img->unlockFocus();
    return img;
}

// Makes count items titled from 1, so "Stripe" gives "Stripe 1" to "Stripe 9". The caller should
// pass the same name here as to addItem, since it is stored in each item as its style name.
ZWGlideMenuView::ItemListPtr group(const std::string& name, const char* itemName, int kind,
                                   int count) {
    auto items = std::make_shared<ZWGlideMenuView::ItemList>();
    for (int n = 0; n < count; ++n) {
        auto item = std::make_shared<ZWGlideDataInfo>(
            std::string(itemName) + " " + std::to_string(n + 1), picture(kind, n));
        item->styleName = name;
        items->push_back(std::move(item));
    }
    return items;
}

// Each call builds new items and pictures, so the two menus share no item objects and a change to
// one menu's items leaves the other's alone.
void fill(ZWGlideMenuView& menu) {
    menu.addItem("Circles", group("Circles", "Circle", 0, 6), false);
    menu.addItem("Stripes", group("Stripes", "Stripe", 1, 9), true);
    menu.addItem("Tiles", group("Tiles", "Tile", 2, 8), false);
}

} // namespace

Section glideMenuSection() {
    return {
        "Glide menu: picture groups that open like an accordion, skinned and plain",
        "glide-menu.png",
        {660, 330},
        [](const Context& ctx, platform::View& area) {
            auto skinned =
                platform::View::create<ZWGlideMenuView>(platform::Rect{10, 30, 300, 290});
            // The path is handed over with a slash at the end, unlike the plain skinDir that
            // Context::image joins itself.
            skinned->setSkinPath(ctx.skinDir + "/");
            skinned->setCounmCount(2);
            fill(*skinned);
            area.addSubview(skinned);
            // Runs after the groups are filled in and before the selection, which needs the loaded
            // items to act on.
            skinned->reloadData();
            // Opens "Stripes", selects its seventh picture and scrolls it into view.
            skinned->selectItem(std::string("Stripes"), std::string("Stripe 7"));
            area.addSubview(std::make_shared<Caption>(
                platform::Rect{10, 8, 300, 18}, "the sample skin: click a group, then a picture"));

            // No skin path is set on this menu, which is what leaves it with the built-in look.
            // Its groups are the same as in the skinned one.
            auto plain = platform::View::create<ZWGlideMenuView>(platform::Rect{350, 30, 300, 290});
            plain->setCounmCount(3);
            fill(*plain);
            area.addSubview(plain);
            plain->reloadData();
            plain->setSelectGroup(2);
            area.addSubview(std::make_shared<Caption>(
                platform::Rect{350, 8, 300, 18}, "built-in look, no skin: black titles on black"));
        }};
}

} // namespace gallery
