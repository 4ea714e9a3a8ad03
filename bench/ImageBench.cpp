// Image work on a 50-megapixel picture: the pixel size, a proportional scale (bilinear on
// both sides; Qt's area averaging alone), a quarter turn into the bounding box and a crop, each
// beside the same work done directly on QImage, with the ratios printed at the end.
#include "Extras/ImageExtras.h"
#include "ZWAction.h"
#include "platform/Application.h"
#include "platform/Image.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <benchmark/benchmark.h>

#include "BenchRatios.h"

namespace {

constexpr int kWidth = 10000, kHeight = 5000; // 50 megapixels

// A gradient, so scaling and rotating have real work to do.
const platform::ImagePtr& zwImage() {
    static platform::ImagePtr image = [] {
        auto img = platform::Image::create(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            uint32_t* row = img->scanLine(y);
            for (int x = 0; x < kWidth; ++x)
                row[x] = 0xFF000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) |
                         uint32_t((x + y) & 0xFF);
        }
        return img;
    }();
    return image;
}

const QImage& qtImage() {
    static QImage image = [] {
        QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = 0xFF000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) |
                         uint32_t((x + y) & 0xFF);
        }
        return img;
    }();
    return image;
}

void ZW_RealSize(benchmark::State& state) {
    const auto& img = zwImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(NSImage_Extras::getRealSize(img));
}
void Qt_RealSize(benchmark::State& state) {
    const QImage& img = qtImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(img.size());
}

void ZW_Scale(benchmark::State& state) {
    const auto& img = zwImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(NSImage_Extras::imageByScalingProportionallyToSize(
            img, {1000, 1000}, {kWidth, kHeight}, true));
}
// The same filter as the framework's scaling: bilinear (QPainter's smooth pixmap
// transform) into a new transparent image of the fitted size.
void Qt_Scale(benchmark::State& state) {
    const QImage& img = qtImage();
    for (auto _ : zwbench::counted(state)) {
        QImage out(1000, 500, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, 1000, 500), img, QRectF(img.rect()));
        p.end();
        benchmark::DoNotOptimize(out.bits());
    }
}
// Area averaging (QImage::scaled with SmoothTransformation), reported alone: the framework
// scales bilinearly and has no area-averaging scale.
void Qt_ScaleAreaAveraging(benchmark::State& state) {
    const QImage& img = qtImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(
            img.scaled(1000, 1000, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ZW_Rotate(benchmark::State& state) {
    const auto& img = zwImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(NSImage_Extras::imageRotated(img, 90));
}
void Qt_Rotate(benchmark::State& state) {
    const QImage& img = qtImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(
            img.transformed(QTransform().rotate(-90), Qt::SmoothTransformation));
}

void ZW_Crop(benchmark::State& state) {
    const auto& img = zwImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(ZWAction::GetImageFromRect(img, {2000, 1000, 4000, 3000}));
}
void Qt_Crop(benchmark::State& state) {
    const QImage& img = qtImage();
    for (auto _ : zwbench::counted(state))
        benchmark::DoNotOptimize(img.copy(2000, kHeight - 4000, 4000, 3000));
}

BENCHMARK(ZW_RealSize);
BENCHMARK(Qt_RealSize);
BENCHMARK(ZW_Scale)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Scale)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_ScaleAreaAveraging)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_Rotate)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Rotate)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_Crop)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Crop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    static int appArgc = 1;
    static char appName[] = "zw_bench_image";
    static char* appArgv[] = {appName, nullptr};
    platform::Application::init(appArgc, appArgv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv,
                                  {{"ZW_RealSize", "Qt_RealSize"},
                                   {"ZW_Scale", "Qt_Scale"},
                                   {"ZW_Rotate", "Qt_Rotate"},
                                   {"ZW_Crop", "Qt_Crop"}});
}
