// An animation of 300 steps in a 256 × 256 window: the animated image view stepping on the
// run loop's timer (a manual clock advanced one interval per step) and each step drawn,
// beside a QLabel given each frame as a pixmap and the window rendered after each. Both
// sides cycle through the same 30 pre-made frames with transparent corners, drawn 1:1.
#include "BenchRatios.h"

#include "Component/Standard/ZWAnimateImageView.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "platform/testing/ManualClock.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 256, kFrames = 30, kSteps = 300;

// Frame f's pixel (x, y from the top-left) as premultiplied RGBA: a disk whose colours
// move with f, transparent outside it.
struct Rgba {
    int r, g, b, a;
};
Rgba framePixel(int f, int x, int y) {
    int dx = x - kSide / 2, dy = y - kSide / 2;
    if (dx * dx + dy * dy > (kSide / 2 - 2) * (kSide / 2 - 2)) return {0, 0, 0, 0};
    return {(x + f * 8) % 256, (y + f * 5) % 256, (x + y + f * 3) % 256, 255};
}

std::vector<platform::ImagePtr> zwFrames() {
    std::vector<platform::ImagePtr> frames;
    for (int f = 0; f < kFrames; ++f) {
        auto img = platform::Image::create(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                Rgba p = framePixel(f, x, y);
                img->setPixel(x, y, platform::Color{p.r / 255.0, p.g / 255.0, p.b / 255.0,
                                                    p.a / 255.0});
            }
        frames.push_back(img);
    }
    return frames;
}

std::vector<QPixmap> qtFrames() {
    std::vector<QPixmap> frames;
    for (int f = 0; f < kFrames; ++f) {
        QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                Rgba p = framePixel(f, x, y);
                img.setPixel(x, y, qRgba(p.r, p.g, p.b, p.a));
            }
        frames.push_back(QPixmap::fromImage(img));
    }
    return frames;
}

void BM_ZW_Animate300Steps(benchmark::State& state) {
    platform::testing::ManualClock clock;
    auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, kSide, kSide}, 0);
    auto view = std::make_shared<ZWAnimateImageView>(platform::Rect{0, 0, kSide, kSide});
    window->contentView()->addSubview(view);
    std::vector<platform::ImagePtr> frames = zwFrames();
    for (int i = 0; i < kSteps; ++i)
        view->addAnimateImg(frames[size_t(i % kFrames)]);
    view->setBgImage(frames[0]);
    window->display();
    const double step = view->timInv();
    for (auto _ : zwbench::counted(state)) {
        view->startAnimate();
        for (int i = 0; i < kSteps; ++i) {
            clock.advance(step);
            window->displayIfNeeded();
        }
        benchmark::DoNotOptimize(window->backingImage().get());
    }
    if (view->image() != frames[size_t((kSteps - 1) % kFrames)])
        state.SkipWithError("the animation did not reach its last frame");
}
BENCHMARK(BM_ZW_Animate300Steps)->Unit(benchmark::kMillisecond);

void BM_QtLabel_Animate300Steps(benchmark::State& state) {
    QWidget root;
    root.resize(kSide, kSide);
    auto* label = new QLabel(&root);
    label->setGeometry(0, 0, kSide, kSide);
    std::vector<QPixmap> frames = qtFrames();
    label->setPixmap(frames[0]);
    root.ensurePolished();
    QImage target(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    root.render(&target);
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kSteps; ++i) {
            label->setPixmap(frames[size_t(i % kFrames)]);
            root.render(&target);
        }
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_QtLabel_Animate300Steps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"BM_ZW_Animate300Steps", "BM_QtLabel_Animate300Steps"}});
}
