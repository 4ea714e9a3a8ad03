// Progress bar and slider: the position rules of both modes, drawing, pointer mapping and
// tips. Every division is checked and every float-to-int conversion saturates.
#include "Component/Standard/ZWProgressBar.h"

#include "Extras/ImageExtras.h"
#include "platform/Graphics.h"
#include "platform/KeyboardFocus.h"

#include <cmath>
#include <cstdint>

using platform::Point;
using platform::Rect;
using platform::saturatingToInt;
using platform::Size;

namespace {

// An infinite or NaN length or quotient becomes 0 here instead of spreading into the step
// constants.
float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Steps in the proportional mode: the range's whole steps, one more with conImage. 64-bit
// so the extra step cannot overflow.
int64_t proportionalSteps(double minValue, double maxValue, bool conImage) {
    // For 0 to 100 this gives 100 steps, or 101 with conImage, which leaves a slot for the maximum
    // as well.
    return int64_t(saturatingToInt(maxValue - minValue)) + (conImage ? 1 : 0);
}

// A quotient of 2.3 becomes 3 with type 1 and 2 otherwise. Negative quotients go towards zero
// either way, so -0.5 gives 0.
int toSteps(double q, int calcuPosType) {
    return saturatingToInt(calcuPosType == 1 ? std::ceil(q) : q);
}

} // namespace

// ---- Pure position rules -----------------------------------------------------------------

ZWProgressBar::StepConstants ZWProgressBar::stepConstants(double minValue, double maxValue,
                                                          float length, float thumbLength) {
    // The thumb's centre travels the length less one thumb, starting half a thumb in: length 210,
    // thumb 10 and a range of 0 to 100 give 2 pixels a step and a startPix of 5.
    StepConstants c;
    c.totalSetp = saturatingToInt(maxValue - minValue);
    if (c.totalSetp < 0) c.totalSetp = 1;
    // A range below one step has no steps to divide into.
    if (c.totalSetp > 0)
        c.oneSetpSize =
            finiteOrZero(static_cast<float>(double(length - thumbLength) / c.totalSetp));
    c.startPix = finiteOrZero(thumbLength / 2);
    return c;
}

int ZWProgressBar::proportionalStepsAt(double c, double length, double minValue, double maxValue,
                                       bool conImage, int calcuPosType) {
    // Written as a negated test so that a NaN length is turned away too.
    if (!(length > 0) || !std::isfinite(length)) return 0;
    int64_t n = proportionalSteps(minValue, maxValue, conImage);
    // A pointer at 50 on a length of 200 with 100 steps gives 25. Beyond the bar's ends the count
    // falls below 0 or above n; setPos clamps it later.
    return toSteps(c * double(n) / length, calcuPosType);
}

int ZWProgressBar::stepStepsAt(double c, float startPix, float oneSetpSize, int calcuPosType) {
    // A pointer within the first half thumb counts as the minimum. With startPix 5 and 2 pixels a
    // step, a pointer at 25 gives 10 steps.
    if (!(c > startPix)) return 0;
    if (!(oneSetpSize > 0) || !std::isfinite(oneSetpSize)) return 0;
    return toSteps((c - startPix) / oneSetpSize, calcuPosType);
}

float ZWProgressBar::indicatePixel(double currentPos, double minValue, double maxValue,
                                   float length, float thumbLength, bool thumbCentred) {
    int r = saturatingToInt(maxValue - minValue);
    float pix = 0;
    if (r != 0) {
        // Divides the whole length, without taking the thumb off as stepConstants does: value 25
        // of 0 to 100 on a length of 200 gives 50, or 55 with a centred thumb of 10.
        float perStep = length / static_cast<float>(r);
        pix = finiteOrZero(static_cast<float>((currentPos - minValue) * perStep));
    }
    if (thumbCentred) pix += finiteOrZero(thumbLength / 2);
    return pix;
}

ZWProgressBar::Placement ZWProgressBar::proportionalPlacement(const Metrics& m) {
    Placement p;
    const float rel = static_cast<float>(m.currentPos - m.minValue);
    const int64_t n = proportionalSteps(m.minValue, m.maxValue, m.isConImage);
    if (n == 0) return p; // nothing to divide: an empty bar with the thumb at the start
    const double fw = m.frame.width, fh = m.frame.height;
    const double length = m.horizontal ? fw : fh;
    const double thumb = m.horizontal ? m.thumbPoints.width : m.thumbPoints.height;
    // The fill uses the full length, while the thumb's travel is shortened by its own size so that
    // it ends flush at the maximum. With length 200, thumb 20 and 100 steps, value 50 fills 100
    // and puts the thumb at 90. With isConImage the thumb starts where the fill ends, and the
    // extra step keeps a slot for it: value 100 on a length of 202 puts it at 200.
    int filled = saturatingToInt(length / double(n) * rel);
    int thumbAt = m.isConImage ? filled : saturatingToInt((length - thumb) / double(n) * rel);
    if (filled > 0) {
        p.fill = m.horizontal ? Rect{0, 0, double(filled), fh} : Rect{0, 0, fw, double(filled)};
        // Source and target are the same rectangle, so a growing value uncovers more of the image
        // instead of stretching it.
        p.fillSource = p.fill;
    }
    p.thumb = m.horizontal ? Point{double(thumbAt), 0} : Point{0, double(thumbAt)};
    return p;
}

ZWProgressBar::Placement ZWProgressBar::stepPlacement(const Metrics& m) {
    Placement p;
    auto centred = [&](Size s) {
        // An image larger than the bar gets a negative offset and overhangs equally on both sides:
        // width 40 in a bar of 30 starts at -5.
        return Point{(m.parWidth - s.width) / 2, (m.parHeight - s.height) / 2};
    };
    if (m.bgCentred) p.bg = centred(m.bgPixels);
    const float rel = static_cast<float>(m.currentPos - m.minValue);

    Rect over{m.overCentred ? centred(m.overPixels) : Point{}, m.overPixels};
    // The fill ends at the thumb's middle: with startPix 5 and 2 pixels a step, 50 steps end it at
    // 105, and a centred image starting at 20 is then 85 long. An image starting at or past the
    // end gets length 0 and is not drawn.
    const int end = saturatingToInt(m.startPix + m.oneSetpSize * rel);
    if (m.horizontal)
        over.size.width = over.x() < end ? end - over.x() : 0;
    else
        over.size.height = over.y() < end ? end - over.y() : 0;
    if (over.width() > 0 && over.height() > 0) {
        p.fill = over;
        p.fillSource = {0, 0, over.width(), over.height()};
    }

    p.thumb = m.thumbCentred ? centred(m.thumbPixels) : Point{};
    // Replaces the centred coordinate along the axis, so centring the thumb matters only across
    // the bar.
    const int along = saturatingToInt(m.oneSetpSize * rel);
    (m.horizontal ? p.thumb.x : p.thumb.y) = along;
    return p;
}

// ---- The bar ---------------------------------------------------------------------------

ZWProgressBar::ZWProgressBar(Rect frame) : ZWTipSource(frame) {
    // Tag 0 from the start, btnTag still unset.
    View::setTag(0);
    // The step constants stay 0 until refreshConstData runs; until then a click in step mode
    // counts 0 steps and sets the minimum.
    m_parWidth = static_cast<float>(frame.width());
    m_parHeight = static_cast<float>(frame.height());
}

void ZWProgressBar::setPos(int p, bool send) {
    // The limits are stored unrounded, so with a maximum of 99.5 a request for 100 sets 99.5.
    if (m_minValue > p)
        m_currentPos = m_minValue;
    else if (p > m_maxValue)
        m_currentPos = m_maxValue;
    else
        m_currentPos = p;
    // Value and thumb pixel are settled before the action runs, so the callback reads the new
    // state. The action is sent even if the value did not change, and the bar is still used after
    // it returns.
    if (m_isGetIndicatePix) refreshIndicatePix();
    if (send) runKeepingAlive(m_changeAction, *this);
    setNeedsDisplay(true);
}

void ZWProgressBar::setCurrentPos(double v) {
    setPos(saturatingToInt(v), false);
}

void ZWProgressBar::setPosByPoint(Point windowPoint) {
    // Only lengths below 1 are filled in here; other stored lengths stay as they are after a
    // resize until refreshConstData.
    if (m_parWidth < 1) m_parWidth = static_cast<float>(bounds().width());
    if (m_parHeight < 1) m_parHeight = static_cast<float>(bounds().height());
    Point q = convertPoint(windowPoint, nullptr);
    double c = isHorizontal() ? q.x : q.y;
    int k = m_isNewCalcu ? stepStepsAt(c, m_startPix, m_oneSetpSize, m_calcuPosType)
                         : proportionalStepsAt(c, axisLength(), m_minValue, m_maxValue,
                                               m_isConImage, m_calcuPosType);
    // Steps count from the minimum, so 25 steps above 10 give 35. Adding as doubles lets the sum
    // saturate instead of overflowing an int.
    setPos(saturatingToInt(double(k) + m_minValue), true);
}

void ZWProgressBar::setBgImage(platform::ImagePtr image) {
    m_bgImage = std::move(image);
    m_bgImgSize = NSImage_Extras::getRealSize(m_bgImage);
}

void ZWProgressBar::setOverImage(platform::ImagePtr image) {
    m_overImage = std::move(image);
    m_overImgSize = NSImage_Extras::getRealSize(m_overImage);
}

void ZWProgressBar::setIndicateImage(platform::ImagePtr image) {
    m_indicateImage = std::move(image);
    m_indicateImgSize = NSImage_Extras::getRealSize(m_indicateImage);
}

void ZWProgressBar::refreshConstData() {
    // The lengths come first because axisLength reads them; otherwise the constants would be
    // worked out from the old frame.
    m_parWidth = static_cast<float>(frame().width());
    m_parHeight = static_cast<float>(frame().height());
    StepConstants c = stepConstants(m_minValue, m_maxValue, axisLength(), thumbAxisPixels());
    m_totalSetp = c.totalSetp;
    m_oneSetpSize = c.oneSetpSize;
    m_startPix = c.startPix;
}

void ZWProgressBar::refreshIndicatePix() {
    // Uses the stored lengths, so after a resize call refreshConstData first.
    m_currIndicatePix = indicatePixel(m_currentPos, m_minValue, m_maxValue, axisLength(),
                                      thumbAxisPixels(), m_isIndicateImgCenter);
}

// ---- Drawing ---------------------------------------------------------------------------

ZWProgressBar::Metrics ZWProgressBar::metrics() const {
    Metrics m;
    m.horizontal = isHorizontal();
    m.minValue = m_minValue;
    m.maxValue = m_maxValue;
    m.currentPos = m_currentPos;
    m.isConImage = m_isConImage;
    m.frame = frame().size;
    // Proportional mode measures the thumb by the image's size(), step mode by the pixel size kept
    // when the image was set; the two may differ for one image.
    m.thumbPoints = m_indicateImage ? m_indicateImage->size() : Size{};
    m.parWidth = m_parWidth;
    m.parHeight = m_parHeight;
    m.startPix = m_startPix;
    m.oneSetpSize = m_oneSetpSize;
    m.bgPixels = m_bgImgSize;
    m.overPixels = m_overImgSize;
    m.thumbPixels = m_indicateImgSize;
    m.bgCentred = m_isBgImgCenter;
    m.overCentred = m_isOverImgCenter;
    m.thumbCentred = m_isIndicateImgCenter;
    return m;
}

namespace {

void composite(const platform::ImagePtr& image, Point at) {
    // Without a current graphics context or an image nothing is drawn, so an unset skin part is
    // simply left out.
    if (auto* g = platform::Graphics::current(); g && image)
        g->compositeImage(*image, at, platform::CompositingOperation::SourceOver);
}

void drawFill(const platform::ImagePtr& image, const ZWProgressBar::Placement& p) {
    if (!image || p.fill.isEmpty()) return;
    platform::drawImage(*image, p.fill, p.fillSource, platform::CompositingOperation::SourceOver,
                        1.0);
}

} // namespace

void ZWProgressBar::drawProportional() {
    Placement p = proportionalPlacement(metrics());
    composite(m_bgImage, {0, 0});
    drawFill(m_overImage, p);
    composite(m_indicateImage, p.thumb);
}

void ZWProgressBar::drawBgImage() {
    composite(m_bgImage, stepPlacement(metrics()).bg);
}

void ZWProgressBar::drawOverImage() {
    drawFill(m_overImage, stepPlacement(metrics()));
}

void ZWProgressBar::drawIndicateImage() {
    composite(m_indicateImage, stepPlacement(metrics()).thumb);
}

void ZWProgressBar::drawRect(Rect) {
    // Both modes paint background, fill and thumb in that order, so later layers cover earlier
    // ones. In step mode each layer works out its own placement and can be drawn alone.
    if (!m_isNewCalcu) {
        drawProportional();
        return;
    }
    drawBgImage();
    drawOverImage();
    drawIndicateImage();
}

// ---- Events ----------------------------------------------------------------------------

void ZWProgressBar::updateTrackingAreas() {
    ZWView::updateTrackingAreas();
    using O = platform::TrackingOptions;
    m_hover.update(*this, O::MouseEnteredAndExited | O::ActiveAlways | O::AssumeInside);
}

void ZWProgressBar::mouseDown(const platform::Event& e) {
    if (!m_bAllowMouseChangeFlag) return;
    // Set before the value changes, so an action callback that reads isMouseDown sees true during
    // a press or drag.
    m_isMouseDown = true;
    setPosByPoint(e.locationInWindow);
}

void ZWProgressBar::mouseDragged(const platform::Event& e) {
    // Every drag event is handled as a new press: the permission is checked again and the action
    // is sent for each move.
    mouseDown(e);
}

void ZWProgressBar::mouseUp(const platform::Event& e) {
    // Cleared without asking for permission, so the flag does not stick when changes are switched
    // off in mid-drag.
    m_isMouseDown = false;
    ZWView::mouseUp(e);
}

// ---- Keyboard ------------------------------------------------------------------------

std::optional<double> ZWProgressBar::keyTargetValue(uint16_t keyCode, double current,
                                                    double minValue, double maxValue) {
    namespace kc = platform::keycode;
    // Results may lie outside the range, since setPos clamps them: Page Up from 95 asks for 105
    // and ends at 100.
    switch (keyCode) {
    case kc::kRightArrow:
    case kc::kUpArrow:
        return current + 1;
    case kc::kLeftArrow:
    case kc::kDownArrow:
        return current - 1;
    case kc::kPageUp:
        return current + 10;
    case kc::kPageDown:
        return current - 10;
    case kc::kHome:
        return minValue;
    case kc::kEnd:
        return maxValue;
    default:
        return std::nullopt;
    }
}

bool ZWProgressBar::acceptsFirstResponder() const {
    return platform::controlsTakeKeyboardFocus() && m_bAllowMouseChangeFlag;
}

void ZWProgressBar::keyDown(const platform::Event& e) {
    auto target = m_bAllowMouseChangeFlag && !(e.modifierFlags & platform::kShortcutModifierMask)
                      ? keyTargetValue(e.keyCode, m_currentPos, m_minValue, m_maxValue)
                      : std::nullopt;
    // A shortcut modifier, a bar that allows no changes or an unlisted key leaves no target, and
    // the event goes to the base class.
    if (!target) {
        ZWView::keyDown(e);
        return;
    }
    // The conversion drops a fraction: one step down from 99.5 asks for 98.5 and sets 98.
    setPos(saturatingToInt(*target), true);
}

void ZWProgressBar::mouseEntered(const platform::Event&) {
    showTip();
}

void ZWProgressBar::mouseExited(const platform::Event&) {
    hideTip();
}
