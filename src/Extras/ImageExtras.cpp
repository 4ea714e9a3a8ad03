// The image additions, all drawn through platform::Graphics.
#include "Extras/ImageExtras.h"

#include "ZWAction.h"
#include "platform/Graphics.h"
#include "platform/Pasteboard.h"

#include <cmath>
#include <cstring>
#include <numbers>

using platform::AffineTransform;
using platform::CompositingOperation;
using platform::ImagePtr;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace NSImage_Extras {

namespace {

// Bounds of (0, 0, s) rotated by degrees about the origin, with sizes that are whole
// numbers in all but rounding (a quarter turn) snapped to them.
Rect rotatedBounds(Size s, double degrees) {
    // In floating point cos 90° is about 6e-17, not zero, so a 300 × 200 area turned by 90 degrees
    // can come out a hair off 200 × 300.
    Rect b = AffineTransform::identity().rotated(degrees).applyToRect({0, 0, s.width, s.height});
    // Only the size is snapped. The origin is returned as computed, and both callers centre their
    // drawing from the width and height alone.
    auto snap = [](double v) {
        double r = std::round(v);
        return std::abs(v - r) < 1e-6 ? r : v;
    };
    return {b.x(), b.y(), snap(b.width()), snap(b.height())};
}

// Draws image into a new transparent canvas of canvasSize through transform (in the
// canvas's coordinates), into dst with op.
ImagePtr drawIntoCanvas(const platform::Image& image, Size canvasSize, const AffineTransform& t,
                        Rect dst, CompositingOperation op) {
    auto canvas = platform::Image::createWithSize(canvasSize);
    if (!canvas) return nullptr;
    auto g = platform::makeImageGraphics(*canvas);
    if (!g) return nullptr;
    // The transform has to be in place before the draw, because dst is given in the coordinates it
    // maps from.
    g->concat(t);
    g->drawImage(image, dst, {}, op, 1.0);
    return canvas;
}

// An exact quarter turn (counter-clockwise, as seen) by moving pixels: lossless, and far
// cheaper than a transformed draw. turns is 1, 2 or 3.
ImagePtr quarterTurn(const platform::Image& image, int turns) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    // An odd number of quarter turns swaps the sides: a 300 × 200 image becomes 200 × 300.
    auto out = turns == 2 ? platform::Image::create(w, h) : platform::Image::create(h, w);
    if (!out) return nullptr;
    const int outW = out->pixelWidth(), outH = out->pixelHeight();
    // Row pointers are collected once, since the odd turns read a different source row for each
    // pixel they write. They stay usable because the source is only read here.
    std::vector<const uint32_t*> src(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        src[size_t(y)] = image.scanLine(y);
    // (x, y) from the top-left; a quarter turn takes the top-right corner to the top-left.
    // Destination rows are written contiguously, a tile at a time, so the source columns a
    // tile reads stay in cache while its rows are filled.
    constexpr int kTile = 64;
    for (int r0 = 0; r0 < outH; r0 += kTile)
        for (int c0 = 0; c0 < outW; c0 += kTile) {
            // The last tile of a row or column is cut to the image: a width of 100 gives columns 0
            // to 63, then 64 to 99.
            const int r1 = std::min(outH, r0 + kTile), c1 = std::min(outW, c0 + kTile);
            for (int r = r0; r < r1; ++r) {
                uint32_t* dst = out->scanLine(r);
                if (turns == 1) {
                    // Output row r is source column w - 1 - r read downwards. With w = 3, row 0
                    // reads column 2, so source pixel (2, 0) lands at (0, 0).
                    const int x = w - 1 - r;
                    for (int c = c0; c < c1; ++c)
                        dst[c] = src[size_t(c)][x];
                } else if (turns == 2) {
                    // A half turn reverses both the order of the rows and the pixels within each
                    // row.
                    const uint32_t* row = src[size_t(h - 1 - r)];
                    for (int c = c0; c < c1; ++c)
                        dst[c] = row[w - 1 - c];
                } else {
                    // Output row r is source column r read upwards, so the source's bottom-left
                    // pixel lands at the top-left.
                    for (int c = c0; c < c1; ++c)
                        dst[c] = src[size_t(h - 1 - c)][r];
                }
            }
        }
    return out;
}

bool usableSize(Size s) {
    // The comparisons reject NaN along with zero and negative sides; infinity passes them, hence
    // the separate isfinite tests. There is no upper limit here.
    return s.width > 0 && s.height > 0 && std::isfinite(s.width) && std::isfinite(s.height);
}

} // namespace

Size getRealSize(const ImagePtr& image) {
    if (!image) return {};
    return image->pixelSize();
}

std::optional<platform::Color> getColorByPoint(const ImagePtr& image, Point p) {
    if (!image || !(p.x >= 0) || !(p.y >= 0)) return std::nullopt; // also NaN
    // The upper bounds are exclusive: for a width of 10, x = 9.9 reads column 9 and x = 10 gives
    // nullopt.
    if (!(p.x < image->pixelWidth()) || !(p.y < image->pixelHeight())) return std::nullopt;
    return image->pixelAt(int(p.x), int(p.y)); // in range: the truncation is defined
}

// Each call makes a fresh copy of the pixels, so later drawing into the image does not show in a
// bitmap already handed out. The returned pointer is to const, which keeps holders from changing
// it.
BitmapPtr getCIImage(const ImagePtr& image) {
    if (!image || !image->isValid()) return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = image->pixelWidth();
    bitmap->height = image->pixelHeight();
    // Both factors are widened before multiplying: 50000 × 50000 is 2.5 billion, more than a
    // 32-bit int holds.
    bitmap->pixels.resize(size_t(bitmap->width) * size_t(bitmap->height));
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(bitmap->pixels.data() + size_t(y) * size_t(bitmap->width), image->scanLine(y),
                    size_t(bitmap->width) * sizeof(uint32_t));
    return bitmap;
}

BitmapPtr newCIImage(const ImagePtr& image) {
    return getCIImage(image);
}
BitmapPtr newCGImageRef(const ImagePtr& image) {
    return getCIImage(image);
}

ImagePtr newImageWithCGImageRef(const BitmapPtr& bitmap) {
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
    // Bitmap's fields are public and can disagree. This check keeps the row copies below from
    // reading past the end of the vector.
    if (bitmap->pixels.size() != size_t(bitmap->width) * size_t(bitmap->height)) return nullptr;
    auto image = platform::Image::create(bitmap->width, bitmap->height);
    if (!image) return nullptr;
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(image->scanLine(y), bitmap->pixels.data() + size_t(y) * size_t(bitmap->width),
                    size_t(bitmap->width) * sizeof(uint32_t));
    return image;
}

ImagePtr getImageFromCIImage(const BitmapPtr& bitmap) {
    return bitmap ? imageWithCIImage(bitmap, bitmap->extent()) : nullptr;
}

ImagePtr imageWithCIImage(const BitmapPtr& bitmap, Rect r) {
    auto image = newImageWithCGImageRef(bitmap);
    // A null or inconsistent bitmap has already become a null image by this point. Of r only the
    // size counts; its origin is ignored.
    if (!image || !usableSize(r.size)) return nullptr;
    image->setSize(r.size);
    return image;
}

ImagePtr imageWithCIImage(const BitmapPtr& bitmap) {
    return getImageFromCIImage(bitmap);
}

ImagePtr imageByScalingProportionallyToSize(const ImagePtr& image, Size target, Size old,
                                            bool keep) {
    if (!image || !image->isValid()) return nullptr;
    // This comes before the size checks, so equal sizes give a copy whatever their values, and
    // nothing is redrawn.
    if (old == target) return image->copy();
    if (keep) {
        float ow = float(old.width), oh = float(old.height);
        float tw = float(target.width), th = float(target.height);
        // Written as negated comparisons so that NaN fails too; past this line the ratios have
        // positive divisors.
        if (!(ow > 0) || !(oh > 0) || !(tw > 0) || !(th > 0)) return nullptr;
        // The side that limits the fit keeps its target length and the other follows. For old 400
        // × 300 and target 200 × 200, rO is 1.33 against rT 1, so the height becomes 150; for old
        // 300 × 400 the width becomes 150 instead.
        float rO = ow / oh, rT = tw / th;
        if (rO > rT)
            th = tw / rO;
        else
            tw = th * rO;
        target = {tw, th};
    }
    // Needed after the fit as well: with extreme proportions rO can overflow to infinity, which
    // makes the height 0. Without keep, this is the first check of target.
    if (!usableSize(target)) return nullptr;
    return drawIntoCanvas(*image, target, {}, {0, 0, target.width, target.height},
                          CompositingOperation::SourceOver);
}

ImagePtr imageRotated(const ImagePtr& image, float degrees) {
    if (!image || !image->isValid() || !std::isfinite(degrees)) return nullptr;
    // fmod keeps the sign, so negative angles are lifted by a full turn: -90 becomes 270, which is
    // three quarter turns, and 450 becomes 90. Any other angle, 0 included, takes the drawn path
    // below.
    float turn = std::fmod(degrees, 360.0f);
    if (turn < 0) turn += 360;
    if (turn == 90 || turn == 180 || turn == 270) return quarterTurn(*image, int(turn / 90));
    Size s = getRealSize(image);
    Rect b = rotatedBounds(s, degrees);
    double cx = b.width() / 2, cy = b.height() / 2;
    // The unrotated image is centred on the canvas and may stick out of it before the turn. A 100
    // × 100 image at 45 degrees has a canvas of about 141.4 a side, so d starts at about 20.7.
    Rect d{cx - s.width / 2, cy - s.height / 2, s.width, s.height};
    // Moving the centre to the origin and back makes the rotation turn about the middle of the
    // canvas, not its corner.
    auto t = AffineTransform::identity().translated(cx, cy).rotated(degrees).translated(-cx, -cy);
    return drawIntoCanvas(*image, b.size, t, d, CompositingOperation::Copy);
}

float fillZoom(float width, float height, double degrees) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(degrees)) return 1;
    // Folding leaves |sin 2θ| unchanged, as the sine only changes sign: 270 degrees becomes 90.
    double folded = degrees > 180 ? 360 - degrees : degrees;
    float theta = float(folded * std::numbers::pi / 180);
    // |sin 2θ|: past a quarter turn the plain sine would shrink the picture (to nothing at
    // 135° on a square) instead of covering the canvas.
    float spread = std::abs(2 * std::cos(theta) * std::sin(theta));
    // Only the proportions matter. A 200 × 100 image at 45 degrees has spread 1, giving (200 +
    // 100) / 100 = 3; at 90 degrees spread is practically 0 and the zoom about 1.
    float z =
        width >= height ? (spread * width + height) / height : (spread * height + width) / width;
    // Overflow to infinity and NaN both fall back to 1, so callers can divide by the result.
    return std::isfinite(z) && z >= 1 ? z : 1;
}

ImagePtr imageRotatedByDegrees(const ImagePtr& image, double degrees, Size size) {
    if (!image || !image->isValid() || !usableSize(size) || !std::isfinite(degrees)) return nullptr;
    Rect b = rotatedBounds(size, degrees);
    double cx = b.width() / 2, cy = b.height() / 2;
    Rect d{cx - size.width / 2, cy - size.height / 2, size.width, size.height};
    float z = fillZoom(float(image->size().width), float(image->size().height), degrees);
    auto t =
        AffineTransform::identity().translated(cx, cy).rotated(degrees).scaled(z, z).translated(
            -cx, -cy);
    auto canvas = drawIntoCanvas(*image, b.size, t, d, CompositingOperation::Copy);
    if (!canvas) return nullptr;
    // Dividing both sides by z keeps the canvas's proportions. A 200 × 100 image drawn at that
    // size and 45 degrees has a canvas of about 212 × 212 and zoom 3, so the result is about 71 ×
    // 71. With a zoom of exactly 1 the sizes are equal and the canvas is simply copied.
    return imageByScalingProportionallyToSize(canvas, {b.width() / z, b.height() / z}, b.size,
                                              true);
}

ImagePtr imageFromRect(const ImagePtr& image, Rect r) {
    // Only y and height are checked, because only they enter the flip below; x and width are
    // passed on as given. For an image 100 pixels high, y = 10 and height 30 give a bottom-left y
    // of 60.
    if (!image || !std::isfinite(r.y()) || !std::isfinite(r.height())) return nullptr;
    // Top-left y to the image's bottom-left y, against the image's own height.
    double y = std::trunc(image->pixelHeight() - (r.y() + r.height()));
    return ZWAction::GetImageFromRect(image, {r.x(), y, r.width(), r.height()});
}

platform::ImageFormat formatForType(int type) {
    switch (type) {
    case 1:
        return platform::ImageFormat::PNG;
    case 2:
        return platform::ImageFormat::GIF;
    case 3:
        return platform::ImageFormat::TIFF;
    case 4:
        return platform::ImageFormat::BMP;
    default:
        return platform::ImageFormat::JPEG;
    }
}

bool saveToFile(const ImagePtr& image, const std::string& path, int type) {
    if (!image || !image->isValid()) return false;
    return image->save(path, formatForType(type));
}

bool copyToPastboard(const ImagePtr& image) {
    // Tested before the pasteboard is cleared, so a null or invalid image leaves the user's
    // clipboard as it was.
    if (!image || !image->isValid()) return false;
    auto pasteboard = platform::Pasteboard::general();
    if (!pasteboard) return false;
    pasteboard->clearContents();
    return pasteboard->setImage(*image);
}

} // namespace NSImage_Extras
