// A window with a menu list button and a panel that pops the same item tree up as a native
// menu on a right click, for the X11 menu test. Prints, in X's coordinates (y down): the
// button ("button X Y W H"), the panel's centre ("panel X Y"), every menu window that
// becomes key ("key LEVEL X Y W H") and each choice ("chose TITLE", "pop chose TITLE").
// Usage: zw_menulist_program [--exit-after SECONDS]
#include "Component/ZWMenulist/ZWMenulistButton.h"
#include "Component/ZWPopMenu/ZWMenuManage.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "x11_program.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double screenTop() {
    return platform::Screen::screens().front().frame().maxY();
}

// A rectangle of the screen (y up) as X's "X Y W H" (y down).
std::string xRect(platform::Rect r) {
    char out[96];
    std::snprintf(out, sizeof out, "%ld %ld %ld %ld", std::lround(r.x()),
                  std::lround(screenTop() - r.maxY()), std::lround(r.width()),
                  std::lround(r.height()));
    return out;
}

ZWTreeNodePtr item(const ZWTreeNodePtr& parent, const std::string& title, int type) {
    auto n = ZWTreeNode::treeNodeWithData(ZWMenuData::dataWithTitle(title, type));
    parent->insertChild(n, parent->numberOfChildren());
    return n;
}

std::string titleOf(const ZWTreeNodePtr& n) {
    auto data = std::dynamic_pointer_cast<ZWMenuData>(n->nodeData());
    return data && data->titleStr() ? *data->titleStr() : "";
}

struct Report : ZWMenulistDelegate, ZWMenuManageDelegate {
    void onMenulistSelected(ZWMenulist&, const ZWTreeNodePtr& n) override {
        std::printf("chose %s\n", titleOf(n).c_str());
        std::fflush(stdout);
    }
    void onSelectedItem(const ZWMenuDataPtr&, const ZWTreeNodePtr& n) override {
        std::printf("pop chose %s\n", titleOf(n).c_str());
        std::fflush(stdout);
    }
};

class ContextPanel : public platform::View {
public:
    ContextPanel(platform::Rect frame, ZWMenuManagePtr manage)
        : platform::View(frame), m_manage(std::move(manage)) {}
    void rightMouseDown(const platform::Event& e) override {
        std::printf("pop up\n");
        std::fflush(stdout);
        m_manage->mainMenu()->popUpContextMenu(e, this);
    }
    void drawRect(platform::Rect) override {
        platform::setColor(platform::Color{0.7, 0.8, 0.95});
        platform::rectFill(bounds());
    }

private:
    ZWMenuManagePtr m_manage;
};

} // namespace

int main(int argc, char** argv) {
    if (auto status = zwtest::startX11Program(argc, argv)) return *status;

    // "Open", "More" (holding "A", "B" and "Deeper", which holds "Z"), "Quit".
    auto root = ZWTreeNode::create();
    item(root, "Open", 1);
    auto more = item(root, "More", 0);
    item(more, "A", 1);
    item(more, "B", 1);
    item(item(more, "Deeper", 0), "Z", 1);
    item(root, "Quit", 1);
    auto report = std::make_shared<Report>();

    const double top = screenTop();
    auto window =
        std::make_shared<platform::Window>(platform::Rect{100, top - 100 - 300, 500, 300});
    window->setTitle("zw menu list test");
    auto button = std::make_shared<ZWMenulistButton>(platform::Rect{20, 230, 100, 30});
    button->setTitle("Menu");
    auto menulist = ZWMenulist::menulistWithNode(root);
    menulist->setDelegate(report);
    button->setMenulist(menulist);
    window->contentView()->addSubview(button);

    auto manage = std::make_shared<ZWMenuManage>();
    manage->setDelegate(report);
    manage->setRootNode(root);
    auto panel = std::make_shared<ContextPanel>(platform::Rect{250, 50, 200, 150}, manage);
    window->contentView()->addSubview(panel);

    auto& center = platform::NotificationCenter::defaultCenter();
    auto keys = center.addObserver(
        platform::kWindowDidBecomeKeyNotification, nullptr, [](const platform::Notification& n) {
            auto* w = static_cast<const platform::Window*>(n.object);
            std::printf("key %d %s\n", w->level(), xRect(w->frame()).c_str());
            std::fflush(stdout);
        });
    auto resign = center.addObserver(platform::kApplicationDidResignActiveNotification, nullptr,
                                     [](const platform::Notification&) {
                                         std::printf("inactive\n");
                                         std::fflush(stdout);
                                     });

    window->makeKeyAndOrderFront();
    platform::Rect b = window->convertRectToScreen(button->frame());
    std::printf("button %s\n", xRect(b).c_str());
    platform::Rect p = window->convertRectToScreen(panel->frame());
    std::printf("panel %ld %ld\n", std::lround(p.midX()), std::lround(top - p.midY()));
    std::printf("ready\n");
    std::fflush(stdout);
    return platform::Application::exec();
}
