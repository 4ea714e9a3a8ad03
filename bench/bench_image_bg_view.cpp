// Repainting a 1280×800 window of 1,000 image background views (30×28, image stretched),
// beside the same picture drawn by Qt Widgets (1,000 QLabels with scaled contents) and by
// 1,000 bare QPainter drawImage calls. Also the repaint after one view asks for redisplay.
#include "BenchRatios.h"
#include "QPainterGrid.h"

#include "Component/Standard/ZWImageBgView.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800, kColumns = 40, kCount = 1000;
constexpr int kCell = 32, kViewW = 30, kViewH = 28;

QImage makeQtSource() {
    QImage img(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgba(x * 4, y * 5, 160, 255));
    return img;
}

platform::ImagePtr makeSource() {
    auto img = platform::Image::create(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            img->setPixel(x, y, platform::Color{x * 4 / 255.0, y * 5 / 255.0, 160 / 255.0});
    return img;
}

// Top-left of cell i in a y-down space.
QPoint cellOrigin(int i) {
    return {(i % kColumns) * kCell + 1, (i / kColumns) * kCell + 2};
}

struct ZWScene {
    std::shared_ptr<platform::Window> window;
    std::vector<std::shared_ptr<ZWImageBgView>> views;
    ZWScene() {
        window = std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
        auto image = makeSource();
        for (int i = 0; i < kCount; ++i) {
            QPoint o = cellOrigin(i);
            auto v = std::make_shared<ZWImageBgView>(
                platform::Rect{double(o.x()), double(kHeight - o.y() - kViewH), kViewW, kViewH});
            v->setBgImage(image);
            window->contentView()->addSubview(v);
            views.push_back(v);
        }
        window->display();
    }
};

void BM_ZW_FullRepaint(benchmark::State& state) {
    ZWScene scene;
    for (auto _ : zwbench::counted(state)) {
        scene.window->contentView()->setNeedsDisplay(true);
        scene.window->displayIfNeeded();
    }
}
BENCHMARK(BM_ZW_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ZW_OneViewRedisplay(benchmark::State& state) {
    ZWScene scene;
    int i = 0;
    for (auto _ : zwbench::counted(state)) {
        scene.views[size_t(i++ % kCount)]->setNeedsDisplay(true);
        scene.window->displayIfNeeded();
    }
}
BENCHMARK(BM_ZW_OneViewRedisplay)->Unit(benchmark::kMicrosecond);

struct QtScene {
    QWidget root;
    std::vector<QLabel*> labels;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QtScene() {
        root.resize(kWidth, kHeight);
        QPixmap pixmap = QPixmap::fromImage(makeQtSource());
        for (int i = 0; i < kCount; ++i) {
            auto* l = new QLabel(&root);
            l->setScaledContents(true);
            l->setPixmap(pixmap);
            l->setGeometry(QRect(cellOrigin(i), QSize(kViewW, kViewH)));
            labels.push_back(l);
        }
        root.ensurePolished();
    }
};

void BM_QtWidgets_FullRepaint(benchmark::State& state) {
    QtScene scene;
    for (auto _ : zwbench::counted(state)) {
        scene.target.fill(Qt::transparent);
        scene.root.render(&scene.target);
    }
}
BENCHMARK(BM_QtWidgets_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_QtWidgets_OneLabelRepaint(benchmark::State& state) {
    QtScene scene;
    int i = 0;
    for (auto _ : zwbench::counted(state)) {
        QLabel* l = scene.labels[size_t(i++ % kCount)];
        scene.root.render(&scene.target, l->pos(), QRegion(l->geometry()));
    }
}
BENCHMARK(BM_QtWidgets_OneLabelRepaint)->Unit(benchmark::kMicrosecond);

void BM_QPainter_DrawImage1000(benchmark::State& state) {
    zwbench::paintGridWithQPainter(state, makeQtSource(), kWidth, kHeight, kCount,
                                   QSize(kViewW, kViewH), cellOrigin);
}
BENCHMARK(BM_QPainter_DrawImage1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_FullRepaint", "BM_QtWidgets_FullRepaint"},
                                   {"BM_ZW_FullRepaint", "BM_QPainter_DrawImage1000"},
                                   {"BM_ZW_OneViewRedisplay", "BM_QtWidgets_OneLabelRepaint"}});
}
