// A 100 × 100 outline (100 top-level items of 100 children each) expanded whole and painted
// at 800×600, beside a QTreeView over a QStandardItemModel with the same texts, expanded
// with expandAll and rendered, uniform row heights on. Both collapse again untimed.
#include "BenchRatios.h"

#include "Component/Standard/ZWOutlineView.h"
#include "Component/Standard/ZWScrollView.h"
#include "platform/Application.h"
#include "platform/Window.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <string>

namespace {

// Times a two-level tree going from fully folded to fully expanded and painted, in the framework's
// outline and in Qt's tree view. Each scene is built and drawn once before its loop, so setup is
// not measured. A pass expands and paints on the clock, then pauses, folds everything, paints
// again and resumes, which gives the next pass the same folded start. Both scenes take their texts
// from one function, so the rows match.
constexpr int kTop = 100, kChildren = 100;
constexpr int kWidth = 800, kHeight = 600;

// A negative child asks for the folder's own text: text(3, -1) gives "Folder 3" and text(3, 7)
// gives "Item 3.7".
std::string text(int top, int child) {
    return child < 0 ? "Folder " + std::to_string(top)
                     : "Item " + std::to_string(top) + "." + std::to_string(child);
}

struct Name : ZWObject {
    explicit Name(std::string n) : value(std::move(n)) {}
    std::string value;
};

struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<ZWScrollView> scroll =
        std::make_shared<ZWScrollView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<ZWOutlineView> outline = std::make_shared<ZWOutlineView>();
    ZWTreeNodePtr root = ZWTreeNode::create();
    std::shared_ptr<ZWTreeNodeOutlineSource> source;
    ZWScene() {
        for (int t = 0; t < kTop; ++t) {
            auto folder = ZWTreeNode::create(std::make_shared<Name>(text(t, -1)), root);
            for (int c = 0; c < kChildren; ++c)
                ZWTreeNode::create(std::make_shared<Name>(text(t, c)), folder);
        }
        source = std::make_shared<ZWTreeNodeOutlineSource>(
            root, [](platform::TableColumn&, const ZWTreeNode& node) {
                // The cast is unchecked, so every node that reaches this function must carry a
                // Name. The folders and items do; the root is created without one.
                return platform::Value(static_cast<const Name&>(*node.nodeData()).value);
            });
        auto column = std::make_shared<platform::TableColumn>("name");
        // 800 - 20 = 780, which leaves room beside the column for the vertical scroller.
        column->setWidth(kWidth - 20);
        outline->addTableColumn(column);
        outline->setOutlineDataSource(source);
        scroll->setHasVerticalScroller(true);
        scroll->setDocumentView(outline);
        window->contentView()->addSubview(scroll);
        window->display();
    }
    void collapse() {
        for (const auto& folder : root->nodeChildren())
            outline->collapseItem(folder);
        // Draws the folded state now, while the clock is paused, so that the next timed pass does
        // not pay for this repaint.
        window->displayIfNeeded();
    }
};

void BM_ZW_OutlineExpandAll(benchmark::State& state) {
    ZWScene scene;
    for (auto _ : zwbench::counted(state)) {
        // The null item stands for the whole tree and true includes the children; the row count
        // below confirms it, expecting 100 * (100 + 1) = 10100 rows, folders included.
        scene.outline->expandItem(nullptr, true);
        scene.window->displayIfNeeded();
        zwbench::pause(state);
        if (scene.outline->numberOfRows() != kTop * (kChildren + 1))
            state.SkipWithError("the outline did not expand");
        scene.collapse();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_ZW_OutlineExpandAll)->Unit(benchmark::kMillisecond);

struct QtScene {
    // Declared before the view so that it is destroyed after it, as members go in reverse order.
    // The model owns the folders and each folder owns its items, so nothing is deleted by hand.
    QStandardItemModel model;
    QTreeView view;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QtScene() {
        for (int t = 0; t < kTop; ++t) {
            auto* folder = new QStandardItem(QString::fromStdString(text(t, -1)));
            for (int c = 0; c < kChildren; ++c)
                folder->appendRow(new QStandardItem(QString::fromStdString(text(t, c))));
            model.appendRow(folder);
        }
        view.setModel(&model);
        // Lets the view measure one row and use that height for all, instead of asking for each
        // row's size.
        view.setUniformRowHeights(true);
        view.header()->hide();
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(kWidth, kHeight);
        // The view is never shown; render paints it into the image directly, and this first call
        // gets the initial layout done before timing.
        view.render(&target);
    }
};

void BM_Qt_OutlineExpandAll(benchmark::State& state) {
    QtScene scene;
    for (auto _ : zwbench::counted(state)) {
        scene.view.expandAll();
        scene.view.render(&scene.target);
        zwbench::pause(state);
        scene.view.collapseAll();
        // Any layout left over from folding is finished here, off the clock, rather than in the
        // next expandAll.
        scene.view.render(&scene.target);
        zwbench::resume(state);
    }
}
BENCHMARK(BM_Qt_OutlineExpandAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    // The names must match the benchmark functions, since BENCHMARK registers each under its
    // function name.
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_OutlineExpandAll", "BM_Qt_OutlineExpandAll"}});
}
