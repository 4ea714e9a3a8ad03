// A glide list of three rows (A, B, C) in a window for the X11 test. Prints
// "window LEFT TOP WIDTH HEIGHT", then "point NAME X Y" (screen points, X's coordinates, y
// down): the centre of row A ("a"), the band that inserts in front of row C ("before-c"),
// and the middle of row B, which drops onto it ("onto-b"). Prints "order ..." (the tree,
// a group in brackets) at the start and whenever it changes, and "entered OPERATION" each
// time a drag enters the list.
// Usage: zw_glide_list_window [--exit-after SECONDS]
#include "Component/ZWGlideListView/ZWGlideListView.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Name = ZWValue<std::string>;

struct Row : ZWGlideListDelegate {
    std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr&,
                                                      platform::Rect r) override {
        auto row = platform::View::create<ZWGlideItemView>(r);
        auto picture = platform::Image::create(8, 8);
        picture->lockFocus();
        platform::setColor(platform::Color(0.3, 0.5, 0.8));
        platform::rectFill({0, 0, 8, 8});
        picture->unlockFocus();
        row->setPreviewImage(picture);
        return row;
    }
};

struct Watched : ZWGlideListView {
    using ZWGlideListView::ZWGlideListView;
    uint64_t draggingEntered(platform::DraggingInfo& info) override {
        uint64_t op = ZWGlideListView::draggingEntered(info);
        std::printf("entered %llu\n", static_cast<unsigned long long>(op));
        std::fflush(stdout);
        return op;
    }
};

std::string order(const ZWTreeNode& node) {
    std::string out;
    for (const auto& child : node.nodeChildren()) {
        if (!out.empty()) out += ' ';
        if (child->numberOfChildren() > 0) {
            out += "[" + order(*child) + "]";
        } else {
            auto* name = dynamic_cast<const Name*>(child->nodeData().get());
            out += name ? name->value : "?";
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;
    const double screenTop = platform::Screen::mainScreen().frame().maxY();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{60, screenTop - 80 - 300, 300, 300});
    window->setTitle("zw glide list");
    auto scroll = platform::View::create<platform::ScrollView>(platform::Rect{0, 0, 300, 300});
    window->contentView()->addSubview(scroll);
    auto list = platform::View::create<Watched>(platform::Rect{0, 0, 300, 300});
    auto delegate = std::make_shared<Row>();
    list->setGlideDelegate(delegate);
    scroll->setDocumentView(list);
    for (const char* n : {"A", "B", "C"})
        list->andChildWithData(Name::make(n), nullptr);
    list->layoutSubviews(false);
    window->makeKeyAndOrderFront();

    platform::Rect f = window->frame();
    std::printf("window %d %d %d %d\n", int(f.x()), int(screenTop - f.maxY()), int(f.width()),
                int(f.height()));
    auto point = [&](const char* name, platform::Point inList) {
        platform::Point s = window->convertPointToScreen(list->convertPointToView(inList, nullptr));
        std::printf("point %s %d %d\n", name, int(std::lround(s.x)),
                    int(std::lround(screenTop - s.y)));
    };
    point("a", {150, 31});
    point("before-c", {150, 126});
    point("onto-b", {150, 89});
    std::fflush(stdout);

    auto last = std::make_shared<std::string>();
    auto watch =
        platform::RunLoop::main().scheduleTimer(0.05, true, [list, last](platform::Timer&) {
            std::string now = order(*list->rootNode());
            if (now == *last) return;
            *last = now;
            std::printf("order %s\n", now.c_str());
            std::fflush(stdout);
        });
    return platform::Application::exec();
}
