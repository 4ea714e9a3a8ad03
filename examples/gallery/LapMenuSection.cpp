// The lap menu and the step panel: an inspector of three sections in a scroll view (one
// folded, one ticked, one whose delegate refuses the tick), and a three-step panel whose
// tab buttons come from the skin.
#include "Gallery.h"

#include "Component/Standard/ZWButton.h"
#include "Component/ZWLapMenu/ZWLapMenuController.h"
#include "ElseObj/ZWSetpPanelObj.h"
#include "platform/ScrollView.h"

namespace gallery {

namespace {

// Refuses every tick of the section it is the delegate of.
struct RefuseTicks : ZWLapMenuViewDelegate {
    std::optional<bool> LapWillChangeChecked(ZWLapMenuView&, bool) override { return false; }
};

// A body: a coloured panel with a line of text.
platform::ViewPtr body(double height, platform::Color colour, const std::string& text) {
    auto v = std::make_shared<ZWImageBgView>(platform::Rect{0, 0, 280, height});
    v->setBgColor(colour);
    v->addSubview(std::make_shared<Caption>(platform::Rect{12, height / 2 - 9, 250, 18}, text));
    return v;
}

} // namespace

Section lapMenuSection() {
    return {
        "Lap menu and step panel: folding inspector sections, a refused tick, tab steps",
        "lap-menu.png",
        {660, 260},
        [](const Context& ctx, platform::View& area) {
            auto scroll = std::make_shared<platform::ScrollView>(platform::Rect{10, 30, 300, 220});
            scroll->setHasVerticalScroller(true);
            scroll->setBorderType(platform::BorderType::LineBorder);
            auto stack = ZWLapMenuController::create(platform::Rect{0, 0, 280, 10});
            stack->setAutoresizingMask(platform::kViewWidthSizable);
            scroll->setDocumentView(stack);
            area.addSubview(scroll);

            auto layout = ZWLapMenuView::create(platform::Rect{0, 0, 280, 0});
            layout->setName("Layout");
            layout->setBody(
                body(70, platform::Color{0.96, 0.96, 0.98}, "margins, columns, gutters"));
            stack->addInspectorView(layout, 0, false);

            auto shadow = ZWLapMenuView::create(platform::Rect{0, 0, 280, 0});
            shadow->setName("Shadow (ticked)");
            shadow->setBody(body(80, platform::Color{0.93, 0.97, 0.93}, "offset 2, blur 4"));
            stack->addInspectorView(shadow, 1, true);
            shadow->setChecked(true);
            shadow->setEnabled(true);

            static auto refuse = std::make_shared<RefuseTicks>();
            auto locked = ZWLapMenuView::create(platform::Rect{0, 0, 280, 0});
            locked->setName("Locked: its delegate refuses the tick");
            locked->setBody(body(60, platform::Color{0.98, 0.94, 0.92}, "try the check box"));
            locked->setImgDelegate(refuse);
            stack->addInspectorView(locked, 2, true);
            // Built in place; the user's folds and ticks animate.
            stack->setIsAnim(true);
            area.addSubview(std::make_shared<Caption>(platform::Rect{10, 8, 300, 18},
                                                      "click a header to fold it, tick to enable"));

            // The step panel: three tab buttons over one box per step.
            static auto panel = ZWSetpPanelObj::create();
            const char* titles[] = {"General", "Colours", "Advanced"};
            const platform::Color shades[] = {
                {0.90, 0.93, 0.99}, {0.99, 0.93, 0.88}, {0.91, 0.97, 0.91}};
            for (int i = 0; i < 3; ++i) {
                auto tab = std::make_shared<ZWButton>(platform::Rect{340.0 + 100 * i, 214, 96, 32});
                tab->setNormalImage(ctx.image("button_normal.png"));
                tab->setHoverImage(ctx.image("button_hover.png"));
                tab->setHightImage(ctx.image("button_highlight.png"));
                tab->setBtnTextAlignment(2);
                tab->setTitle(titles[i]);
                area.addSubview(tab);
                auto box = std::make_shared<ZWImageBgView>(platform::Rect{340, 30, 296, 176});
                box->setBgColor(shades[i]);
                box->addSubview(std::make_shared<Caption>(
                    platform::Rect{14, 140, 270, 18},
                    std::string("Step ") + std::to_string(i + 1) + ": " + titles[i]));
                area.addSubview(box);
                panel->addItem(tab, box);
            }
            panel->firstSetp();
            area.addSubview(std::make_shared<Caption>(platform::Rect{340, 8, 296, 18},
                                                      "one step shown at a time"));
        }};
}

} // namespace gallery
