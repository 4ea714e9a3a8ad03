// Scroll views and their scrollers: legacy (beside the content), overlay (over it, shown
// while scrolling or hovered) and skinned from images, each over a picture (an image view)
// and wrapped text (a label); the captions follow the scroll positions.
#include "Gallery.h"

#include "Component/Standard/ZWImageBgView.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"

#include <cmath>
#include <string>
#include <vector>

namespace gallery {

namespace {

// The pieces join into one string without line breaks, so the label's width alone decides where
// the lines wrap.
const char* const kText =
    "Scroll with the wheel (three lines a notch), a touchpad, the knob or a press in the "
    "track, which pages and repeats while held. Page Up, Page Down, Home and End scroll "
    "the view whose document holds the keyboard focus. A document that fits shows no knob. "
    "Overlay scrollers take no room: they show while the view scrolls or the pointer is "
    "over them, and fade a second later. A skin gives the track and the knob images of "
    "its own; without one the toolkit draws them.";

// Compares top edges with y growing upwards: at the top both maxY values agree and the result is
// 0. With a document 300 high and 150 visible the range is 150; a visible top edge at 225 gives
// (300 - 225) / 150, or "50 % down". A document that fits has no positive range and reads 0, which
// also avoids dividing by zero. The document view must already be set, since it is dereferenced
// unchecked.
std::string positionText(const std::string& style, const platform::ScrollView& scroll) {
    const platform::Rect d = scroll.documentView()->frame();
    const platform::Rect c = scroll.contentView()->bounds();
    const double range = d.height() - c.height();
    const double down = range > 0 ? (d.maxY() - c.maxY()) / range : 0;
    return style + ", " + std::to_string(static_cast<int>(std::lround(down * 100))) + " % down";
}

} // namespace

Section scrollerSection() {
    return {"Scroll views: legacy, overlay and skinned scrollers over an image view and a label",
            "scrollers.png",
            {660, 200},
            [](const Context& ctx, platform::View& area) {
                // Static so that the subscriptions outlive this call; a local vector would destroy
                // them on return.
                static std::vector<platform::Subscription> follow;
                // A repeated build drops the handles of the one before instead of piling them up.
                follow.clear();
                // The skinned kind is a legacy scroller too; the flag only adds the two images.
                struct Kind {
                    std::string name;
                    platform::ScrollerStyle style;
                    bool skinned;
                } kinds[] = {{"legacy", platform::ScrollerStyle::Legacy, false},
                             {"overlay", platform::ScrollerStyle::Overlay, false},
                             {"skinned", platform::ScrollerStyle::Legacy, true}};
                double x = 10;
                for (const Kind& k : kinds) {
                    auto scroll = platform::View::create<platform::ScrollView>(
                        platform::Rect{x, 40, 200, 150});
                    scroll->setBorderType(platform::BorderType::LineBorder);
                    scroll->setHasVerticalScroller(true);
                    scroll->setScrollerStyle(k.style);
                    if (k.skinned) {
                        scroll->verticalScroller().setTrackImage(ctx.image("progress_vbg.png"));
                        scroll->verticalScroller().setKnobImage(ctx.image("progress_vfill.png"));
                    }
                    // Read after the border, scroller and style are set, because these decide how
                    // much room is left for the content. The document takes exactly this width, so
                    // it needs scrolling only vertically.
                    const double width = scroll->contentSize().width;
                    auto text = std::make_shared<platform::Label>(
                        platform::Rect{8, 0, width - 16, 0}, kText);
                    text->setLineBreakMode(platform::LineBreakMode::WordWrapping);
                    text->setFont(platform::Font::systemFont(12));
                    // The label starts with height 0; its width, wrapping and font must be set
                    // first, since they determine the height measured here.
                    text->sizeToFit();
                    // From the bottom up: 8 margin, text, 8 gap, 90 picture, 8 margin. A text 100
                    // high gives 214, with the text at 8 to 108 and the picture at 116 to 206.
                    const double picture = 90, height = picture + 16 + text->frame().height() + 8;
                    auto document =
                        std::make_shared<ZWImageBgView>(platform::Rect{0, 0, width, height});
                    document->setBgColor(platform::Color{1, 1, 1});
                    auto image = std::make_shared<platform::ImageView>(
                        platform::Rect{8, height - 8 - picture, width - 16, picture},
                        ctx.image("landscape.png"));
                    image->setImageScaling(platform::ImageScaling::ProportionallyUpOrDown);
                    document->addSubview(image);
                    text->setFrameOrigin({8, 8});
                    document->addSubview(text);
                    scroll->setDocumentView(document);
                    // Done before the caption is made, so that its first text is taken at the top
                    // of the document.
                    scroll->scrollToBeginningOfDocument();
                    area.addSubview(scroll);

                    auto caption = std::make_shared<Caption>(platform::Rect{x, 14, 200, 18},
                                                             positionText(k.name, *scroll));
                    area.addSubview(caption);
                    // The static list would otherwise hold the scroll view through the callback
                    // and keep it alive after its area is gone.
                    std::weak_ptr<platform::ScrollView> weak = scroll;
                    // Observes this scroll view's content view, so each caption follows its own
                    // pane. The name is copied because the array of kinds ends with this call.
                    follow.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                        platform::kViewBoundsDidChangeNotification, scroll->contentView(),
                        [weak, caption, name = k.name](const platform::Notification&) {
                            // Once the scroll view is gone the lock yields null and the caption is
                            // left as it is.
                            if (auto s = weak.lock()) caption->setStringValue(positionText(name, *s));
                        }));
                    // Panes 200 wide with gaps of 20 start at 10, 230 and 450; the last ends at
                    // 650, inside the section's 660.
                    x += 220;
                }
            }};
}

} // namespace gallery
