// The Qt side of platform::Image: the bitmap as a premultiplied QImage, its point size and
// the painter shared by every context drawing into it.
#pragma once

#include "platform/Graphics.h"
#include "platform/Image.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace platform {

struct Image::Impl {
    QImage image; // always QImage::Format_ARGB32_Premultiplied, never shared with another Impl
    Size pointSize;
    uint64_t generation = 0; // Image::pixelGeneration

    // One QPainter per image at a time (Qt allows no more): contexts over the same image
    // share it, the first one creating it and the last one ending it.
    std::unique_ptr<QPainter> painter;
    int painterUsers = 0;

    // lockFocus contexts, innermost last, with the guards that made them current.
    struct Focus {
        std::unique_ptr<Graphics> context;
        std::unique_ptr<Graphics::CurrentGuard> guard;
    };
    std::vector<Focus> focusStack;
};

namespace qt {

// Largest bitmap the framework allocates, in pixels.
inline constexpr int64_t kMaxImagePixels = int64_t(1) << 28;

// Wraps an ARGB32 premultiplied QImage (converted when it is another format) as an Image
// with the given point size (the pixel size when empty); nullptr for a null QImage.
std::shared_ptr<Image> imageFromQImage(QImage image, Size pointSize = {});

} // namespace qt
} // namespace platform
