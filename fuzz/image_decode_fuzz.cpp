// Images from outside bytes: decoding gives nullptr or a sane image, and the pixel queries
// the controls make on it (pixel size, colour at a point, alpha hit tests, crops) stay in
// bounds for any point, inside or out.
#include "Extras/ImageExtras.h"
#include "FuzzConsole.h"
#include "platform/Application.h"
#include "platform/Image.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform::Application::init(*argc, *argv, platform::DisplayMode::Headless);
    zwfuzz::silenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    auto image = platform::Image::fromData(bytes);
    if (!image) return 0;

    const int w = image->pixelWidth(), h = image->pixelHeight();
    if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 28)) __builtin_trap();
    const platform::Size points = image->size();
    if (!(points.width > 0) || !(points.height > 0) || !std::isfinite(points.width) ||
        !std::isfinite(points.height))
        __builtin_trap();
    if (NSImage_Extras::getRealSize(image) != platform::Size(w, h)) __builtin_trap();

    // Points from the input's last bytes, and the edges where off-by-one faults live.
    double fromInput = 0;
    if (size >= sizeof(double))
        std::memcpy(&fromInput, data + size - sizeof(double), sizeof(double));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double xs[] = {0, double(w) - 0.5, double(w), -0.5, nan, 1e300, fromInput};
    const double ys[] = {0, double(h) - 0.5, double(h), -1, nan, -1e300, fromInput};
    for (double x : xs)
        for (double y : ys) {
            auto c = NSImage_Extras::getColorByPoint(image, {x, y});
            bool inside = x >= 0 && y >= 0 && x < w && y < h;
            if (c.has_value() != inside) __builtin_trap();
            if (c && !(c->alpha >= 0 && c->alpha <= 1)) __builtin_trap();
        }

    // A small crop and a re-encode of small images: the pixels survive a round trip.
    if (int64_t(w) * h <= 4096) {
        auto part = NSImage_Extras::imageFromRect(image, {0, 0, 2, 2});
        if (!part || part->pixelWidth() != 2) __builtin_trap();
        auto again = platform::Image::fromData(image->encode(platform::ImageFormat::PNG));
        if (!again || again->pixelWidth() != w || again->pixelHeight() != h) __builtin_trap();
        if ((again->scanLine(h - 1)[w - 1] >> 24) != (image->scanLine(h - 1)[w - 1] >> 24))
            __builtin_trap(); // alpha survives exactly
    }
    return 0;
}
