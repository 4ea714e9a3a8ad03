// ZWAction's image crop.
#include "ZWAction.h"

#include "platform/Graphics.h"

#include <cmath>

platform::ImagePtr ZWAction::GetImageFromRect(const platform::ImagePtr& source, platform::Rect r) {
    if (!source || !source->isValid() || !std::isfinite(r.x()) || !std::isfinite(r.y()))
        return nullptr;
    auto image = platform::Image::createWithSize(r.size);
    if (!image) return nullptr;
    auto g = platform::makeImageGraphics(*image);
    g->drawImage(*source, {0, 0, r.width(), r.height()}, r, platform::CompositingOperation::Copy,
                 1.0);
    return image;
}
