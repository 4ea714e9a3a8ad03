// The view list with 10,000 items beside QListView in icon mode with 10,000 items: bulk
// load with layout and first paint, a relayout after a resize, drag updates at the worst place
// (after the last item, every drop zone walked) with and without repaint, and deleting 1,000 items.
#include "BenchRatios.h"

#include "Component/ZWViewList/ZWViewList.h"
#include "platform/Application.h"
#include "platform/DragSession.h"
#include "platform/Graphics.h"
#include "platform/Pasteboard.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QImage>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStandardItemModel>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;
constexpr int kWidth = 1000, kHeight = 700;

// An item that paints a filled square, as a picture item would.
struct Tile : ZWViewListItemV {
    using ZWViewListItemV::ZWViewListItemV;
    void drawRect(platform::Rect) override {
        platform::setColor(platform::Color(0.2, 0.4, 0.8));
        platform::rectFill(bounds().insetBy(4, 4));
    }
};

struct Tiles : ZWViewListDelegate {
    std::shared_ptr<ZWViewListItemV> getItemView(const ZWObjectPtr&, platform::Rect r) override {
        return platform::View::create<Tile>(r);
    }
};

// 10 × 10 items a page, pages stacked (vertical scrolling, as the icon view flows).
struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<platform::ScrollView> scroll =
        platform::View::create<platform::ScrollView>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<ZWViewList> list =
        platform::View::create<ZWViewList>(platform::Rect{0, 0, kWidth, kHeight});
    std::shared_ptr<Tiles> delegate = std::make_shared<Tiles>();
    std::vector<ZWObjectPtr> data;

    explicit ZWScene(bool paint = true, bool animate = false, bool scroller = false) {
        window->contentView()->addSubview(scroll);
        scroll->setHasVerticalScroller(scroller);
        list->setImageScrollView(scroll);
        list->setRow(10, 10);
        list->setStyle(1);
        list->setIsAnimate(animate);
        list->setViewListDelegate(delegate);
        list->setSuperFileTypes({"png"});
        data.reserve(kItems);
        for (int i = 0; i < kItems; ++i) {
            data.push_back(ZWValue<int>::make(i));
            list->addViewNoRefresh(data.back(), i);
        }
        list->layoutSubviews(true);
        window->orderFront(); // drag sessions look for destinations in ordered windows
        if (paint) window->display();
    }
};

void BM_ZW_LoadLayoutPaint(benchmark::State& state) {
    for (auto _ : zwbench::counted(state)) {
        auto scene = std::make_unique<ZWScene>();
        benchmark::DoNotOptimize(scene->window->backingImage().get());
        zwbench::pause(state);
        scene.reset();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_ZW_LoadLayoutPaint)->Unit(benchmark::kMillisecond);

// The scroll view narrows and widens again by 100 points at each step: every item gets a
// new frame, as in a window resize.
void BM_ZW_Relayout(benchmark::State& state) {
    ZWScene scene(false);
    bool narrow = false;
    for (auto _ : zwbench::counted(state)) {
        narrow = !narrow;
        scene.scroll->setFrameSize({narrow ? kWidth - 100.0 : kWidth, double(kHeight)});
        scene.list->layoutSubviews(true);
    }
    if (scene.list->subDataArrs().back()->nodeView()->frame().width() < 1)
        state.SkipWithError("the items were not laid out");
}
BENCHMARK(BM_ZW_Relayout)->Unit(benchmark::kMillisecond);

// A file drag from outside moving between the right half of the last item (after the
// last: every zone is tried) and its left half, so the marker moves at every update.
void zwDragUpdates(benchmark::State& state, bool repaint) {
    ZWScene scene;
    scene.scroll->contentView()->scrollToPoint({0, 0}); // the last page is at the bottom
    scene.window->display();
    auto last = scene.list->subDataArrs().back()->nodeView()->frame();
    auto toScreen = [&](platform::Point p) {
        return scene.window->convertPointToScreen(scene.list->convertPointToView(p, nullptr));
    };
    platform::Point after = toScreen({last.maxX() - 5, last.midY()});
    platform::Point before = toScreen({last.x() + 5, last.midY()});
    auto pasteboard = platform::Pasteboard::withUniqueName();
    pasteboard->setFileNames({"/tmp/picture.png"});
    auto session = platform::DragSession::beginFromOutside(pasteboard, after);
    session->moveTo(after);
    if (session->destinationView() != scene.list.get()) state.SkipWithError("not over the list");
    bool flip = false;
    for (auto _ : zwbench::counted(state)) {
        session->moveTo((flip = !flip) ? after : before);
        if (repaint) scene.window->displayIfNeeded();
    }
    session->cancel();
}
void BM_ZW_DragUpdates(benchmark::State& state) {
    zwDragUpdates(state, false);
}
void BM_ZW_DragUpdatesRepaint(benchmark::State& state) {
    zwDragUpdates(state, true);
}
BENCHMARK(BM_ZW_DragUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZW_DragUpdatesRepaint)->Unit(benchmark::kMicrosecond);

// Removes every step-th item, from the end, out of a fresh scene (made and destroyed
// outside the timing) for each iteration.
template <class Scene, class Remove>
void deleteEvery(benchmark::State& state, int step, Scene makeScene, Remove remove) {
    for (auto _ : zwbench::counted(state)) {
        zwbench::pause(state);
        auto scene = makeScene();
        zwbench::resume(state);
        for (int i = kItems - step; i >= 0; i -= step)
            remove(*scene, i);
        zwbench::pause(state);
        scene.reset();
        zwbench::resume(state);
    }
}

void zwDeleteEvery(benchmark::State& state, int step, bool animate) {
    deleteEvery(
        state, step, [&] { return std::make_unique<ZWScene>(false, animate); },
        [](ZWScene& scene, int i) { scene.list->delViewByData(scene.data[i].get()); });
}

void BM_ZW_Delete1000(benchmark::State& state) {
    zwDeleteEvery(state, 10, false);
}
BENCHMARK(BM_ZW_Delete1000)->Unit(benchmark::kMillisecond);

void BM_ZW_Delete100(benchmark::State& state) {
    zwDeleteEvery(state, 100, false);
}
BENCHMARK(BM_ZW_Delete100)->Unit(benchmark::kMillisecond);

// As a user deletes: animation on (the default), 100 items removed one after another while
// the slides of the earlier removals still run. Reported alone: the Qt list has no animated
// removal to compare with.
void BM_ZW_Delete100Animated(benchmark::State& state) {
    zwDeleteEvery(state, 100, true);
}
BENCHMARK(BM_ZW_Delete100Animated)->Unit(benchmark::kMillisecond);

// One wheel notch (3 lines of 10 points) at a time over the list, down then up so it never
// meets an end, each followed by the redraw it asks for: every visible item and the knob.
void BM_ZW_WheelStepRepaint(benchmark::State& state) {
    ZWScene scene(true, false, true);
    scene.scroll->scrollToBeginningOfDocument();
    scene.window->display();
    platform::Event wheel;
    wheel.type = platform::EventType::ScrollWheel;
    wheel.locationInWindow = {kWidth / 2.0, kHeight / 2.0};
    platform::setWheelScrollLines(3);
    const double before = scene.scroll->documentVisibleRect().y();
    bool down = false;
    for (auto _ : zwbench::counted(state)) {
        wheel.deltaY = (down = !down) ? -1 : 1;
        scene.window->sendEvent(wheel);
        scene.window->displayIfNeeded();
    }
    if (scene.scroll->documentVisibleRect().y() != before && !down)
        state.SkipWithError("the wheel did not come back");
    platform::setWheelScrollLines(0);
}
BENCHMARK(BM_ZW_WheelStepRepaint)->Unit(benchmark::kMicrosecond);

struct QtScene {
    QStandardItemModel model;
    QListView view;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    // As a good Qt engineer would write it for the same picture: every item the same size
    // (no per-item measuring), one icon shared by all, and no label (the tiles draw none).
    explicit QtScene(bool paint = true) {
        QPixmap pixmap(80, 50);
        pixmap.fill(QColor(51, 102, 204));
        const QIcon icon(pixmap);
        view.setViewMode(QListView::IconMode);
        view.setResizeMode(QListView::Adjust);
        view.setUniformItemSizes(true);
        view.setGridSize(QSize(100, 70));
        view.setIconSize(QSize(80, 50));
        view.setDragDropMode(QAbstractItemView::DragDrop);
        view.setDropIndicatorShown(true);
        view.resize(kWidth, kHeight);
        model.setColumnCount(1);
        for (int i = 0; i < kItems; ++i) {
            auto* item = new QStandardItem;
            item->setIcon(icon);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.show(); // hidden item views ignore drags
        view.doItemsLayout();
        if (paint) view.render(&target);
    }
};

void BM_Qt_LoadLayoutPaint(benchmark::State& state) {
    for (auto _ : zwbench::counted(state)) {
        auto scene = std::make_unique<QtScene>();
        benchmark::DoNotOptimize(scene->target.bits());
        zwbench::pause(state);
        scene.reset();
        zwbench::resume(state);
    }
}
BENCHMARK(BM_Qt_LoadLayoutPaint)->Unit(benchmark::kMillisecond);

void BM_Qt_Relayout(benchmark::State& state) {
    QtScene scene(false);
    bool narrow = false;
    for (auto _ : zwbench::counted(state)) {
        narrow = !narrow;
        scene.view.resize(narrow ? kWidth - 100 : kWidth, kHeight);
        scene.view.doItemsLayout();
    }
}
BENCHMARK(BM_Qt_Relayout)->Unit(benchmark::kMillisecond);

void qtDragUpdates(benchmark::State& state, bool repaint) {
    QtScene scene;
    scene.view.scrollToBottom();
    QRect last = scene.view.visualRect(scene.model.index(kItems - 1, 0));
    QPoint after(last.right() - 5, last.center().y()), before(last.left() + 5, last.center().y());
    std::unique_ptr<QMimeData> mime(scene.model.mimeData({scene.model.index(0, 0)}));
    QDragEnterEvent enter(after, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scene.view.viewport(), &enter);
    bool flip = false;
    for (auto _ : zwbench::counted(state)) {
        QDragMoveEvent move((flip = !flip) ? after : before, Qt::CopyAction, mime.get(),
                            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(scene.view.viewport(), &move);
        if (!move.isAccepted()) state.SkipWithError("the view refused the drag");
        if (repaint) scene.view.viewport()->render(&scene.target);
    }
}
void BM_Qt_DragUpdates(benchmark::State& state) {
    qtDragUpdates(state, false);
}
void BM_Qt_DragUpdatesRepaint(benchmark::State& state) {
    qtDragUpdates(state, true);
}
BENCHMARK(BM_Qt_DragUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Qt_DragUpdatesRepaint)->Unit(benchmark::kMicrosecond);

// The same notch over QListView: pixel scrolling by 10-point lines (3 a notch, as the
// framework's), the viewport and its scroll bar painted again. (Letting the widget repaint
// itself through its backing store instead costs the same within 4 % under callgrind.)
void BM_Qt_WheelStepRepaint(benchmark::State& state) {
    QtScene scene;
    scene.view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    scene.view.verticalScrollBar()->setSingleStep(10);
    QApplication::setWheelScrollLines(3);
    scene.view.render(&scene.target);
    const QPointF at(kWidth / 2.0, kHeight / 2.0);
    bool down = false;
    for (auto _ : zwbench::counted(state)) {
        const int notch = (down = !down) ? -120 : 120;
        QWheelEvent wheel(at, scene.view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scene.view.viewport(), &wheel);
        scene.view.render(&scene.target);
    }
    if (scene.view.verticalScrollBar()->value() == 0 && down)
        state.SkipWithError("the wheel did not scroll the list");
}
BENCHMARK(BM_Qt_WheelStepRepaint)->Unit(benchmark::kMicrosecond);

void qtDeleteEvery(benchmark::State& state, int step) {
    deleteEvery(
        state, step, [] { return std::make_unique<QtScene>(false); },
        [step](QtScene& scene, int i) {
            // The rows removed are not next to each other: one at a time (a range would
            // serve for contiguous ones), and the view lays the rest out once at the end,
            // as before painting.
            scene.model.removeRow(i);
            if (i < step) scene.view.doItemsLayout();
        });
}

void BM_Qt_Delete1000(benchmark::State& state) {
    qtDeleteEvery(state, 10);
}
BENCHMARK(BM_Qt_Delete1000)->Unit(benchmark::kMillisecond);

void BM_Qt_Delete100(benchmark::State& state) {
    qtDeleteEvery(state, 100);
}
BENCHMARK(BM_Qt_Delete100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_LoadLayoutPaint", "BM_Qt_LoadLayoutPaint"},
                                   {"BM_ZW_Relayout", "BM_Qt_Relayout"},
                                   {"BM_ZW_DragUpdates", "BM_Qt_DragUpdates"},
                                   {"BM_ZW_DragUpdatesRepaint", "BM_Qt_DragUpdatesRepaint"},
                                   {"BM_ZW_Delete1000", "BM_Qt_Delete1000"},
                                   {"BM_ZW_Delete100", "BM_Qt_Delete100"},
                                   {"BM_ZW_WheelStepRepaint", "BM_Qt_WheelStepRepaint"}});
}
