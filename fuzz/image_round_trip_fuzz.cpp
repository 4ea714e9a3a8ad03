// Images from outside bytes, decoded and then saved in every format (the GIF one through
// the project's own writer) and decoded again: each comes back at its pixel size, the
// lossless formats with their pixels, GIF with its transparency and, for images of few
// colours, its colours; JPEG opaque.
#include "FuzzConsole.h"
#include "platform/Application.h"
#include "platform/Image.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using platform::Image;
using platform::ImageFormat;

// Premultiplied ARGB of a pixel.
uint32_t at(const Image& image, int x, int y) {
    return image.scanLine(y)[x];
}
int alpha(uint32_t p) {
    return int(p >> 24);
}
bool closeChannels(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform::Application::init(*argc, *argv, platform::DisplayMode::Headless);
    zwfuzz::silenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 18)) return 0;
    auto image = Image::fromData(std::vector<uint8_t>(data, data + size));
    if (!image) return 0;
    const int w = image->pixelWidth(), h = image->pixelHeight();
    if (int64_t(w) * h > 16384) return 0; // keeps each input fast: five encoders run on it

    bool twoLevelAlpha = true; // every pixel fully transparent or fully opaque
    std::set<uint32_t> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = at(*image, x, y);
            if (alpha(p) != 0 && alpha(p) != 255) twoLevelAlpha = false;
            if (alpha(p) == 255) colours.insert(p);
        }

    for (ImageFormat format : {ImageFormat::PNG, ImageFormat::TIFF, ImageFormat::BMP,
                               ImageFormat::JPEG, ImageFormat::GIF}) {
        const std::vector<uint8_t> bytes = image->encode(format);
        if (bytes.empty()) __builtin_trap(); // a valid image always encodes
        auto back = Image::fromData(bytes);
        if (!back || back->pixelWidth() != w || back->pixelHeight() != h) __builtin_trap();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = at(*image, x, y), q = at(*back, x, y);
                switch (format) {
                case ImageFormat::PNG:
                case ImageFormat::TIFF:
                    // Lossless but for unpremultiplying and premultiplying again.
                    if (alpha(p) != alpha(q) || !closeChannels(p, q, 1)) __builtin_trap();
                    break;
                case ImageFormat::BMP:
                    if (alpha(p) == 255 && p != q) __builtin_trap();
                    break;
                case ImageFormat::JPEG:
                    if (alpha(q) != 255) __builtin_trap();
                    break;
                case ImageFormat::GIF:
                    // Less than half opaque is transparent, the rest opaque.
                    if (alpha(q) != (alpha(p) < 128 ? 0 : 255)) __builtin_trap();
                    if (twoLevelAlpha && colours.size() <= 255 && alpha(p) == 255 && p != q)
                        __builtin_trap();
                    break;
                }
            }
    }
    return 0;
}
