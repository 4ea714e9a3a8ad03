// Skinnable windows: a borderless window with see-through corners that its title strip
// moves, shown here as it draws, and opened on the screen by a button.
#include "Gallery.h"

#include "Component/Standard/ZWToolbarItem.h"
#include "Component/Standard/ZWWindow.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/ImageView.h"

#include <memory>
#include <string>

namespace gallery {

namespace {

// Used both to draw the strip and to set the drag height, so what looks draggable is draggable.
// The caption in windowSection spells out 26 and has to be changed along with it.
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
        // The strip is a plain rectangle, so it is clipped to the panel's outline to keep the top
        // corners round and transparent. Restoring the state drops the clip again before the text
        // is drawn.
        g->saveState();
        platform::BezierPath::withRoundedRect(b, 12, 12).addClip();
        g->setFillColor(platform::Color(0.36, 0.56, 0.86));
        // y grows upward here, so the top strip starts at maxY − kStrip: in a panel 150 high it
        // covers 124 to 150.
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
    // Fully transparent, otherwise the window's own background would show in the corners that
    // SkinnedPanel leaves undrawn.
    w->setBackgroundColor(platform::Color(0, 0, 0, 0));
    // The content has the same size as the window, so the strip lies along the window's top edge,
    // where dragging is enabled.
    w->setContentView(std::make_shared<SkinnedPanel>(platform::Rect{0, 0, 280, 150}));
    w->setIsCanDrag(true);
    // The drag height is passed as a whole number; a fractional kStrip would be cut off here and
    // no longer match the drawn strip.
    w->setDragHeight(int(kStrip));
    w->setSkinName("gallery.window");
    return w;
}

// A toolbar icon drawn here: shape 0 a folder, 1 a disk, 2 an arrow.
platform::ImagePtr toolbarIcon(int shape, platform::Color colour) {
    auto img = platform::Image::create(32, 32);
    img->lockFocus();
    // Without a current graphics the icon stays blank, but unlockFocus below still runs and pairs
    // with lockFocus.
    if (platform::Graphics* g = platform::Graphics::current()) {
        g->setFillColor(colour);
        if (shape == 0) {
            platform::BezierPath::withRoundedRect({3, 6, 26, 18}, 3, 3).fill();
            // The tab reaches from y 20 to 26 while the body ends at 24, so 2 points stick out
            // above it and the rest merges with it.
            platform::BezierPath::withRoundedRect({3, 20, 12, 6}, 2, 2).fill();
        } else if (shape == 1) {
            platform::BezierPath::withRoundedRect({5, 5, 22, 22}, 3, 3).fill();
            g->setFillColor(platform::Color(1, 1, 1));
            g->fillRect({10, 18, 12, 7}, platform::CompositingOperation::SourceOver);
        } else {
            // Drawn for every shape other than 0 and 1. The outline is symmetrical about y 16, the
            // middle of the image: a shaft from 12 to 20, a head from 5 to 27 and the tip at x 29.
            platform::BezierPath arrow;
            arrow.moveTo({4, 12});
            arrow.lineTo({18, 12});
            arrow.lineTo({18, 5});
            arrow.lineTo({29, 16});
            arrow.lineTo({18, 27});
            arrow.lineTo({18, 20});
            arrow.lineTo({4, 20});
            arrow.closePath();
            arrow.fill();
        }
    }
    img->unlockFocus();
    return img;
}

// A panel with a toolbar along its top; the content below says which item was clicked.
void addToolbarPanel(platform::View& area, platform::Rect frame, const Context& ctx) {
    auto panel = std::make_shared<platform::View>(frame);
    area.addSubview(panel);
    auto toolbar = platform::View::create<platform::Toolbar>();
    toolbar->placeAtop(*panel);
    // Explains the dimmed item until the first click replaces the text.
    auto said = std::make_shared<Caption>(platform::Rect{8, 8, frame.width() - 16, 18},
                                          "Save is disabled: dimmed, no clicks, no focus");
    panel->addSubview(said);
    struct ItemLook {
        const char* name;
        platform::Color colour;
        bool enabled;
    };
    const ItemLook looks[] = {{"Open", platform::Color(0.85, 0.62, 0.20), true},
                              {"Save", platform::Color(0.25, 0.45, 0.80), false},
                              {"Share", platform::Color(0.30, 0.65, 0.40), true}};
    // Counts along with the rows, so the order of looks decides the icon: Open gets shape 0, Save
    // 1 and Share 2. Reordering the rows reassigns the drawings.
    int shape = 0;
    for (const ItemLook& look : looks) {
        auto item = std::make_shared<ZWToolbarItem>(look.name);
        item->setLabel(look.name);
        item->setImage(toolbarIcon(shape++, look.colour));
        item->setEnabled(look.enabled);
        // The action holds the caption weakly, so a toolbar item does not keep it alive. ctx is
        // captured by value, because the reference passed in need not last until a click.
        std::weak_ptr<Caption> weakSaid = said;
        item->setAction([weakSaid, ctx](platform::ToolbarItem& i) {
            if (auto c = weakSaid.lock()) c->setStringValue("clicked " + i.label());
            if (ctx.changed) ctx.changed();
        });
        toolbar->addItem(item);
    }
}

} // namespace

Section windowSection() {
    return {"Skinned window: borderless, see-through corners, moved by its title strip",
            "windows.png",
            {660, 200},
            [](const Context& ctx, platform::View& area) {
                auto window = makeSkinnedWindow(); // owned by the button's action
                // A snapshot taken once, without opening the window; later changes to the window
                // do not reach it.
                auto preview = std::make_shared<platform::ImageView>(
                    platform::Rect{10, 30, 280, 150}, window->renderToImage());
                area.addSubview(preview);
                area.addSubview(std::make_shared<Caption>(platform::Rect{10, 8, 280, 18},
                                                          "the window as it draws"));
                auto open = std::make_shared<platform::Button>(platform::Rect{310, 140, 160, 28});
                open->setTitle("Open the window");
                // Capturing the shared pointer keeps the window alive after this callback returns,
                // for as long as the action exists. Each click brings the same window forward
                // rather than making a new one.
                open->setAction([window](platform::Control&) {
                    // Without a display a click does nothing, so the section can also be run
                    // headless.
                    if (platform::Application::hasDisplay()) window->makeKeyAndOrderFront();
                });
                area.addSubview(open);
                area.addSubview(
                    std::make_shared<Caption>(platform::Rect{310, 110, 340, 18},
                                              "strip 26 points; presses below it stay put"));
                // The frame spans y 8 to 102, which keeps it clear of the caption that starts at
                // 110.
                addToolbarPanel(area, {310, 8, 340, 94}, ctx);
            }};
}

} // namespace gallery
