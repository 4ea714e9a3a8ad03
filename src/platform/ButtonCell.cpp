// Button cell: which image shows, where image and title go, and drawing them.
#include "platform/ButtonCell.h"

#include "platform/Graphics.h"
#include "platform/View.h"

#include <algorithm>

namespace platform {

const ImagePtr& ButtonCell::imageToShow() const {
    if (m_alternateImage) {
        bool toggles = buttonTypeToggles(m_type);
        if (!toggles && isHighlighted()) return m_alternateImage;
        if (toggles && state() == CellStateValue::On) return m_alternateImage;
    }
    return image();
}

bool ButtonCell::imageBeforeTitleInY(const View* view) const {
    // "Above" is the smaller y in a flipped view, the larger one otherwise.
    bool flipped = view && view->isFlipped();
    return (m_imagePosition == CellImagePosition::ImageAbove) == flipped;
}

Rect ButtonCell::imageRectForBounds(Rect b) const {
    const ImagePtr& img = imageToShow();
    Size s = img ? img->size() : Size{};
    double w = std::clamp(s.width, 0.0, std::max(0.0, b.width()));
    double h = std::clamp(s.height, 0.0, std::max(0.0, b.height()));
    Rect area = b;
    switch (m_imagePosition) {
    case CellImagePosition::NoImage:
        return {};
    case CellImagePosition::ImageOnly:
    case CellImagePosition::ImageOverlaps:
        break;
    case CellImagePosition::ImageLeft:
        area = {b.x(), b.y(), w, b.height()};
        break;
    case CellImagePosition::ImageRight:
        area = {b.maxX() - w, b.y(), w, b.height()};
        break;
    case CellImagePosition::ImageAbove:
    case CellImagePosition::ImageBelow:
        area = imageBeforeTitleInY(controlView()) ? Rect{b.x(), b.y(), b.width(), h}
                                                  : Rect{b.x(), b.maxY() - h, b.width(), h};
        break;
    }
    return imageRectForScaling(s, area, m_imageScaling);
}

Rect ButtonCell::titleRectForBounds(Rect b) const {
    const ImagePtr& img = imageToShow();
    Size s = img ? img->size() : Size{};
    double w = std::clamp(s.width, 0.0, std::max(0.0, b.width()));
    double h = std::clamp(s.height, 0.0, std::max(0.0, b.height()));
    switch (m_imagePosition) {
    case CellImagePosition::ImageOnly:
        return {};
    case CellImagePosition::NoImage:
    case CellImagePosition::ImageOverlaps:
        return b;
    case CellImagePosition::ImageLeft:
        return {b.x() + w, b.y(), b.width() - w, b.height()};
    case CellImagePosition::ImageRight:
        return {b.x(), b.y(), b.width() - w, b.height()};
    case CellImagePosition::ImageAbove:
    case CellImagePosition::ImageBelow:
        return imageBeforeTitleInY(controlView())
                   ? Rect{b.x(), b.y() + h, b.width(), b.height() - h}
                   : Rect{b.x(), b.y(), b.width(), b.height() - h};
    }
    return b;
}

void ButtonCell::drawInteriorWithFrame(Rect frame, View& view) {
    if (m_imagePosition != CellImagePosition::NoImage)
        if (const ImagePtr& img = imageToShow()) drawImage(*img, imageRectForBounds(frame), view);
    if (!title().empty() && m_imagePosition != CellImagePosition::ImageOnly)
        drawTitle(title(), titleRectForBounds(frame), view);
}

void ButtonCell::drawImage(const Image& image, Rect frame, View&) {
    if (Graphics* g = Graphics::current(); g && !frame.isEmpty())
        g->drawImage(image, frame, {}, CompositingOperation::SourceOver, 1.0);
}

Rect ButtonCell::drawTitle(const std::string& text, Rect frame, View&) {
    return drawTextCentredInRect(text, frame, titleAttributes());
}

} // namespace platform
