// ImageView: placement and drawing of its image.
#include "platform/ImageView.h"

#include "platform/Graphics.h"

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

void ImageView::drawRect(Rect) {
    Rect r = imageRect();
    if (r.isEmpty()) return;
    m_image->drawInRect(r, {}, CompositingOperation::SourceOver, isEnabled() ? 1.0 : 0.5);
}

} // namespace platform
