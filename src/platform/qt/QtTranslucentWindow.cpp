// Translucent pictures on screen, with or without a compositing manager.
#include "platform/qt/QtTranslucentWindow.h"
#include "platform/qt/QtImageImpl.h"
#include "platform/qt/QtTranslucentWindowForTesting.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

#include <X11/Xlib.h> // after Qt: Xlib defines macros Qt uses as names

#include <algorithm>
#include <string>
#include <vector>

namespace platform::qt {

namespace {

// Runs of pixels [begin, end) in one row.
using Runs = std::vector<std::pair<int, int>>;

Runs runsOfRow(const QImage& image, int y, int minAlpha) {
    Runs runs;
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0, w = image.width();
    while (x < w) {
        while (x < w && qAlpha(row[x]) < minAlpha)
            ++x;
        int begin = x;
        while (x < w && qAlpha(row[x]) >= minAlpha)
            ++x;
        if (x > begin) runs.emplace_back(begin, x);
    }
    return runs;
}

int maximumAlpha(const QImage& image) {
    int most = 0;
    for (int y = 0; y < image.height() && most < 255; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(row[x]));
    }
    return most;
}

// What a window without compositing shows of a picture: its pixels at full opacity, in
// the shape of those at least half as opaque as the most opaque one (so a picture shown at
// half opacity throughout keeps its outline, and soft edges are cut half way).
struct ShapedPicture {
    QImage shown;
    QRegion shape;
};

ShapedPicture shapePicture(const QImage& premultiplied) {
    ShapedPicture out;
    int most = maximumAlpha(premultiplied);
    if (most == 0) return out;
    out.shape = regionOfAlphaAtLeast(premultiplied, std::max(1, (most + 1) / 2));
    out.shown = opaqueCopy(premultiplied);
    return out;
}

} // namespace

QImage opaqueCopy(const QImage& premultiplied, QRect area) {
    QRect r = area.isNull() ? premultiplied.rect() : area & premultiplied.rect();
    if (r.isEmpty()) return QImage();
    QImage straight = premultiplied.copy(r).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            row[x] = row[x] | 0xFF000000u;
    }
    return straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool compositingManagerRunning() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* dpy = x11 ? x11->display() : nullptr;
    if (!dpy) return true;
    std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(dpy));
    Atom selection = XInternAtom(dpy, name.c_str(), False);
    return selection != None && XGetSelectionOwner(dpy, selection) != None;
}

QRegion regionOfAlphaAtLeast(const QImage& source, int minAlpha) {
    QImage image = source.format() == QImage::Format_ARGB32_Premultiplied ||
                           source.format() == QImage::Format_ARGB32
                       ? source
                       : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    minAlpha = std::clamp(minAlpha, 1, 255);
    // Bands of equal rows, each row's runs side by side: the sorted, non-overlapping form
    // QRegion takes whole.
    std::vector<QRect> rects;
    Runs band;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const auto& [begin, end] : band)
            rects.emplace_back(QPoint(begin, bandTop), QPoint(end - 1, bottom - 1));
    };
    for (int y = 0; y < image.height(); ++y) {
        Runs runs = runsOfRow(image, y, minAlpha);
        if (runs == band) continue;
        closeBand(y);
        band = std::move(runs);
        bandTop = y;
    }
    closeBand(image.height());
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), int(rects.size()));
    return region;
}

TranslucentWindow::TranslucentWindow() {
    setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
             Qt::WindowStaysOnTopHint);
}

void TranslucentWindow::setPicture(const QImage& picture) {
    if (!isVisible() || !m_decided) {
        m_shaped = !compositingManagerRunning();
        m_decided = true;
        // Shaped, the window has no alpha channel: an X server without compositing would
        // show its transparent pixels black and draw the window past its shape. The
        // surface is made anew when that changes.
        int alpha = m_shaped ? 0 : 8;
        if (requestedFormat().alphaBufferSize() != alpha) {
            if (handle()) destroy();
            QSurfaceFormat format = requestedFormat();
            format.setAlphaBufferSize(alpha);
            setFormat(format);
        }
        create();
    }
    QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_shaped) {
        ShapedPicture shaped = shapePicture(premultiplied);
        m_shown = shaped.shown;
        // The shape is in window coordinates, the picture in device pixels.
        qreal ratio = devicePixelRatio();
        QRegion shape = ratio == 1 ? shaped.shape
                                   : QTransform::fromScale(1 / ratio, 1 / ratio).map(shaped.shape);
        // An empty mask means no shape at all: a blank picture is not shown (see present).
        m_blank = shape.isEmpty();
        setMask(shape);
    } else {
        m_shown = premultiplied;
        m_blank = false;
        setMask(QRegion());
    }
    update();
}

void TranslucentWindow::present() {
    if (m_blank)
        hide();
    else if (!isVisible())
        show();
}

void TranslucentWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, width(), height()), Qt::transparent);
    if (!m_blank && !m_shown.isNull()) p.drawImage(QRectF(0, 0, width(), height()), m_shown);
}

std::vector<Rect> shapeOfPictureForTesting(const Image& picture, std::shared_ptr<Image>* shown) {
    ShapedPicture shaped = shapePicture(picture.impl().image);
    std::vector<Rect> out;
    for (const QRect& r : shaped.shape)
        out.push_back({double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    if (shown) {
        *shown = nullptr;
        if (!shaped.shown.isNull()) {
            auto image = Image::create(shaped.shown.width(), shaped.shown.height());
            if (image) {
                image->impl().image = std::move(shaped.shown);
                *shown = image;
            }
        }
    }
    return out;
}

} // namespace platform::qt
