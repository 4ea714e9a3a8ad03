// ImageView: placement and drawing of its image.
#include "platform/ImageView.h"

#include "platform/Graphics.h"
#include "platform/Window.h"

#include <cmath>

namespace platform {

ImageView::ImageView(Rect frame, ImagePtr image) : Control(frame), m_image(std::move(image)) {}

void ImageView::setImage(ImagePtr image) {
    if (image == m_image) return;
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::setImageScaling(ImageScaling scaling) {
    if (scaling == m_scaling) return;
    m_scaling = scaling;
    setNeedsDisplay();
}

void ImageView::setImageAlignment(ImageAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    setNeedsDisplay();
}

Rect ImageView::imageRect() const {
    if (!m_image || !m_image->isValid()) return {};
    return imageRectForScaling(m_image->size(), bounds(), m_scaling, m_alignment, isFlipped());
}

namespace {

// A copy made for r, moved by less than a device pixel so that it covers whole device
// pixels one to one: drawn that way it is copied, not resampled again. Only where the
// context merely moves (or mirrors) the view; elsewhere r as it is.
Rect onDevicePixels(Rect r, const Image& copy, double scale) {
    const Graphics* g = Graphics::current();
    if (!g || !(scale > 0)) return r;
    const AffineTransform t = g->transform();
    if (t.b != 0 || t.c != 0 || std::abs(t.a) != 1 || std::abs(t.d) != 1) return r;
    const Rect base = t.applyToRect(r);
    const double w = copy.pixelWidth() / scale, h = copy.pixelHeight() / scale;
    // Base space is y up; the image's visual top-left corner is where device pixels start.
    const double left = std::round(base.minX() * scale) / scale;
    const double top = std::round(base.maxY() * scale) / scale;
    const double userLeft = t.a > 0 ? left - t.tx : -(left + w - t.tx);
    const double userBottom = t.d > 0 ? (top - h) - t.ty : -(top - t.ty);
    const Rect snapped{userLeft, userBottom, w, h};
    return std::isfinite(snapped.x()) && std::isfinite(snapped.y()) ? snapped : r;
}

} // namespace

void ImageView::drawRect(Rect) {
    Rect r = imageRect();
    if (r.isEmpty()) return;
    const Window* w = window();
    const double scale = w ? w->backingScaleFactor() : 1;
    const double fraction = isEnabled() ? 1.0 : 0.5;
    const Image* shrunk = m_shrunk.get(m_image, r.size, scale);
    if (!shrunk) {
        m_image->drawInRect(r, {}, CompositingOperation::SourceOver, fraction);
        return;
    }
    shrunk->drawInRect(onDevicePixels(r, *shrunk, scale), {}, CompositingOperation::SourceOver,
                       fraction);
}

} // namespace platform
