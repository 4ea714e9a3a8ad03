// The glide list expanded with 10,000 picture rows in 100 groups of 100, beside QTreeView
// over a QStandardItemModel with the same tree, expandAll and uniform row heights: both
// filled, laid out and painted once at 400 × 600.
#include "BenchRatios.h"

#include "Component/ZWGlideListView/ZWGlideListView.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>

namespace {

constexpr int kGroups = 100, kMembers = 100;
constexpr int kWidth = 400, kHeight = 600;

// Drawing goes into the image only between lockFocus and unlockFocus. The fill, 0.2, 0.4, 0.8, is
// 51, 102, 204 in bytes, the colour of the Qt pixmap, and the pixel check in the benchmark below
// relies on it.
platform::ImagePtr picture() {
    auto img = platform::Image::create(392, 54);
    img->lockFocus();
    platform::setColor(platform::Color(0.2, 0.4, 0.8));
    platform::rectFill({0, 0, 392, 54});
    img->unlockFocus();
    return img;
}

// Every row shares one picture, as every Qt item shares one icon.
struct Pictures : ZWGlideListDelegate {
    platform::ImagePtr image = picture();
    // The node is ignored, so a group's row and a member's row look alike; each call makes a new
    // view, and only the image is shared.
    std::shared_ptr<ZWGlideItemView> getGlideItemView(const ZWTreeNodePtr&,
                                                      platform::Rect r) override {
        auto row = platform::View::create<ZWGlideItemView>(r);
        row->setPreviewImage(image);
        return row;
    }
};

// Building one of these is the whole measured job: the constructor fills the tree, lays it out and
// paints it.
struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<platform::ScrollView> scroll =
        platform::View::create<platform::ScrollView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<ZWGlideListView> list =
        platform::View::create<ZWGlideListView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<Pictures> delegate;

    explicit ZWScene(std::shared_ptr<Pictures> d) : delegate(std::move(d)) {
        window->contentView()->addSubview(scroll);
        scroll->setDocumentView(list);
        list->setGlideDelegate(delegate);
        for (int g = 0; g < kGroups; ++g) {
            auto group = list->andChildWithData(nullptr, nullptr);
            // Set before the layout below, which has to find the group open for its members to get
            // rows.
            group->setIsExpand(true);
            // Members get distinct values from 0 to 9999: g = 2, m = 5 gives 205.
            for (int m = 0; m < kMembers; ++m)
                list->andChildWithData(ZWValue<int>::make(g * kMembers + m), group);
        }
        // Runs once, after the last row is in, so the cost of layout is not repeated for each
        // group.
        list->layoutSubviews(false);
        window->display();
    }
};

void BM_ZW_ExpandedLayoutPaint(benchmark::State& state) {
    // Made outside the loop so that drawing the shared picture is not timed.
    auto delegate = std::make_shared<Pictures>();
    for (auto _ : zwbench::counted(state)) {
        auto scene = std::make_unique<ZWScene>(delegate);
        benchmark::DoNotOptimize(scene->window->backingImage().get());
        zwbench::pause(state);
        // Group rows count too: 100 * (100 + 1) = 10,100 views.
        if (scene->list->showViewArr().size() != size_t(kGroups * (kMembers + 1)))
            state.SkipWithError("not every row was laid out");
        // The bounds leave a margin around the picture's blue 0.8 and red 0.2. A failed check
        // marks the run as an error, and the reporter then keeps its time out of the ratios.
        auto shown = scene->window->backingImage()->pixelAt(200, 30);
        if (!shown || shown->blue < 0.7 || shown->red > 0.3)
            state.SkipWithError("the first row was not painted");
        // Destroyed here, while timing is paused; left to the end of the loop body, the teardown
        // would run after resume and be measured.
        scene.reset();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_ZW_ExpandedLayoutPaint)->Unit(benchmark::kMillisecond);

struct QtScene {
    // Declared before the view so that it is destroyed after it.
    QStandardItemModel model;
    QTreeView view;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    // As a good Qt engineer would write it for the same picture: uniform row heights (no
    // per-row measuring), one icon shared by every row, the text only on group rows.
    explicit QtScene(const QIcon& icon) {
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        view.setIconSize(QSize(392, 54));
        view.resize(kWidth, kHeight);
        model.setColumnCount(1);
        for (int g = 0; g < kGroups; ++g) {
            auto* group = new QStandardItem(QStringLiteral("group"));
            group->setIcon(icon);
            // Raw pointers are fine here: appendRow hands each item to its parent, and the model
            // deletes the tree.
            for (int m = 0; m < kMembers; ++m) {
                auto* item = new QStandardItem;
                item->setIcon(icon);
                group->appendRow(item);
            }
            model.appendRow(group);
        }
        // The model is attached once full, so the view handles no insertion per row, and expandAll
        // finds every group present. doItemsLayout then lays the rows out at once, without an
        // event loop.
        view.setModel(&model);
        view.expandAll();
        view.doItemsLayout();
        view.render(&target);
    }
};

void BM_Qt_ExpandedLayoutPaint(benchmark::State& state) {
    QPixmap pixmap(392, 54);
    pixmap.fill(QColor(51, 102, 204));
    const QIcon icon(pixmap);
    for (auto _ : zwbench::counted(state)) {
        auto scene = std::make_unique<QtScene>(icon);
        benchmark::DoNotOptimize(scene->target.bits());
        zwbench::pause(state);
        // An exact match works because the icon is opaque and drawn at its own size; with the
        // header hidden, the point falls in the first group's icon.
        if (scene->target.pixelColor(200, 30) != QColor(51, 102, 204))
            state.SkipWithError("the first row was not painted");
        scene.reset();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_Qt_ExpandedLayoutPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    // The names must equal the registered functions' names, since a pair with a side not found is
    // skipped without a message.
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_ExpandedLayoutPaint", "BM_Qt_ExpandedLayoutPaint"}});
}
