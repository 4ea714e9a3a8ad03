// Bitmap images: a point size for layout and drawing, a pixel size for the bitmap itself.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class CompositingOperation : int;

enum class ImageFormat { PNG, JPEG, BMP, TIFF, GIF };

class Image : public std::enable_shared_from_this<Image> {
public:
    // A transparent bitmap of the given pixel size; its point size equals its pixel size.
    // Sizes that are not positive, or absurdly large (over 2^28 pixels), give nullptr.
    static std::shared_ptr<Image> create(int pixelWidth, int pixelHeight);
    // A transparent image of the given point size, backed by a bitmap of ceil(size) pixels.
    static std::shared_ptr<Image> createWithSize(Size pointSize);
    // Decodes a file or bytes (PNG, JPEG, BMP, TIFF, GIF, whatever Qt's readers know);
    // nullptr when they cannot. The point size follows the file's resolution metadata
    // (72 dpi = one point per pixel) when it has any, else the pixel size. A path must name
    // a regular file (links followed) of at most 1 GiB; its name is taken byte for byte.
    static std::shared_ptr<Image> fromFile(const std::string& path);
    static std::shared_ptr<Image> fromData(const std::vector<uint8_t>& bytes);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // A deep copy (pixels, point size, flipped flag).
    std::shared_ptr<Image> copy() const;
    // The pixels resampled smoothly (averaged when shrinking) into a new image of that pixel
    // size, its point size equal to it; nullptr for an invalid image or a size create refuses.
    std::shared_ptr<Image> scaledCopy(int pixelWidth, int pixelHeight) const;
    // Changes whenever the pixels may have changed: setPixel, scanLine for writing, a drawing
    // context over the image made or ended. Caches of pictures made from the image compare it.
    uint64_t pixelGeneration() const;

    // Point size: how big the image is laid out and drawn when no rectangle is given.
    Size size() const;
    void setSize(Size pointSize);
    // Pixel size of the bitmap. Cheap: never re-encodes.
    int pixelWidth() const;
    int pixelHeight() const;
    Size pixelSize() const { return {double(pixelWidth()), double(pixelHeight())}; }
    bool isValid() const { return pixelWidth() > 0 && pixelHeight() > 0; }

    // Kept as a property only; images always draw upright.
    bool isFlipped() const { return m_flipped; }
    void setFlipped(bool f) { m_flipped = f; }

    // Pixel access, (0, 0) the top-left pixel; out of range reads give nullopt and writes
    // are ignored. Colours are not premultiplied.
    std::optional<Color> pixelAt(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Raw rows: 32-bit premultiplied ARGB (0xAARRGGBB in native order), top row first.
    uint32_t* scanLine(int y);
    const uint32_t* scanLine(int y) const;
    int64_t bytesPerLine() const;

    // Encoding. GIF goes through giflib (Qt has no GIF writer); the rest through Qt.
    std::vector<uint8_t> encode(ImageFormat format, int quality = -1) const;
    // Writes the encoded bytes to path through a temporary file renamed over it (keeping the
    // old file's mode); false on any failure, and then the old file is as it was.
    bool save(const std::string& path, ImageFormat format, int quality = -1) const;

    // Drawing the image through the current context (no-ops without one), upright:
    // src in this image's pixels, y up from its bottom-left (empty: the whole image);
    // compositeToPoint puts its visual lower-left corner at p, at its point size.
    void drawInRect(Rect dst, Rect src, CompositingOperation op, double fraction) const;
    void compositeToPoint(Point p, CompositingOperation op, double fraction = 1.0) const;

    // Drawing into the image: between lockFocus and unlockFocus, Graphics::current() is a
    // context over the image in its point coordinates, origin bottom-left, y up.
    void lockFocus();
    void unlockFocus();

    // Backend access (platform/qt only).
    struct Impl;
    Impl& impl() { return *m_impl; }
    const Impl& impl() const { return *m_impl; }
    explicit Image(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
    bool m_flipped = false;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace platform
