/*
 * Draws a button whose picture follows hover and selection, with the caption painted by hand on
 * top. Hover events, selection changes and disabling go through setShowImage, where being selected
 * overrides the image the caller offers. Hover comes from a tracking rectangle whose handle
 * doubles as state: updateTrackingAreas makes it while the handle is 0, renews it when the bounds
 * change and leaves it alone once the handle is negative.
 */
#include "Component/ZWSGlideMenuView/ZWGlideButton.h"

#include "platform/Font.h"
#include "platform/Graphics.h"

ZWGlideButton::ZWGlideButton(platform::Rect frame)
    : platform::Button(frame, platform::ButtonType::MomentaryChange) {}

void ZWGlideButton::setImageNormal(platform::ImagePtr image) {
    m_imageNormal = std::move(image);
    if (m_imageNormal) setImage(m_imageNormal);
}

void ZWGlideButton::setShowImage(const platform::ImagePtr& image) {
    if (m_isSelect)
        setImage(m_imageHighlight);
    else if (image)
        setImage(image);
}

void ZWGlideButton::setTitle(const std::string& title) {
    setGlideTitle(title);
}

void ZWGlideButton::setGlideTitle(std::optional<std::string> title) {
    if (m_title == title) return;
    m_title = std::move(title);
    setNeedsDisplay(true);
}

void ZWGlideButton::setIsSelect(bool on) {
    m_isSelect = on;
    setShowImage(m_imageNormal);
}

void ZWGlideButton::setButtonLeftSpace(int space) {
    if (m_buttonLeftSpace == space) return;
    m_buttonLeftSpace = space;
    setNeedsDisplay(true);
}

void ZWGlideButton::setEnabled(bool enabled) {
    // Takes the hover image away now, because mouseExited ignores a disabled button and would
    // leave it showing.
    if (!enabled) setShowImage(m_imageNormal);
    platform::Button::setEnabled(enabled);
}

void ZWGlideButton::mouseEntered(const platform::Event&) {
    if (isEnabled()) setShowImage(m_imageMove);
}

void ZWGlideButton::mouseExited(const platform::Event&) {
    if (isEnabled()) setShowImage(m_imageNormal);
}

void ZWGlideButton::resetTrackingRect() {
    if (m_mouseRectTag > 0) removeTrackingRect(m_mouseRectTag);
    m_mouseRectTag = addTrackingRect(bounds(), {}, nullptr, false);
}

// The toolkit asks for cursor rects while it updates tracking, and a new tracking rect
// schedules another update: the rectangle is replaced where tracking areas belong, once per
// change of geometry, and only when the bounds moved.
void ZWGlideButton::updateTrackingAreas() {
    platform::Button::updateTrackingAreas();
    // After disableTracking, layout changes do not bring the rectangle back; only a direct call of
    // resetTrackingRect does.
    if (m_mouseRectTag < 0) return;
    if (m_mouseRectTag > 0 && m_trackedBounds == bounds()) return;
    m_trackedBounds = bounds();
    resetTrackingRect();
}

void ZWGlideButton::disableTracking() {
    if (m_mouseRectTag > 0) removeTrackingRect(m_mouseRectTag);
    m_mouseRectTag = -1;
}

void ZWGlideButton::drawRect(platform::Rect dirty) {
    platform::Button::drawRect(dirty);
    if (!m_title || m_title->empty()) return;
    const platform::TextAttributes attributes{};
    const platform::Size size = platform::sizeWithAttributes(*m_title, attributes);
    // Centred vertically: text 14 points high in a button 30 points high starts at y = (30 - 14) /
    // 2 = 8.
    platform::drawText(*m_title, {double(m_buttonLeftSpace), (bounds().height() - size.height) / 2},
                       attributes);
}
