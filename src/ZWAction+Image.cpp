// ZWAction's image crop.
#include "ZWAction.h"

#include "platform/Graphics.h"

#include <cmath>
#include <cstring>

platform::ImagePtr ZWAction::GetImageFromRect(const platform::ImagePtr& source, platform::Rect r) {
    if (!source || !source->isValid() || !std::isfinite(r.x()) || !std::isfinite(r.y()))
        return nullptr;
    auto image = platform::Image::createWithSize(r.size);
    if (!image) return nullptr;
    // Whole pixels inside the source: the rows are copied as they are (the same result as
    // drawing, without the painter).
    const platform::Rect whole{0, 0, double(source->pixelWidth()), double(source->pixelHeight())};
    if (r.integral() == r && whole.contains(r)) {
        const int x = int(r.x()), w = int(r.width()), h = int(r.height());
        const int top = source->pixelHeight() - int(r.y()) - h; // r.y counts up from the bottom
        for (int row = 0; row < h; ++row)
            std::memcpy(image->scanLine(row), source->scanLine(top + row) + x,
                        size_t(w) * sizeof(uint32_t));
        return image;
    }
    auto g = platform::makeImageGraphics(*image);
    g->drawImage(*source, {0, 0, r.width(), r.height()}, r, platform::CompositingOperation::Copy,
                 1.0);
    return image;
}
