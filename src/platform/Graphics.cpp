// The plain parts of drawing: the current context, bezier paths, gradients, transforms and
// the free drawing calls.
#include "platform/Graphics.h"

#include "platform/Image.h"
#include "platform/TextLayout.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Builds vector paths, answers geometric questions about them and hands the painting to a Graphics
// context. Shapes are reduced to move, line, curve and close elements in m_elements, which bounds
// and containsPoint walk later. The path, gradient and image helpers and the free functions find
// their context through g_current, which CurrentGuard sets and puts back; with none set they draw
// nothing. The pointer is not owned and is one plain global, not one per thread, so a context must
// outlive its guard.
Graphics* g_current = nullptr;

// Equals 4/3 * (sqrt(2) - 1), as a share of the radius: with radius 10 each control point lies
// about 5.52 from its end of the quarter.
constexpr double kKappa = 0.5522847498307936; // control distance of a quarter circle

// Points along a cubic, for hit testing (the end point excluded).
void flattenCubic(Point p0, Point c1, Point c2, Point p3, std::vector<Point>& out) {
    // The step count is fixed, so a larger curve is tested against longer chords, not more of
    // them. At t = 0 the weights are 1, 0, 0, 0, which puts out p0 itself; the last point is at t
    // = 15/16.
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        double t = double(i) / kSteps, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(
            {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y});
    }
}

} // namespace

// ---- BezierPath ----

BezierPath BezierPath::withRect(Rect r) {
    BezierPath p;
    p.appendRect(r);
    return p;
}

BezierPath BezierPath::withRoundedRect(Rect r, double xRadius, double yRadius) {
    BezierPath p;
    p.appendRoundedRect(r, xRadius, yRadius);
    return p;
}

// Four quarter curves from the right-hand point, going first towards larger y. The control points
// lie on the sides of r, so bounds() of the oval is r itself, apart from rounding.
BezierPath BezierPath::withOvalInRect(Rect r) {
    BezierPath p;
    double rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
    double kx = rx * kKappa, ky = ry * kKappa;
    p.moveTo({cx + rx, cy});
    p.curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    p.curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    p.curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    p.curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    p.closePath();
    return p;
}

void BezierPath::moveTo(Point p) {
    m_elements.push_back({ElementType::MoveTo, {p, {}, {}}});
}

void BezierPath::lineTo(Point p) {
    // A line needs a start, so on an empty path the point becomes the start and no segment is
    // added.
    if (m_elements.empty())
        moveTo(p);
    else
        m_elements.push_back({ElementType::LineTo, {p, {}, {}}});
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    // The first control point stands in for the missing start, so a path built here begins with a
    // MoveTo.
    if (m_elements.empty()) moveTo(control1);
    // Stored in drawing order, not argument order: the end is points[2], where containsPoint looks
    // for it.
    m_elements.push_back({ElementType::CurveTo, {control1, control2, end}});
}

void BezierPath::closePath() {
    if (!m_elements.empty()) m_elements.push_back({ElementType::Close, {}});
}

void BezierPath::appendRect(Rect r) {
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    moveTo({x0, y0});
    lineTo({x1, y0});
    lineTo({x1, y1});
    lineTo({x0, y1});
    closePath();
}

void BezierPath::appendRoundedRect(Rect r, double xRadius, double yRadius) {
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // Each radius is held to half its side, so opposite corners meet but never overlap: a 10 by 4
    // rect with both radii 5 gets rx = 5 and ry = 2. NaN counts as 0.
    double rx = std::clamp(std::isnan(xRadius) ? 0.0 : xRadius, 0.0, (x1 - x0) / 2);
    double ry = std::clamp(std::isnan(yRadius) ? 0.0 : yRadius, 0.0, (y1 - y0) / 2);
    // One zero radius is enough to make the corners square.
    if (rx <= 0 || ry <= 0) {
        appendRect(r);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo({x0 + rx, y0});
    lineTo({x1 - rx, y0});
    curveTo({x1, y0 + ry}, {x1 - rx + kx, y0}, {x1, y0 + ry - ky});
    lineTo({x1, y1 - ry});
    curveTo({x1 - rx, y1}, {x1, y1 - ry + ky}, {x1 - rx + kx, y1});
    lineTo({x0 + rx, y1});
    curveTo({x0, y1 - ry}, {x0 + rx - kx, y1}, {x0, y1 - ry + ky});
    lineTo({x0, y0 + ry});
    curveTo({x0 + rx, y0}, {x0, y0 + ry - ky}, {x0 + rx - kx, y0});
    closePath();
}

void BezierPath::appendPath(const BezierPath& other) {
    // Only the elements are taken over; this path keeps its own winding rule.
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
}

void BezierPath::appendArc(Point centre, double radius, double startAngle, double endAngle,
                           bool clockwise) {
    // Nothing at all is added then, not even the line to the arc's start.
    if (!std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    double sweep = endAngle - startAngle;
    // Counter-clockwise arcs go from start up to end, clockwise ones down, at most a turn.
    if (!clockwise) {
        // From 350 to 10 the sweep is -340 and becomes 20, so the arc passes through 0.
        while (sweep < 0)
            sweep += 360;
    } else {
        // The mirror case: from 10 to 350 the sweep of 340 becomes -20.
        while (sweep > 0)
            sweep -= 360;
    }
    sweep = std::clamp(sweep, -360.0, 360.0);
    auto at = [&](double deg) {
        double rad = deg * std::numbers::pi / 180;
        return Point{centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
    };
    Point start = at(startAngle);
    // An arc added to an open subpath is joined to it by a straight line; on an empty or just
    // closed path it starts a subpath of its own.
    if (m_elements.empty() || m_elements.back().type == ElementType::Close)
        moveTo(start);
    else
        lineTo(start);
    // One cubic covers at most a quarter turn, beyond which it would stray visibly from the
    // circle. A sweep of 200 gives 3 segments of about 66.7 degrees; a sweep of 0 still gives one.
    int segments = std::max(1, int(std::ceil(std::abs(sweep) / 90.0)));
    double step = sweep / segments;
    for (int i = 0; i < segments; ++i) {
        double a0 = startAngle + step * i, a1 = a0 + step;
        double r0 = a0 * std::numbers::pi / 180, r1 = a1 * std::numbers::pi / 180;
        // Control distance along the tangent for this segment's angle; for 90 degrees it is kKappa
        // times the radius. It is negative for clockwise steps, which turns both tangents round
        // without a separate case.
        double k = 4.0 / 3.0 * std::tan((r1 - r0) / 4) * radius;
        Point p0 = at(a0), p1 = at(a1);
        curveTo(p1, {p0.x - k * std::sin(r0), p0.y + k * std::cos(r0)},
                {p1.x + k * std::sin(r1), p1.y - k * std::cos(r1)});
    }
}

Rect BezierPath::bounds() const {
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& e : m_elements) {
        // Control points are counted too, so the result holds the whole curve but may be larger
        // than it. Close carries only zero points, which would wrongly pull the origin into the
        // bounds.
        int n = e.type == ElementType::CurveTo ? 3 : e.type == ElementType::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            Point p = e.points[i];
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

bool BezierPath::containsPoint(Point p) const {
    // Flatten into closed polygons and count crossings of a ray to the right of p.
    std::vector<std::vector<Point>> polygons;
    Point current{}, subpathStart{};
    for (const auto& e : m_elements) {
        switch (e.type) {
        case ElementType::MoveTo:
            polygons.push_back({e.points[0]});
            current = subpathStart = e.points[0];
            break;
        case ElementType::LineTo:
            if (polygons.empty()) polygons.push_back({current});
            polygons.back().push_back(e.points[0]);
            current = e.points[0];
            break;
        case ElementType::CurveTo: {
            if (polygons.empty()) polygons.push_back({current});
            auto& poly = polygons.back();
            poly.pop_back();
            flattenCubic(current, e.points[0], e.points[1], e.points[2], poly);
            // flattenCubic leaves the end point out, so it is added here for the next segment to
            // start from.
            poly.push_back(e.points[2]);
            current = e.points[2];
            break;
        }
        case ElementType::Close:
            current = subpathStart;
            break;
        }
    }
    int winding = 0, crossings = 0;
    for (const auto& poly : polygons) {
        for (size_t i = 0; i < poly.size(); ++i) {
            // The index wraps round to the first point, so a subpath left open is tested as if it
            // were closed.
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            // An end level with p counts as below it, so a corner exactly on the ray is not
            // counted twice where the outline passes through, and level edges are skipped before
            // the division.
            if ((a.y <= p.y) == (b.y <= p.y)) continue;
            double t = (p.y - a.y) / (b.y - a.y); // b.y != a.y here
            if (a.x + t * (b.x - a.x) > p.x) {
                ++crossings;
                winding += b.y > a.y ? 1 : -1;
            }
        }
    }
    // The two rules differ for nested outlines drawn the same way, as in drawFocusRing: inside the
    // inner one the ray makes 2 crossings and the winding is 2 or -2, so even-odd leaves a hole
    // where the other rule fills.
    return m_winding == WindingRule::EvenOdd ? (crossings % 2) == 1 : winding != 0;
}

void BezierPath::fill() const {
    if (auto* g = Graphics::current()) g->fillPath(*this);
}
void BezierPath::stroke() const {
    if (auto* g = Graphics::current()) g->strokePath(*this);
}
void BezierPath::addClip() const {
    if (auto* g = Graphics::current()) g->clipToPath(*this);
}

// ---- Gradient ----

void Gradient::drawInRect(Rect rect, double angle) const {
    if (auto* g = Graphics::current())
        g->drawLinearGradient(*this, BezierPath::withRect(rect), angle);
}
void Gradient::drawInBezierPath(const BezierPath& path, double angle) const {
    if (auto* g = Graphics::current()) g->drawLinearGradient(*this, path, angle);
}

// ---- AffineTransform ----

AffineTransform AffineTransform::concatenated(const AffineTransform& f) const {
    // this ∘ f: x'' = this(f(x)).
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

Rect AffineTransform::applyToRect(Rect r) const {
    // All four corners are mapped because a rotation can make any of them the extreme one; the
    // result is the upright box around them, which may be larger than the turned rect.
    Point corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                        apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::translated(double dx, double dy) const {
    // The new step acts on a point before the existing transform does: translating a scale of 2 by
    // 10 takes x = 1 to 11 and then to 22. scaled and rotated follow the same order.
    return concatenated({1, 0, 0, 1, dx, dy});
}

AffineTransform AffineTransform::scaled(double sx, double sy) const {
    return concatenated({sx, 0, 0, sy, 0, 0});
}

AffineTransform AffineTransform::rotated(double degrees) const {
    double r = degrees * std::numbers::pi / 180;
    double cs = std::cos(r), sn = std::sin(r);
    return concatenated({cs, sn, -sn, cs, 0, 0});
}

// ---- Graphics ----

Graphics* Graphics::current() {
    return g_current;
}

// Guards nest, each remembering the context it displaced, so they must be destroyed in reverse
// order of creation. A null ctx turns the free drawing calls off for the guard's lifetime.
Graphics::CurrentGuard::CurrentGuard(Graphics* ctx) : m_previous(g_current) {
    g_current = ctx;
}
Graphics::CurrentGuard::~CurrentGuard() {
    g_current = m_previous;
}

bool Graphics::isFlipped() const {
    AffineTransform t = transform();
    // The determinant is negative when the transform mirrors: a scale of (1, -1) gives -1.
    // Mirroring both axes gives 1 and does not count as flipped.
    return t.a * t.d - t.b * t.c < 0;
}

// With y growing downwards, an image 30 high placed at y = 100 covers 70 to 100, so it stands on p
// in either orientation.
void Graphics::compositeImage(const Image& image, Point p, CompositingOperation op,
                              double fraction) {
    Size s = image.size();
    // The visual lower-left corner: the larger y when y grows downwards.
    double y = isFlipped() ? p.y - s.height : p.y;
    drawImage(image, {p.x, y, s.width, s.height}, {}, op, fraction);
}

void Graphics::drawTextLayout(const TextLayout& layout, Point p, std::optional<Color> color,
                              const std::vector<TextFormatRange>&) {
    // The whole text is drawn in the layout's one font and the given colour; the format ranges
    // have no effect here.
    drawText(layout.utf8(), p, TextAttributes{layout.font(), color, TextAlignment::Left});
}

void Image::drawInRect(Rect dst, Rect src, CompositingOperation op, double fraction) const {
    if (auto* g = Graphics::current()) g->drawImage(*this, dst, src, op, fraction);
}

void Image::compositeToPoint(Point p, CompositingOperation op, double fraction) const {
    if (auto* g = Graphics::current()) g->compositeImage(*this, p, op, fraction);
}

void setColor(Color c) {
    if (auto* g = Graphics::current()) g->setColor(c);
}
void rectFill(Rect r) {
    // Passes Copy explicitly; a caller that wants to blend names its operation through
    // rectFillUsingOperation.
    rectFillUsingOperation(r, CompositingOperation::Copy);
}
void rectFillUsingOperation(Rect r, CompositingOperation op) {
    if (auto* g = Graphics::current()) g->fillRect(r, op);
}
void drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op, double fraction) {
    if (auto* g = Graphics::current()) g->drawImage(image, dst, src, op, fraction);
}
void drawText(const std::string& text, Point p, const TextAttributes& attributes) {
    if (auto* g = Graphics::current()) g->drawText(text, p, attributes);
}

std::optional<Color> readPixel(Point p) {
    if (auto* g = Graphics::current()) return g->readPixel(p);
    return std::nullopt;
}

} // namespace platform
