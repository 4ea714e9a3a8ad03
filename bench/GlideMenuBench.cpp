// The glide menu opening a group of 1,000 pictures (the grid rebuilt, laid out and painted
// for the first time) beside a QToolBox whose page's icon-mode QListView is refilled with
// the same thumbnails, and one wheel notch over each grid with its repaint. Both draw the
// same cells: a rounded gradient box with a 1-point outline and the picture at 0.8 alpha.
// ZW_BENCH_GLIDE_RENDER=DIR writes both opened grids to DIR (zw.png, qt.png) and exits.
#include "BenchRatios.h"

#include "Component/ZWSGlideMenuView/ZWGlideMenuView.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolBox>
#include <QWheelEvent>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 1000;
constexpr int kWidth = 600, kHeight = 700;
constexpr int kColumns = 4;
constexpr int kThumbWidth = 120, kThumbHeight = 90;

QColor shade(int i) {
    return QColor::fromHsv((i * 37) % 360, 140, 220);
}

// The thumbnails, made once for both sides: a colour and a darker band, different for each.
QImage thumbnail(int i) {
    QImage img(kThumbWidth, kThumbHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(shade(i));
    QPainter p(&img);
    p.fillRect(0, 0, kThumbWidth, 20 + i % 50, shade(i).darker(150));
    return img;
}

platform::ImagePtr toImage(const QImage& q) {
    auto img = platform::Image::create(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x) {
            const QColor c = q.pixelColor(x, y);
            img->setPixel(x, y, platform::Color(c.redF(), c.greenF(), c.blueF(), c.alphaF()));
        }
    return img;
}

const std::vector<QImage>& thumbnails() {
    static const std::vector<QImage> all = [] {
        std::vector<QImage> v;
        for (int i = 0; i < kPictures; ++i)
            v.push_back(thumbnail(i));
        return v;
    }();
    return all;
}

// Two groups: a small one open first, and the 1,000 pictures.
struct ZWScene {
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
    std::shared_ptr<ZWGlideMenuView> menu =
        platform::View::create<ZWGlideMenuView>(platform::Rect{0, 0, kWidth, kHeight});

    ZWScene() {
        window->contentView()->addSubview(menu);
        menu->setCounmCount(kColumns);
        auto few = std::make_shared<ZWGlideMenuView::ItemList>();
        auto many = std::make_shared<ZWGlideMenuView::ItemList>();
        for (int i = 0; i < kPictures; ++i) {
            auto image = toImage(thumbnails()[size_t(i)]);
            many->push_back(
                std::make_shared<ZWGlideDataInfo>("picture " + std::to_string(i), image));
            if (i < 8) few->push_back(std::make_shared<ZWGlideDataInfo>("few", image));
        }
        menu->addItem("Pictures", many, false);
        menu->addItem("Few", few, false);
        menu->reloadData(); // opens "Few"
        window->display();
    }
};

void BM_ZW_OpenGroupOf1000(benchmark::State& state) {
    ZWScene scene;
    for (auto _ : zwbench::counted(state)) {
        scene.menu->setSelectGroup(1);
        scene.window->displayIfNeeded();
        zwbench::pause(state);
        scene.menu->setSelectGroup(2);
        scene.window->displayIfNeeded();
        zwbench::resume(state);
    }
    if (scene.menu->imageNodes().size() != 8) state.SkipWithError("the small group is not open");
}
BENCHMARK(BM_ZW_OpenGroupOf1000)->Unit(benchmark::kMillisecond);

// One notch (3 lines of 10 points) over the open grid, down then up, each with its redraw.
void BM_ZW_WheelStepRepaint(benchmark::State& state) {
    ZWScene scene;
    scene.menu->setSelectGroup(1);
    scene.window->display();
    platform::Event wheel;
    wheel.type = platform::EventType::ScrollWheel;
    wheel.locationInWindow = {kWidth / 2.0, kHeight / 2.0};
    platform::setWheelScrollLines(3);
    const double before = scene.menu->imageScrollView()->documentVisibleRect().y();
    bool down = false;
    for (auto _ : zwbench::counted(state)) {
        wheel.deltaY = (down = !down) ? -1 : 1;
        scene.window->sendEvent(wheel);
        scene.window->displayIfNeeded();
    }
    if (scene.menu->imageScrollView()->documentVisibleRect().y() != before && !down)
        state.SkipWithError("the wheel did not come back");
    platform::setWheelScrollLines(0);
}
BENCHMARK(BM_ZW_WheelStepRepaint)->Unit(benchmark::kMicrosecond);

// The peer's cell, as the menu's built-in look draws it: a box of the menu's cell size
// centred in the grid cell, a gradient from grey at the bottom to white at the top (0.8
// alpha), a 1-point black outline with 8-point corners, and the shared icon shrunk into
// the box less 5 points each side at 0.8 alpha.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRectF box = QRectF(option.rect).adjusted(7, 5, -7, -5);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(box.bottomLeft(), box.topLeft());
        fill.setColorAt(0, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.8f));
        fill.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.8f));
        p->setBrush(fill);
        p->setPen(QPen(Qt::black, 1));
        p->drawRoundedRect(box, 8, 8);
        p->setOpacity(0.8);
        const auto icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        icon.paint(p, box.adjusted(5, 5, -5, -5).toRect(), Qt::AlignCenter);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {145, 106};
    }
};

// The peer: a tool box with two pages, each an icon-mode list; opening the pictures' page
// refills its model with the 1,000 thumbnails (icons made once), as the menu rebuilds its
// cells, with uniform item sizes in the menu's cell grid, and paints the tool box.
struct QtScene {
    CellDelegate delegate; // outlives the views
    QToolBox box;
    QListView* few = new QListView;
    QListView* pictures = new QListView;
    QStandardItemModel fewModel, model;
    std::vector<QIcon> icons;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    QtScene() {
        for (const QImage& t : thumbnails())
            icons.emplace_back(QPixmap::fromImage(t));
        for (QListView* view : {pictures, few}) {
            view->setViewMode(QListView::IconMode);
            view->setResizeMode(QListView::Adjust);
            view->setUniformItemSizes(true);
            view->setMovement(QListView::Static);
            // The menu's cells: about 131 × 96 with 15 points between columns (four fit
            // beside the scroll bar), the picture shrunk into the box less 5 points a side.
            view->setGridSize(QSize(145, 106));
            view->setIconSize(QSize(kThumbWidth, kThumbHeight));
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setItemDelegate(&delegate);
            // The menu's picture area is black (its built-in background).
            QPalette palette = view->palette();
            palette.setColor(QPalette::Base, Qt::black);
            view->setPalette(palette);
        }
        for (int i = 0; i < 8; ++i)
            fewModel.appendRow(new QStandardItem(icons[size_t(i)], QString()));
        few->setModel(&fewModel);
        pictures->setModel(&model);
        box.addItem(pictures, "Pictures");
        box.addItem(few, "Few");
        box.resize(kWidth, kHeight);
        box.setCurrentIndex(1);
        box.show();
        box.render(&target);
    }
    void openPictures() {
        box.setCurrentIndex(0);
        model.clear();
        QList<QStandardItem*> rows;
        for (int i = 0; i < kPictures; ++i)
            rows.append(new QStandardItem(icons[size_t(i)], QString()));
        model.invisibleRootItem()->appendRows(rows);
        pictures->doItemsLayout();
        box.render(&target);
    }
};

void BM_Qt_OpenGroupOf1000(benchmark::State& state) {
    QtScene scene;
    for (auto _ : zwbench::counted(state)) {
        scene.openPictures();
        zwbench::pause(state);
        scene.box.setCurrentIndex(1);
        scene.box.render(&scene.target);
        zwbench::resume(state);
    }
    if (scene.model.rowCount() != kPictures) state.SkipWithError("the page was not filled");
}
BENCHMARK(BM_Qt_OpenGroupOf1000)->Unit(benchmark::kMillisecond);

// The same notch over the list: pixel scrolling by 10-point lines, 3 a notch, the tool box
// painted again.
void BM_Qt_WheelStepRepaint(benchmark::State& state) {
    QtScene scene;
    scene.openPictures();
    scene.pictures->verticalScrollBar()->setSingleStep(10);
    QApplication::setWheelScrollLines(3);
    QWidget* viewport = scene.pictures->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    bool down = false;
    for (auto _ : zwbench::counted(state)) {
        const int notch = (down = !down) ? -120 : 120;
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        scene.pictures->render(&scene.target);
    }
    if (scene.pictures->verticalScrollBar()->value() == 0 && down)
        state.SkipWithError("the wheel did not scroll the list");
}
BENCHMARK(BM_Qt_WheelStepRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    if (const char* dir = std::getenv("ZW_BENCH_GLIDE_RENDER")) {
        ZWScene zw;
        zw.menu->setSelectGroup(1);
        auto picture = zw.window->renderToImage();
        QtScene qt;
        qt.openPictures();
        const std::string out(dir);
        const bool ok = picture && picture->save(out + "/zw.png", platform::ImageFormat::PNG) &&
                        qt.target.save(QString::fromStdString(out + "/qt.png"));
        return ok ? 0 : 1;
    }
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_OpenGroupOf1000", "BM_Qt_OpenGroupOf1000"},
                                   {"BM_ZW_WheelStepRepaint", "BM_Qt_WheelStepRepaint"}});
}
