// The glide list: a dozen picture rows drawn here, three of them in a group, reordered by
// dragging, grouped by dropping a row onto another, folded by a click on a group.
#include "Gallery.h"

#include "Component/ZWGlideListView/ZWGlideListView.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gallery {

namespace {

// The hills, the sun and the label in scene() use fixed coordinates chosen for this size, such as
// the right edge at 232. Change them together.
constexpr platform::Size kPictureSize{232, 54};

// The data attached to a picture row. The number counts from 0, and the picture shows it plus one.
struct Scene : ZWObject {
    explicit Scene(int n) : number(n) {}
    int number;
};

// Each channel is a ramp over six sixths of a turn, clamped to 0..1 later. For h = 0 the raw
// values are 2, 0 and -2, which is red; for h = 1/3 they are 0, 2 and 0, which is green. Values
// above 1 wrap round, but h must not be negative, because fmod keeps the sign.
platform::Color hue(double h, double s, double v) {
    // h in turns.
    double r = std::fabs(std::fmod(h * 6, 6.0) - 3) - 1,
           g = 2 - std::fabs(std::fmod(h * 6, 6.0) - 2),
           b = 2 - std::fabs(std::fmod(h * 6, 6.0) - 4);
    // Saturation mixes the channel with white and v then scales it. With s = 0.35 and v = 0.98, a
    // channel runs from 0.637 to 0.98; with s = 0 all three equal v.
    auto c = [&](double x) { return v * (1 - s + s * std::clamp(x, 0.0, 1.0)); };
    return platform::Color(c(r), c(g), c(b));
}

// The highlight: an orange frame just inside the picture.
void frameInOrange(platform::Graphics& g, platform::Rect all) {
    // A stroke lies half on each side of its path, so an inset of 1.5 for a width of 3 puts the
    // outer edge right on the picture's border and no part is cut off.
    auto frame = platform::BezierPath::withRoundedRect(all.insetBy(1.5, 1.5), 6, 6);
    frame.setLineWidth(3);
    g.setStrokeColor(platform::Color(0.98, 0.55, 0.10));
    frame.stroke();
}

// A small landscape: sky, a sun at a place of its own, hills and the picture's number.
platform::ImagePtr scene(int n, bool highlighted) {
    auto img = platform::Image::createWithSize(kPictureSize);
    img->lockFocus();
    // Without a current graphics context the drawing is skipped, but the image is still unlocked
    // and returned.
    if (platform::Graphics* g = platform::Graphics::current()) {
        const platform::Rect all({0, 0}, kPictureSize);
        // Twelve numbers spread evenly over one turn, so the dozen pictures all differ in colour.
        const double h = n / 12.0;
        g->drawLinearGradient(platform::Gradient(hue(h, 0.35, 0.98), hue(h, 0.65, 0.80)),
                              platform::BezierPath::withRoundedRect(all, 6, 6), 90);
        g->setFillColor(platform::Color(1, 0.93, 0.55));
        // The sun moves 14 to the right per picture. The last one, n = 11, starts at 194 and ends
        // at 210, still inside the width of 232.
        platform::BezierPath::withOvalInRect({40.0 + 14 * n, 28, 16, 16}).fill();
        // Filled after the sun, so a hill can hide its lower edge: the left peak reaches up to 34,
        // while the sun's bottom is at 28. The remainders of n by 3 and by 4 vary the two peaks
        // separately.
        platform::BezierPath hills;
        hills.moveTo({0, 0});
        hills.lineTo({0, 14});
        hills.lineTo({60, 26 + (n % 3) * 4});
        hills.lineTo({130, 12});
        hills.lineTo({190, 22 + (n % 4) * 3});
        hills.lineTo({232, 10});
        hills.lineTo({232, 0});
        hills.closePath();
        // A little under a third of a turn away from the sky's hue, to set the hills apart. For
        // high numbers the sum passes 1 and hue() wraps it.
        g->setFillColor(hue(h + 0.3, 0.45, 0.55));
        hills.fill();
        platform::TextAttributes label;
        label.color = platform::Color(0.1, 0.1, 0.15);
        g->drawText("picture " + std::to_string(n + 1), {150, 34}, label);
        // Drawn last, so that neither the hills nor the label cover the frame.
        if (highlighted) frameInOrange(*g, all);
    }
    img->unlockFocus();
    return img;
}

platform::ImagePtr groupPicture(bool highlighted) {
    auto img = platform::Image::createWithSize(kPictureSize);
    img->lockFocus();
    if (platform::Graphics* g = platform::Graphics::current()) {
        const platform::Rect all({0, 0}, kPictureSize);
        g->drawLinearGradient(platform::Gradient(platform::Color(0.33, 0.38, 0.48),
                                                 platform::Color(0.20, 0.23, 0.30)),
                              platform::BezierPath::withRoundedRect(all, 6, 6), 90);
        if (highlighted) frameInOrange(*g, all);
    }
    img->unlockFocus();
    return img;
}

// A row with a highlight image of its own: the picture framed in orange.
class SceneRow : public ZWGlideItemView {
public:
    SceneRow(platform::Rect frame, platform::ImagePtr preview, platform::ImagePtr highlight)
        : ZWGlideItemView(frame) {
        setPreviewImage(std::move(preview));
        setHightImage(std::move(highlight));
    }
};

struct Scenes : ZWGlideListDelegate {
    // Chooses the row's look by the node's data. A group is added with null data, the cast then
    // gives null, and the row falls through to the group picture. A Scene node has its plain and
    // highlighted pictures drawn afresh at each call.
    std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr& node,
                                                      platform::Rect rect) override {
        if (auto* s = dynamic_cast<Scene*>(node->nodeData().get()))
            return platform::View::create<SceneRow>(rect, scene(s->number, false),
                                                    scene(s->number, true));
        // Drawn once, at the first group row, and then shared by all group rows, so these images
        // must not be altered for a single row.
        static const auto plain = groupPicture(false), framed = groupPicture(true);
        return platform::View::create<SceneRow>(rect, plain, framed);
    }
};

} // namespace

Section glideListSection() {
    return {"Glide list: drag rows to reorder, onto another row to group them; click a group "
            "to fold it; arrows select, Alt+arrows move",
            "glide-list.png",
            {660, 320},
            [](const Context&, platform::View& area) {
                // Static, so the delegate stays alive while the list asks it for row views after
                // this lambda has returned.
                static auto delegate = std::make_shared<Scenes>();
                auto scroll =
                    platform::View::create<platform::ScrollView>(platform::Rect{10, 10, 260, 300});
                scroll->setBorderType(platform::BorderType::BezelBorder);
                scroll->setHasVerticalScroller(true);
                area.addSubview(scroll);
                // Read after the border and the scroller are set, since both can take space from
                // the content. The list starts at exactly this size.
                platform::Size content = scroll->contentSize();
                auto list = platform::View::create<ZWGlideListView>(
                    platform::Rect{0, 0, content.width, content.height});
                // Set before any row is added, so the list can get its row views from the delegate
                // from the first row on.
                list->setGlideDelegate(delegate);
                scroll->setDocumentView(list);
                // Rows 1-3, a group of 4-6, then 7-12.
                for (int i = 0; i < 3; ++i)
                    list->andChildWithData(std::make_shared<Scene>(i), nullptr);
                // Null data is what makes the delegate draw this node as a group. The returned
                // node is then passed as the parent of scenes 3 to 5, shown as pictures 4 to 6.
                auto group = list->andChildWithData(nullptr, nullptr);
                group->setIsExpand(true);
                for (int i = 3; i < 6; ++i)
                    list->andChildWithData(std::make_shared<Scene>(i), group);
                for (int i = 6; i < 12; ++i)
                    list->andChildWithData(std::make_shared<Scene>(i), nullptr);
                // Comes after all the rows are added and before the row views are looked up below.
                list->layoutSubviews(false);
                // Selects the second entry of the shown views. The index is not checked, so at
                // least two rows must be showing at this point.
                list->setSeleteView(list->showViewArr()[1]);

                area.addSubview(std::make_shared<Caption>(
                    platform::Rect{290, 270, 360, 18}, "drop on the middle of a row: a new group"));
                area.addSubview(std::make_shared<Caption>(platform::Rect{290, 248, 360, 18},
                                                          "drop between rows: moved there"));
                area.addSubview(std::make_shared<Caption>(platform::Rect{290, 226, 360, 18},
                                                          "a group left with one row dissolves"));
            }};
}

} // namespace gallery
