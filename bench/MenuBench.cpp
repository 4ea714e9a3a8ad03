// Menus against Qt's own: opening a 50-item menu list (refresh, placement, first paint)
// against popping up a QMenu of 50 actions offscreen and painting it; pointer moves over a
// 10,000-item menu list against the same over a QMenu of 10,000 actions, each with the
// repaint it causes; and building a 1,000-node item tree into QMenus through the menu model
// against building the same QMenus straight from the tree.
#include "BenchRatios.h"

#include "Component/ZWMenulist/ZWMenulist.h"
#include "Component/ZWPopMenu/ZWMenuManage.h"
#include "platform/Application.h"
#include "platform/Event.h"
#include "platform/qt/QtMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <vector>

namespace {

ZWTreeNodePtr node(const ZWTreeNodePtr& parent, const std::string& title, int type) {
    auto n = ZWTreeNode::treeNodeWithData(ZWMenuData::dataWithTitle(title, type));
    if (parent) parent->insertChild(n, parent->numberOfChildren());
    return n;
}

ZWTreeNodePtr flatTree(int count) {
    auto root = ZWTreeNode::create();
    for (int i = 0; i < count; ++i)
        node(root, "Item " + std::to_string(i), 1);
    return root;
}

std::unique_ptr<QMenu> flatQMenu(int count) {
    auto menu = std::make_unique<QMenu>();
    for (int i = 0; i < count; ++i)
        menu->addAction(QStringLiteral("Item %1").arg(i));
    return menu;
}

void BM_ZW_OpenMenulist50(benchmark::State& state) {
    auto menulist = ZWMenulist::menulistWithNode(flatTree(50));
    for (auto _ : zwbench::counted(state)) {
        menulist->showMenulist({100, 760});
        menulist->hideMenulist();
    }
}

void BM_Qt_PopUpQMenu50(benchmark::State& state) {
    auto menu = flatQMenu(50);
    for (auto _ : zwbench::counted(state)) {
        menu->popup(QPoint(100, 40));
        // The popup paints when its window is exposed, which the event loop delivers.
        QApplication::processEvents();
        menu->hide();
    }
}

// Rows 0..29 of the visible list and back, at their centres.
std::vector<double> rowCentres(double top) {
    std::vector<double> ys;
    for (int r = 0; r < 30; ++r)
        ys.push_back(top - 20.0 * r - 10);
    for (int r = 29; r >= 0; --r)
        ys.push_back(top - 20.0 * r - 10);
    return ys;
}

void BM_ZW_PointerMoveMenulist10000(benchmark::State& state) {
    auto menulist = ZWMenulist::menulistWithNode(flatTree(10000));
    menulist->showMenulist({100, 780});
    platform::Window& w = *menulist->parWindow();
    w.displayIfNeeded();
    // Below the up-arrow row's place, so every point is an item row.
    auto ys = rowCentres(w.frame().height() - 20);
    platform::Event e;
    e.type = platform::EventType::MouseMoved;
    for (auto _ : zwbench::counted(state))
        for (double y : ys) {
            e.locationInWindow = {100, y};
            w.sendEvent(e);
            w.displayIfNeeded();
        }
    state.SetItemsProcessed(state.iterations() * int64_t(ys.size()));
    menulist->hideMenulist();
}

void BM_Qt_PointerMoveQMenu10000(benchmark::State& state) {
    auto menu = flatQMenu(10000);
    menu->popup(QPoint(100, 20));
    QApplication::processEvents();
    QWindow* handle = menu->windowHandle();
    const int rowHeight = menu->actionGeometry(menu->actions().front()).height();
    const int top = menu->actionGeometry(menu->actions().front()).top();
    std::vector<int> ys;
    for (int r = 0; r < 30; ++r)
        ys.push_back(top + rowHeight * r + rowHeight / 2);
    for (int r = 29; r >= 0; --r)
        ys.push_back(top + rowHeight * r + rowHeight / 2);
    for (auto _ : zwbench::counted(state))
        for (int y : ys) {
            QPointF local(60, y);
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                handle, local, QPointF(menu->mapToGlobal(local.toPoint())), Qt::NoButton,
                Qt::NoButton, QEvent::MouseMove);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(ys.size()));
    menu->hide();
}

// 10 folders of 10 folders of 9 commands: 1,010 nodes.
ZWTreeNodePtr bigTree() {
    auto root = ZWTreeNode::create();
    for (int a = 0; a < 10; ++a) {
        auto fa = node(root, "Folder " + std::to_string(a), 0);
        for (int b = 0; b < 10; ++b) {
            auto fb = node(fa, "Folder " + std::to_string(a) + "." + std::to_string(b), 0);
            for (int c = 0; c < 9; ++c)
                node(fb, "Command " + std::to_string(c), 1);
        }
    }
    return root;
}

void BM_ZW_BuildMenuTree1000(benchmark::State& state) {
    auto root = bigTree();
    auto manage = std::make_shared<ZWMenuManage>();
    for (auto _ : zwbench::counted(state)) {
        manage->setRootNode(root);
        auto built = platform::qt::buildQMenu(*manage->mainMenu());
        benchmark::DoNotOptimize(built.root.get());
    }
}

// What a Qt program would write: walk the tree, a QMenu per folder, a QAction per command
// connected to a handler that gets the node.
void BM_Qt_BuildQMenuTree1000(benchmark::State& state) {
    auto root = bigTree();
    std::function<void(const ZWTreeNodePtr&)> chosen = [](const ZWTreeNodePtr&) {};
    for (auto _ : zwbench::counted(state)) {
        auto menu = std::make_unique<QMenu>();
        std::vector<std::pair<const ZWTreeNode*, QMenu*>> stack{{root.get(), menu.get()}};
        while (!stack.empty()) {
            auto [n, qmenu] = stack.back();
            stack.pop_back();
            for (const auto& child : n->nodeChildren()) {
                auto data = std::static_pointer_cast<ZWMenuData>(child->nodeData());
                QString title = QString::fromStdString(data->titleStr().value_or(""));
                if (child->numberOfChildren() > 0 || data->type() == 0) {
                    stack.emplace_back(child.get(), qmenu->addMenu(title));
                } else {
                    QAction* action = qmenu->addAction(title);
                    QObject::connect(action, &QAction::triggered,
                                     [&chosen, child] { chosen(child); });
                }
            }
        }
        benchmark::DoNotOptimize(menu.get());
    }
}

BENCHMARK(BM_ZW_OpenMenulist50);
BENCHMARK(BM_Qt_PopUpQMenu50);
BENCHMARK(BM_ZW_PointerMoveMenulist10000);
BENCHMARK(BM_Qt_PointerMoveQMenu10000);
BENCHMARK(BM_ZW_BuildMenuTree1000);
BENCHMARK(BM_Qt_BuildQMenuTree1000);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(
        argc, argv,
        {{"BM_ZW_OpenMenulist50", "BM_Qt_PopUpQMenu50"},
         {"BM_ZW_PointerMoveMenulist10000", "BM_Qt_PointerMoveQMenu10000"},
         {"BM_ZW_BuildMenuTree1000", "BM_Qt_BuildQMenuTree1000"}});
}
