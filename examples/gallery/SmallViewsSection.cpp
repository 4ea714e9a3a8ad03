// Small skinned views: a link, an image view that counts double clicks, and an animation
// of frames drawn here, resting on its background image.
#include "Gallery.h"

#include "Component/Standard/ZWAnimateImageView.h"
#include "Component/Standard/ZWImageView.h"
#include "Component/Standard/ZWUrlButton.h"
#include "platform/Graphics.h"

#include <cmath>
#include <memory>
#include <string>

namespace gallery {

namespace {

// A frame of the animation: a dot that moves round a ring.
platform::ImagePtr animationFrame(int i, int count, bool rest) {
    // Drawing goes into this image only between lockFocus and unlockFocus. Without a current
    // graphics context the drawing is skipped, but the focus is still released and the image
    // returned.
    auto img = platform::Image::create(64, 64);
    img->lockFocus();
    if (platform::Graphics* g = platform::Graphics::current()) {
        g->setFillColor(platform::Color(0.88, 0.90, 0.95));
        platform::BezierPath::withOvalInRect({4, 4, 56, 56}).fill();
        g->setFillColor(rest ? platform::Color(0.45, 0.50, 0.60)
                             : platform::Color(0.86, 0.36, 0.20));
        // One turn is split into count equal steps, so count must not be 0. Frame 3 of 12 gives a
        // quarter turn: the dot's centre is (32, 52) and its box starts at (25, 45). The dot
        // reaches 20 + 7 = 27 from the centre, just inside the disc's radius of 28.
        double a = 6.283185307179586 * i / count;
        platform::BezierPath::withOvalInRect(
            {32 + 20 * std::cos(a) - 7, 32 + 20 * std::sin(a) - 7, 14, 14})
            .fill();
    }
    img->unlockFocus();
    return img;
}

} // namespace

Section smallViewsSection() {
    return {"Small skinned views: a link, double clicks, an animation",
            "small-views.png",
            {660, 130},
            [](const Context& ctx, platform::View& area) {
                auto link = std::make_shared<ZWUrlButton>(platform::Rect{10, 90, 200, 20});
                link->setTitle("https://example.org/skins");
                link->setTitileColor(std::nullopt);
                area.addSubview(link);
                area.addSubview(std::make_shared<Caption>(platform::Rect{10, 66, 220, 18},
                                                          "opens in the browser, turns purple"));

                auto picture = std::make_shared<ZWImageView>(platform::Rect{250, 30, 90, 90},
                                                             ctx.image("logo.png"));
                auto count = std::make_shared<Caption>(platform::Rect{240, 8, 140, 18},
                                                       "double-click the logo");
                // The count lives on the heap because it must outlast this builder, and because a
                // lambda that is not mutable cannot change an int captured by value.
                auto clicks = std::make_shared<int>(0);
                std::weak_ptr<Caption> weakCount = count;
                // The context is captured by value, as the reference passed to the builder may not
                // last until a click. The weak pointer leaves the caption's lifetime to its area;
                // the count goes up only while the caption exists.
                picture->setDoubleAction([clicks, weakCount, ctx](ZWImageView&) {
                    if (auto c = weakCount.lock())
                        c->setStringValue("double clicks: " + std::to_string(++*clicks));
                    // May be unset, so it is tested before the call.
                    if (ctx.changed) ctx.changed();
                });
                area.addSubview(picture);
                area.addSubview(count);

                auto anim = std::make_shared<ZWAnimateImageView>(platform::Rect{420, 40, 64, 64});
                constexpr int kFrames = 12;
                // Steps of 30 degrees from 0 to 330; a frame at index 12 would repeat frame 0 and
                // make the dot pause there.
                for (int i = 0; i < kFrames; ++i)
                    anim->addAnimateImg(animationFrame(i, kFrames, false));
                // The resting picture has its dot where frame 0 has it, so only the colour differs
                // between rest and the first frame.
                anim->setBgImage(animationFrame(0, kFrames, true));
                // Shows the resting picture from the start, before any double click has run the
                // animation.
                anim->setImage(anim->bgImage());
                anim->setDoubleAction([](ZWAnimateImageView& v) { v.startAnimate(); });
                area.addSubview(anim);
                area.addSubview(std::make_shared<Caption>(platform::Rect{400, 8, 200, 18},
                                                          "double-click to play once"));
            }};
}

} // namespace gallery
