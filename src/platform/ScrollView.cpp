// The clip view and the scroll view.
#include "platform/ScrollView.h"

#include "platform/Graphics.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

ClipView::ClipView(Rect frame) : View(frame) {}

void ClipView::setDocumentView(ViewPtr view) {
    if (view == m_document) return;
    if (m_document) m_document->removeFromSuperview();
    m_document = std::move(view);
    if (m_document) addSubview(m_document);
    reconstrain();
}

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

void ClipView::animateScrollToPoint(Point p) {
    animator().setBoundsOrigin(constrainScrollPoint(p));
}

Rect ClipView::documentVisibleRect() const {
    if (!m_document) return bounds();
    return m_document->convertRectFromView(bounds(), this).intersection(m_document->bounds());
}

void ClipView::setBoundsOrigin(Point origin) {
    Point before = bounds().origin;
    View::setBoundsOrigin(origin);
    if (bounds().origin == before) return;
    setNeedsDisplay();
    NotificationCenter::defaultCenter().post(kViewBoundsDidChangeNotification, this);
}

ScrollView::ScrollView(Rect frame) : View(frame), m_clip(View::create<ClipView>()) {
    addSubview(m_clip);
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
    double b = borderWidth();
    Size s = frame().size;
    return {std::max(0.0, s.width - 2 * b - (m_vertical ? kScrollerWidth : 0)),
            std::max(0.0, s.height - 2 * b - (m_horizontal ? kScrollerWidth : 0))};
}

void ScrollView::tile() {
    double b = borderWidth();
    Size content = contentSize();
    // The horizontal scroller runs along the bottom (y up), so the clip view sits above it.
    m_clip->setFrame({b, b + (m_horizontal ? kScrollerWidth : 0), content.width, content.height});
    m_clip->reconstrain();
}

void ScrollView::setFrameSize(Size size) {
    View::setFrameSize(size);
    tile();
}

void ScrollView::drawRect(Rect) {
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
    rectFill({r.x() + b, r.y(), r.width() - b, b});
    rectFill({r.maxX() - b, r.y() + b, b, r.height() - 2 * b});
}

void ScrollView::reflectScrolledClipView(ClipView* clip) {
    ++m_reflects;
    if (clip) clip->reconstrain();
    setNeedsDisplay();
}

void ScrollView::scrollWheel(const Event& e) {
    Point o = m_clip->bounds().origin;
    // Unflipped documents grow upwards, so showing content above raises the origin.
    double dy = m_clip->isFlipped() ? -e.deltaY : e.deltaY;
    m_clip->scrollToPoint({o.x - e.deltaX, o.y + dy});
    reflectScrolledClipView(m_clip.get());
}

ClipView* enclosingClipView(const View& view) {
    for (View* v = view.superview(); v; v = v->superview())
        if (auto* clip = dynamic_cast<ClipView*>(v)) return clip;
    return nullptr;
}

bool scrollPoint(View& view, Point p, bool animated) {
    ClipView* clip = enclosingClipView(view);
    if (!clip) return false;
    Point target = clip->convertPointFromView(p, &view);
    if (animated)
        clip->animateScrollToPoint(target);
    else
        clip->scrollToPoint(target);
    return true;
}

} // namespace platform
