// Crop view: settings, conversions, the mouse and key state machine, cursors and drawing.
#include "Component/ZWDragImage/ZWDragImageView.h"

#include "platform/AppIdentity.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"

#include <filesystem>
#include <functional>
#include <system_error>

using platform::Cursor;
using platform::Point;
using platform::Rect;
namespace G = ZWCropGeometry;

namespace {

// The host's cursor image of that name in its resource folder, else the fallback.
Cursor resourceCursor(const char* fileName, Cursor fallback) {
    const std::string& folder = platform::appIdentity().resourcePath;
    if (folder.empty()) return fallback;
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    // With the error_code overload a failed lookup gives false instead of throwing, so an
    // unreadable folder also ends in the fallback.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fallback;
    auto image = platform::Image::fromFile(path.string());
    if (!image || !image->isValid()) return fallback;
    return Cursor(std::move(image), Point{7, 7});
}

} // namespace

ZWDragImageView::ZWDragImageView(Rect frame) : ZWImageBgView(frame) {
    setLimitRect(bounds()); // the crop rectangle is still zero: it stays zero
    setCropRect(m_limitRect);
    setFullShow(false);
    m_mbColor = platform::Color::calibratedRGB(0.1, 0.1, 0.1, 0.45);
    m_lineColor = platform::Color::calibratedRGB(0.179, 0.67, 0.987, 0.8);
    // "BT" serves the corners on the rising diagonal, "TR" those on the falling one.
    const Cursor up = resourceCursor("curstorBT.png", Cursor::resizeDiagonalUp());
    const Cursor down = resourceCursor("curstorTR.png", Cursor::resizeDiagonalDown());
    // The order is that of the hit codes, which index this array directly: 0 (bottom-left) and 4
    // (top-right) take the rising diagonal, 2 and 6 the falling one, 8 the open hand and 9 the
    // arrow.
    m_cursors = {up,
                 Cursor::resizeUpDown(),
                 down,
                 Cursor::resizeLeftRight(),
                 up,
                 Cursor::resizeUpDown(),
                 down,
                 Cursor::resizeLeftRight(),
                 Cursor::openHand(),
                 Cursor::arrow()};
}

// ---- Rectangles -------------------------------------------------------------------------

void ZWDragImageView::changCropFromLimi(Rect newLimit) {
    // Needs m_limitRect to hold the old limit still, as the adjustment compares the two.
    m_cropRect = G::adjustToLimit(m_cropRect, m_limitRect, newLimit);
}

void ZWDragImageView::setLimitRect(Rect r) {
    // Must come before the new limit is stored; the other way round old and new would be equal and
    // the crop rectangle would not follow.
    changCropFromLimi(r);
    m_limitRect = r;
    getEightPoint();
    setNeedsDisplay(true);
}

void ZWDragImageView::setImageRect(Rect r) {
    ZWImageBgView::setImageRect(r);
    setLimitRect(r);
    // Replaces what setLimitRect just made of the crop rectangle, so the handles computed there
    // are out of date and are computed again below.
    m_cropRect = m_limitRect;
    getEightPoint();
    setNeedsDisplay(true);
}

void ZWDragImageView::fullScreen() {
    m_cropRect = m_limitRect;
    getEightPoint();
    setNeedsDisplay(true);
    // Comes last, so that the delegate finds the new rectangle and handles in place.
    changePro();
}

void ZWDragImageView::setCropBgImage(platform::ImagePtr image) {
    // Compares pointers, not pixels: another object with the same picture counts as a new image
    // and places the crop rectangle again.
    if (image == m_cropBgImage) return;
    m_cropBgImage = std::move(image);
    // Reads the pixel size from m_cropBgImage, so the new image has to be stored first. It sets
    // the crop rectangle without touching the handles, hence the call after it.
    resetCorpBgRect();
    getEightPoint();
    m_showColorBg = false;
    setNeedsDisplay(true);
}

void ZWDragImageView::resetCorpBgRect() {
    const platform::Size s = m_cropBgImage ? m_cropBgImage->pixelSize() : platform::Size{};
    setCropRect(G::cropForImage(s, m_limitRect));
}

void ZWDragImageView::setEventTypeByPoint(Point p) {
    // Tests against the stored handles, not ones derived here. After a bare setCropRect,
    // getEightPoint has to run first or the test uses the old positions.
    m_eventType = G::hitCode(m_handles, m_cropRect, p);
}

// ---- Conversions ------------------------------------------------------------------------

Rect ZWDragImageView::getResCropRect() const {
    return G::toImagePixels(m_cropRect, imageRect(), imageRate());
}
Rect ZWDragImageView::getResCropFlipRect() const {
    return G::toFlippedImagePixels(m_cropRect, imageRect(), imageRate());
}
Rect ZWDragImageView::getResCropRectByRect(Rect q) const {
    return G::scaledByRate(q, imageRate());
}
Rect ZWDragImageView::getResCropFlipRectByRect(Rect q) const {
    return G::flippedScaledByRate(q, imageRect(), imageRate());
}
Rect ZWDragImageView::getCropRectFromLimit() const {
    return G::cropRelativeToLimit(m_cropRect, m_limitRect);
}
Rect ZWDragImageView::getFlipCropRectFromLimit() const {
    return G::flippedCropRelativeToLimit(m_cropRect, m_limitRect);
}

void ZWDragImageView::setResCropRect(Rect pixels) {
    // Uses the image rectangle and rate held now, so the image must be placed before this call; a
    // later setImageRect puts the whole image back as the crop rectangle.
    m_cropRect = G::fromImagePixels(pixels, imageRect(), imageRate());
    getEightPoint();
    setNeedsDisplay(true);
}

// ---- State --------------------------------------------------------------------------------

void ZWDragImageView::setIsEnable(bool e) {
    m_isEnable = e;
    // Enabling again does not resume the drag: mouseDragged ignores the crop rectangle until a new
    // press sets the flag.
    if (!e) m_isMouseDown = false;
    setNeedsDisplay(true);
}

void ZWDragImageView::setIsSelected(bool s) {
    m_isSelected = s;
    setNeedsDisplay(true);
}

const Cursor& ZWDragImageView::cursorForCode(int code) const {
    // A code outside 0 to 9 gets the arrow instead of reading past the array.
    const int i = code >= 0 && code < 10 ? code : G::kNone;
    return m_cursors[static_cast<size_t>(i)];
}

void ZWDragImageView::changePro() {
    // The delegate is kept as the base type; one that implements only the base interface is
    // skipped here without an error.
    auto d = std::dynamic_pointer_cast<ZWDragImageViewDelegate>(imgDelegate());
    if (!d) return;
    const Rect crop = m_cropRect;
    // Both captures are copies: the delegate stays alive for the call even if the host replaces it
    // meanwhile, and it receives the rectangle as it was when the call began.
    const std::function<void(ZWDragImageView&)> tell = [d, crop](ZWDragImageView& v) {
        d->onChangeCorp(v, crop);
    };
    runKeepingAlive(tell, *this);
}

bool ZWDragImageView::canBecomeKeyView() const {
    return m_isEnable && platform::controlsTakeKeyboardFocus();
}

bool ZWDragImageView::becomeFirstResponder() {
    // Focus and selection go together. While isCanSelected is on, this is what brings out the
    // handles and the hover cursors.
    setIsSelected(true);
    return true;
}

bool ZWDragImageView::resignFirstResponder() {
    setIsSelected(false);
    return true;
}

void ZWDragImageView::viewDidHide() {
    // Hidden, the view gets no release: the drag ends here.
    setIsEnable(false);
    if (m_isSelected) setIsSelected(false); // the window took the focus back quietly
}

void ZWDragImageView::viewDidUnhide() {
    setIsEnable(true);
}

void ZWDragImageView::viewWillMoveToWindow(platform::Window* newWindow) {
    // Drag events after the move are ignored until a new press.
    m_isMouseDown = false;
    ZWImageBgView::viewWillMoveToWindow(newWindow);
}

void ZWDragImageView::updateTrackingAreas() {
    ZWImageBgView::updateTrackingAreas();
    using O = platform::TrackingOptions;
    // Exits as well as moves: leaving must put the arrow back.
    m_hover.update(*this, O::MouseEnteredAndExited | O::MouseMoved | O::ActiveAlways);
}

// ---- Mouse --------------------------------------------------------------------------------

Point ZWDragImageView::pointOf(const platform::Event& e) const {
    return convertPoint(e.locationInWindow, nullptr);
}

void ZWDragImageView::updateCursor() {
    if (m_isShowCursor && m_eventType != G::kNone)
        cursorForCode(m_eventType).set();
    else
        Cursor::arrow().set();
}

void ZWDragImageView::mouseMoved(const platform::Event& e) {
    if (!m_isEnable) {
        ZWImageBgView::mouseMoved(e);
        return;
    }
    // The hit code is fixed for the length of a press. Testing again here could swap the handle in
    // the middle of a drag.
    if (m_isMouseDown) return;
    // The same condition hides the handles when drawing, so no cursor hints at a handle that
    // cannot be seen.
    if (m_isCanSelected && !m_isSelected) {
        ZWImageBgView::mouseMoved(e);
        return;
    }
    setEventTypeByPoint(pointOf(e));
    updateCursor();
}

void ZWDragImageView::mouseDown(const platform::Event& e) {
    m_isMouseDown = false; // a drag that lost its release ends with the next press
    if (!m_isEnable) {
        ZWImageBgView::mouseDown(e);
        return;
    }
    const Point p = pointOf(e);
    // The anchor of the first drag step: that step measures the pointer's travel from the press.
    m_oldMousePoint = p;
    setEventTypeByPoint(p);
    // m_isMouseDown is still false here, so the drags that follow leave the crop rectangle alone
    // and go to the base class.
    if (m_eventType == G::kNone) {
        ZWImageBgView::mouseDown(e);
        return;
    }
    m_isMouseDown = true;
    // A handle's square reaches 5 points past the crop rectangle. With the left edge at x = 100, a
    // press at 97 on the left handle starts a resize but fails this test and goes on to the base
    // class; one at 103 takes the focus and stops here.
    if (m_cropRect.contains(p)) {
        if (platform::Window* w = window(); w && w->firstResponder() != this)
            w->makeFirstResponder(this);
        return;
    }
    ZWImageBgView::mouseDown(e); // the outer half of a handle square
}

void ZWDragImageView::applyStep(int code, Point p) {
    // The crop rectangle and the anchor go in together and must both be replaced from the same
    // result, or the next step would measure from a point that does not match the rectangle.
    const G::Step s = G::dragStep(code, m_cropRect, m_limitRect, m_oldMousePoint, p);
    m_oldMousePoint = s.anchor;
    m_cropRect = s.crop;
    getEightPoint();
    setNeedsDisplay(true);
    // Last, because the delegate may change or release the view; nothing of the view is used after
    // it here.
    changePro();
}

void ZWDragImageView::mouseDragged(const platform::Event& e) {
    auto self = weak_from_this().lock(); // the delegate may drop the view
    if (m_isEnable && m_isMouseDown) applyStep(m_eventType, pointOf(e));
    // Tested after the step on purpose of the current state: if the delegate disabled the view
    // during it, the base class gets this event too.
    if (!m_isEnable || m_eventType == G::kNone) ZWImageBgView::mouseDragged(e);
}

void ZWDragImageView::mouseUp(const platform::Event& e) {
    if (m_isEnable) {
        m_isMouseDown = false;
        // Tested anew because the pointer may have ended away from the handle it held, for example
        // after the edge stopped at the limit.
        setEventTypeByPoint(pointOf(e));
        // Over the handles and hover feedback only where hovering would give it.
        if (!m_isCanSelected || m_isSelected) updateCursor();
    }
    ZWImageBgView::mouseUp(e);
}

void ZWDragImageView::mouseExited(const platform::Event& e) {
    // During a drag the pointer may leave the view and keeps the handle's cursor; mouseUp then
    // sets it by where the release happened.
    if (m_isEnable && !m_isMouseDown) Cursor::arrow().set();
    ZWImageBgView::mouseExited(e);
}

// ---- Keys ---------------------------------------------------------------------------------

void ZWDragImageView::keyDown(const platform::Event& e) {
    namespace kc = platform::keycode;
    double dx = 0, dy = 0;
    switch (e.keyCode) {
    case kc::kLeftArrow:
        dx = -1;
        break;
    case kc::kRightArrow:
        dx = 1;
        break;
    case kc::kDownArrow:
        dy = -1;
        break;
    case kc::kUpArrow:
        dy = 1;
        break;
    default:
        break;
    }
    const bool arrow = dx != 0 || dy != 0;
    // Keys are kept out of a mouse drag because a key step overwrites the anchor that the drag
    // measures from.
    if (!arrow || !m_isEnable || m_isMouseDown ||
        (e.modifierFlags & platform::kShortcutModifierMask)) {
        ZWImageBgView::keyDown(e);
        return;
    }
    int code = G::kMove;
    // With Shift, the right arrow moves the right edge out by a point and the left arrow pulls it
    // in; up and down do the same to the top edge.
    if (e.modifierFlags & platform::kEventModifierShift) code = dx != 0 ? G::kRight : G::kTop;
    // One step of the drag rules from a fresh anchor: the same limits and minimum size.
    m_oldMousePoint = {0, 0};
    // Measured from (0, 0), the point is itself the offset: the left arrow gives (-1, 0), wherever
    // the mouse was.
    applyStep(code, {dx, dy});
}

// ---- Drawing ------------------------------------------------------------------------------

void ZWDragImageView::drawRect(Rect dirty) {
    // Painted from the bottom up: background, mask, then frame. Style 2 relies on this order,
    // since it paints the crop area again over the mask to show it undimmed.
    ZWImageBgView::drawRect(dirty);
    if (!m_isEnable) return;
    if (m_showColorBg) {
        platform::setColor(m_mbColor);
        // Blended over what is there; a rect fill, not a path: whole pixels, cheaply.
        platform::rectFillUsingOperation(dirty, platform::CompositingOperation::SourceOver);
    }
    if (m_lineStyle == 1)
        drawLine1();
    else if (m_lineStyle == 2)
        drawCropRect();
}

void ZWDragImageView::drawCropRect() {
    using platform::CompositingOperation;
    if (m_cropBgImage)
        platform::drawImage(*m_cropBgImage, m_cropRect, Rect{}, CompositingOperation::SourceOver,
                            m_alpha);
    else
        drawBgImagePart(m_cropRect, m_alpha); // the pixels beneath, from the same picture
    platform::BezierPath frame = platform::BezierPath::withRect(m_cropRect);
    platform::setColor(m_lineColor);
    frame.setLineWidth(2);
    frame.stroke();
    if (m_isCanSelected && !m_isSelected) return;
    for (const Point& h : m_handles) {
        // The same 10-point square that the hit test uses, so the two must change together. A
        // handle at (100, 50) gives a disc in (95, 45, 10, 10) with a white one in (97, 47, 6, 6).
        const Rect outer{h.x - 5, h.y - 5, 10, 10};
        platform::setColor(m_lineColor);
        platform::BezierPath::withOvalInRect(outer).fill();
        platform::setColor(platform::Color::white());
        platform::BezierPath::withOvalInRect(outer.insetBy(2, 2)).fill();
    }
}

void ZWDragImageView::drawLine1() {
    // The dashed frame takes the colour last made current in this pass: the mask's, else
    // the background's, else black.
    platform::Color c = platform::Color::black();
    if (m_showColorBg)
        c = m_mbColor;
    else if (bgColor())
        c = *bgColor();
    platform::setColor(c);
    platform::BezierPath frame;
    frame.setLineWidth(1);
    frame.setLineDash({5.0, 5.0}, 0);
    frame.appendPath(platform::BezierPath::withRect(m_cropRect));
    frame.stroke();
    if (m_isCanSelected && !m_isSelected) return;
    for (const Point& h : m_handles) {
        platform::setColor(platform::Color::black());
        // Drawn smaller than the area that reacts: for a handle at x = 100 the outline runs from
        // 97 to 104, the hit square from 95 to 105.
        platform::BezierPath::withRect({h.x - 3, h.y - 3, 7, 7}).stroke();
        platform::setColor(platform::Color::white());
        platform::BezierPath::withRect({h.x - 2, h.y - 2, 5, 5}).fill();
    }
}
