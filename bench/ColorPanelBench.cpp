// A hundred colour changes of the shared colour panel, each repainted: one iteration sets
// 100 colours of different hues (so the square is painted anew each time) and draws after
// each. The peer is QColorDialog: setCurrentColor, then the dialog rendered offscreen into
// an image, at the same size. Two forms of our side: the window's draw pass of what the
// change dirtied (what a running application does), and a full render of the whole panel
// window into a new image (the same work the dialog's render does).
#include "BenchRatios.h"

#include "platform/Application.h"
#include "platform/ColorPanel.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <QColorDialog>
#include <QImage>

#include <cmath>

namespace {

constexpr int kChanges = 100;

// Colour i of the run: hue round the circle, saturation and brightness moving too.
platform::Color colourAt(int i) {
    double hue = std::fmod(i * 37.0, 360.0);
    return platform::colorFromHSB({hue, 0.4 + 0.6 * (i % 5) / 4.0, 0.5 + 0.5 * (i % 3) / 2.0, 1});
}

// The dialog's own size: both sides paint this many pixels.
QSize dialogSize() {
    static QSize size = [] {
        QColorDialog dialog;
        dialog.setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog |
                          QColorDialog::ShowAlphaChannel);
        dialog.ensurePolished();
        return dialog.sizeHint();
    }();
    return size;
}

platform::Window& panelWindow() {
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.returnContentView();
    platform::Window& w = panel.window();
    QSize s = dialogSize();
    w.setContentSize({double(s.width()), double(s.height())});
    w.orderFront();
    w.display();
    return w;
}

void BM_ZW_ColorPanel100Changes(benchmark::State& state) {
    platform::Window& window = panelWindow();
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kChanges; ++i) {
            panel.setColor(colourAt(i));
            window.displayIfNeeded();
        }
        benchmark::DoNotOptimize(window.backingImage().get());
    }
}
BENCHMARK(BM_ZW_ColorPanel100Changes)->Unit(benchmark::kMillisecond);

void BM_ZW_ColorPanel100ChangesFullRender(benchmark::State& state) {
    platform::Window& window = panelWindow();
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kChanges; ++i) {
            panel.setColor(colourAt(i));
            auto shot = window.renderToImage();
            benchmark::DoNotOptimize(shot.get());
        }
    }
}
BENCHMARK(BM_ZW_ColorPanel100ChangesFullRender)->Unit(benchmark::kMillisecond);

// ---- The peer ---------------------------------------------------------------------------

void BM_QColorDialog100Changes(benchmark::State& state) {
    QColorDialog dialog;
    dialog.setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog |
                      QColorDialog::ShowAlphaChannel);
    dialog.resize(dialogSize());
    QImage target(dialogSize(), QImage::Format_ARGB32_Premultiplied);
    dialog.render(&target); // laid out and polished before the timing
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kChanges; ++i) {
            platform::Color c = colourAt(i);
            dialog.setCurrentColor(QColor::fromRgbF(float(c.red), float(c.green), float(c.blue)));
            dialog.render(&target);
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_QColorDialog100Changes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    return zwbench::runWithRatios(
        argc, argv,
        {{"BM_ZW_ColorPanel100Changes", "BM_QColorDialog100Changes"},
         {"BM_ZW_ColorPanel100ChangesFullRender", "BM_QColorDialog100Changes"}});
}
