// Repainting a 1280×800 window of 1,000 skinned image buttons (30×28, rounded images with
// transparent corners), beside 1,000 QPushButtons skinned with a border-image style sheet
// and 1,000 bare QPainter drawImage calls; the same with a two-letter title on each button;
// and the hover of one button, where only the buttons whose look changed are redrawn.
#include "BenchRatios.h"
#include "QPainterGrid.h"

#include "Component/Standard/ZWButton.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 800, kColumns = 40, kCount = 1000;
constexpr int kCell = 32, kButtonW = 30, kButtonH = 28;

// A rounded button face: a vertical gradient with a darker rim, transparent corners.
QImage makeFace(QColor top, QColor bottom) {
    QImage img(kButtonW, kButtonH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kButtonH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(bottom.darker(140), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, kButtonW - 1, kButtonH - 1), 6, 6);
    return img;
}

platform::ImagePtr toImage(const QImage& q) {
    QImage src = q.convertToFormat(QImage::Format_ARGB32);
    auto img = platform::Image::create(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            QColor c = src.pixelColor(x, y);
            img->setPixel(x, y, platform::Color{c.redF(), c.greenF(), c.blueF(), c.alphaF()});
        }
    return img;
}

struct Faces {
    QImage normal = makeFace(QColor(238, 240, 245), QColor(199, 204, 217));
    QImage hover = makeFace(QColor(217, 235, 255), QColor(153, 191, 242));
    QImage highlight = makeFace(QColor(115, 158, 230), QColor(64, 107, 191));
};
const Faces& faces() {
    static Faces f;
    return f;
}

// Top-left of cell i in a y-down space.
QPoint cellOrigin(int i) {
    return {(i % kColumns) * kCell + 1, (i / kColumns) * kCell + 2};
}
// Its centre in window coordinates (y up).
platform::Point cellCentre(int i) {
    QPoint o = cellOrigin(i);
    return {o.x() + kButtonW / 2.0, kHeight - o.y() - kButtonH / 2.0};
}

struct ZWScene {
    std::shared_ptr<platform::Window> window;
    std::vector<std::shared_ptr<ZWButton>> buttons;
    explicit ZWScene(bool titled) {
        window = std::make_shared<platform::Window>(platform::Rect{0, 0, kWidth, kHeight}, 0);
        auto normal = toImage(faces().normal), hover = toImage(faces().hover),
             highlight = toImage(faces().highlight);
        for (int i = 0; i < kCount; ++i) {
            QPoint o = cellOrigin(i);
            auto b = std::make_shared<ZWButton>(platform::Rect{
                double(o.x()), double(kHeight - o.y() - kButtonH), kButtonW, kButtonH});
            b->setNormalImage(normal);
            b->setHoverImage(hover);
            b->setHightImage(highlight);
            b->setBtnTextAlignment(2);
            if (titled) b->setTitle("OK");
            window->contentView()->addSubview(b);
            buttons.push_back(b);
        }
        window->display();
    }
    void movePointer(platform::Point p) {
        platform::Event e;
        e.type = platform::EventType::MouseMoved;
        e.locationInWindow = p;
        window->sendEvent(e);
    }
};

void repaintZW(benchmark::State& state, bool titled) {
    ZWScene scene(titled);
    for (auto _ : zwbench::counted(state)) {
        scene.window->contentView()->setNeedsDisplay(true);
        scene.window->displayIfNeeded();
    }
}
void BM_ZW_FullRepaint(benchmark::State& state) {
    repaintZW(state, false);
}
void BM_ZW_FullRepaintTitled(benchmark::State& state) {
    repaintZW(state, true);
}
BENCHMARK(BM_ZW_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZW_FullRepaintTitled)->Unit(benchmark::kMillisecond);

// The pointer moves from one button onto the next: one hover ends, one begins, and the
// draw pass redraws those two buttons' rects.
void BM_ZW_HoverOneButton(benchmark::State& state) {
    ZWScene scene(true);
    scene.movePointer({kWidth - 4, 4}); // off every button
    scene.window->displayIfNeeded();
    scene.movePointer(cellCentre(0));
    if (scene.window->dirtyRegionBounds() != scene.buttons[0]->frame())
        state.SkipWithError("the hover redraws more than the button's rect");
    scene.window->displayIfNeeded();
    int i = 1;
    for (auto _ : zwbench::counted(state)) {
        scene.movePointer(cellCentre(i++ % kCount));
        scene.window->displayIfNeeded();
    }
    if (!scene.buttons[size_t((i - 1) % kCount)]->isOver())
        state.SkipWithError("hover did not turn on");
}
BENCHMARK(BM_ZW_HoverOneButton)->Unit(benchmark::kMicrosecond);

struct QtScene {
    QWidget root;
    std::vector<QPushButton*> buttons;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    explicit QtScene(bool titled) {
        root.resize(kWidth, kHeight);
        QString dir = QDir::tempPath();
        faces().normal.save(dir + "/zw_bench_button_normal.png");
        faces().hover.save(dir + "/zw_bench_button_hover.png");
        faces().highlight.save(dir + "/zw_bench_button_highlight.png");
        root.setStyleSheet(
            QString("QPushButton { border: 0; padding: 0; color: black;"
                    " border-image: url(%1/zw_bench_button_normal.png) 0 0 0 0 stretch stretch; }"
                    "QPushButton:hover { border-image: url(%1/zw_bench_button_hover.png) 0 0 0 0 "
                    "stretch stretch; }"
                    "QPushButton:pressed { border-image: url(%1/zw_bench_button_highlight.png) 0 0 "
                    "0 0 stretch stretch; }")
                .arg(dir));
        for (int i = 0; i < kCount; ++i) {
            auto* b = new QPushButton(titled ? "OK" : "", &root);
            b->setGeometry(QRect(cellOrigin(i), QSize(kButtonW, kButtonH)));
            buttons.push_back(b);
        }
        root.ensurePolished();
        for (auto* b : buttons)
            b->ensurePolished();
    }
    // What the application does when the pointer crosses onto b: b (and the one it left)
    // are under the mouse or not, and their rects are painted again.
    void hover(QPushButton* from, QPushButton* to) {
        if (from) {
            from->setAttribute(Qt::WA_UnderMouse, false);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(from, &leave);
            root.render(&target, from->pos(), QRegion(from->geometry()), QWidget::DrawChildren);
        }
        to->setAttribute(Qt::WA_UnderMouse, true);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(to, &enter);
        root.render(&target, to->pos(), QRegion(to->geometry()), QWidget::DrawChildren);
    }
};

void repaintQt(benchmark::State& state, bool titled) {
    QtScene scene(titled);
    for (auto _ : zwbench::counted(state)) {
        scene.target.fill(Qt::transparent);
        scene.root.render(&scene.target);
    }
}
void BM_QtWidgets_FullRepaint(benchmark::State& state) {
    repaintQt(state, false);
}
void BM_QtWidgets_FullRepaintTitled(benchmark::State& state) {
    repaintQt(state, true);
}
BENCHMARK(BM_QtWidgets_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtWidgets_FullRepaintTitled)->Unit(benchmark::kMillisecond);

void BM_QtWidgets_HoverOneButton(benchmark::State& state) {
    QtScene scene(true);
    QPushButton* previous = nullptr;
    int i = 0;
    for (auto _ : zwbench::counted(state)) {
        QPushButton* next = scene.buttons[size_t(i++ % kCount)];
        scene.hover(previous, next);
        previous = next;
    }
}
BENCHMARK(BM_QtWidgets_HoverOneButton)->Unit(benchmark::kMicrosecond);

void BM_QPainter_DrawImage1000(benchmark::State& state) {
    zwbench::paintGridWithQPainter(state, faces().normal, kWidth, kHeight, kCount,
                                   QSize(kButtonW, kButtonH), cellOrigin);
}
BENCHMARK(BM_QPainter_DrawImage1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_FullRepaint", "BM_QtWidgets_FullRepaint"},
                                   {"BM_ZW_FullRepaint", "BM_QPainter_DrawImage1000"},
                                   {"BM_ZW_FullRepaintTitled", "BM_QtWidgets_FullRepaintTitled"},
                                   {"BM_ZW_HoverOneButton", "BM_QtWidgets_HoverOneButton"}});
}
