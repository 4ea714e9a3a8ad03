// Button cell: which image shows, where image and title go, and drawing them.
#include "platform/ButtonCell.h"

#include "platform/Graphics.h"
#include "platform/View.h"

#include <algorithm>

namespace platform {

// Picks the image for the current state, splits the frame between image and title, and draws the
// result. drawWithFrame handles Switch buttons and the Disclosure bezel itself with paths built
// here; the rest goes through drawInteriorWithFrame, which asks for the two rects and passes them
// to the virtual drawImage and drawTitle. Both rect methods size their strip from the same shown
// image, so a change of state can move the title as well as the image.
const ImagePtr& ButtonCell::imageToShow() const {
    if (m_alternateImage) {
        bool toggles = buttonTypeToggles(m_type);
        // Pressing a toggle type does not swap its image; only its state does. A momentary type
        // ignores the state in the same way.
        if (!toggles && isHighlighted()) return m_alternateImage;
        if (toggles && state() == CellStateValue::On) return m_alternateImage;
    }
    return image();
}

bool ButtonCell::imageBeforeTitleInY(const View* view) const {
    // "Above" is the smaller y in a flipped view, the larger one otherwise.
    bool flipped = view && view->isFlipped();
    // Comparing the two flags covers four cases: Above in a flipped view and Below in an unflipped
    // one both put the image at the smaller y. A null view counts as unflipped.
    return (m_imagePosition == CellImagePosition::ImageAbove) == flipped;
}

Rect ButtonCell::imageRectForBounds(Rect b) const {
    const ImagePtr& img = imageToShow();
    Size s = img ? img->size() : Size{};
    // The inner max keeps the upper limit at 0 or more for a negative width, because std::clamp
    // needs its low bound not above its high one.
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
        // The strip takes the clamped image width but the full height, and scaling then fits the
        // image inside it. With bounds 100 by 20 and a 40 by 40 image, the strip is 40 by 20, the
        // image shrinks to 20 by 20 at x 10, and the title starts at 40.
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
    // Passes the image's own size, not the clamped one, so the proportions survive when the strip
    // is too small.
    return imageRectForScaling(s, area, m_imageScaling);
}

std::unique_ptr<ButtonCell> ButtonCell::copy() const {
    auto c = std::make_unique<ButtonCell>();
    copyButtonCellTo(*c);
    return c;
}

// Fields added to this class must be added here too, or copies lose them. The base part also
// brings over the highlight and the control view.
void ButtonCell::copyButtonCellTo(ButtonCell& other) const {
    copyCellTo(other);
    other.m_type = m_type;
    other.m_alternateImage = m_alternateImage;
    other.m_imagePosition = m_imagePosition;
    other.m_imageScaling = m_imageScaling;
    other.m_bezelStyle = m_bezelStyle;
}

uint32_t ButtonCell::hitTestForEvent(const Event& event, Rect frame, View& view) const {
    // Inside the frame an enabled cell answers 1 | 4 = 5 and a disabled one 1; outside, the 0
    // passes through without the trackable bit.
    const uint32_t hit = Cell::hitTestForEvent(event, frame, view);
    return hit && isEnabled() ? hit | kCellHitTrackableArea : hit;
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
        // Must mirror the strip in imageRectForBounds. As w was clamped to the width, what is left
        // for the title cannot go below zero in bounds of non-negative width.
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

Rect ButtonCell::checkBoxRect(Rect frame) {
    // A 100 by 20 frame gives side 12, placed 2 from the left and 4 from the top. When the frame
    // is only 14 wide, the left margin drops to 1, half the spare width. A negative size gives
    // side 0.
    double side = std::clamp(std::min(frame.width(), frame.height()), 0.0, 12.0);
    return {frame.x() + std::min(2.0, std::max(0.0, frame.width() - side) / 2),
            frame.y() + (frame.height() - side) / 2, side, side};
}

namespace {
// A point of r given as fractions from its visual left and visual bottom.
Point visualPoint(Rect r, double fx, double fy, bool flipped) {
    // For a box at y 0 of height 12, fy 0.25 gives 9 when flipped and 3 when not: the same place
    // on screen.
    double y = flipped ? r.y() + (1 - fy) * r.height() : r.y() + fy * r.height();
    return {r.x() + fx * r.width(), y};
}
} // namespace

BezierPath ButtonCell::checkMarkPath(Rect box, bool flipped) {
    BezierPath p;
    p.moveTo(visualPoint(box, 0.22, 0.52, flipped));
    p.lineTo(visualPoint(box, 0.42, 0.26, flipped));
    p.lineTo(visualPoint(box, 0.80, 0.80, flipped));
    p.setLineWidth(2);
    p.setLineCap(LineCap::Round);
    p.setLineJoin(LineJoin::Round);
    return p;
}

BezierPath ButtonCell::disclosureTrianglePath(Rect frame, bool open, bool flipped) {
    double side = std::max(0.0, std::min(frame.width(), frame.height()));
    // The centred square keeps the triangle's shape in an oblong frame: 20 by 10 gives a square of
    // side 10 starting 5 from the left.
    Rect sq{frame.midX() - side / 2, frame.midY() - side / 2, side, side};
    BezierPath p;
    if (open) {
        p.moveTo(visualPoint(sq, 0.15, 0.75, flipped));
        p.lineTo(visualPoint(sq, 0.85, 0.75, flipped));
        p.lineTo(visualPoint(sq, 0.50, 0.20, flipped));
    } else {
        p.moveTo(visualPoint(sq, 0.25, 0.85, flipped));
        p.lineTo(visualPoint(sq, 0.25, 0.15, flipped));
        p.lineTo(visualPoint(sq, 0.80, 0.50, flipped));
    }
    p.closePath();
    return p;
}

void ButtonCell::drawWithFrame(Rect frame, View& view) {
    Graphics* g = Graphics::current();
    bool on = state() == CellStateValue::On;
    bool flipped = view.isFlipped();
    double ink = isEnabled() ? 0.25 : 0.6;
    // Tested before the bezel, so a Switch with the Disclosure bezel still draws a check box.
    // Neither of these two looks uses the cell's images.
    if (m_type == ButtonType::Switch) {
        Rect box = checkBoxRect(frame);
        if (g && !box.isEmpty()) {
            double paper = isHighlighted() ? 0.82 : 1.0;
            g->setFillColor(Color{paper, paper, paper});
            g->fillPath(BezierPath::withRoundedRect(box, 2, 2));
            // A stroke is centred on its path, so the half point inset keeps the 1 point edge
            // within the box.
            BezierPath edge = BezierPath::withRoundedRect(box.insetBy(0.5, 0.5), 2, 2);
            edge.setLineWidth(1);
            g->setStrokeColor(Color{0.45, 0.45, 0.45});
            g->strokePath(edge);
            // Only On draws the tick; Mixed looks like Off.
            if (on) {
                g->setStrokeColor(Color{ink, ink, ink});
                g->strokePath(checkMarkPath(box, flipped));
            }
        }
        if (!title().empty()) {
            // The title gets what remains after a gap of 4: in a frame at x 0 of width 100 the box
            // ends at 14, and the title runs from 18 for 82. The max below keeps the width from
            // going negative in a narrow frame.
            double left = box.maxX() + 4;
            drawTitle(title(),
                      {left, frame.y(), std::max(0.0, frame.maxX() - left), frame.height()}, view);
        }
        return;
    }
    if (m_bezelStyle == BezelStyle::Disclosure) {
        if (g) {
            // Halving the ink darkens the pressed triangle, from 0.25 to 0.125 when enabled.
            double shade = isHighlighted() ? ink * 0.5 : ink;
            g->setFillColor(Color{shade, shade, shade});
            g->fillPath(disclosureTrianglePath(frame, on, flipped));
        }
        return;
    }
    drawInteriorWithFrame(frame, view);
}

void ButtonCell::drawImage(const Image& image, Rect frame, View&) {
    if (Graphics* g = Graphics::current(); g && !frame.isEmpty())
        g->drawImage(image, frame, {}, CompositingOperation::SourceOver, 1.0);
}

Rect ButtonCell::drawTitle(const std::string& text, Rect frame, View&) {
    return drawTextCentredInRect(text, frame, titleAttributes());
}

} // namespace platform
