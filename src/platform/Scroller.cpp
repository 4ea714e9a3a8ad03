// Scroller: knob geometry, knob drags, track paging with repeat, the overlay's showing and
// fading, and the toolkit's or the skin's drawing.
#include "platform/Scroller.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Turns a scroll value and visible proportion into a knob rectangle and back, and turns presses
// into new values or page requests. Drawing and hit testing both take the knob from knobRect, so
// what is seen is what is hit. mouseDown stores the pressed part in m_tracking, which steers
// drags, the paging timer and the overlay's hiding until mouseUp clears it. A knob drag changes
// the value before sending the action; a track press only sends the action with m_hitPart set,
// leaving the move to whoever receives it.
constexpr double kTrackInset = 2; // along the track, at each end

double clamp01(double v) {
    if (!(v > 0)) return 0; // NaN too
    return v < 1 ? v : 1;
}

} // namespace

Rect scrollerKnobRect(Rect track, ScrollerOrientation orientation, double proportion, double value,
                      double minLength) {
    const bool vertical = orientation == ScrollerOrientation::Vertical;
    const double length = vertical ? track.height() : track.width();
    // Written as negated comparisons so that NaN also ends up with an empty knob.
    if (!(proportion < 1) || !(length > 0) || !std::isfinite(length) || length < minLength)
        return {};
    // On a 200-point track, proportion 0.05 gives 10 points, which a minLength of 20 raises to 20.
    const double knob =
        std::clamp(std::max(0.0, proportion) * length, std::min(minLength, length), length);
    // The value spans only the room the knob leaves free, so 1 puts its end at the track's end.
    // With 200 and 20, value 0.5 starts it 90 points in.
    const double start = (length - knob) * clamp01(value);
    if (vertical) return {track.x(), track.y() + start, track.width(), knob};
    return {track.x() + start, track.y(), knob, track.height()};
}

double scrollerValueForKnobStart(Rect track, ScrollerOrientation orientation, double knobLength,
                                 double knobStart) {
    const bool vertical = orientation == ScrollerOrientation::Vertical;
    const double room = (vertical ? track.height() : track.width()) - knobLength;
    if (!(room > 0)) return 0;
    // Inverse of the placement above: a 196-point track starting at 2 leaves a 20-point knob 176
    // points of room, so a start of 90 gives 88 / 176 = 0.5.
    return clamp01((knobStart - (vertical ? track.y() : track.x())) / room);
}

Scroller::Scroller(Rect frame, ScrollerOrientation orientation, ScrollerStyle style)
    : Control(frame), m_orientation(orientation), m_style(style) {}

Scroller::~Scroller() {
    if (m_pageTimer) m_pageTimer->invalidate();
    if (m_hideTimer) m_hideTimer->invalidate();
}

void Scroller::setOrientation(ScrollerOrientation orientation) {
    if (orientation == m_orientation) return;
    m_orientation = orientation;
    setNeedsDisplay();
}

void Scroller::setScrollerStyle(ScrollerStyle style) {
    if (style == m_style) return;
    m_style = style;
    // A hide still pending from the overlay style would otherwise fade out a scroller that is now
    // legacy.
    cancelHide();
    m_revealed = false;
    // Keeps the opacity in step with m_revealed: an overlay stays transparent until flash shows
    // it.
    setAlphaValue(style == ScrollerStyle::Legacy ? 1 : 0);
    updateTrackingAreas();
    setNeedsDisplay();
}

void Scroller::setKnobProportion(double proportion) {
    setValue(m_value, proportion);
}

void Scroller::setValue(double value) {
    setValue(value, m_proportion);
}

void Scroller::setValue(double value, double proportion) {
    value = clamp01(value);
    // NaN would pass through clamp and, never equal to itself, defeat the unchanged check below. 1
    // hides the knob.
    if (std::isnan(proportion)) proportion = 1;
    proportion = std::clamp(proportion, 0.0, 1.0);
    // No action is sent from here, so an action's receiver can set the value again without causing
    // a loop.
    if (value == m_value && proportion == m_proportion) return;
    m_value = value;
    m_proportion = proportion;
    setNeedsDisplay();
}

Rect Scroller::trackRect() const {
    Rect b = bounds();
    if (m_orientation == ScrollerOrientation::Vertical)
        return {b.x(), b.y() + kTrackInset, b.width(), std::max(0.0, b.height() - 2 * kTrackInset)};
    return {b.x() + kTrackInset, b.y(), std::max(0.0, b.width() - 2 * kTrackInset), b.height()};
}

Rect Scroller::knobRect() const {
    return scrollerKnobRect(trackRect(), m_orientation, m_proportion, m_value, kMinimumKnobLength);
}

ScrollerPart Scroller::testPart(Point p) const {
    Rect knob = knobRect();
    if (knob.isEmpty() || !trackRect().contains(p)) return ScrollerPart::NoPart;
    if (knob.contains(p)) return ScrollerPart::Knob;
    // The knob itself is ruled out by now, so with a knob from 90 to 110 a press at 50 is a
    // decrement and one at 150 an increment.
    return along(p) < knobStart(knob) ? ScrollerPart::DecrementPage : ScrollerPart::IncrementPage;
}

void Scroller::setTrackImage(ImagePtr image) {
    if (image == m_trackImage) return;
    m_trackImage = std::move(image);
    setNeedsDisplay();
}

void Scroller::setKnobImage(ImagePtr image) {
    if (image == m_knobImage) return;
    m_knobImage = std::move(image);
    setNeedsDisplay();
}

// ---- Overlay ----

void Scroller::flash() {
    if (m_style != ScrollerStyle::Overlay || !isKnobShown()) return;
    m_revealed = true;
    setAlphaValue(1); // also stops a fade under way
    scheduleHide();
}

void Scroller::scheduleHide() {
    // Each call restarts the delay, so repeated flashes keep the scroller up and at most one hide
    // is pending.
    cancelHide();
    // No timer runs while hovered or pressed; mouseExited and mouseUp call this again when that
    // ends.
    if (m_style != ScrollerStyle::Overlay || m_hovered || m_tracking != ScrollerPart::NoPart)
        return;
    std::weak_ptr<View> weak = weak_from_this();
    m_hideTimer = RunLoop::main().performAfterDelay(kOverlayHideDelay, [weak] {
        auto self = std::static_pointer_cast<Scroller>(weak.lock());
        if (!self) return;
        self->m_hideTimer.reset();
        // Cleared as the fade starts, so containsPoint already lets presses through while the
        // scroller is still fading.
        self->m_revealed = false;
        self->animator().setAlphaValue(0);
    });
}

void Scroller::cancelHide() {
    if (m_hideTimer) m_hideTimer->invalidate();
    m_hideTimer.reset();
}

bool Scroller::containsPoint(Point p) const {
    return isRevealed() && View::containsPoint(p);
}

void Scroller::updateTrackingAreas() {
    if (m_hoverArea) removeTrackingArea(m_hoverArea);
    m_hoverArea.reset();
    if (m_style != ScrollerStyle::Overlay) {
        // With the area removed, no exit event can be counted on to clear this.
        m_hovered = false;
        return;
    }
    m_hoverArea = std::make_shared<TrackingArea>(Rect{}, TrackingOptions::MouseEnteredAndExited |
                                                             TrackingOptions::ActiveAlways |
                                                             TrackingOptions::InVisibleRect);
    addTrackingArea(m_hoverArea);
}

void Scroller::mouseEntered(const Event&) {
    // Must be set before flash, whose scheduleHide would otherwise start the timer.
    m_hovered = true;
    flash(); // and stays while the pointer is over it
    setNeedsDisplay();
}

void Scroller::mouseExited(const Event&) {
    m_hovered = false;
    if (m_revealed) scheduleHide();
    setNeedsDisplay();
}

// ---- Pressing ----

void Scroller::mouseDown(const Event& e) {
    if (!isEnabled()) return;
    m_pointer = locationOf(e);
    ScrollerPart part = testPart(m_pointer);
    if (part == ScrollerPart::NoPart) return;
    // The action may release the last other reference to this scroller; members are still read
    // after it returns.
    auto keep = weak_from_this().lock();
    cancelHide();
    m_tracking = part;
    if (part == ScrollerPart::Knob) {
        // Keeps the grabbed spot under the pointer: pressing at 100 on a knob starting at 90
        // stores 10, so dragging to 130 moves the start to 120.
        m_grab = along(m_pointer) - knobStart(knobRect());
        setNeedsDisplay();
        return;
    }
    m_hitPart = part;
    sendAction();
    if (m_tracking == ScrollerPart::NoPart) return; // the action ended the press
    std::weak_ptr<View> weak = weak_from_this();
    m_pageTimer = RunLoop::main().scheduleTimer(kPageRepeatDelay, false, [weak](Timer&) {
        auto self = std::static_pointer_cast<Scroller>(weak.lock());
        if (!self || self->m_tracking == ScrollerPart::NoPart) return;
        // Takes the one-shot timer's place in m_pageTimer before paging, so stopPaging can cancel
        // the repeats even if that page's action ends the press.
        self->m_pageTimer =
            RunLoop::main().scheduleTimer(kPageRepeatInterval, true, [weak](Timer&) {
                if (auto s = std::static_pointer_cast<Scroller>(weak.lock()))
                    s->pageTowardsPointer();
            });
        self->pageTowardsPointer();
    });
}

void Scroller::pageTowardsPointer() {
    if (m_tracking != ScrollerPart::DecrementPage && m_tracking != ScrollerPart::IncrementPage) {
        stopPaging();
        return;
    }
    // Stops once the knob has come under the pointer (or passed it).
    if (testPart(m_pointer) != m_tracking) return;
    auto keep = weak_from_this().lock();
    m_hitPart = m_tracking;
    sendAction();
}

void Scroller::stopPaging() {
    if (m_pageTimer) m_pageTimer->invalidate();
    m_pageTimer.reset();
}

void Scroller::mouseDragged(const Event& e) {
    if (m_tracking == ScrollerPart::NoPart) return;
    // Recorded for track presses too, since the paging timer tests this point.
    m_pointer = locationOf(e);
    if (m_tracking != ScrollerPart::Knob) return;
    Rect knob = knobRect();
    double v = scrollerValueForKnobStart(trackRect(), m_orientation, knobLength(knob),
                                         along(m_pointer) - m_grab);
    // Dragging on past the track's end keeps the value at 0 or 1 and sends no further actions.
    if (v == m_value) return;
    setValue(v);
    m_hitPart = ScrollerPart::Knob;
    auto keep = weak_from_this().lock();
    sendAction();
}

void Scroller::mouseUp(const Event&) {
    if (m_tracking == ScrollerPart::NoPart) return;
    // Must come before scheduleHide, which refuses to start while a press is tracked.
    m_tracking = ScrollerPart::NoPart;
    stopPaging();
    setNeedsDisplay();
    if (m_revealed) scheduleHide();
}

// ---- Drawing ----

void Scroller::drawRect(Rect) {
    Graphics* g = Graphics::current();
    if (!g) return;
    const bool vertical = m_orientation == ScrollerOrientation::Vertical;
    const Rect b = bounds();
    const bool overlay = m_style == ScrollerStyle::Overlay;
    if (m_trackImage) {
        m_trackImage->drawInRect(b, {}, CompositingOperation::SourceOver, 1);
    } else if (!overlay) {
        g->setFillColor(Color(0.96, 0.96, 0.97));
        g->fillRect(b);
        // A hairline on the side that meets the content.
        g->setFillColor(Color(0.84, 0.84, 0.86));
        g->fillRect(vertical ? Rect{b.x(), b.y(), 1, b.height()}
                             : Rect{b.x(), b.y(), b.width(), 1});
    } else if (m_hovered || m_tracking != ScrollerPart::NoPart) {
        g->setFillColor(Color(0.5, 0.5, 0.5, 0.12));
        g->fillPath(BezierPath::withRoundedRect(b.insetBy(1, 1), b.width() / 2, b.width() / 2));
    }
    Rect knob = knobRect();
    // The track has been painted by now, so a scroller without a knob still shows it.
    if (knob.isEmpty()) return;
    if (m_knobImage) {
        m_knobImage->drawInRect(knob, {}, CompositingOperation::SourceOver, 1);
        return;
    }
    // The toolkit's knob: a rounded bar inset across the track, darker while dragged.
    const double inset = overlay && !m_hovered && m_tracking == ScrollerPart::NoPart ? 3 : 2.5;
    Rect bar = vertical ? knob.insetBy(inset, 0) : knob.insetBy(0, inset);
    double radius = (vertical ? bar.width() : bar.height()) / 2;
    if (overlay)
        g->setFillColor(Color(0, 0, 0, m_tracking == ScrollerPart::Knob ? 0.6 : 0.45));
    else
        g->setFillColor(m_tracking == ScrollerPart::Knob ? Color(0.45, 0.45, 0.48)
                                                         : Color(0.62, 0.62, 0.65));
    g->fillPath(BezierPath::withRoundedRect(bar, radius, radius));
}

} // namespace platform
