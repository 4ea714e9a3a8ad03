// Dragging a crop handle over an 8192 × 6144 image fitted into an 800 × 600 window: one
// iteration is a press on the right handle, 200 drag steps (100 in, 100 back out) each
// followed by a draw pass, and the release. The peer is plain QPainter drawing the same
// picture into an 800 × 600 image on each step, from the image scaled once beforehand
// (background fill, image, mask, the crop area undimmed, frame and round handles).
#include "BenchRatios.h"

#include "Component/ZWDragImage/ZWDragImageView.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int kImageW = 8192, kImageH = 6144, kViewW = 800, kViewH = 600;
constexpr int kSteps = 200;
// The crop rectangle at the start of every iteration (view points, y up): the middle of
// the picture. The right handle sits at (600, 300).
constexpr double kCropX = 200, kCropY = 150, kCropW = 400, kCropH = 300;

// The right edge's x after drag step i (1..kSteps): in by a point a step, then back out.
double rightEdgeAt(int i) {
    return kCropX + kCropW - (i <= kSteps / 2 ? i : kSteps - i);
}

// A photograph stand-in: smooth colour ramps with a fine check, so shrinking has real work.
std::shared_ptr<platform::Image> makeImage() {
    auto img = platform::Image::create(kImageW, kImageH);
    for (int y = 0; y < kImageH; ++y) {
        uint32_t* row = img->scanLine(y);
        for (int x = 0; x < kImageW; ++x) {
            const uint32_t r = uint32_t(x * 255 / kImageW), g = uint32_t(y * 255 / kImageH);
            const uint32_t b = ((x ^ y) & 8) ? 200 : 60;
            row[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
    return img;
}

std::shared_ptr<platform::Image>& sharedImage() {
    static std::shared_ptr<platform::Image> image = makeImage();
    return image;
}

const platform::Color kBg{0.12, 0.12, 0.14};

void BM_ZW_CropDrag200(benchmark::State& state) {
    auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, kViewW, kViewH}, 0);
    auto view = std::make_shared<ZWDragImageView>(platform::Rect{0, 0, kViewW, kViewH});
    view->setBgColor(kBg);
    view->setBgImage(sharedImage());
    window->contentView()->addSubview(view);
    window->makeKeyAndOrderFront();
    view->setCropRect({kCropX, kCropY, kCropW, kCropH});
    view->getEightPoint();
    view->setIsSelected(true); // handles drawn, as while the user drags
    window->display();         // the first pass shrinks the image once
    namespace T = platform::testing;
    for (auto _ : zwbench::counted(state)) {
        T::mouseDown(*window, {kCropX + kCropW, kCropY + kCropH / 2});
        for (int i = 1; i <= kSteps; ++i) {
            T::mouseDragged(*window, {rightEdgeAt(i), kCropY + kCropH / 2});
            window->displayIfNeeded();
        }
        T::mouseUp(*window, {kCropX + kCropW, kCropY + kCropH / 2});
        benchmark::DoNotOptimize(window->backingImage().get());
    }
    if (view->cropRect() != platform::Rect{kCropX, kCropY, kCropW, kCropH})
        state.SkipWithError("the drag did not follow the pointer");
}
BENCHMARK(BM_ZW_CropDrag200)->Unit(benchmark::kMillisecond);

// ---- The peer ---------------------------------------------------------------------------

struct QtCropPicture {
    QImage scaled; // the image shrunk once to the view
    QImage target{kViewW, kViewH, QImage::Format_ARGB32_Premultiplied};
    QColor bg = QColor::fromRgbF(0.12f, 0.12f, 0.14f);
    QColor mask = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.45f);
    QColor line = QColor::fromRgbF(0.179f, 0.67f, 0.987f, 0.8f);

    QtCropPicture() {
        const platform::Image& img = *sharedImage();
        const QImage wrapped(reinterpret_cast<const uchar*>(img.scanLine(0)), img.pixelWidth(),
                             img.pixelHeight(), img.bytesPerLine(),
                             QImage::Format_ARGB32_Premultiplied);
        scaled = wrapped.scaled(kViewW, kViewH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // One repaint with the crop rectangle's right edge at `right` (y down here).
    void paint(double right) {
        const QRectF crop(kCropX, kViewH - kCropY - kCropH, right - kCropX, kCropH);
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(target.rect(), bg);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPointF(0, 0), scaled);
        p.fillRect(target.rect(), mask);
        p.drawImage(crop, scaled, crop);
        p.setPen(QPen(line, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(crop);
        p.setPen(Qt::NoPen);
        const qreal xs[3] = {crop.left(), crop.center().x(), crop.right()};
        const qreal ys[3] = {crop.top(), crop.center().y(), crop.bottom()};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (i == 1 && j == 1) continue;
                const QPointF c(xs[i], ys[j]);
                p.setBrush(line);
                p.drawEllipse(c, 5, 5);
                p.setBrush(Qt::white);
                p.drawEllipse(c, 3, 3);
            }
    }
};

void BM_QPainter_CropDrag200(benchmark::State& state) {
    QtCropPicture picture;
    for (auto _ : zwbench::counted(state)) {
        double right = kCropX + kCropW;
        for (int i = 1; i <= kSteps; ++i) {
            // The edge rule as a crop widget would write it: inside the view, 5 points wide.
            right = std::clamp(rightEdgeAt(i), kCropX + 5, double(kViewW));
            picture.paint(right);
        }
        benchmark::DoNotOptimize(picture.target.constBits());
    }
}
BENCHMARK(BM_QPainter_CropDrag200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(argc, argv, {{"BM_ZW_CropDrag200", "BM_QPainter_CropDrag200"}});
}
