// The clip view and the scroll view: scrolling within the document, tiling the clip view
// and the scrollers, and scrolling by wheel, touchpad, scroller and keys.
#include "platform/ScrollView.h"

#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>

namespace platform {

ClipView::ClipView(Rect frame) : View(frame) {}

void ClipView::setDocumentView(ViewPtr view) {
    // Setting the same view again must not take it out of the superview and add it back.
    if (view == m_document) return;
    if (m_document) m_document->removeFromSuperview();
    m_document = std::move(view);
    if (m_document) addSubview(m_document);
    // The origin was chosen for the previous document and may lie outside the new one.
    reconstrain();
}

// With a document from 0 to 1000 and a clip view 300 high, y may run from 0 to 700, so 900 becomes
// 700. With a document only 200 high the upper limit is -100, below the lower one; std::max then
// picks 0, so a document that fits stays at its minimum edge.
Point ClipView::constrainScrollPoint(Point p) const {
    if (!m_document) return p;
    Rect doc = m_document->frame();
    Size size = frame().size;
    auto clamp = [](double v, double lo, double hi) {
        if (!(v >= lo)) return lo; // NaN goes to the low end too
        return v > hi ? std::max(lo, hi) : v;
    };
    return {clamp(p.x, doc.minX(), doc.maxX() - size.width),
            clamp(p.y, doc.minY(), doc.maxY() - size.height)};
}

void ClipView::scrollToPoint(Point p) {
    setBoundsOrigin(constrainScrollPoint(p));
}

void ClipView::reconstrain() {
    Point origin = bounds().origin, inside = constrainScrollPoint(origin);
    if (!(inside == origin)) setBoundsOrigin(inside);
}

// The target is constrained once, against the document's size at the start of the animation.
void ClipView::animateScrollToPoint(Point p) {
    animator().setBoundsOrigin(constrainScrollPoint(p));
}

Rect ClipView::documentVisibleRect() const {
    if (!m_document) return bounds();
    // The intersection leaves out the empty space beside a document smaller than the clip view.
    return m_document->convertRectFromView(bounds(), this).intersection(m_document->bounds());
}

// The scrolling methods here end in this override, so scrollers, header and observers are told
// from one place.
void ClipView::setBoundsOrigin(Point origin) {
    Point before = bounds().origin;
    View::setBoundsOrigin(origin);
    // Compared after the base call, so setting an unchanged origin notifies nobody.
    if (bounds().origin == before) return;
    setNeedsDisplay();
    // A header's clip view also has the scroll view as its superview; the contentView() test keeps
    // its scrolling from being taken for the document's.
    if (auto* scroll = dynamic_cast<ScrollView*>(superview());
        scroll && scroll->contentView() == this)
        scroll->clipViewDidScroll();
    // Posted last, so observers find the scrollers and the header already in step with the new
    // origin.
    NotificationCenter::defaultCenter().post(kViewBoundsDidChangeNotification, this);
}

ScrollView::ScrollView(Rect frame)
    : View(frame), m_clip(View::create<ClipView>()),
      m_vScroller(View::create<Scroller>(Rect{}, ScrollerOrientation::Vertical)),
      m_hScroller(View::create<Scroller>(Rect{}, ScrollerOrientation::Horizontal)) {
    addSubview(m_clip);
    // After the clip view: drawn over it and hit first (overlay scrollers lie on it).
    for (auto* s : {&m_vScroller, &m_hScroller}) {
        (*s)->setHidden(true);
        // The scrollers belong to this view; one taken out of it no longer scrolls it.
        (*s)->setAction([this](Control& c) {
            if (c.superview() == this) scrollerMoved(static_cast<Scroller&>(c));
        });
        addSubview(*s);
    }
    tile();
}

void ScrollView::setDocumentView(ViewPtr view) {
    m_clip->setDocumentView(std::move(view));
    // The new document's size can change which autohiding scrollers show, and with them the clip
    // view's frame.
    tile();
}

void ScrollView::setHeaderView(ViewPtr header) {
    if (!header) {
        // The superview owns the clip view too, so it has to be removed there before the pointer
        // is dropped.
        if (m_headerClip) m_headerClip->removeFromSuperview();
        m_headerClip.reset();
    } else {
        if (!m_headerClip) {
            m_headerClip = View::create<ClipView>();
            // Under the scrollers, as the clip view is.
            addSubview(m_headerClip, WindowOrderingMode::Below, m_vScroller.get());
        }
        m_headerClip->setDocumentView(std::move(header));
    }
    tile();
}

void ScrollView::setHasVerticalScroller(bool on) {
    if (m_vertical == on) return;
    m_vertical = on;
    tile();
}

void ScrollView::setHasHorizontalScroller(bool on) {
    if (m_horizontal == on) return;
    m_horizontal = on;
    tile();
}

void ScrollView::setScrollerStyle(ScrollerStyle style) {
    if (m_style == style) return;
    m_style = style;
    m_vScroller->setScrollerStyle(style);
    m_hScroller->setScrollerStyle(style);
    tile();
}

void ScrollView::setAutohidesScrollers(bool on) {
    if (m_autohides == on) return;
    m_autohides = on;
    tile();
}

void ScrollView::setBorderType(BorderType type) {
    if (m_border == type) return;
    m_border = type;
    tile();
}

double ScrollView::borderWidth() const {
    switch (m_border) {
    case BorderType::NoBorder:
        return 0;
    case BorderType::LineBorder:
        return 1;
    default:
        return 2;
    }
}

Size ScrollView::contentSize() const {
    return m_clip->frame().size;
}

namespace {

bool finitePositive(double v) {
    return std::isfinite(v) && v > 0;
}

// Points of the document beyond the clip view along one axis, and how far from the top
// (left) the clip view shows it.
struct Axis {
    double offset = 0;
    double range = 0;
    double visible = 0;
    double length = 0;
};

// Turns the clip view's position into a distance from the document's top. For a document from 0 to
// 1000 and bounds from 200 to 500, the offset is 200 when flipped and 1000 - 500 = 500 when not;
// the range is 700 either way.
Axis verticalAxis(const ClipView& clip) {
    const View* doc = clip.documentView();
    if (!doc) return {};
    Rect d = doc->frame(), c = clip.bounds();
    double offset = clip.isFlipped() ? c.y() - d.minY() : d.maxY() - c.maxY();
    return {offset, std::max(0.0, d.height() - c.height()), c.height(), d.height()};
}

Axis horizontalAxis(const ClipView& clip) {
    const View* doc = clip.documentView();
    if (!doc) return {};
    Rect d = doc->frame(), c = clip.bounds();
    return {c.x() - d.minX(), std::max(0.0, d.width() - c.width()), c.width(), d.width()};
}

// Showing 300 of 1000 points gives a proportion of 0.3, and an offset of 350 in a range of 700
// gives the value 0.5. An empty or absent document gives proportion 1, and one that fits gives
// value 0, which avoids dividing by zero.
void reflectAxis(Scroller& scroller, const Axis& a) {
    double proportion = finitePositive(a.length) ? a.visible / a.length : 1;
    double value = a.range > 0 ? a.offset / a.range : 0;
    scroller.setValue(value, proportion);
}

} // namespace

void ScrollView::tile() {
    // Setting frames and origins below can lead back here through clipViewDidScroll() and
    // updateScrollers(); the flag stops that recursion.
    if (m_tiling) return;
    m_tiling = true;
    const double b = borderWidth();
    const Size size = frame().size;
    const double w = std::max(0.0, size.width - 2 * b), h = std::max(0.0, size.height - 2 * b);
    const bool legacy = m_style == ScrollerStyle::Legacy;
    const double room = Scroller::scrollerWidth(m_style);
    // Decided from the scroll view's own frame, not the clip view's, so the answer does not depend
    // on the previous tiling.
    auto [showV, showH] = shownScrollers();
    const double roomV = showV ? room : 0, roomH = showH ? room : 0;
    const View* header = headerView();
    // The horizontal scroller takes its room first, then the header, and the clip view gets the
    // rest. If h were 100, the scroller's room 16 and the header 24, the clip view would be 60
    // high; a header taller than 84 would leave it nothing.
    const double headerH =
        header ? std::clamp(header->frame().height(), 0.0, std::max(0.0, h - roomH)) : 0;
    const Rect clip{b, b + roomH, std::max(0.0, w - roomV), std::max(0.0, h - roomH - headerH)};
    // The horizontal scroller runs along the bottom (y up), so the clip view sits above it,
    // and the header above the clip view.
    m_clip->setFrame(clip);
    // As wide as the clip view, so equal x origins line the header up with the document's columns.
    if (m_headerClip) m_headerClip->setFrame({clip.x(), clip.maxY(), clip.width(), headerH});
    if (legacy) {
        m_vScroller->setFrame({b + clip.width(), clip.y(), std::min(room, w), clip.height()});
        m_hScroller->setFrame({b, b, clip.width(), std::min(room, h)});
    } else {
        const double o = Scroller::kOverlayWidth;
        // With both overlay scrollers shown, each gives up one thickness at its end so that they
        // do not overlap in the bottom-right corner.
        const double vLen = std::max(0.0, clip.height() - (showH ? o : 0));
        const double hLen = std::max(0.0, clip.width() - (showV ? o : 0));
        m_vScroller->setFrame({clip.maxX() - std::min(o, clip.width()), clip.y() + (showH ? o : 0),
                               std::min(o, clip.width()), vLen});
        m_hScroller->setFrame({clip.x(), clip.y(), hLen, std::min(o, clip.height())});
    }
    m_vScroller->setHidden(!showV);
    m_hScroller->setHidden(!showH);
    // A clip view that grew may now reach past the document's end. This runs while m_tiling is
    // still set, so the scroll it causes cannot start another tiling.
    m_clip->reconstrain();
    m_tiling = false;
    // Runs after the flag is cleared, since updateScrollers() may need to tile again. That ends
    // once the hidden states match shownScrollers().
    updateScrollers();
    followWithHeader();
}

// Copies only x; the header keeps its own y. scrollToPoint() limits x to the header's width, so a
// header narrower than the document stops following at its own end.
void ScrollView::followWithHeader() {
    if (!m_headerClip) return;
    const Rect shown = m_headerClip->bounds();
    const double x = m_clip->bounds().x();
    if (shown.x() != x) m_headerClip->scrollToPoint({x, shown.y()});
}

void ScrollView::updateScrollers() {
    reflectAxis(*m_vScroller, verticalAxis(*m_clip));
    reflectAxis(*m_hScroller, horizontalAxis(*m_clip));
    // tile() calls this again when it has finished, and the check below is made then.
    if (m_tiling) return;
    // A legacy scroller that autohides comes and goes as the document outgrows the clip
    // view or fits in it again.
    auto [v, h] = shownScrollers();
    // Comparing "shown" with "hidden" for equality finds a scroller whose state is out of date.
    if (v == m_vScroller->isHidden() || h == m_hScroller->isHidden()) tile();
}

// Starts with every requested scroller taking room. In a 100×100 frame without a border, with room
// 16, a document 80 wide and 90 high first drops the horizontal scroller (80 fits in 84) but keeps
// the vertical one (90 > 84). The second pass has the full height of 100, so the vertical one goes
// too.
std::pair<bool, bool> ScrollView::shownScrollers() const {
    bool v = m_vertical, h = m_horizontal;
    const View* doc = documentView();
    // Only legacy scrollers with a document to measure can autohide; otherwise the requested ones
    // show as they are.
    if (m_style != ScrollerStyle::Legacy || !m_autohides || !doc) return {v, h};
    const double b = borderWidth(), room = Scroller::scrollerWidth(m_style);
    const double w = frame().width() - 2 * b, ht = frame().height() - 2 * b;
    // Twice: one scroller going away may leave room enough for the other's content.
    for (int pass = 0; pass < 2; ++pass) {
        const double cw = w - (v ? room : 0), ch = ht - (h ? room : 0);
        const bool nextV = m_vertical && doc->frame().height() > ch;
        h = m_horizontal && doc->frame().width() > cw;
        v = nextV;
    }
    return {v, h};
}

void ScrollView::setFrameSize(Size size) {
    View::setFrameSize(size);
    // Follows the base call because tile() reads the new frame.
    tile();
}

void ScrollView::setBackgroundColor(Color color) {
    if (color == m_background) return;
    m_background = color;
    setNeedsDisplay();
}

void ScrollView::setDrawsBackground(bool on) {
    if (on == m_drawsBackground) return;
    m_drawsBackground = on;
    setNeedsDisplay();
}

void ScrollView::drawRect(Rect) {
    if (m_drawsBackground) {
        setColor(m_background);
        rectFill(bounds());
    }
    double b = borderWidth();
    if (b <= 0) return;
    Rect r = bounds();
    if (m_border == BorderType::LineBorder) {
        setColor(Color(0.55, 0.55, 0.58));
        for (Rect edge :
             {Rect(r.x(), r.y(), r.width(), 1), Rect(r.x(), r.maxY() - 1, r.width(), 1),
              Rect(r.x(), r.y(), 1, r.height()), Rect(r.maxX() - 1, r.y(), 1, r.height())})
            rectFill(edge);
        return;
    }
    // y up: the top edge is at maxY.
    setColor(Color(0.5, 0.5, 0.53));
    rectFill({r.x(), r.maxY() - b, r.width(), b});
    rectFill({r.x(), r.y(), b, r.height()});
    setColor(Color(0.85, 0.85, 0.88));
    // Starts right of the left edge and, like the right edge below, keeps off the dark strips, so
    // the bottom-left and top-right corners stay dark.
    rectFill({r.x() + b, r.y(), r.width() - b, b});
    rectFill({r.maxX() - b, r.y() + b, b, r.height() - 2 * b});
}

void ScrollView::reflectScrolledClipView(ClipView* clip) {
    ++m_reflects;
    // Must come before updateScrollers(), which reads the corrected origin.
    if (clip) clip->reconstrain();
    updateScrollers();
    setNeedsDisplay();
}

void ScrollView::clipViewDidScroll() {
    updateScrollers();
    followWithHeader();
    // Legacy scrollers have their own room and need no flash to announce a scroll.
    if (m_style != ScrollerStyle::Overlay) return;
    for (Scroller* s : {m_vScroller.get(), m_hScroller.get()})
        if (!s->isHidden()) s->flash();
}

void ScrollView::setVerticalLineScroll(double points) {
    // Zero, negative, infinite and NaN values are ignored and the previous setting stays.
    if (finitePositive(points)) m_lineScroll.height = points;
}

void ScrollView::setHorizontalLineScroll(double points) {
    if (finitePositive(points)) m_lineScroll.width = points;
}

void ScrollView::setVerticalPageScroll(double points) {
    // Zero is allowed here, unlike for lines: a page then moves by the full visible length.
    if (std::isfinite(points) && points >= 0) m_pageScroll = points;
}

// Compares the origin after constraining, so a request beyond the end answers false once the
// document is already there.
bool ScrollView::scrollClipTo(Point origin) {
    Point before = m_clip->bounds().origin;
    m_clip->scrollToPoint(origin);
    return !(m_clip->bounds().origin == before);
}

bool ScrollView::scrollVerticallyBy(double towardsTop) {
    if (!std::isfinite(towardsTop) || towardsTop == 0) return false;
    Point o = m_clip->bounds().origin;
    // Unflipped documents grow upwards, so showing content above raises the origin.
    return scrollClipTo({o.x, m_clip->isFlipped() ? o.y - towardsTop : o.y + towardsTop});
}

namespace {
// Points a page moves: the visible length less the overlap kept, at least one point.
double pageLength(double visible, double overlap) {
    // With 300 points visible and an overlap of 10 a page is 290. With 5 visible the difference is
    // negative, and the minimum of 1 keeps the direction right.
    return std::max(1.0, visible - overlap);
}
} // namespace

bool ScrollView::scrollPageUp() {
    return scrollVerticallyBy(pageLength(m_clip->bounds().height(), m_pageScroll));
}

bool ScrollView::scrollPageDown() {
    return scrollVerticallyBy(-pageLength(m_clip->bounds().height(), m_pageScroll));
}

bool ScrollView::scrollToBeginningOfDocument() {
    Axis a = verticalAxis(*m_clip);
    return scrollVerticallyBy(a.offset);
}

bool ScrollView::scrollToEndOfDocument() {
    Axis a = verticalAxis(*m_clip);
    // Minus the distance left to the bottom: at offset 200 in a range of 700 this is -500, so 500
    // points downwards.
    return scrollVerticallyBy(a.offset - a.range);
}

// Works in offsets from the top or left, whatever the document's orientation. Paging past either
// end needs no check here, because scrollClipTo() constrains the result.
void ScrollView::scrollerMoved(Scroller& scroller) {
    const bool vertical = &scroller == m_vScroller.get();
    Axis a = vertical ? verticalAxis(*m_clip) : horizontalAxis(*m_clip);
    double page = pageLength(a.visible, m_pageScroll);
    double offset = a.offset;
    switch (scroller.hitPart()) {
    case ScrollerPart::Knob:
        // The knob's value is a fraction of the range, the inverse of reflectAxis(): 0.5 in a
        // range of 700 is offset 350.
        offset = scroller.value() * a.range;
        break;
    case ScrollerPart::DecrementPage:
        offset -= page;
        break;
    case ScrollerPart::IncrementPage:
        offset += page;
        break;
    case ScrollerPart::NoPart:
        return;
    }
    if (vertical) {
        // A growing offset means moving down, hence the reversed difference: from 200 to 490
        // passes -290.
        scrollVerticallyBy(a.offset - offset);
    } else {
        Point o = m_clip->bounds().origin;
        scrollClipTo({o.x + (offset - a.offset), o.y});
    }
}

void ScrollView::scrollWheel(const Event& e) {
    double dx = e.deltaX, dy = e.deltaY;
    if (!e.hasPreciseScrollingDeltas) {
        // A notch is lines; a touchpad's deltas are already points.
        double lines = wheelScrollLines();
        // At 3 lines per notch and the default line scroll of 10, a delta of 1 becomes 30 points.
        dx *= lines * m_lineScroll.width;
        dy *= lines * m_lineScroll.height;
    }
    Point before = m_clip->bounds().origin;
    if (std::isfinite(dx) && dx != 0) scrollClipTo({before.x - dx, before.y});
    // Reads the origin afresh, so the horizontal move just made is kept.
    scrollVerticallyBy(dy);
    // Either axis moving is enough to consume the event; only one that moved neither is passed on.
    if (m_clip->bounds().origin == before) {
        View::scrollWheel(e);
        return;
    }
    reflectScrolledClipView(m_clip.get());
}

void ScrollView::keyDown(const Event& e) {
    constexpr uint64_t kCommandKeys =
        kEventModifierControl | kEventModifierOption | kEventModifierCommand;
    // Shift is not among the excluded modifiers, so Shift with Page Down still scrolls.
    bool moved = false, handled = (e.modifierFlags & kCommandKeys) == 0;
    if (handled) {
        switch (e.keyCode) {
        case keycode::kPageUp:
            moved = scrollPageUp();
            break;
        case keycode::kPageDown:
            moved = scrollPageDown();
            break;
        case keycode::kHome:
            moved = scrollToBeginningOfDocument();
            break;
        case keycode::kEnd:
            moved = scrollToEndOfDocument();
            break;
        default:
            handled = false;
        }
    }
    // Covers both other keys and scroll keys pressed when the document is already at that end.
    if (!handled || !moved) View::keyDown(e);
}

ClipView* enclosingClipView(const View& view) {
    // Starts at the superview, so passing a clip view finds the one around it, not itself.
    for (View* v = view.superview(); v; v = v->superview())
        if (auto* clip = dynamic_cast<ClipView*>(v)) return clip;
    return nullptr;
}

bool scrollPoint(View& view, Point p, bool animated) {
    ClipView* clip = enclosingClipView(view);
    if (!clip) return false;
    // p has to be in the clip view's bounds coordinates, as its origin is. Near the document's end
    // the constraint can leave p away from the origin, and the answer is still true.
    Point target = clip->convertPointFromView(p, &view);
    if (animated)
        clip->animateScrollToPoint(target);
    else
        clip->scrollToPoint(target);
    return true;
}

} // namespace platform
