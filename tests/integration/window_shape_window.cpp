// Two windows for the X11 shape test: a plain red window below, and above it a borderless
// skinned window with transparent rounded corners (a blue panel, radius 30). A press on the
// skinned window cuts its left half away (drawn transparent from then on) or brings it back.
// Prints, in X's coordinates (y down): "lower LEFT TOP WIDTH HEIGHT", "upper LEFT TOP WIDTH
// HEIGHT", then "lower down" / "upper down" for every press each window takes, and "cut 0|1"
// once the skinned window has drawn itself after a change.
// Usage: zw_window_shape_window [--exit-after SECONDS]
#include "Component/Standard/ZWWindow.h"
#include "platform/Graphics.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "x11_program.h"

#include <cstdio>
#include <memory>

namespace {

double screenTop = 0;

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void sayFrame(const char* name, platform::Rect r) {
    std::printf("%s %d %d %d %d\n", name, platform::roundToInt(r.x()),
                platform::roundToInt(screenTop - r.maxY()), platform::roundToInt(r.width()),
                platform::roundToInt(r.height()));
    std::fflush(stdout);
}

class Red : public platform::View {
public:
    using View::View;
    void drawRect(platform::Rect) override {
        platform::setColor(platform::Color(1, 0, 0));
        platform::rectFill(bounds());
    }
    bool acceptsFirstMouse(const platform::Event&) const override { return true; }
    void mouseDown(const platform::Event&) override { say("lower down"); }
};

class Panel : public platform::View {
public:
    using View::View;
    bool cut = false;
    void drawRect(platform::Rect) override {
        platform::Graphics* g = platform::Graphics::current();
        if (!g) return;
        platform::Rect b = bounds();
        g->setFillColor(platform::Color(0, 0, 0, 0));
        g->fillRect(b, platform::CompositingOperation::Copy);
        if (cut) b = {b.midX(), b.y(), b.width() / 2, b.height()};
        g->setFillColor(platform::Color(0, 0, 1));
        platform::BezierPath::withRoundedRect(b, 30, 30).fill();
    }
    // The clicks of the test come one after the other into both windows.
    bool acceptsFirstMouse(const platform::Event&) const override { return true; }
    void mouseDown(const platform::Event&) override {
        say("upper down");
        cut = !cut;
        setNeedsDisplay(true);
        platform::RunLoop::main().performAfterDelay(0.05, [this] {
            if (window()) window()->displayIfNeeded();
            say(cut ? "cut 1" : "cut 0");
        });
    }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    screenTop = platform::Screen::mainScreen().frame().maxY();

    auto lower = std::make_shared<platform::Window>(
        platform::Rect{100, screenTop - 100 - 300, 400, 300}, platform::kWindowStyleBorderless);
    lower->setTitle("zw shape lower");
    lower->setContentView(std::make_shared<Red>(platform::Rect{0, 0, 400, 300}));
    lower->orderFront();

    auto upper =
        std::make_shared<ZWNoTitleWindow>(platform::Rect{200, screenTop - 175 - 150, 200, 150});
    upper->setTitle("zw shape upper");
    upper->setBackgroundColor(platform::Color(0, 0, 0, 0));
    auto panel = std::make_shared<Panel>(platform::Rect{0, 0, 200, 150});
    upper->setContentView(panel);
    upper->makeKeyAndOrderFront();

    sayFrame("lower", lower->frame());
    sayFrame("upper", upper->frame());
    return platform::Application::exec();
}
