// Skinnable windows: a borderless window with see-through corners that its title strip
// moves, shown here as it draws, and opened on the screen by a button.
#include "Gallery.h"

#include "Component/Standard/ZWWindow.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/ImageView.h"

#include <memory>

namespace gallery {

namespace {

constexpr double kStrip = 26;

// The skin: a rounded panel with a darker title strip; the corners stay transparent.
class SkinnedPanel : public platform::View {
public:
    using View::View;
    void drawRect(platform::Rect) override {
        platform::Graphics* g = platform::Graphics::current();
        if (!g) return;
        platform::Rect b = bounds();
        g->setFillColor(platform::Color(0.20, 0.24, 0.32));
        platform::BezierPath::withRoundedRect(b, 12, 12).fill();
        g->saveState();
        platform::BezierPath::withRoundedRect(b, 12, 12).addClip();
        g->setFillColor(platform::Color(0.36, 0.56, 0.86));
        g->fillRect({b.x(), b.maxY() - kStrip, b.width(), kStrip},
                    platform::CompositingOperation::SourceOver);
        g->restoreState();
        platform::TextAttributes title{platform::Font::boldSystemFont(12),
                                       platform::Color(1, 1, 1)};
        g->drawText("Drag me by this strip", {b.x() + 12, b.maxY() - kStrip + 6}, title);
        platform::TextAttributes body{platform::Font::systemFont(11),
                                      platform::Color(0.85, 0.88, 0.95)};
        g->drawText("Its top stops below the panels.", {b.x() + 12, b.midY() - 6}, body);
    }
};

std::shared_ptr<ZWNoTitleWindow> makeSkinnedWindow() {
    auto w = std::make_shared<ZWNoTitleWindow>(platform::Rect{240, 240, 280, 150});
    w->setBackgroundColor(platform::Color(0, 0, 0, 0));
    w->setContentView(std::make_shared<SkinnedPanel>(platform::Rect{0, 0, 280, 150}));
    w->setIsCanDrag(true);
    w->setDragHeight(int(kStrip));
    w->setSkinName("gallery.window");
    return w;
}

} // namespace

Section windowSection() {
    return {"Skinned window: borderless, see-through corners, moved by its title strip",
            "windows.png",
            {660, 200},
            [](const Context&, platform::View& area) {
                auto window = makeSkinnedWindow(); // owned by the button's action
                auto preview = std::make_shared<platform::ImageView>(
                    platform::Rect{10, 30, 280, 150}, window->renderToImage());
                area.addSubview(preview);
                area.addSubview(std::make_shared<Caption>(platform::Rect{10, 8, 280, 18},
                                                          "the window as it draws"));
                auto open = std::make_shared<platform::Button>(platform::Rect{310, 140, 160, 28});
                open->setTitle("Open the window");
                open->setAction([window](platform::Control&) {
                    if (platform::Application::hasDisplay()) window->makeKeyAndOrderFront();
                });
                area.addSubview(open);
                area.addSubview(
                    std::make_shared<Caption>(platform::Rect{310, 110, 340, 18},
                                              "strip 26 points; presses below it stay put"));
            }};
}

} // namespace gallery
