// ZWDealWithImage's composition helpers, drawn through platform::Graphics.
#include "DealWith/ZWDealWithImage.h"

#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::ImagePtr;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {
// Composes bitmaps by drawing through a Graphics made for the target image. Rotation and corner
// rounding each create a canvas and return it, while DrawImageto and DrawLineBorder paint into the
// image they are given. In both canvas-making methods the transform or clip is set before
// drawImage, because it affects only what is drawn after it.
constexpr double kKappa = 0.5522847498307936; // control distance of a quarter ellipse
} // namespace

void addRoundedRectToPath(BezierPath& path, Rect rect, float ovalWidth, float ovalHeight) {
    // The negated comparisons also send a NaN radius to the plain rectangle.
    if (!(ovalWidth > 0) || !(ovalHeight > 0)) {
        path.appendRect(rect);
        return;
    }
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // For a 100 by 40 rectangle with both ovals 30, rx stays 30 and ry is cut to 20, so the
    // straight parts of the left and right edges shrink to nothing and opposite corners meet
    // without overlapping.
    double rx = std::min<double>(ovalWidth, (x1 - x0) / 2);
    double ry = std::min<double>(ovalHeight, (y1 - y0) / 2);
    double kx = rx * kKappa, ky = ry * kKappa;
    path.moveTo({x1, (y0 + y1) / 2});
    path.lineTo({x1, y1 - ry});
    path.curveTo({x1 - rx, y1}, {x1, y1 - ry + ky}, {x1 - rx + kx, y1});
    path.lineTo({x0 + rx, y1});
    path.curveTo({x0, y1 - ry}, {x0 + rx - kx, y1}, {x0, y1 - ry + ky});
    path.lineTo({x0, y0 + ry});
    path.curveTo({x0 + rx, y0}, {x0, y0 + ry - ky}, {x0 + rx - kx, y0});
    path.lineTo({x1 - rx, y0});
    path.curveTo({x1, y0 + ry}, {x1 - rx + kx, y0}, {x1, y0 + ry - ky});
    path.closePath();
}

Rect ZWDealWithImage::rotateDrawingRect(Size size, float degrees) {
    float w = float(size.width), h = float(size.height);
    // Angles outside (0, 360] choose as the angle they are congruent to.
    float a = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0;
    // fmod keeps the sign of its input, so -90 becomes 270 and takes the swapped rectangle, while
    // 0 and 360 both end as 360 and do not.
    if (a <= 0) a += 360;
    bool swapped = (a > 0 && a <= 90) || (a > 180 && a <= 270);
    // A size of 100 by 60 gives {20, -20, 60, 100}: still centred on (50, 30), so after a 90
    // degree turn it covers the canvas exactly.
    if (swapped) return {0.5f * (w - h), 0.5f * (h - w), h, w};
    return {0, 0, w, h};
}

ImagePtr ZWDealWithImage::rotateImage(const ImagePtr& image, float degrees) {
    if (!image || !image->isValid() || !std::isfinite(degrees)) return nullptr;
    auto canvas = platform::Image::create(image->pixelWidth(), image->pixelHeight());
    if (!canvas) return nullptr;
    canvas->setSize(image->size());
    float w = float(image->size().width), h = float(image->size().height);
    auto g = platform::makeImageGraphics(*canvas);
    // The steps apply to a point from the last to the first: the centre goes to the origin, the
    // turn happens there, and the centre moves back.
    g->concat(AffineTransform::identity()
                  .translated(w / 2, h / 2)
                  .rotated(degrees)
                  .translated(-w / 2, -h / 2));
    g->drawImage(*image, rotateDrawingRect(image->size(), degrees), {},
                 platform::CompositingOperation::SourceOver, 1.0);
    return canvas;
}

ImagePtr ZWDealWithImage::createRoundedRectImage(const ImagePtr& image, Size size, int radius) {
    if (!image || !image->isValid()) return nullptr;
    // Anything below 1 would truncate to a bitmap without pixels; the negated form rejects NaN as
    // well.
    if (!(size.width >= 1) || !(size.height >= 1)) return nullptr;
    int w = platform::saturatingToInt(size.width), h = platform::saturatingToInt(size.height);
    auto canvas = platform::Image::create(w, h);
    if (!canvas) return nullptr;
    auto g = platform::makeImageGraphics(*canvas);
    BezierPath clip;
    addRoundedRectToPath(clip, {0, 0, double(w), double(h)}, float(radius), float(radius));
    g->clipToPath(clip);
    g->drawImage(*image, {0, 0, double(w), double(h)}, {},
                 platform::CompositingOperation::SourceOver, 1.0);
    return canvas;
}

void ZWDealWithImage::DrawImageto(const ImagePtr& destination, const ImagePtr& source, Point p,
                                  Size) {
    if (!destination || !source || !destination->isValid()) return;
    auto g = platform::makeImageGraphics(*destination);
    g->drawImage(*source, {p, source->pixelSize()}, {}, platform::CompositingOperation::SourceOver,
                 1.0);
}

std::vector<double> ZWDealWithImage::borderDash(int lineWidth, int lineType) {
    if (lineType <= 0) return {};
    double w = lineWidth;
    // A lineWidth of 3 gives {15, 3} for type 1 and {6, 3} for type 2.
    return {(lineType == 1 ? 5 : 2) * w, w};
}

void ZWDealWithImage::DrawLineBorder(const ImagePtr& image, int lineWidth, int lineType,
                                     float alpha, platform::Color color, Size size) {
    if (!image || !image->isValid()) return;
    double inset = lineWidth / 2; // whole points: an odd width rounds down
    BezierPath path =
        BezierPath::withRect(Rect{0, 0, size.width, size.height}.insetBy(inset, inset));
    path.setLineWidth(lineWidth);
    path.setLineDash(borderDash(lineWidth, lineType), 0);
    // setColor and stroke take no target, so the image must hold the focus around them, and each
    // lock needs its unlock.
    image->lockFocus();
    platform::setColor(color.withAlpha(alpha));
    path.stroke();
    image->unlockFocus();
}
