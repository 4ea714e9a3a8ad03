// The icon-and-text cell: its rects, drawing, hit test and editing frame.
#include "Component/Standard/ZWImageAndTextCell.h"

#include "platform/Graphics.h"
#include "platform/View.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

// The line break mode set here is what drawWithFrame hands to truncatedText, and the alignment
// reaches the drawn text through addColorToAtr.
ZWImageAndTextCell::ZWImageAndTextCell(std::string text) : TextFieldCell(std::move(text)) {
    setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    setSelectable(true);
    setAlignment(platform::TextAlignment::Center);
}

void ZWImageAndTextCell::setImage(platform::ImagePtr image) {
    // Compares pointers, not pixels: an image altered in place and set again stops here.
    if (image == this->image()) return;
    TextFieldCell::setImage(std::move(image));
}

platform::TextAttributes ZWImageAndTextCell::addColorToAtr() const {
    // drawWithFrame truncates, measures and draws with this one set, so the shortened text is cut
    // for the font it is drawn in.
    return {font(), m_fontObsColor ? m_fontObsColor : textColor(), alignment()};
}

Rect ZWImageAndTextCell::imageRectForBounds(Rect b) const {
    if (!image()) return {};
    const Size s = image()->size();
    // Rounding up puts a 16-point icon in a 17-point cell 1 point down, not 0.5. An icon taller
    // than the cell gets a negative offset and overhangs it.
    return {b.x() + kIconInset, b.y() + std::ceil((b.height() - s.height) / 2), s.width, s.height};
}

Rect ZWImageAndTextCell::titleRectForBounds(Rect b) const {
    // editWithFrame and selectWithFrame pass down a frame already cut by textFrame. Cutting here
    // again would indent the text twice, and without an icon the zero rect would leave it no room.
    if (m_placingEditor) return TextFieldCell::titleRectForBounds(b);
    if (!image()) return {};
    const double cut = kIconInset + image()->size().width;
    return {b.x() + cut, b.y(), b.width() - cut, b.height()};
}

Size ZWImageAndTextCell::cellSize() const {
    Size s = TextFieldCell::cellSize();
    s.width += kIconInset + (image() ? image()->size().width : 0);
    return s;
}

Rect ZWImageAndTextCell::textFrame(Rect frame) const {
    // The cut is limited to the frame's width so the remainder never goes negative: a 16-point
    // icon in a 10-point frame cuts 10, not 19, and leaves width 0.
    const double cut = std::min(frame.width(), kIconInset + (image() ? image()->size().width : 0));
    return {frame.x() + cut, frame.y(), frame.width() - cut, frame.height()};
}

Point ZWImageAndTextCell::imageCompositePoint(Rect frame, bool flipped) const {
    if (!image()) return frame.origin;
    const Size s = image()->size();
    const Rect r = textFrame(frame);
    // The lower-left corner: below the icon's top in a flipped view, at its bottom otherwise.
    const double dy =
        flipped ? std::ceil((r.height() + s.height) / 2) : std::ceil((r.height() - s.height) / 2);
    // For a 16-point icon in a 20-point frame, dy is 18 in a flipped view and 2 otherwise; either
    // way the icon covers 2 to 18.
    return {frame.x() + kIconInset, frame.y() + dy};
}

Rect ZWImageAndTextCell::imageCoveredRect(Rect frame, bool flipped) const {
    if (!image()) return {};
    const Size s = image()->size();
    const Point p = imageCompositePoint(frame, flipped);
    // In a flipped view the composite point is the largest y of the icon, so its height comes off
    // to reach the rect's origin: 18 - 16 = 2.
    return {p.x, flipped ? p.y - s.height : p.y, s.width, s.height};
}

void ZWImageAndTextCell::drawWithFrame(Rect frame, platform::View& view) {
    platform::Graphics* g = platform::Graphics::current();
    if (!g) return;
    // The text's frame: what the icon's slice leaves, or the whole frame without an icon.
    const Rect r = image() ? textFrame(frame) : frame;
    if (const auto& icon = image()) {
        if (drawsBackground()) {
            g->setFillColor(backgroundColor());
            g->fillRect({frame.x(), frame.y(), r.x() - frame.x(), frame.height()});
        }
        g->compositeImage(*icon, imageCompositePoint(frame, view.isFlipped()),
                          platform::CompositingOperation::SourceOver);
    }
    // Tested only after the icon is drawn, so the icon stays visible beside the editor.
    if (isBeingEdited()) return; // the field editor shows the text
    const platform::TextAttributes attrs = addColorToAtr();
    const std::string& text = stringValue();
    if (text.empty()) return;
    // In a frame at x 0, 100 wide, a 16-point icon leaves r at 19, 81 wide. The text then gets 78
    // points from x 25 and may reach 103.
    const double width = r.width() - 3;
    const std::string shown = platform::truncatedText(text, width, lineBreakMode(), attrs);
    const Size t = platform::sizeWithAttributes(shown, attrs);
    g->drawTextInRect(shown, {r.x() + 6, r.y() + (r.height() - t.height) / 2, width, r.height()},
                      attrs);
}

uint32_t ZWImageAndTextCell::hitTestForEvent(const platform::Event& event, Rect frame,
                                             platform::View& view) const {
    const Point p = view.locationOf(event);
    // Tested before the base class, which would also report editable text for a press here when
    // the cell is selectable.
    if (image() && imageCoveredRect(frame, view.isFlipped()).contains(p)) return kHitContentArea;
    return TextFieldCell::hitTestForEvent(event, frame, view);
}

bool ZWImageAndTextCell::editWithFrame(Rect frame, platform::View& view,
                                       platform::FieldEditor& editor,
                                       platform::FieldEditorDelegate* delegate,
                                       const platform::Event* event) {
    // titleRectForBounds reads this flag during the base call. It must be cleared again before
    // returning, or later layout would ignore the icon.
    m_placingEditor = true;
    const bool ok = TextFieldCell::editWithFrame(textFrame(frame), view, editor, delegate, event);
    m_placingEditor = false;
    return ok;
}

bool ZWImageAndTextCell::selectWithFrame(Rect frame, platform::View& view,
                                         platform::FieldEditor& editor,
                                         platform::FieldEditorDelegate* delegate, size_t start,
                                         size_t length) {
    m_placingEditor = true;
    const bool ok =
        TextFieldCell::selectWithFrame(textFrame(frame), view, editor, delegate, start, length);
    m_placingEditor = false;
    return ok;
}

std::unique_ptr<ZWImageAndTextCell> ZWImageAndTextCell::copy() const {
    auto c = std::make_unique<ZWImageAndTextCell>();
    copyTextFieldCellTo(*c);
    // The base class copy does not know this member, so it is carried over here. m_placingEditor
    // is left at false: a copy made during editing does not start in that state.
    c->m_fontObsColor = m_fontObsColor;
    return c;
}
