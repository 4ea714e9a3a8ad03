// Scrollers: the track and knob beside (legacy style) or over (overlay style) a scroll
// view's content, dragged, paged by clicks in the track, drawn by the toolkit or from a
// host's images.
#pragma once

#include "platform/Control.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/TrackingArea.h"

namespace platform {

// Legacy scrollers take room beside the content and always show; overlay scrollers lie
// over the content's edge, take no room and show only while scrolling or hovered.
enum class ScrollerStyle : int { Legacy = 0, Overlay = 1 };

enum class ScrollerOrientation { Vertical, Horizontal };

// Parts of a scroller, numbered as the classic desktop toolkit numbers them. Decrement is
// towards the top (vertical) or the left (horizontal).
enum class ScrollerPart : int { NoPart = 0, DecrementPage = 1, Knob = 2, IncrementPage = 3 };

// The knob's rect in track (scroller coordinates, y down): as long as proportion (the
// visible part of the document, 0..1) of the track but at least minLength, placed at value
// (0 top or left .. 1 bottom or right). Empty when the whole document is visible
// (proportion 1 or more, or not a number) or the track is shorter than minLength.
Rect scrollerKnobRect(Rect track, ScrollerOrientation orientation, double proportion, double value,
                      double minLength);
// The value (0..1) that puts a knob of knobLength with its start (top or left edge) at
// knobStart in track; 0 when the knob fills the track.
double scrollerValueForKnobStart(Rect track, ScrollerOrientation orientation, double knobLength,
                                 double knobStart);

class Scroller : public Control {
public:
    // Across the track, in points.
    static constexpr double kLegacyWidth = 16;
    static constexpr double kOverlayWidth = 12;
    // The shortest knob, in points.
    static constexpr double kMinimumKnobLength = 20;
    // Seconds an overlay scroller stays after the last scroll (or the pointer leaving it)
    // before it fades.
    static constexpr double kOverlayHideDelay = 1.0;
    // A press in the track pages once, then again every kPageRepeatInterval seconds from
    // kPageRepeatDelay on, until the knob reaches the pointer or the button comes up.
    static constexpr double kPageRepeatDelay = 0.35;
    static constexpr double kPageRepeatInterval = 0.05;

    // frame: superview coordinates.
    explicit Scroller(Rect frame = {},
                      ScrollerOrientation orientation = ScrollerOrientation::Vertical,
                      ScrollerStyle style = ScrollerStyle::Legacy);
    ~Scroller() override;

    // The width a scroller of this style takes beside the content (0 for overlay).
    static double scrollerWidth(ScrollerStyle style) {
        return style == ScrollerStyle::Legacy ? kLegacyWidth : 0;
    }

    // ---- State (setters redisplay on change) -----------------------------------------
    ScrollerOrientation orientation() const { return m_orientation; }
    void setOrientation(ScrollerOrientation orientation);
    ScrollerStyle scrollerStyle() const { return m_style; }
    void setScrollerStyle(ScrollerStyle style);
    // The visible part of the document, 0..1 (1 or more hides the knob).
    double knobProportion() const { return m_proportion; }
    void setKnobProportion(double proportion);
    // The knob's place, 0 (top or left) .. 1 (bottom or right); kept in that range.
    double value() const { return m_value; }
    void setValue(double value);
    // Both at once, as a scroll view brings its scroller up to date.
    void setValue(double value, double proportion);
    bool isKnobShown() const { return !knobRect().isEmpty(); }

    // ---- Geometry (own coordinates, y down) ------------------------------------------
    Rect trackRect() const;
    Rect knobRect() const;
    // The part under p; NoPart outside the track or when the knob is hidden.
    ScrollerPart testPart(Point p) const;
    // The part the current (or last) press acts on; the action reads it: Knob after the
    // knob moved, DecrementPage or IncrementPage for each page the track asks for.
    ScrollerPart hitPart() const { return m_hitPart; }
    bool isTrackingKnob() const { return m_tracking == ScrollerPart::Knob; }

    // ---- Skin ------------------------------------------------------------------------
    // Host images, stretched over the track (the whole scroller) and the knob; unset parts
    // are drawn by the toolkit. Redisplay on change.
    const ImagePtr& trackImage() const { return m_trackImage; }
    void setTrackImage(ImagePtr image);
    const ImagePtr& knobImage() const { return m_knobImage; }
    void setKnobImage(ImagePtr image);

    // ---- Overlay showing and hiding --------------------------------------------------
    // Whether an overlay scroller is shown (legacy scrollers always are). A hidden overlay
    // scroller lets presses through to the content beneath.
    bool isRevealed() const { return m_style == ScrollerStyle::Legacy || m_revealed; }
    bool isHovered() const { return m_hovered; }
    // Shows an overlay scroller that has a knob and fades it out kOverlayHideDelay seconds
    // later on the run loop's clock, unless the pointer is over it or drags its knob then.
    void flash();

    // ---- Events and drawing ----------------------------------------------------------
    bool isFlipped() const override { return true; }
    bool containsPoint(Point p) const override;
    void mouseDown(const Event& e) override;
    void mouseDragged(const Event& e) override;
    void mouseUp(const Event& e) override;
    void mouseEntered(const Event& e) override;
    void mouseExited(const Event& e) override;
    void updateTrackingAreas() override;
    void drawRect(Rect dirty) override;

private:
    double along(Point p) const {
        return m_orientation == ScrollerOrientation::Vertical ? p.y : p.x;
    }
    double knobStart(Rect knob) const {
        return m_orientation == ScrollerOrientation::Vertical ? knob.y() : knob.x();
    }
    double knobLength(Rect knob) const {
        return m_orientation == ScrollerOrientation::Vertical ? knob.height() : knob.width();
    }
    // Pages once more towards the pointer while the press stays on the side it began on.
    void pageTowardsPointer();
    void stopPaging();
    void scheduleHide();
    void cancelHide();

    ScrollerOrientation m_orientation;
    ScrollerStyle m_style;
    double m_proportion = 1;
    double m_value = 0;
    ImagePtr m_trackImage;
    ImagePtr m_knobImage;
    ScrollerPart m_hitPart = ScrollerPart::NoPart;
    ScrollerPart m_tracking = ScrollerPart::NoPart;
    double m_grab = 0;    // pointer's distance from the knob's start when the drag began
    Point m_pointer;      // the press's latest point, own coordinates
    TimerPtr m_pageTimer; // repeats a track press
    TimerPtr m_hideTimer;
    bool m_revealed = false;
    bool m_hovered = false;
    TrackingAreaPtr m_hoverArea;
};

} // namespace platform
