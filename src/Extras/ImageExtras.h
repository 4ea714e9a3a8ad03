// Image additions: pixel sizes and colours, bitmap snapshots, proportional scaling, the two
// fitted rotations, cropping by a top-left rectangle, saving and copying to the clipboard.
// Every function takes the image first and accepts nullptr (giving an empty result).
#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace NSImage_Extras {

// An immutable bitmap detached from any image, as the conversions hand it over: pixels in
// 32-bit premultiplied ARGB, top row first, `width` pixels a row.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Its area in pixels, origin at the bottom-left.
    platform::Rect extent() const { return {0, 0, double(width), double(height)}; }
};
using BitmapPtr = std::shared_ptr<const Bitmap>;

// Pixel width and height of the bitmap; zero for nullptr. Cheap: nothing is re-encoded.
platform::Size getRealSize(const platform::ImagePtr& image);
// The colour of the pixel at p (pixels, (0, 0) the top-left pixel, truncated toward zero);
// nullopt unless p is in [0, width) × [0, height).
std::optional<platform::Color> getColorByPoint(const platform::ImagePtr& image, platform::Point p);

// Bitmap snapshots of the image (nullptr for nullptr). getCIImage and newCIImage are the
// same snapshot; newCGImageRef too, nullptr when the image has no pixels.
BitmapPtr getCIImage(const platform::ImagePtr& image);
BitmapPtr newCIImage(const platform::ImagePtr& image);
BitmapPtr newCGImageRef(const platform::ImagePtr& image);
// Images holding a bitmap's pixels: at its pixel size, at its extent's size, or at r.size
// (points; the pixels are kept, so the image is drawn scaled to r.size).
platform::ImagePtr newImageWithCGImageRef(const BitmapPtr& bitmap);
platform::ImagePtr getImageFromCIImage(const BitmapPtr& bitmap);
platform::ImagePtr imageWithCIImage(const BitmapPtr& bitmap, platform::Rect r);
platform::ImagePtr imageWithCIImage(const BitmapPtr& bitmap);

// The image drawn into an image of size target (points), or into the largest size of
// old's proportions that fits inside target when keep is true (single precision). A copy
// when old equals target; nullptr for an invalid image or when no such size exists.
platform::ImagePtr imageByScalingProportionallyToSize(const platform::ImagePtr& image,
                                                      platform::Size target, platform::Size old,
                                                      bool keep);
// The image rotated by degrees (counter-clockwise) into its rotated bounding box; the
// corners outside it are transparent. nullptr for a non-finite angle or an absurd canvas.
platform::ImagePtr imageRotated(const platform::ImagePtr& image, float degrees);
// The image drawn at size into a canvas of the rotated bounding box of size, rotated by
// degrees and enlarged about the centre by a zoom that makes it cover the canvas, then
// the whole scaled back by the zoom. nullptr for a non-positive or absurd size.
platform::ImagePtr imageRotatedByDegrees(const platform::ImagePtr& image, double degrees,
                                         platform::Size size);
// The fill zoom of imageRotatedByDegrees for an image of width × height (points), always
// at least 1: 1 + (longer side / shorter side) × |sin 2θ|.
float fillZoom(float width, float height, double degrees);

// Part r of the image, r in pixels with y measured down from the image's top edge; copied
// into a new image of size r.size.
platform::ImagePtr imageFromRect(const platform::ImagePtr& image, platform::Rect r);

// Encodes and writes the image: type 1 PNG, 2 GIF, 3 TIFF, 4 BMP, any other JPEG. False
// for nullptr or when encoding or writing fails.
bool saveToFile(const platform::ImagePtr& image, const std::string& path, int type);

// Clears the general pasteboard (the system clipboard) and puts the image on it; true only
// when the image was written.
bool copyToPastboard(const platform::ImagePtr& image);

// The format saveToFile writes for type.
platform::ImageFormat formatForType(int type);

} // namespace NSImage_Extras
