// Progress bars: a horizontal slider in the step mode with its images centred, a plain
// horizontal bar in the proportional mode, and a vertical slider.
#include "Gallery.h"

#include "Component/Standard/ZWProgressBar.h"

#include <cmath>
#include <string>

namespace gallery {

namespace {

std::string valueText(const std::string& what, double value) {
    return what + ", " + std::to_string(static_cast<int>(std::lround(value))) + " of 100";
}

} // namespace

// The builder runs with the area to fill. The callbacks set in it outlive the call, so they
// capture their captions by value as shared pointers and nothing by reference.
Section progressSection() {
    return {"Progress bars and sliders: horizontal (step and proportional modes) and vertical",
            "progress-bars.png",
            {660, 230},
            [](const Context& ctx, platform::View& area) {
                // Step mode: the fill ends at the thumb's centre; drag the thumb to change it.
                auto slider = std::make_shared<ZWProgressBar>(platform::Rect{10, 170, 216, 16});
                slider->setSkinName("gallery.slider");
                slider->setBgImage(ctx.image("progress_bg.png"));
                slider->setOverImage(ctx.image("progress_fill.png"));
                slider->setIndicateImage(ctx.image("thumb.png"));
                slider->setIsNewCalcu(true);
                slider->setIsBgImgCenter(true);
                slider->setIsOverImgCenter(true);
                slider->setIsIndicateImgCenter(true);
                // The order is images, mode flags, this refresh, then the position; the vertical
                // slider below repeats it. The plain bar sets none of these flags and makes no
                // such call.
                slider->refreshConstData();
                slider->setCurrentPos(60);
                area.addSubview(slider);
                // The captions follow the sliders' values as they are dragged or keyed.
                auto sliderCaption = std::make_shared<Caption>(platform::Rect{10, 146, 240, 18},
                                                               valueText("slider, step mode", 60));
                // Set after the position, so the caption's first text comes from the literal 60
                // above and must be changed together with it. The action receives the bar as a
                // parameter: capturing the slider's own shared pointer in an action it stores
                // would make it keep itself alive.
                slider->setChangeAction([sliderCaption](ZWProgressBar& bar) {
                    sliderCaption->setStringValue(valueText("slider, step mode", bar.currentPos()));
                });
                area.addSubview(sliderCaption);

                // Proportional mode, no thumb, the user cannot change it.
                auto bar = std::make_shared<ZWProgressBar>(platform::Rect{10, 110, 200, 12});
                bar->setSkinName("gallery.progress");
                bar->setBgImage(ctx.image("progress_bg.png"));
                bar->setOverImage(ctx.image("progress_fill.png"));
                bar->setBAllowMouseChangeFlag(false);
                // No change action follows, as the caption below is fixed text; its 35 has to be
                // edited along with this one.
                bar->setCurrentPos(35);
                area.addSubview(bar);
                area.addSubview(std::make_shared<Caption>(
                    platform::Rect{10, 86, 240, 18}, "progress, proportional mode, 35 of 100"));

                auto vertical = std::make_shared<ZWProgressBar>(platform::Rect{300, 14, 16, 200});
                vertical->setSkinName("gallery.vslider");
                // Style 0 goes with the tall 16 by 200 frame and the upright images; the two bars
                // above leave the style at its default.
                vertical->setBarStyle(0);
                vertical->setBgImage(ctx.image("progress_vbg.png"));
                vertical->setOverImage(ctx.image("progress_vfill.png"));
                vertical->setIndicateImage(ctx.image("thumb.png"));
                vertical->setIsNewCalcu(true);
                vertical->setIsBgImgCenter(true);
                vertical->setIsOverImgCenter(true);
                vertical->setIsIndicateImgCenter(true);
                vertical->refreshConstData();
                vertical->setCurrentPos(70);
                area.addSubview(vertical);
                auto verticalCaption = std::make_shared<Caption>(
                    platform::Rect{326, 100, 200, 18}, valueText("vertical slider", 70));
                // Same pattern as the horizontal slider: the caption starts from the literal 70
                // and afterwards follows the bar passed in.
                vertical->setChangeAction([verticalCaption](ZWProgressBar& bar) {
                    verticalCaption->setStringValue(valueText("vertical slider", bar.currentPos()));
                });
                area.addSubview(verticalCaption);
            }};
}

} // namespace gallery
