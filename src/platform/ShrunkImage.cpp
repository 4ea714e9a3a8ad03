#include "platform/ShrunkImage.h"

#include "platform/Graphics.h"

#include <cmath>

namespace platform {

const Image* ShrunkImageCache::get(const ImagePtr& image, Size points, double backingScale) {
    if (!image || !image->isValid()) return nullptr;
    double scale = std::isfinite(backingScale) && backingScale > 0 ? backingScale : 1;
    if (Graphics* g = Graphics::current()) {
        const AffineTransform t = g->transform();
        scale *= std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    }
    const double w = std::round(points.width * scale), h = std::round(points.height * scale);
    // Only a shrink is worth keeping; the bounds check also keeps the casts defined.
    if (!(w >= 1 && h >= 1) || w >= image->pixelWidth() || h >= image->pixelHeight())
        return nullptr;
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    if (!m_copy || m_source.lock() != image || m_generation != image->pixelGeneration() ||
        m_width != iw || m_height != ih) {
        m_copy = image->scaledCopy(iw, ih);
        m_source = image;
        m_generation = image->pixelGeneration();
        m_width = iw;
        m_height = ih;
    }
    return m_copy.get();
}

} // namespace platform
