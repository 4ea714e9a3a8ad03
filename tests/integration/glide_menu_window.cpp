// A glide menu of three groups on the sample skin, for the X11 test. Prints "window LEFT TOP
// WIDTH HEIGHT", "button K X Y" (the middle of group K's button), and after every change
// "group G" (the open group), "cell I X Y" (the middle of the left margin of the open
// group's cell I, for the cells on screen), "scroll Y" (the grid's scroll position) and, for
// each report to the delegate, "selected NAME". Points are on screen, X's coordinates with
// y down.
// Usage: zw_glide_menu_window --skin FOLDER [--exit-after SECONDS]
#include "Component/ZWSGlideMenuView/ZWGlideMenuView.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cstdio>
#include <string>

namespace {

// A picture: a colour of its own with a white square in its middle.
platform::ImagePtr picture(int n) {
    auto img = platform::Image::createWithSize({100, 80});
    img->lockFocus();
    if (platform::Graphics* g = platform::Graphics::current()) {
        g->setFillColor(platform::Color(0.2 + 0.02 * (n % 30), 0.6, 0.3));
        g->fillRect({0, 0, 100, 80});
        g->setFillColor(platform::Color(1, 1, 1));
        g->fillRect({40, 30, 20, 20});
    }
    img->unlockFocus();
    return img;
}

ZWGlideMenuView::ItemListPtr group(const std::string& name, int count) {
    auto items = std::make_shared<ZWGlideMenuView::ItemList>();
    for (int i = 0; i < count; ++i) {
        auto item =
            std::make_shared<ZWGlideDataInfo>(name + " " + std::to_string(i + 1), picture(i));
        item->styleName = name;
        items->push_back(item);
    }
    return items;
}

struct Printer : ZWGlideMenuViewDelegate {
    void glideMenuDidChange(const ZWGlideDataInfoPtr& item) override {
        std::printf("selected %s\n", item && item->name ? item->name->c_str() : "-");
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string skin;
    if (auto status =
            zwtest::startX11Program(argc, argv, "--skin FOLDER [--exit-after SECONDS]",
                                    [&](const std::string& flag, const std::string& value) {
                                        if (flag != "--skin") return false;
                                        skin = value;
                                        return true;
                                    }))
        return *status;
    const double screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 330, 320, 330});
    window->setTitle("zw glide menu");
    auto menu = platform::View::create<ZWGlideMenuView>(platform::Rect{0, 0, 320, 330});
    window->contentView()->addSubview(menu);
    menu->setSkinPath(skin + "/");
    menu->setCounmCount(2);
    menu->addItem("One", group("One", 4), false);
    menu->addItem("Two", group("Two", 30), false);
    menu->addItem("Three", group("Three", 6), true);
    auto printer = std::make_shared<Printer>();
    menu->setMdelegate(printer);
    menu->reloadData();

    auto screenPoint = [w = window.get(), screenTop](const platform::View& v, platform::Point p) {
        platform::Point s = w->convertPointToScreen(v.convertPointToView(p, nullptr));
        return std::to_string(platform::roundToInt(s.x)) + " " +
               std::to_string(platform::roundToInt(screenTop - s.y));
    };
    int lastGroup = -1;
    double lastScroll = -1;
    auto report = [&] {
        const double scroll = menu->imageScrollView()->contentView()->bounds().y();
        if (menu->selectGroup() == lastGroup && scroll == lastScroll) return;
        lastScroll = scroll;
        if (menu->selectGroup() != lastGroup) {
            lastGroup = menu->selectGroup();
            for (const auto& b : menu->btnArrs())
                std::printf("button %d %s\n", b->tag(),
                            screenPoint(*b, {b->bounds().midX(), b->bounds().midY()}).c_str());
            const platform::Rect shown = menu->imageScrollView()->documentVisibleRect();
            const auto& nodes = menu->imageNodes();
            for (size_t i = 0; i < nodes.size(); ++i) {
                const auto& cell = nodes[i]->rootView();
                if (!shown.contains(cell->frame())) continue;
                std::printf("cell %zu %s\n", i,
                            screenPoint(*cell, {2.5, cell->bounds().midY()}).c_str());
            }
            std::printf("group %d\n", lastGroup);
        }
        std::printf("scroll %d\n", platform::roundToInt(scroll));
        std::fflush(stdout);
    };
    auto watch =
        platform::RunLoop::main().scheduleTimer(0.05, true, [&](platform::Timer&) { report(); });

    window->makeKeyAndOrderFront();
    const platform::Rect frame = window->frame();
    std::printf("window %d %d %d %d\n", platform::roundToInt(frame.x()),
                platform::roundToInt(screenTop - frame.maxY()), platform::roundToInt(frame.width()),
                platform::roundToInt(frame.height()));
    report();
    return platform::Application::exec();
}
