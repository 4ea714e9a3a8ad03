// platform::Graphics over QPainter: the painter backend for images and windows.
#include "platform/qt/QtGraphics.h"

#include "platform/Image.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageImpl.h"
#include "platform/qt/QtTextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRegion>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <variant>

namespace platform::qt {

namespace {

QTransform toQ(const AffineTransform& t) {
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

QColor toQColor(Color c) {
    return QColor::fromRgba(c.toARGB32());
}

QRectF normalised(Rect r) {
    return QRectF(r.minX(), r.minY(), r.maxX() - r.minX(), r.maxY() - r.minY());
}

bool finite(Rect r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

QPainter::CompositionMode toMode(CompositingOperation op) {
    switch (op) {
    case CompositingOperation::Clear:
        return QPainter::CompositionMode_Clear;
    case CompositingOperation::Copy:
        return QPainter::CompositionMode_Source;
    case CompositingOperation::SourceOver:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QPainterPath toQPath(const BezierPath& path) {
    QPainterPath q;
    for (const auto& e : path.elements()) {
        const Point* p = e.points;
        switch (e.type) {
        case BezierPath::ElementType::MoveTo:
            q.moveTo(p[0].x, p[0].y);
            break;
        case BezierPath::ElementType::LineTo:
            q.lineTo(p[0].x, p[0].y);
            break;
        case BezierPath::ElementType::CurveTo:
            q.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case BezierPath::ElementType::Close:
            q.closeSubpath();
            break;
        }
    }
    q.setFillRule(path.windingRule() == WindingRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return q;
}

// The device region of a path made only of closed axis-aligned rectangles whose corners
// land on whole device pixels (non-zero winding, so overlaps are their union); false for
// any other path.
bool pixelRectangles(const BezierPath& path, const QTransform& toDevice, QRegion& out) {
    if (path.windingRule() != WindingRule::NonZero || !toDevice.isAffine() || toDevice.m12() != 0 ||
        toDevice.m21() != 0)
        return false;
    const auto& e = path.elements();
    if (e.empty() || e.size() % 5 != 0) return false;
    auto whole = [](double v, int& i) {
        double r = std::round(v);
        if (!(std::abs(v - r) < 1e-6) || std::abs(r) > 1e7) return false;
        i = int(r);
        return true;
    };
    QRegion region;
    for (size_t k = 0; k < e.size(); k += 5) {
        using T = BezierPath::ElementType;
        if (e[k].type != T::MoveTo || e[k + 1].type != T::LineTo || e[k + 2].type != T::LineTo ||
            e[k + 3].type != T::LineTo || e[k + 4].type != T::Close)
            return false;
        const Point &a = e[k].points[0], &b = e[k + 1].points[0], &c = e[k + 2].points[0],
                    &d = e[k + 3].points[0];
        bool aligned = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                       (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
        if (!aligned) return false;
        QPointF p = toDevice.map(QPointF(a.x, a.y)), q = toDevice.map(QPointF(c.x, c.y));
        int x0, y0, x1, y1;
        if (!whole(std::min(p.x(), q.x()), x0) || !whole(std::min(p.y(), q.y()), y0) ||
            !whole(std::max(p.x(), q.x()), x1) || !whole(std::max(p.y(), q.y()), y1))
            return false;
        if (x1 > x0 && y1 > y0) region += QRect(x0, y0, x1 - x0, y1 - y0);
    }
    out = region;
    return true;
}

// Whether drawing source (image pixels) into target (user space) through toDevice copies
// the pixels one to one: no scaling, rotation or mirroring, whole pixels on both sides.
bool pixelForPixel(const QTransform& toDevice, const QRectF& target, const QRectF& source) {
    if (toDevice.type() > QTransform::TxTranslate) return false;
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    const QPointF corner = toDevice.map(target.topLeft());
    return target.width() == source.width() && target.height() == source.height() &&
           whole(corner.x()) && whole(corner.y()) && whole(source.x()) && whole(source.y()) &&
           whole(source.width()) && whole(source.height());
}

// std::floor and std::ceil, inline for the coordinates drawing meets (every double of
// magnitude below 2^52 converts exactly); the library's for the rest, NaN and infinities.
inline double floorOf(double v) {
    if (!(std::abs(v) < 4.5e15)) return std::floor(v);
    const double t = static_cast<double>(static_cast<int64_t>(v));
    return t > v ? t - 1 : t;
}
inline double ceilOf(double v) {
    if (!(std::abs(v) < 4.5e15)) return std::ceil(v);
    const double t = static_cast<double>(static_cast<int64_t>(v));
    return t < v ? t + 1 : t;
}

// A box of device pixels, [x0, x1) × [y0, y1); infinite when nothing bounds it.
struct Box {
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    double x0 = -kInf, y0 = -kInf, x1 = kInf, y1 = kInf;

    static Box none() { return {0, 0, 0, 0}; }
    // The whole pixels r touches (its outward hull), grown by margin pixels.
    static Box around(const QRectF& r, double margin = 0) {
        return {floorOf(r.left()) - margin, floorOf(r.top()) - margin, ceilOf(r.right()) + margin,
                ceilOf(r.bottom()) + margin};
    }
    // The whole pixels lying inside r.
    static Box within(const QRectF& r) {
        Box b{ceilOf(r.left()), ceilOf(r.top()), floorOf(r.right()), floorOf(r.bottom())};
        return b.isEmpty() ? none() : b;
    }
    bool isEmpty() const { return !(x0 < x1 && y0 < y1); }
    Box intersected(const Box& o) const {
        Box b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return b.isEmpty() ? none() : b;
    }
    // False for NaN boxes, so that nothing is skipped or left unclipped on their account.
    bool contains(const Box& o) const {
        return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    bool isDisjointFrom(const Box& o) const {
        return o.x1 <= x0 || x1 <= o.x0 || o.y1 <= y0 || y1 <= o.y0;
    }
};

// A transform that only scales and translates keeps rectangles axis-aligned.
bool axisAligned(const QTransform& t) {
    return t.isAffine() && t.m12() == 0 && t.m21() == 0;
}

// The painter's state is kept here, not in QPainter's save/restore stack: views nest
// thousands of states per frame and most draws fall inside their clip. Each state holds
// its transform and the clip as the list of clip operations given so far, plus the clip's
// bounds in device pixels; the painter receives a transform only when a draw needs one,
// and the clip operations only when a draw could cross the clip.
class QtGraphics final : public Graphics {
public:
    QtGraphics(QPainter& painter, const QTransform& base, Image::Impl* owner,
               std::shared_ptr<Image> retained)
        : m_painter(painter), m_base(base), m_owner(owner), m_retained(std::move(retained)) {
        m_painter.save();
        if (m_owner) m_painter.setClipping(false);
        if (m_painter.hasClipping()) {
            // A painter handed in clipped keeps that clip under everything drawn here.
            m_baseClip = true;
            m_painter.setWorldTransform(QTransform());
            QRectF bounds = m_painter.clipBoundingRect();
            m_baseBounds = bounds;
            m_state.hasClip = true;
            m_state.outer = Box::around(bounds);
            m_state.inner = Box::none();
            if (QRegion region = m_painter.clipRegion(); region.rectCount() == 1)
                m_state.inner = Box::within(QRectF(region.boundingRect()));
        }
        resetPainter();
    }

    ~QtGraphics() override {
        m_painter.restore();
        if (m_owner) ++m_owner->generation; // what it drew is in the pixels now
        if (m_owner && --m_owner->painterUsers == 0) {
            m_owner->painter->end();
            m_owner->painter.reset();
        }
    }

    void saveState() override { m_stack.push_back(m_state); }

    void restoreState() override {
        if (m_stack.empty()) return;
        m_state = m_stack.back();
        m_stack.pop_back();
        m_clips.resize(m_state.clips);
    }

    void concat(const AffineTransform& t) override {
        m_state.transform = m_state.transform.concatenated(t);
    }
    AffineTransform transform() const override { return m_state.transform; }

    void setFillColor(Color c) override { m_state.fill = c; }
    void setStrokeColor(Color c) override { m_state.stroke = c; }
    Color fillColor() const override { return m_state.fill; }

    void fillRect(Rect r, CompositingOperation op) override {
        if (!finite(r) || normalised(r).isEmpty()) return;
        // Rect fills are aliased, as the classic rect fill is: whole pixels, replaced or blended.
        // The hint stays off for the fills that follow (a list's rows, say) and comes back
        // before anything drawn antialiased.
        if (!m_state.antialiasOff) {
            m_state.antialiasHint = false;
            m_state.antialiasOff = true;
        }
        const QTransform world = userToDevice();
        const QRectF rect = normalised(r);
        if (!prepare(Box::around(world.mapRect(rect)))) return;
        setWorld(world);
        // Replacing with an opaque colour is blending it: no change of mode needed.
        const bool replace = op != CompositingOperation::SourceOver &&
                             !(op == CompositingOperation::Copy && m_state.fill.alpha >= 1);
        if (replace) m_painter.setCompositionMode(toMode(op));
        m_painter.fillRect(rect, toQColor(m_state.fill));
        if (replace) m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void fillPath(const BezierPath& path) override {
        antialiasAsSet();
        if (path.isEmpty()) return;
        const QTransform world = userToDevice();
        QPainterPath q = toQPath(path);
        if (!prepare(Box::around(world.mapRect(q.controlPointRect()), 1))) return;
        setWorld(world);
        m_painter.fillPath(q, QBrush(toQColor(m_state.fill)));
    }

    void strokePath(const BezierPath& path) override {
        antialiasAsSet();
        if (path.isEmpty()) return;
        double width =
            path.lineWidth() > 0 && std::isfinite(path.lineWidth()) ? path.lineWidth() : 0;
        QPen pen(QBrush(toQColor(m_state.stroke)), width);
        pen.setCapStyle(path.lineCap() == LineCap::Round    ? Qt::RoundCap
                        : path.lineCap() == LineCap::Square ? Qt::SquareCap
                                                            : Qt::FlatCap);
        pen.setJoinStyle(path.lineJoin() == LineJoin::Round   ? Qt::RoundJoin
                         : path.lineJoin() == LineJoin::Bevel ? Qt::BevelJoin
                                                              : Qt::MiterJoin);
        pen.setMiterLimit(kMiterLimit);
        setDash(pen, path, width);
        const QTransform world = userToDevice();
        QPainterPath q = toQPath(path);
        // Joins reach at most half the miter limit in line widths past the path; a zero
        // width is one device pixel.
        const double reach = width * kMiterLimit / 2;
        if (!prepare(Box::around(
                world.mapRect(q.controlPointRect().adjusted(-reach, -reach, reach, reach)), 2)))
            return;
        setWorld(world);
        m_painter.strokePath(q, pen);
    }

    void clipToRect(Rect r) override {
        if (!finite(r)) return;
        const QRectF rect = normalised(r);
        const QTransform& world = userToDevice();
        const QRectF device = world.mapRect(rect);
        addClip(rect, device, axisAligned(world) ? Box::within(device) : Box::none());
    }

    void clipToPath(const BezierPath& path) override {
        antialiasAsSet();
        const QTransform world = userToDevice();
        // Whole-pixel rectangles (the parts of a partial redraw) clip as a region, which
        // the raster engine applies far faster than a general path.
        QRegion region;
        if (pixelRectangles(path, world, region)) {
            const QRectF bounds(region.boundingRect());
            const Box inner = region.rectCount() == 1 ? Box::within(bounds) : Box::none();
            addClip(std::move(region), bounds, inner);
            return;
        }
        QPainterPath q = toQPath(path);
        const QRectF bounds = world.mapRect(q.boundingRect());
        addClip(std::move(q), bounds, Box::none());
    }

    Rect clipBounds() const override {
        // Unclipped, the clip is the whole device.
        const QTransform& world = userToDevice();
        bool invertible = false;
        QTransform inverse = world.inverted(&invertible);
        if (!invertible) return {};
        QRectF deviceRect(0, 0, m_painter.device()->width(), m_painter.device()->height());
        QRectF r = inverse.mapRect(deviceRect);
        if (m_state.hasClip) r = r.intersected(inverse.mapRect(clipDeviceBounds()));
        return {r.x(), r.y(), r.width(), r.height()};
    }

    void drawLinearGradient(const Gradient& g, const BezierPath& area, double angle) override {
        antialiasAsSet();
        if (area.isEmpty() || g.stops().empty() || !std::isfinite(angle)) return;
        Rect b = area.bounds();
        double rad = angle * std::numbers::pi / 180;
        double dx = std::cos(rad), dy = std::sin(rad);
        double half = b.width() / 2 * std::abs(dx) + b.height() / 2 * std::abs(dy);
        QLinearGradient lg(b.midX() - dx * half, b.midY() - dy * half, b.midX() + dx * half,
                           b.midY() + dy * half);
        QGradientStops stops;
        for (const auto& s : g.stops()) {
            double at = std::isnan(s.location) ? 0 : std::clamp(s.location, 0.0, 1.0);
            stops.push_back({at, toQColor(s.color)});
        }
        std::stable_sort(
            stops.begin(), stops.end(),
            [](const QGradientStop& x, const QGradientStop& y) { return x.first < y.first; });
        lg.setStops(stops);
        const QTransform world = userToDevice();
        QPainterPath q = toQPath(area);
        if (!prepare(Box::around(world.mapRect(q.controlPointRect()), 1))) return;
        setWorld(world);
        m_painter.fillPath(q, QBrush(lg));
    }

    void drawImage(const Image& image, Rect dst, Rect src, CompositingOperation op,
                   double fraction) override {
        antialiasAsSet();
        if (!image.isValid() || !finite(dst) || std::isnan(fraction)) return;
        fraction = std::clamp(fraction, 0.0, 1.0);
        if (fraction <= 0 && op == CompositingOperation::SourceOver) return;
        const double pw = image.pixelWidth(), ph = image.pixelHeight();
        QRectF d = normalised(dst);
        if (d.isEmpty()) return;
        Rect whole{0, 0, pw, ph};
        Rect s = src.isEmpty() || !finite(src) ? whole : src;
        Rect clipped = s.intersection(whole);
        if (clipped.isEmpty()) return;
        const AffineTransform& user = m_state.transform;
        const bool flipped = user.a * user.d - user.b * user.c < 0;
        if (!(clipped == s)) {
            // Only the part of src inside the image is drawn, where it would have landed.
            double kx = d.width() / s.width(), ky = d.height() / s.height();
            double top = flipped ? (s.maxY() - clipped.maxY()) : (clipped.minY() - s.minY());
            d = QRectF(d.x() + (clipped.minX() - s.minX()) * kx, d.y() + top * ky,
                       clipped.width() * kx, clipped.height() * ky);
        }
        QRectF source(clipped.minX(), ph - clipped.maxY(), clipped.width(), clipped.height());

        // Upright: a local frame whose y runs down the image's visual top to bottom.
        const AffineTransform local = flipped
                                          ? AffineTransform{1, 0, 0, 1, d.x(), d.y()}
                                          : AffineTransform{1, 0, 0, -1, d.x(), d.y() + d.height()};
        const AffineTransform world = then(then(local, user), m_baseAffine);
        QRectF target(0, 0, d.width(), d.height());
        // A world that only translates (every view at scale 1) draws at the target moved to
        // the device under the painter's identity transform, which consecutive draws share;
        // the raster engine places the pixels from the same sums either way.
        const bool translates = world.a == 1 && world.b == 0 && world.c == 0 && world.d == 1;
        QTransform painterWorld;
        if (translates) {
            target.translate(world.tx, world.ty);
            if (!prepare(Box::around(target))) return;
        } else {
            painterWorld = toQ(world);
            if (!prepare(Box::around(painterWorld.mapRect(target)))) return;
        }

        const QImage* pixels = &image.impl().image;
        std::optional<QImage> selfCopy;
        if (&image.impl() == m_owner) { // drawing an image into itself reads a snapshot
            selfCopy = pixels->copy();
            pixels = &*selfCopy;
        }
        if (translates)
            setIdentityWorld();
        else
            setWorld(painterWorld);
        bool modeChanged = false;
        if (op == CompositingOperation::Copy && fraction < 1) {
            // Copy at a fraction replaces the pixels with the image at that opacity.
            m_painter.setCompositionMode(QPainter::CompositionMode_Clear);
            m_painter.fillRect(target, Qt::transparent);
            m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else if (op != CompositingOperation::SourceOver) {
            m_painter.setCompositionMode(toMode(op));
            modeChanged = true;
        }
        const double opacity = op == CompositingOperation::Copy && fraction >= 1 ? 1 : fraction;
        if (opacity != 1) m_painter.setOpacity(opacity);
        // Pixel for pixel on whole device pixels smoothing changes no pixel, but it keeps the
        // raster engine off its direct blend (onto its span filler, many times slower).
        const bool oneToOne = pixelForPixel(painterWorld, target, source);
        if (oneToOne) m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_painter.drawImage(target, *pixels, source);
        if (oneToOne) m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (opacity != 1) m_painter.setOpacity(1);
        if (modeChanged) m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void drawText(const std::string& text, Point p, const TextAttributes& attributes) override {
        antialiasAsSet();
        if (text.empty() || !haveGuiApp("drawing text") || !std::isfinite(p.x) ||
            !std::isfinite(p.y))
            return;
        QFont font = toQFont(attributes.font, m_painter.device());
        QFontMetricsF fm(font, m_painter.device());
        QTransform local = isFlipped() ? QTransform::fromTranslate(p.x, p.y)
                                       : QTransform(1, 0, 0, -1, p.x, p.y + fm.lineSpacing());
        if (!prepare(std::nullopt)) return;
        setWorld(local * userToDevice());
        m_painter.setFont(font);
        m_painter.setPen(toQColor(attributes.color.value_or(Color::black())));
        m_painter.drawText(QPointF(0, fm.ascent()), QString::fromStdString(text));
    }

    void drawTextInRect(const std::string& text, Rect r,
                        const TextAttributes& attributes) override {
        antialiasAsSet();
        if (text.empty() || !haveGuiApp("drawing text") || !finite(r)) return;
        QRectF box = normalised(r);
        if (box.isEmpty()) return;
        QFont font = toQFont(attributes.font, m_painter.device());
        QTransform local = isFlipped() ? QTransform::fromTranslate(box.x(), box.y())
                                       : QTransform(1, 0, 0, -1, box.x(), box.y() + box.height());
        if (!prepare(std::nullopt)) return;
        setWorld(local * userToDevice());
        m_painter.setFont(font);
        m_painter.setPen(toQColor(attributes.color.value_or(Color::black())));
        int align = Qt::AlignLeft;
        switch (attributes.alignment) {
        case TextAlignment::Right:
            align = Qt::AlignRight;
            break;
        case TextAlignment::Center:
            align = Qt::AlignHCenter;
            break;
        case TextAlignment::Justified:
            align = Qt::AlignJustify;
            break;
        case TextAlignment::Left:
        case TextAlignment::Natural:
            break;
        }
        m_painter.drawText(QRectF(0, 0, box.width(), box.height()),
                           align | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(text));
    }

    void drawTextLayout(const TextLayout& layout, Point p, std::optional<Color> color,
                        const std::vector<TextFormatRange>& formats) override {
        antialiasAsSet();
        if (!haveGuiApp("drawing text") || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const TextLayout::Impl& d = layout.impl();
        if (!d.laidOut || !d.layout || d.layout->lineCount() == 0) return;
        QTransform local = isFlipped() ? QTransform::fromTranslate(p.x, p.y)
                                       : QTransform(1, 0, 0, -1, p.x, p.y + layout.height());
        if (!prepare(std::nullopt)) return;
        setWorld(local * userToDevice());
        m_painter.setPen(toQColor(color.value_or(Color::black())));
        QList<QTextLayout::FormatRange> ranges;
        const size_t n = layout.length();
        for (const TextFormatRange& f : formats) {
            size_t start = std::min(f.range.location, n);
            size_t end = std::min(f.range.end(), n);
            if (end <= start) continue;
            QTextLayout::FormatRange r;
            r.start = d.utf16[start];
            r.length = d.utf16[end] - d.utf16[start];
            if (f.foreground) r.format.setForeground(toQColor(*f.foreground));
            if (f.background) r.format.setBackground(toQColor(*f.background));
            if (f.underline) r.format.setFontUnderline(true);
            ranges.push_back(r);
        }
        d.layout->draw(&m_painter, QPointF(0, 0), ranges);
    }

    void setShouldAntialias(bool on) override {
        m_state.antialias = on;
        m_state.antialiasOff = false;
        m_state.antialiasHint = on;
        m_state.textAntialiasHint = on;
    }

    std::optional<Color> readPixel(Point p) const override {
        QPaintDevice* device = m_painter.device();
        if (!device || device->devType() != QInternal::Image) return std::nullopt;
        const QImage& image = *static_cast<const QImage*>(device);
        // Nudged up and right by far less than a pixel: a point on a pixel boundary reads
        // the pixel above and to the right of it (the one whose lower-left corner it is),
        // so a view's bottom-left point reads the view's own pixel, whatever the flip.
        QPointF d = (toQ(m_state.transform) * m_base).map(QPointF(p.x + 1e-6, p.y + 1e-6));
        double x = std::floor(d.x()), y = std::floor(d.y());
        // Also false for NaN, so the casts below stay in range.
        if (!(x >= 0 && x < image.width() && y >= 0 && y < image.height())) return std::nullopt;
        QColor c = image.pixelColor(static_cast<int>(x), static_cast<int>(y));
        return Color::deviceRGB(c.redF(), c.greenF(), c.blueF(), c.alphaF());
    }

private:
    static constexpr double kMiterLimit = 10;

    // One clip operation as given, to be handed to the painter when a draw needs it.
    struct ClipOp {
        // A rectangle or a path in the coordinates world maps to the device, or a region of
        // device pixels.
        std::variant<QRectF, QPainterPath, QRegion> shape;
        AffineTransform user;  // the user space of a rectangle or path
        bool antialias = true; // the painter's Antialiasing hint when the clip was given
        uint64_t serial = 0;   // names the list of operations ending here
    };

    struct State {
        AffineTransform transform;
        Color fill = Color::black();
        Color stroke = Color::black();
        // The painter's Antialiasing hint is off for rect fills (see fillRect), whatever
        // setShouldAntialias said, until something else is drawn.
        bool antialiasOff = false;
        bool antialias = true;         // as setShouldAntialias said
        bool antialiasHint = true;     // the painter's Antialiasing hint
        bool textAntialiasHint = true; // the TextAntialiasing hint
        // The clip: the first `clips` operations of m_clips (with the painter's own clip
        // when it came clipped), the whole device pixels they may let through (outer) and
        // those they surely let through whole (inner).
        size_t clips = 0;
        bool hasClip = false;
        Box outer, inner;
    };

    // The painter transform for the current user space (kept for the last one asked for:
    // a view's clip and draws share it).
    // `first` and then `second`, multiplied as the painter's own transforms multiply.
    static AffineTransform then(const AffineTransform& first, const AffineTransform& second) {
        return {first.a * second.a + first.b * second.c,
                first.a * second.b + first.b * second.d,
                first.c * second.a + first.d * second.c,
                first.c * second.b + first.d * second.d,
                first.tx * second.a + first.ty * second.c + second.tx,
                first.tx * second.b + first.ty * second.d + second.ty};
    }

    const QTransform& userToDevice() const {
        for (Cached& c : m_userToDevice)
            if (c.valid && c.user == m_state.transform) return c.toDevice;
        // Two are kept: a view's own and its context's, where the view's clip is given.
        Cached& c = m_userToDevice[m_nextCached];
        m_nextCached = 1 - m_nextCached;
        c = {m_state.transform, toQ(m_state.transform) * m_base, true};
        return c.toDevice;
    }

    // Before drawing anything but a rect fill: the Antialiasing hint as the host set it.
    void antialiasAsSet() {
        if (!m_state.antialiasOff) return;
        m_state.antialiasOff = false;
        if (m_state.antialias) m_state.antialiasHint = true;
    }

    void addClip(std::variant<QRectF, QPainterPath, QRegion> shape, const QRectF& device,
                 Box inner) {
        m_clips.resize(m_state.clips);
        m_clips.push_back(
            {std::move(shape), m_state.transform, m_state.antialiasHint, ++m_serials});
        m_state.clips = m_clips.size();
        const Box outer = Box::around(device);
        if (!m_state.hasClip) {
            m_state.outer = outer;
            m_state.inner = inner;
            m_state.hasClip = true;
            return;
        }
        m_state.outer = m_state.outer.intersected(outer);
        m_state.inner = m_state.inner.intersected(inner);
    }

    // The bounding box of the clip in device pixels, gathered as the painter gathers it.
    QRectF clipDeviceBounds() const {
        QRectF bounds;
        bool first = true;
        if (m_baseClip) {
            bounds = m_baseBounds;
            first = false;
        }
        for (size_t i = 0; i < m_state.clips; ++i) {
            const ClipOp& op = m_clips[i];
            QRectF r;
            if (const auto* rect = std::get_if<QRectF>(&op.shape))
                r = (toQ(op.user) * m_base).mapRect(*rect);
            else if (const auto* path = std::get_if<QPainterPath>(&op.shape))
                r = (toQ(op.user) * m_base).mapRect(path->boundingRect());
            else if (const auto* region = std::get_if<QRegion>(&op.shape))
                r = QRectF(region->boundingRect());
            if (first)
                bounds = r;
            else
                bounds &= r;
            first = false;
        }
        return bounds;
    }

    uint64_t clipSerial() const { return m_state.clips ? m_clips[m_state.clips - 1].serial : 0; }

    // Readies the painter for a draw touching at most the device pixels in `touched`
    // (unknown: anywhere): its render hints, and the clip unless the draw falls inside it.
    // False when the clip hides the whole draw.
    bool prepare(const std::optional<Box>& touched) {
        if (touched && m_state.hasClip && m_state.outer.isDisjointFrom(*touched)) return false;
        if (m_applied.serial != clipSerial()) {
            if (touched && (!m_state.hasClip || m_state.inner.contains(*touched))) {
                // The clip would not cut this draw; the painter's own must not either.
                if (m_applied.serial != 0 && !m_applied.inner.contains(*touched)) unclip();
            } else {
                applyClips();
            }
        }
        // After the clip: giving it may change the hints, and so may going back to the
        // painter's own clip.
        setHints(m_state.antialiasHint, m_state.textAntialiasHint);
        return true;
    }

    // Hands the painter the state's clip operations: only the missing ones when the
    // painter holds the first of them already.
    void applyClips() {
        size_t from = 0;
        if (m_applied.serial != 0 && m_applied.count <= m_state.clips &&
            m_clips[m_applied.count - 1].serial == m_applied.serial)
            from = m_applied.count;
        else
            unclip();
        for (size_t i = from; i < m_state.clips; ++i) {
            const ClipOp& op = m_clips[i];
            setHints(op.antialias, m_textHint);
            if (const auto* rect = std::get_if<QRectF>(&op.shape)) {
                setWorld(toQ(op.user) * m_base);
                m_painter.setClipRect(*rect, Qt::IntersectClip);
            } else if (const auto* path = std::get_if<QPainterPath>(&op.shape)) {
                setWorld(toQ(op.user) * m_base);
                m_painter.setClipPath(*path, Qt::IntersectClip);
            } else if (const auto* region = std::get_if<QRegion>(&op.shape)) {
                setWorld(QTransform());
                m_painter.setClipRegion(*region, Qt::IntersectClip);
            }
        }
        m_applied = {clipSerial(), m_state.clips, m_state.inner};
    }

    // Back to the clip the painter came with (none for an image's own painter).
    void unclip() {
        if (m_applied.serial == 0) return;
        if (m_baseClip) {
            m_painter.restore();
            m_painter.save();
            resetPainter();
        } else {
            m_painter.setClipping(false);
        }
        m_applied = {};
    }

    // The painter as this context begins: hints on, source-over, opaque.
    void resetPainter() {
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.setOpacity(1);
        m_aaHint = m_textHint = true;
        m_painter.setWorldTransform(QTransform());
        m_world = QTransform();
        m_worldIsIdentity = true;
    }

    void setHints(bool antialias, bool text) {
        if (antialias != m_aaHint) {
            m_painter.setRenderHint(QPainter::Antialiasing, antialias);
            m_aaHint = antialias;
        }
        if (text != m_textHint) {
            m_painter.setRenderHint(QPainter::TextAntialiasing, text);
            m_textHint = text;
        }
    }

    void setWorld(const QTransform& t) {
        if (t == m_world) return;
        m_painter.setWorldTransform(t);
        m_world = t;
        m_worldIsIdentity = false;
    }
    void setIdentityWorld() {
        if (m_worldIsIdentity) return;
        m_painter.setWorldTransform(QTransform());
        m_world = QTransform();
        m_worldIsIdentity = true;
    }

    static void setDash(QPen& pen, const BezierPath& path, double width) {
        const auto& dash = path.lineDash();
        if (dash.empty()) return;
        // Qt measures dashes in line widths; a zero width draws one-pixel (cosmetic) lines.
        double unit = width > 0 ? width : 1;
        QList<qreal> pattern;
        double total = 0;
        for (double v : dash) {
            if (!std::isfinite(v) || v < 0) return;
            pattern.push_back(v / unit);
            total += v;
        }
        if (!(total > 0)) return;
        if (pattern.size() % 2) pattern.append(QList<qreal>(pattern)); // odd patterns repeat
        pen.setDashPattern(pattern);
        double phase = std::isfinite(path.lineDashPhase()) ? path.lineDashPhase() : 0;
        pen.setDashOffset(phase / unit);
    }

    QPainter& m_painter;
    QTransform m_base;
    AffineTransform m_baseAffine{m_base.m11(), m_base.m12(), m_base.m21(),
                                 m_base.m22(), m_base.dx(),  m_base.dy()};
    Image::Impl* m_owner; // the image whose painter this is, or nullptr
    std::shared_ptr<Image> m_retained;
    State m_state;
    std::vector<State> m_stack;
    std::vector<ClipOp> m_clips; // those of the current state and the states it was saved from
    uint64_t m_serials = 0;
    bool m_baseClip = false; // the painter came clipped
    QRectF m_baseBounds;     // to these device pixels

    // What the painter holds now.
    struct Applied {
        uint64_t serial = 0; // the last clip operation handed over; 0: none
        size_t count = 0;
        Box inner;
    } m_applied;
    QTransform m_world;
    bool m_worldIsIdentity = true; // m_world is exactly the identity
    bool m_aaHint = true, m_textHint = true;
    struct Cached {
        AffineTransform user;
        QTransform toDevice;
        bool valid = false;
    };
    mutable Cached m_userToDevice[2];
    mutable int m_nextCached = 0;
};

} // namespace

std::unique_ptr<Graphics> makePainterGraphics(QPainter& painter, const QTransform& baseToDevice) {
    return std::make_unique<QtGraphics>(painter, baseToDevice, nullptr, nullptr);
}

std::unique_ptr<Graphics> makeImageContext(Image& image, bool retainImage) {
    Image::Impl& impl = image.impl();
    if (impl.image.isNull()) return nullptr;
    if (!impl.painter) {
        impl.painter = std::make_unique<QPainter>();
        if (!impl.painter->begin(&impl.image)) {
            impl.painter.reset();
            return nullptr;
        }
    }
    ++impl.painterUsers;
    ++impl.generation;
    Size pts = impl.pointSize;
    double sx = pts.width > 0 ? impl.image.width() / pts.width : 1;
    double sy = pts.height > 0 ? impl.image.height() / pts.height : 1;
    QTransform base(sx, 0, 0, -sy, 0, impl.image.height());
    std::shared_ptr<Image> retained = retainImage ? image.weak_from_this().lock() : nullptr;
    return std::make_unique<QtGraphics>(*impl.painter, base, &impl, std::move(retained));
}

} // namespace platform::qt

namespace platform {

std::unique_ptr<Graphics> makeImageGraphics(Image& target) {
    return qt::makeImageContext(target, true);
}

} // namespace platform
