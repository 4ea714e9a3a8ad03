// A lap menu of three sections in a scroll view, for the X11 test. Prints "window LEFT TOP
// WIDTH HEIGHT", "header N X Y" (a point on screen, X's coordinates with y down, on the bar
// of section N between its title and check box), "line N X Y" (a point on the bottom line of
// section N's header) and, after every arrangement, "stack H" (the document's height).
// Usage: zw_lap_menu_window [--exit-after SECONDS]
#include "Component/ZWLapMenu/ZWLapMenuController.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double screenTop = 0;

struct Body : platform::View {
    using View::View;
    void drawRect(platform::Rect) override {
        platform::setColor(platform::Color{1, 1, 1});
        platform::rectFill(bounds());
    }
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 300, 320, 300});
    window->setTitle("zw lap menu");
    auto scroll = platform::View::create<platform::ScrollView>(platform::Rect{0, 0, 320, 300});
    scroll->setHasVerticalScroller(true);
    window->contentView()->addSubview(scroll);
    auto stack = ZWLapMenuController::create(platform::Rect{0, 0, 300, 10});
    scroll->setDocumentView(stack);
    std::vector<std::shared_ptr<ZWLapMenuView>> sections;
    for (int i = 0; i < 3; ++i) {
        auto s = ZWLapMenuView::create(platform::Rect{0, 0, 300, 0});
        s->setName("Section " + std::to_string(i + 1));
        s->setBody(platform::View::create<Body>(platform::Rect{0, 0, 300, 100}));
        stack->addInspectorView(s, i, true);
        sections.push_back(s);
    }

    auto screenPoint = [w = window.get()](const platform::View& v, platform::Point p) {
        platform::Point s = w->convertPointToScreen(v.convertPointToView(p, nullptr));
        return std::to_string(platform::roundToInt(s.x)) + " " +
               std::to_string(platform::roundToInt(screenTop - s.y));
    };
    double lastHeight = -1;
    auto report = [&] {
        double h = stack->frame().height();
        if (h == lastHeight) return;
        lastHeight = h;
        for (size_t i = 0; i < sections.size(); ++i) {
            const auto& header = *sections[i]->header();
            double w = header.bounds().width();
            // Header coordinates, y up: the bar right of the title, and the bottom line (the
            // pixel row above y 0, the line being centred on the edge).
            std::printf("header %zu %s\n", i + 1, screenPoint(header, {w - 22, 12}).c_str());
            std::printf("line %zu %s\n", i + 1, screenPoint(header, {w / 2, 1}).c_str());
        }
        std::printf("stack %d\n", platform::roundToInt(h));
        std::fflush(stdout);
    };
    auto watch =
        platform::RunLoop::main().scheduleTimer(0.05, true, [&](platform::Timer&) { report(); });

    window->makeKeyAndOrderFront();
    platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    report();
    return platform::Application::exec();
}
