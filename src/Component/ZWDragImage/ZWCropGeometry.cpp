// The crop view's geometry: handles, hit test, drag rules, limit adjustment, conversions.
#include "Component/ZWDragImage/ZWCropGeometry.h"

#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace ZWCropGeometry {
namespace {

// v, or m when v is not above it (NaN included).
double atLeast(double v, double m) {
    return v > m ? v : m;
}

// One axis of a rectangle, so that each rule is written once and applied to x and y separately.
struct Span {
    double pos;
    double len;
};

// The left (bottom) edge dragged by d: it stops at the limit's near side, and a rectangle
// squeezed below the minimum keeps its far edge and the minimum side.
Span dragNearEdge(Span c, Span l, double d) {
    if (c.pos + d >= l.pos) {
        // The far edge stays where it is: 10 long 50, dragged by 20, becomes 30 long 30, as long
        // as kMinSide allows that length.
        if (c.len - d >= kMinSide) return {c.pos + d, c.len - d};
        return {c.pos + c.len - kMinSide, kMinSide};
    }
    return {l.pos, atLeast(c.pos + c.len - l.pos, kMinSide)};
}

// The right (top) edge dragged by d: it stops at the limit's far side; a rectangle that
// would be thinner than the minimum there grows back from that side.
Span dragFarEdge(Span c, Span l, double d) {
    const double limitEnd = l.pos + l.len;
    if (c.pos + c.len + d <= limitEnd) return {c.pos, atLeast(c.len + d, kMinSide)};
    // The near edge stays and the length fills the limit: 10 long 50 in a limit of 0 to 100,
    // dragged by 60, becomes 10 long 90.
    const double len = limitEnd - c.pos;
    if (len >= kMinSide) return {c.pos, len};
    return {limitEnd - kMinSide, kMinSide};
}

// A move by d kept inside the limit; a rectangle longer than the limit is pinned to its
// near side.
double moveSpan(Span c, Span l, double d) {
    // Tested first, because a span longer than the limit cannot satisfy both of the end tests
    // below.
    if (c.len > l.len) return l.pos;
    if (c.pos + d < l.pos) return l.pos;
    // 10 long 30 moved by 80 in a limit of 0 to 100 would end at 120, so it stops at 70.
    if (c.pos + d + c.len > l.pos + l.len) return l.pos + l.len - c.len;
    return c.pos + d;
}

// Follows a limit whose origin moved by d and whose length changed by dl.
Span followLimit(Span c, Span n, double d, double dl) {
    c.pos += d;
    // A limit that grows or keeps its length only carries the span along; fitting is needed only
    // when it shrinks.
    if (dl < 0) {
        const double end = n.pos + n.len;
        // The span slides back before it is shortened. With a limit of 0 to 60, 40 long 30 slides
        // to 30 and keeps its length, while 40 long 80 slides to 0 and is then cut to 60.
        if (c.pos + c.len >= end) c.pos = atLeast(end - c.len, n.pos);
        if (c.pos + c.len >= end) c.len = atLeast(end - c.pos, kMinSide);
    }
    return c;
}

float asFloat(double v) {
    return static_cast<float>(v);
}

} // namespace

Handles handlePoints(Rect crop) {
    // Position and size are truncated but the halves are not: x = 10.7 and width = 101.9 put the
    // middle handles at 10 + 50.5 = 60.5.
    const double x = std::trunc(crop.x()), y = std::trunc(crop.y());
    const double w = std::trunc(crop.width()), h = std::trunc(crop.height());
    // The order runs anticlockwise from the bottom left with y up. It must match the handle codes,
    // because hitCode returns the index and dragStep compares it with them.
    return {Point{x, y},         Point{x + w / 2, y},     Point{x + w, y}, Point{x + w, y + h / 2},
            Point{x + w, y + h}, Point{x + w / 2, y + h}, Point{x, y + h}, Point{x, y + h / 2}};
}

int hitCode(const Handles& handles, Rect crop, Point p) {
    // Handles come before the interior, so a press on a corner resizes instead of moving. Where
    // the squares of a small crop overlap, the lower index wins.
    for (int i = 0; i < 8; ++i) {
        const Point c = handles[static_cast<size_t>(i)];
        const Rect square{c.x - kHandleReach, c.y - kHandleReach, 2 * kHandleReach,
                          2 * kHandleReach};
        if (square.contains(p)) return i;
    }
    return crop.contains(p) ? kMove : kNone;
}

Step dragStep(int code, Rect crop, Rect limit, Point anchor, Point p) {
    const double dx = asFloat(p.x - anchor.x);
    const double dy = asFloat(p.y - anchor.y);
    const Span cx{crop.x(), crop.width()}, cy{crop.y(), crop.height()};
    const Span lx{limit.x(), limit.width()}, ly{limit.y(), limit.height()};
    Span ex = cx, ey = cy;

    // A corner code sets one horizontal and one vertical flag, an edge code just one, and kMove
    // none, so the two axes are edited independently.
    const bool left = code == kBottomLeft || code == kTopLeft || code == kLeft;
    const bool right = code == kBottomRight || code == kTopRight || code == kRight;
    const bool bottom = code == kBottomLeft || code == kBottom || code == kBottomRight;
    const bool top = code == kTopRight || code == kTop || code == kTopLeft;
    if (left) ex = dragNearEdge(cx, lx, dx);
    if (right) ex = dragFarEdge(cx, lx, dx);
    if (bottom) ey = dragNearEdge(cy, ly, dy);
    if (top) ey = dragFarEdge(cy, ly, dy);
    if (code == kMove) {
        ex.pos = moveSpan(cx, lx, dx);
        ey.pos = moveSpan(cy, ly, dy);
    }

    const Rect edited{ex.pos, ey.pos, ex.len, ey.len};
    Point next = anchor;
    // The anchor is the point the next step measures from. After a resize it follows the pointer;
    // in a move it follows only on an axis that really moved. A crop held at the limit thus keeps
    // its old anchor there, and the pointer must come back past it before the crop moves away.
    if (!(edited.size == crop.size)) {
        next = p;
    } else {
        if (edited.x() != crop.x()) next.x = p.x;
        if (edited.y() != crop.y()) next.y = p.y;
    }
    return {edited, next};
}

Rect adjustToLimit(Rect crop, Rect oldLimit, Rect newLimit) {
    const double dx = asFloat(newLimit.x() - oldLimit.x());
    const double dy = asFloat(newLimit.y() - oldLimit.y());
    const double dw = asFloat(newLimit.width() - oldLimit.width());
    const double dh = asFloat(newLimit.height() - oldLimit.height());
    const Span x = followLimit({crop.x(), crop.width()}, {newLimit.x(), newLimit.width()}, dx, dw);
    const Span y =
        followLimit({crop.y(), crop.height()}, {newLimit.y(), newLimit.height()}, dy, dh);
    return {x.pos, y.pos, x.len, y.len};
}

Rect cropForImage(Size s, Rect limit) {
    // The answer for unusable input: an empty rectangle at the limit's origin.
    const Rect none{limit.x(), limit.y(), 0, 0};
    auto positive = [](double v) { return std::isfinite(v) && v > 0; };
    if (!positive(limit.width()) || !positive(limit.height())) return none;
    if (!(std::isfinite(s.width) && std::isfinite(s.height)) || s.width < 0 || s.height < 0)
        return none;
    // An image that fits is not enlarged and sits at the limit's origin; only a scaled-down one is
    // centred.
    if (s.width <= limit.width() && s.height <= limit.height())
        return {limit.x(), limit.y(), s.width, s.height};
    const float kw = asFloat(s.width / limit.width());
    const float kh = asFloat(s.height / limit.height());
    // The larger ratio makes both sides fit. An 800 × 300 image in a 400 × 300 limit has ratios 2
    // and 1, so it becomes 400 × 150, centred with x = 0 and y = 75.
    const float k = kh > kw ? kh : kw;
    if (!(k > 0) || !std::isfinite(k)) return none;
    const float w = asFloat(s.width / k), h = asFloat(s.height / k);
    const float x = asFloat((limit.width() - w) / 2), y = asFloat((limit.height() - h) / 2);
    return {limit.x() + x, limit.y() + y, w, h};
}

bool usableRate(float rate) {
    // Zero has to be refused as well as NaN and infinity, since fromImagePixels divides by the
    // rate.
    return std::isfinite(rate) && rate > 0;
}

Rect toImagePixels(Rect crop, Rect R, float rate) {
    if (!usableRate(rate)) return crop;
    const double r = rate;
    // With R at (10, 10) and a rate of 2, the crop {30, 20, 50, 40} becomes {40, 20, 100, 80},
    // provided kMinSide does not exceed those sides.
    return {atLeast((crop.x() - R.x()) * r, 0), atLeast((crop.y() - R.y()) * r, 0),
            atLeast(crop.width() * r, kMinSide), atLeast(crop.height() * r, kMinSide)};
}

Rect fromImagePixels(Rect q, Rect R, float rate) {
    if (!usableRate(rate)) return q;
    const double r = rate;
    // Undoes toImagePixels as long as neither conversion had to clamp: 40 / 2 + 10 gives back 30.
    return {atLeast(q.x() / r + R.x(), 0), atLeast(q.y() / r + R.y(), 0),
            atLeast(q.width() / r, kMinSide), atLeast(q.height() / r, kMinSide)};
}

Rect toFlippedImagePixels(Rect crop, Rect R, float rate) {
    const double r = rate;
    // y is measured down from R's top edge to the crop's top edge: R from 10 to 110 and a crop
    // from 20 to 60 leave 50, or 100 pixels at rate 2. Nothing is clamped, so a crop reaching
    // outside R can give negative coordinates.
    return {(crop.x() - R.x()) * r, (R.y() + R.height() - crop.y() - crop.height()) * r,
            crop.width() * r, crop.height() * r};
}

Rect scaledByRate(Rect q, float rate) {
    const double r = rate;
    return {q.x() * r, q.y() * r, q.width() * r, q.height() * r};
}

Rect flippedScaledByRate(Rect q, Rect R, float rate) {
    const double r = rate;
    // q is taken as already relative to R, so only R's height matters: for height 100, q from 10
    // to 50 and rate 2, y is (100 − 50) × 2 = 100.
    return {q.x() * r, (R.height() - (q.y() + q.height())) * r, q.width() * r, q.height() * r};
}

Rect cropRelativeToLimit(Rect crop, Rect limit) {
    // A crop that starts before the limit gets 0 there but keeps its full size.
    return {atLeast(crop.x() - limit.x(), 0), atLeast(crop.y() - limit.y(), 0), crop.width(),
            crop.height()};
}

Rect flippedCropRelativeToLimit(Rect crop, Rect limit) {
    const Rect q = cropRelativeToLimit(crop, limit);
    // The gap between the two top edges: a limit 200 high and a crop from 30 to 80 give 120. A
    // crop reaching above the limit would make it negative, hence the floor of 0 below.
    const double y = asFloat(limit.height() - (q.y() + q.height()));
    return {q.x(), atLeast(y, 0), q.width(), q.height()};
}

} // namespace ZWCropGeometry
