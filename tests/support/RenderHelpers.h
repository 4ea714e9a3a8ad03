// Pixel checks on headless renders: solid test images, the colour of a rendered window at
// a point, and a colour comparison with a tolerance.
#pragma once

#include "platform/Image.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

namespace zwtest {

inline platform::ImagePtr solidImage(int w, int h, platform::Color c) {
    auto img = platform::Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->setPixel(x, y, c);
    return img;
}

// The colour at p (window coordinates, y up) of a fresh headless render of the window.
inline platform::Color renderedColour(platform::Window& window, platform::Point p) {
    auto shot = window.renderToImage();
    if (!shot) return {};
    const platform::Size content = window.frame().size;
    const double scale = shot->pixelWidth() / content.width;
    return shot->pixelAt(int(p.x * scale), int((content.height - p.y) * scale))
        .value_or(platform::Color{});
}

inline void expectColour(platform::Color got, platform::Color want, const char* what) {
    EXPECT_NEAR(got.red, want.red, 0.02) << what;
    EXPECT_NEAR(got.green, want.green, 0.02) << what;
    EXPECT_NEAR(got.blue, want.blue, 0.02) << what;
}

// Number of pixels where the window's backing image (what its draw passes left) and a
// fresh full render differ; −1 when there is nothing to compare.
inline int pixelsUnlikeAFullRender(platform::Window& window) {
    auto full = window.renderToImage();
    const auto& backing = window.backingImage();
    if (!full || !backing || full->pixelWidth() != backing->pixelWidth() ||
        full->pixelHeight() != backing->pixelHeight())
        return -1;
    int differ = 0;
    for (int y = 0; y < full->pixelHeight(); ++y)
        for (int x = 0; x < full->pixelWidth(); ++x)
            if (full->pixelAt(x, y)->toARGB32() != backing->pixelAt(x, y)->toARGB32()) ++differ;
    return differ;
}

} // namespace zwtest
