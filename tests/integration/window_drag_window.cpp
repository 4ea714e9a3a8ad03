// A borderless skinned window for the X11 drag test: 300×200, movable by a 30-point strip
// along its top. Prints, in X's coordinates (y down from the top of the screen):
// "visible LEFT TOP WIDTH HEIGHT" (the main screen's visible frame), "window LEFT TOP WIDTH
// HEIGHT" once shown, "down X Y" / "up" for every press and release, and for every drag
// event "drag PX PY LEFT TOP": the pointer as the event carries it and the frame the window
// asked for afterwards.
// Usage: zw_window_drag_window [--exit-after SECONDS]
#include "Component/Standard/ZWWindow.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "x11_program.h"

#include <cstdio>

namespace {

constexpr int kStrip = 30;
double screenTop = 0;

int xLeft(platform::Rect r) {
    return platform::roundToInt(r.x());
}
int xTop(platform::Rect r) {
    return platform::roundToInt(screenTop - r.maxY());
}

class Panel : public platform::View {
public:
    using View::View;
    void drawRect(platform::Rect) override {
        platform::Rect b = bounds();
        platform::setColor(platform::Color(0.2, 0.25, 0.35));
        platform::rectFill(b);
        platform::setColor(platform::Color(0.35, 0.55, 0.85));
        platform::rectFill({b.x(), b.maxY() - kStrip, b.width(), double(kStrip)});
    }
};

class DragWindow : public ZWNoTitleWindow {
public:
    using ZWNoTitleWindow::ZWNoTitleWindow;
    void mouseDown(const platform::Event& e) override {
        platform::Point g = convertPointToScreen(e.locationInWindow);
        std::printf("down %d %d\n", platform::roundToInt(g.x),
                    platform::roundToInt(screenTop - g.y));
        std::fflush(stdout);
        ZWNoTitleWindow::mouseDown(e);
    }
    void mouseDragged(const platform::Event& e) override {
        // The event's location is against the frame the window had before this step.
        platform::Point g = convertPointToScreen(e.locationInWindow);
        ZWNoTitleWindow::mouseDragged(e);
        std::printf("drag %d %d %d %d\n", platform::roundToInt(g.x),
                    platform::roundToInt(screenTop - g.y), xLeft(frame()), xTop(frame()));
        std::fflush(stdout);
    }
    void mouseUp(const platform::Event& e) override {
        ZWNoTitleWindow::mouseUp(e);
        std::printf("up\n");
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    platform::Screen screen = platform::Screen::mainScreen();
    screenTop = screen.frame().maxY();
    platform::Rect visible = screen.visibleFrame();
    std::printf("visible %d %d %d %d\n", xLeft(visible), xTop(visible),
                platform::roundToInt(visible.width()), platform::roundToInt(visible.height()));

    auto window = std::make_shared<DragWindow>(platform::Rect{200, screenTop - 150 - 200, 300, 200},
                                               platform::kWindowStyleTitled);
    window->setTitle("zw window drag");
    window->setContentView(std::make_shared<Panel>(platform::Rect{0, 0, 300, 200}));
    window->setIsCanDrag(true);
    window->setDragHeight(kStrip);
    window->makeKeyAndOrderFront();
    platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", xLeft(frame), xTop(frame),
                platform::roundToInt(frame.width()), platform::roundToInt(frame.height()));
    std::fflush(stdout);
    return platform::Application::exec();
}
