// Image button: images by state, logo composition, the opaque-shape hit test, hover and
// tips, and the mouse handlers with their delegate.
#include "Component/Standard/ZWButton.h"

#include "Extras/ImageExtras.h"
#include "platform/Graphics.h"

#include <cmath>

using platform::Event;
using platform::ImagePtr;
using platform::Point;
using platform::Rect;
using platform::Size;

// ---- Pure layout ---------------------------------------------------------------------

Rect ZWButton::logoRect(Size logo, Size normal, int logLeftPad, int logTopPad) {
    const double lw = logo.width, lh = logo.height;
    const double padX = logLeftPad, padY = logTopPad;
    Rect r{padX, padY, lw, lh};
    if (!(normal.width - 2 * padX > lw)) r.size.width = normal.width - 2 * padX;
    if (normal.height - 2 * padY > lh)
        r.origin.y = (normal.height - lh) / 2;
    else
        r.size.height = normal.height - 2 * padY;
    // Pads larger than the image leave no room: an empty rect rather than a negative one.
    r.size.width = std::max(0.0, r.size.width);
    r.size.height = std::max(0.0, r.size.height);
    // The smaller factor is applied to both sides. A 40 by 40 logo on a 100 by 30 image with pads
    // of 5 first gets a 40 by 20 box; the factors are 1 and 0.5, so the width becomes 20. An empty
    // logo skips this, which avoids dividing by zero.
    if (lw > 0 && lh > 0) {
        float sx = static_cast<float>(r.width() / lw);
        float sy = static_cast<float>(r.height() / lh);
        if (sx > sy) {
            r.size.width = lw * sy;
        } else if (sy > sx) {
            r.size.height = lh * sx;
            // The height has just shrunk, so the centring is done again. A 200 by 20 logo on a 100
            // by 40 image with pads of 10 gets an 80 by 20 box, then height 8, and moves from y 10
            // to y 16.
            r.origin.y = (normal.height - r.height()) / 2;
        }
    }
    return r;
}

int ZWButton::titleLeftPadForLogo(Rect r, int logTopPad, int leftPad) {
    // The logo's top pad serves again as the gap between logo and title: a logo at x 5, 20 wide,
    // with a top pad of 5 and a left pad of 3, starts the title at 33.
    return platform::saturatingToInt(r.x() + r.width() + double(logTopPad) + double(leftPad));
}

bool ZWButton::isOpaquePixel(const ImagePtr& image, Point p) {
    if (!image) return false;
    auto colour = NSImage_Extras::getColorByPoint(image, p);
    // A point without a colour counts as alpha 0 and so as transparent.
    float a = colour ? static_cast<float>(colour->alpha) : 0.0f;
    return std::fabs(a) >= 0.001f;
}

// ---- Construction and images ----------------------------------------------------------

ZWButton::ZWButton(Rect frame)
    : ZWTipSource(frame, platform::ButtonType::MomentaryChange, std::make_unique<ZWButtonCell>()) {
    setImagePosition(platform::CellImagePosition::ImageOverlaps);
}

ZWButtonCell& ZWButton::btnCell() {
    if (auto* c = dynamic_cast<ZWButtonCell*>(&cell())) return *c;
    // A cell of another type is replaced, and only the two paddings are carried over to the new
    // one. fresh is empty after the move, so the result is fetched from cell() again.
    auto fresh = std::make_unique<ZWButtonCell>();
    fresh->setLeftPad(m_leftPad);
    fresh->setRightPad(m_rightPad);
    setCell(std::move(fresh));
    return static_cast<ZWButtonCell&>(cell());
}

void ZWButton::setNormalImage(ImagePtr image) {
    m_normalImage = std::move(image);
    setImage(m_normalImage);
}

void ZWButton::setHightImage(ImagePtr image) {
    m_hightImage = std::move(image);
    setAlternateImage(m_hightImage);
}

void ZWButton::setChecked(bool checked) {
    if (!m_isCanChecked) return;
    m_checked = checked;
    if (checked) {
        setImage(m_hightImage);
        // Held weakly; the hover handlers try this image first, so a checked button keeps its
        // checked look while the pointer comes and goes.
        m_showHightImage = m_hightImage;
    } else {
        setImage(m_normalImage);
        m_showHightImage.reset();
    }
    setNeedsDisplay(true);
}

void ZWButton::setIsCheckBox(bool v) {
    m_isCheckBox = v;
    // Turning the check box off also makes setChecked do nothing, so m_checked then stays at its
    // last value.
    m_isCanChecked = v;
}

// The argument is the enabled state: true enables the button and shows the normal image again.
// Without a disabled image, false leaves the shown image as it is.
void ZWButton::setDisable(bool enabled) {
    m_isEnable = enabled;
    if (m_isCanChecked) return; // a checkable button keeps its image either way
    if (enabled)
        setImage(m_normalImage);
    else if (m_disableImage)
        setImage(m_disableImage);
}

void ZWButton::setIsEnable(bool enabled) {
    setDisable(enabled);
    setNeedsDisplay(true);
}

// ---- Logo ----------------------------------------------------------------------------

ImagePtr ZWButton::drawLogImageTo(const ImagePtr& base, Rect r) const {
    if (!base) return nullptr;
    ImagePtr out = base->copy();
    // The logo is drawn into the copy only, so base stays free of it and can be used for the next
    // logo. Without a logo or with an empty r, the plain copy is the result.
    if (!out || !m_logoImage || r.isEmpty()) return out;
    out->lockFocus();
    platform::drawImage(*m_logoImage, r, {}, platform::CompositingOperation::SourceOver, 1.0);
    out->unlockFocus();
    return out;
}

void ZWButton::setLogoImage(ImagePtr logo) {
    // The copies are taken once, from the logo-free images, so later logos never stack.
    auto keepOriginal = [](ImagePtr& original, const ImagePtr& current) {
        // An original that is still null is filled by a later call, once its image has been set.
        if (!original && current) original = current->copy();
    };
    keepOriginal(m_orgNormalImage, m_normalImage);
    keepOriginal(m_orgHoverImage, m_hoverImage);
    keepOriginal(m_orgHightImage, m_hightImage);
    keepOriginal(m_orgDisableImage, m_disableImage);
    m_logoImage = std::move(logo);

    if (!m_logoImage) {
        setHoverImage(m_orgHoverImage);
        setHightImage(m_orgHightImage);
        setDisableImage(m_orgDisableImage);
        // Of these four setters only setNormalImage changes the image shown at rest.
        setNormalImage(m_orgNormalImage);
        // Without a logo the title starts at the button's own padding again.
        btnCell().setLeftPad(m_leftPad);
    } else if (m_normalImage) {
        // One rect, measured on the normal image, places the logo on all four images. Without a
        // normal image the logo is only stored. The logo pads are read here, so changing them
        // later needs another setLogoImage call to show.
        Rect r = logoRect(NSImage_Extras::getRealSize(m_logoImage),
                          NSImage_Extras::getRealSize(m_normalImage), m_logLeftPad, m_logTopPad);
        // Goes straight to the cell and leaves m_leftPad alone, so that removing the logo can
        // bring the old padding back.
        btnCell().setLeftPad(titleLeftPadForLogo(r, m_logTopPad, m_leftPad));
        setHoverImage(drawLogImageTo(m_orgHoverImage, r));
        setHightImage(drawLogImageTo(m_orgHightImage, r));
        setDisableImage(drawLogImageTo(m_orgDisableImage, r));
        setNormalImage(drawLogImageTo(m_orgNormalImage, r));
    }
    setNeedsDisplay(true);
}

// ---- Title ---------------------------------------------------------------------------

void ZWButton::setTitle(const std::string& title) {
    // Starts from the cell's present attributes, so an unset font or colour keeps what the cell
    // has.
    platform::TextAttributes attrs = btnCell().titleAttributes();
    if (m_btnFont) attrs.font = *m_btnFont;
    if (m_btnColor) attrs.color = *m_btnColor;
    attrs.alignment = (m_btnTextAlignment >= 0 && m_btnTextAlignment <= 4)
                          ? platform::TextAlignment(m_btnTextAlignment)
                          : platform::TextAlignment::Left;
    btnCell().setTitleAttributes(attrs);
    btnCell().setTitle(title);
    setNeedsDisplay(true);
}

void ZWButton::setLeftPad(int v) {
    m_leftPad = v;
    btnCell().setLeftPad(v);
}

void ZWButton::setRightPad(int v) {
    m_rightPad = v;
    btnCell().setRightPad(v);
}

// ---- Delegate ------------------------------------------------------------------------

void ZWButton::sendShowTooltip(int tag) {
    // The local copy keeps the delegate alive even if the call replaces m_delegate.
    if (auto d = m_delegate) d->onShowTooptip(*this, tag);
}

bool ZWButton::sendMouseMove(const Event& e, int type) {
    // Held while it runs: the delegate may drop itself or the button.
    auto d = m_delegate;
    if (!d) return true;
    auto keep = weak_from_this().lock();
    if (!d->onMouseEvent(*this, e, type)) return true;
    // Read after the delegate has run, which is why keep must still hold the button. The result is
    // false only when the delegate answered and capturing is on.
    return !m_isCaptureMouseEvent;
}

// ---- Hover and hit test --------------------------------------------------------------

void ZWButton::setOverImagePro() {
    if (!setHovered(true)) return;
    if (auto shown = m_showHightImage.lock())
        setImage(shown);
    else if (m_hoverImage)
        setImage(m_hoverImage);
    else if (m_normalImage)
        setImage(m_normalImage);
    setNeedsDisplay(true);
    showTip();
}

void ZWButton::setExitImagePro() {
    if (!setHovered(false)) return;
    if (auto shown = m_showHightImage.lock())
        setImage(shown);
    else
        setImage(m_normalImage);
    hideTip();
}

void ZWButton::hideTipWithoutLook() {
    // A disabled button keeps its disabled look but still closes the tip it opened.
    setHovered(false);
    hideTip();
}

bool ZWButton::checkSpaceClick(const Event& e) const {
    if (!m_isNoanomaly) return true;
    // Without a normal image there is no shape, so hover starts nowhere.
    if (!m_normalImage) return false;
    return isOpaquePixel(m_normalImage, locationOf(e));
}

bool ZWButton::containsPoint(Point p) const {
    if (!bounds().contains(p)) return false;
    return !m_isNoanomaly || isOpaquePixel(m_normalImage, p);
}

void ZWButton::keyboardPressBegan() {
    if (m_isCheckBox) setChecked(!m_checked);
}

platform::TrackingOptions ZWButton::hoverTrackingOptions() const {
    using O = platform::TrackingOptions;
    // MouseMoved is needed for shaped buttons: without it the opaque shape would be tested only on
    // entering the frame.
    return O::MouseEnteredAndExited | O::MouseMoved | O::ActiveInActiveApp | O::AssumeInside |
           O::InVisibleRect;
}

// ---- Mouse ---------------------------------------------------------------------------

void ZWButton::mouseEntered(const Event& e) {
    // The delegate is asked before m_isEnable is tested, so it hears of the pointer over a
    // disabled button too. With haveMouseOver off it hears nothing.
    if (!m_haveMouseOver || !sendMouseMove(e, kZWButtonMouseEntered) || !m_isEnable) return;
    if (checkSpaceClick(e)) setOverImagePro();
}

void ZWButton::mouseMoved(const Event& e) {
    if (!m_haveMouseOver || !sendMouseMove(e, kZWButtonMouseMoved)) return;
    // Without a shape, entering and leaving the frame already settle the hover look.
    if (!m_isNoanomaly) return;
    // The hover look follows the opaque shape as the pointer moves inside the frame; a
    // disabled button shows none.
    if (m_isEnable && checkSpaceClick(e))
        setOverImagePro();
    else if (m_isEnable)
        setExitImagePro();
    else
        hideTipWithoutLook();
    setNeedsDisplay(true);
}

void ZWButton::mouseExited(const Event& e) {
    if (!m_haveMouseOver || !sendMouseMove(e, kZWButtonMouseExited)) return;
    if (m_isEnable)
        setExitImagePro();
    else
        hideTipWithoutLook();
}

void ZWButton::mouseDown(const Event& e) {
    // Presses reach the button only on its shape (containsPoint): nothing here tests it.
    auto keep = weak_from_this().lock();
    if (sendMouseMove(e, kZWButtonMouseDown) && canClick()) {
        // A double click runs its action in place of the base press and does not toggle. On a
        // check box the first press toggles and the second does not.
        if (e.clickCount == 2) {
            runKeepingAlive(m_doubleAction, *this);
        } else {
            // Toggled before the base press, so whatever that press sets off finds the new state.
            if (m_isCheckBox) setChecked(!m_checked);
            platform::Button::mouseDown(e);
        }
    }
    // The base tracking asks canClick itself, so a disabled button sends nothing.
    if (m_isSupperMouseEvent) platform::Button::mouseDown(e);
}

void ZWButton::mouseUp(const Event& e) {
    // The base that tracks a press gets its release, whatever the delegate answers: else
    // the button would stay pressed and tracking.
    bool goOn = sendMouseMove(e, kZWButtonMouseUp);
    if (goOn || isTracking()) platform::Button::mouseUp(e);
}

void ZWButton::rightMouseDown(const Event& e) {
    // The right action may release the button, and the base handler still runs on it afterwards.
    auto keep = weak_from_this().lock();
    if (!sendMouseMove(e, kZWButtonRightMouseDown) || !canClick()) return;
    runKeepingAlive(m_rightAction, *this);
    platform::Button::rightMouseDown(e);
}

void ZWButton::rightMouseUp(const Event& e) {
    if (sendMouseMove(e, kZWButtonRightMouseUp)) platform::Button::rightMouseUp(e);
}

void ZWButton::otherMouseDown(const Event& e) {
    // No canClick test here: only a capturing delegate keeps the event from the base, so a
    // disabled button passes it on too.
    if (sendMouseMove(e, kZWButtonOtherMouseDown)) platform::Button::otherMouseDown(e);
}

void ZWButton::otherMouseUp(const Event& e) {
    if (sendMouseMove(e, kZWButtonOtherMouseUp)) platform::Button::otherMouseUp(e);
}

void ZWButton::viewWillMoveToWindow(platform::Window* newWindow) {
    // Done before the base handles the move, while window() still gives the old window. A null
    // newWindow, for removal from a window, differs as well and ends the hover.
    if (newWindow != window()) setExitImagePro();
    ZWTipSource::viewWillMoveToWindow(newWindow);
}
