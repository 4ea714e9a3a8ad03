// Image background view: placement, drawing and the delegate-driven drag.
#include "Component/Standard/ZWImageBgView.h"

#include "platform/Graphics.h"
#include "platform/Window.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

ZWImageBgView::Placement ZWImageBgView::imagePlacement(Size imagePixels, Size boundsSize,
                                                       bool fullShow) {
    const double W = boundsSize.width, H = boundsSize.height;
    // The rate stays 1 here whatever the image's pixel size, so for a stretched image it is not a
    // measured ratio.
    Placement stretched{Rect{0, 0, W, H}, 1.0f};
    if (fullShow) return stretched;
    // Rejects NaN and infinity as well as zero and negative sizes, before the divisions below.
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(W) || !usable(H) || !usable(imagePixels.width) || !usable(imagePixels.height))
        return stretched;

    // Each quotient in double, held as float; the rectangle widened again when stored.
    const float rw = static_cast<float>(imagePixels.width / W);
    const float rh = static_cast<float>(imagePixels.height / H);
    // The larger ratio wins so that both sides fit. A 200 x 100 image in 100 x 100 bounds has
    // ratios 2 and 1; rate 2 gives 100 x 50, centred at (0, 25).
    const float rate = rh > rw ? rh : rw;
    if (!(rate > 0) || !std::isfinite(rate)) return stretched; // float underflow/overflow
    const float w = static_cast<float>(imagePixels.width / rate);
    const float h = static_cast<float>(imagePixels.height / rate);
    const float x = static_cast<float>((W - w) / 2);
    const float y = static_cast<float>((H - h) / 2);
    return {Rect{x, y, w, h}, rate};
}

ZWImageBgView::ZWImageBgView(Rect frame) : ZWView(frame) {
    setTag(0);
}

void ZWImageBgView::setBgImage(platform::ImagePtr image) {
    if (image == m_bgImage) return;
    m_bgImage = std::move(image);
    m_scaled.clear();
    // Must follow the assignment above, since it reads the new image's pixel size.
    getImageRect();
    setNeedsDisplay(true);
}

void ZWImageBgView::setBgColor(std::optional<platform::Color> color) {
    if (color == m_bgColor) return;
    m_bgColor = color;
    setNeedsDisplay(true);
}

void ZWImageBgView::getImageRect() {
    // Without an image the size is zero, which makes imagePlacement answer the whole bounds at
    // rate 1.
    m_imageSize = m_bgImage ? m_bgImage->pixelSize() : Size{};
    Placement p = imagePlacement(m_imageSize, bounds().size, m_fullShow);
    m_imageRate = p.imageRate;
    // Called last, so an override of setImageRect already sees the new size and rate. No redisplay
    // is requested here.
    setImageRect(p.imageRect);
}

void ZWImageBgView::drawFullImage(const platform::Image& image, Rect rect) {
    if (&image == m_bgImage.get() && rect == m_imageRect) {
        drawBgImagePart(rect, 1.0);
        return;
    }
    platform::drawImage(image, rect, Rect{{0, 0}, m_imageSize},
                        platform::CompositingOperation::SourceOver, 1.0);
}

void ZWImageBgView::drawBgImagePart(Rect part, double fraction) {
    const Rect R = m_imageRect;
    // Written as negated comparisons so that NaN is caught too; both sides are divisors below.
    if (!m_bgImage || !(R.width() > 0) || !(R.height() > 0)) return;
    const platform::Image* scaled = scaledBgImage();
    // Source pixels per view point across the placed image, then part's share of them (y up
    // from the bottom-left in both).
    const platform::Image& source = scaled ? *scaled : *m_bgImage;
    const Size pixels = scaled ? scaled->pixelSize() : m_imageSize;
    // With a 200 x 100 source placed at (0, 25) sized 100 x 50, both factors are 2, and the part
    // (10, 35, 20, 10) reads source pixels (20, 20, 40, 20).
    const double kx = pixels.width / R.width(), ky = pixels.height / R.height();
    const Rect src{(part.x() - R.x()) * kx, (part.y() - R.y()) * ky, part.width() * kx,
                   part.height() * ky};
    if (src.isEmpty()) return;
    platform::drawImage(source, part, src, platform::CompositingOperation::SourceOver, fraction);
}

const platform::Image* ZWImageBgView::scaledBgImage() {
    const platform::Window* w = window();
    return m_scaled.get(m_bgImage, m_imageRect.size, w ? w->backingScaleFactor() : 1);
}

bool ZWImageBgView::sendDragPro(Point newOrigin) {
    if (auto d = imgDelegate()) {
        // A delegate that gives no answer counts as accepting, just like having no delegate.
        if (std::optional<bool> accepted = d->onChangeOrigin(*this, newOrigin)) return *accepted;
    }
    return true;
}

void ZWImageBgView::drawRect(Rect dirty) {
    if (m_bgColor) {
        platform::setColor(*m_bgColor);
        platform::rectFill(bounds());
    }
    if (m_bgImage) drawFullImage(*m_bgImage, m_imageRect);
    // The base class draws last, over the colour and the image.
    ZWView::drawRect(dirty);
}

void ZWImageBgView::sendAction(const Action& action) {
    if (imgDelegate()) runKeepingAlive(action, *this);
}

void ZWImageBgView::mouseDown(const platform::Event& e) {
    // Returns before a drag is armed, so this press cannot start moving the view. A third click
    // counts as an ordinary press.
    if (e.clickCount == 2) {
        sendAction(m_doubleAction);
        return;
    }
    if (m_isCanDrag) {
        // Kept in window coordinates because the view itself moves during the drag, and its own
        // coordinates would move with it.
        m_downLocation = e.locationInWindow;
        m_isStartDrag = true;
    }
    ZWView::mouseDown(e);
}

void ZWImageBgView::mouseDragged(const platform::Event& e) {
    auto self = weak_from_this().lock(); // kept through the actions and the drag step
    // Runs whether or not the view can be dragged, and before the flags are read, so the action
    // can still turn dragging off for this event.
    sendAction(m_singleAction);
    if (m_isCanDrag && m_isStartDrag) {
        const Point loc = e.locationInWindow;
        const Point proposed = frame().origin + (loc - m_downLocation);
        // From origin (100, 50), pressed at (10, 10) and now at (15, 12), the proposal is (105,
        // 52). If refused, the old point stays, so a next event at (18, 12) proposes (108, 52) and
        // no movement is lost.
        if (sendDragPro(proposed)) m_downLocation = loc;
        return;
    }
    ZWView::mouseDragged(e);
}

void ZWImageBgView::mouseUp(const platform::Event& e) {
    m_isStartDrag = false;
    ZWView::mouseUp(e);
}

void ZWImageBgView::setFrameSize(Size size) {
    if (size == frame().size) return;
    ZWView::setFrameSize(size);
    // Follows the base call because the placement is computed from the bounds, which must have the
    // new size by then.
    getImageRect();
}
