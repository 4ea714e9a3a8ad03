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
#include <numbers>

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

class QtGraphics final : public Graphics {
public:
    QtGraphics(QPainter& painter, const QTransform& base, Image::Impl* owner,
               std::shared_ptr<Image> retained)
        : m_painter(painter), m_base(base), m_owner(owner), m_retained(std::move(retained)) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.setOpacity(1);
        if (m_owner) m_painter.setClipping(false);
        applyTransform();
    }

    ~QtGraphics() override {
        while (!m_stack.empty())
            restoreState();
        m_painter.restore();
        if (m_owner && --m_owner->painterUsers == 0) {
            m_owner->painter->end();
            m_owner->painter.reset();
        }
    }

    void saveState() override {
        m_painter.save();
        m_stack.push_back(m_state);
    }

    void restoreState() override {
        if (m_stack.empty()) return;
        m_painter.restore();
        m_state = m_stack.back();
        m_stack.pop_back();
        applyTransform();
    }

    void concat(const AffineTransform& t) override {
        m_state.transform = m_state.transform.concatenated(t);
        applyTransform();
    }
    AffineTransform transform() const override { return m_state.transform; }

    void setFillColor(Color c) override { m_state.fill = c; }
    void setStrokeColor(Color c) override { m_state.stroke = c; }
    Color fillColor() const override { return m_state.fill; }

    void fillRect(Rect r, CompositingOperation op) override {
        if (!finite(r) || normalised(r).isEmpty()) return;
        applyTransform();
        // Rect fills are aliased, as the classic rect fill is: whole pixels, replaced or blended.
        // The hint stays off for the fills that follow (a list's rows, say) and comes back
        // before anything drawn antialiased; changing it costs the raster engine a state
        // update each time.
        if (!m_state.antialiasOff) {
            m_painter.setRenderHint(QPainter::Antialiasing, false);
            m_state.antialiasOff = true;
        }
        // Replacing with an opaque colour is blending it: no change of mode needed.
        const bool replace = op != CompositingOperation::SourceOver &&
                             !(op == CompositingOperation::Copy && m_state.fill.alpha >= 1);
        if (replace) m_painter.setCompositionMode(toMode(op));
        m_painter.fillRect(normalised(r), toQColor(m_state.fill));
        if (replace) m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void fillPath(const BezierPath& path) override {
        antialiasAsSet();
        if (path.isEmpty()) return;
        applyTransform();
        m_painter.fillPath(toQPath(path), QBrush(toQColor(m_state.fill)));
    }

    void strokePath(const BezierPath& path) override {
        antialiasAsSet();
        if (path.isEmpty()) return;
        applyTransform();
        double width =
            path.lineWidth() > 0 && std::isfinite(path.lineWidth()) ? path.lineWidth() : 0;
        QPen pen(QBrush(toQColor(m_state.stroke)), width);
        pen.setCapStyle(path.lineCap() == LineCap::Round    ? Qt::RoundCap
                        : path.lineCap() == LineCap::Square ? Qt::SquareCap
                                                            : Qt::FlatCap);
        pen.setJoinStyle(path.lineJoin() == LineJoin::Round   ? Qt::RoundJoin
                         : path.lineJoin() == LineJoin::Bevel ? Qt::BevelJoin
                                                              : Qt::MiterJoin);
        pen.setMiterLimit(10);
        setDash(pen, path, width);
        m_painter.strokePath(toQPath(path), pen);
    }

    void clipToRect(Rect r) override {
        if (!finite(r)) return;
        applyTransform();
        m_painter.setClipRect(normalised(r), Qt::IntersectClip);
    }

    void clipToPath(const BezierPath& path) override {
        antialiasAsSet();
        applyTransform();
        // Whole-pixel rectangles (the parts of a partial redraw) clip as a region, which
        // the raster engine applies far faster than a general path.
        QRegion region;
        if (pixelRectangles(path, m_painter.worldTransform(), region)) {
            m_painter.setWorldTransform(QTransform());
            m_painter.setClipRegion(region, Qt::IntersectClip);
            applyTransform();
            return;
        }
        m_painter.setClipPath(toQPath(path), Qt::IntersectClip);
    }

    Rect clipBounds() const override {
        // Unclipped, the clip is the whole device.
        QTransform world = toQ(m_state.transform) * m_base;
        bool invertible = false;
        QTransform inverse = world.inverted(&invertible);
        if (!invertible) return {};
        QRectF deviceRect(0, 0, m_painter.device()->width(), m_painter.device()->height());
        QRectF r = inverse.mapRect(deviceRect);
        if (m_painter.hasClipping()) {
            // clipBoundingRect is in the painter's current logical coordinates.
            QTransform painterToUser = m_painter.worldTransform() * inverse;
            r = r.intersected(painterToUser.mapRect(m_painter.clipBoundingRect()));
        }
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
        applyTransform();
        m_painter.fillPath(toQPath(area), QBrush(lg));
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
        bool flipped = isFlipped();
        if (!(clipped == s)) {
            // Only the part of src inside the image is drawn, where it would have landed.
            double kx = d.width() / s.width(), ky = d.height() / s.height();
            double top = flipped ? (s.maxY() - clipped.maxY()) : (clipped.minY() - s.minY());
            d = QRectF(d.x() + (clipped.minX() - s.minX()) * kx, d.y() + top * ky,
                       clipped.width() * kx, clipped.height() * ky);
        }
        QRectF source(clipped.minX(), ph - clipped.maxY(), clipped.width(), clipped.height());

        const QImage* pixels = &image.impl().image;
        QImage selfCopy;
        if (&image.impl() == m_owner) { // drawing an image into itself reads a snapshot
            selfCopy = pixels->copy();
            pixels = &selfCopy;
        }
        // Upright: a local frame whose y runs down the image's visual top to bottom.
        QTransform local = flipped ? QTransform::fromTranslate(d.x(), d.y())
                                   : QTransform(1, 0, 0, -1, d.x(), d.y() + d.height());
        m_painter.setWorldTransform(local * toQ(m_state.transform) * m_base);
        QRectF target(0, 0, d.width(), d.height());
        if (op == CompositingOperation::Copy && fraction < 1) {
            // Copy at a fraction replaces the pixels with the image at that opacity.
            m_painter.setCompositionMode(QPainter::CompositionMode_Clear);
            m_painter.fillRect(target, Qt::transparent);
            m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            m_painter.setCompositionMode(toMode(op));
        }
        m_painter.setOpacity(op == CompositingOperation::Copy && fraction >= 1 ? 1 : fraction);
        m_painter.drawImage(target, *pixels, source);
        m_painter.setOpacity(1);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        applyTransform();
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
        m_painter.setWorldTransform(local * toQ(m_state.transform) * m_base);
        m_painter.setFont(font);
        m_painter.setPen(toQColor(attributes.color.value_or(Color::black())));
        m_painter.drawText(QPointF(0, fm.ascent()), QString::fromStdString(text));
        applyTransform();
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
        m_painter.setWorldTransform(local * toQ(m_state.transform) * m_base);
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
        applyTransform();
    }

    void drawTextLayout(const TextLayout& layout, Point p, std::optional<Color> color,
                        const std::vector<TextFormatRange>& formats) override {
        antialiasAsSet();
        if (!haveGuiApp("drawing text") || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const TextLayout::Impl& d = layout.impl();
        if (!d.laidOut || !d.layout || d.layout->lineCount() == 0) return;
        QTransform local = isFlipped() ? QTransform::fromTranslate(p.x, p.y)
                                       : QTransform(1, 0, 0, -1, p.x, p.y + layout.height());
        m_painter.setWorldTransform(local * toQ(m_state.transform) * m_base);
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
        applyTransform();
    }

    void setShouldAntialias(bool on) override {
        m_antialias = on;
        m_state.antialiasOff = false;
        m_painter.setRenderHint(QPainter::Antialiasing, on);
        m_painter.setRenderHint(QPainter::TextAntialiasing, on);
    }

private:
    struct State {
        AffineTransform transform;
        Color fill = Color::black();
        Color stroke = Color::black();
        // The painter's Antialiasing hint is off for rect fills (see fillRect), whatever
        // setShouldAntialias said; saved and restored with the painter's own state.
        bool antialiasOff = false;
    };

    // Before drawing anything but a rect fill: the Antialiasing hint as the host set it.
    void antialiasAsSet() {
        if (!m_state.antialiasOff) return;
        m_state.antialiasOff = false;
        if (m_antialias) m_painter.setRenderHint(QPainter::Antialiasing, true);
    }

    void applyTransform() { m_painter.setWorldTransform(toQ(m_state.transform) * m_base); }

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
    Image::Impl* m_owner; // the image whose painter this is, or nullptr
    std::shared_ptr<Image> m_retained;
    State m_state;
    std::vector<State> m_stack;
    bool m_antialias = true;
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
