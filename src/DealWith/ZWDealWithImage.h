// ZWDealWithImage: image composition helpers (a quarter-turn rotation into the same canvas,
// rounded-corner clipping, drawing one image onto another, borders), and the rounded
// rectangle path they use.
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

// Appends a rounded rectangle to path: corners are quarter ellipses with radii ovalWidth
// and ovalHeight (clamped to half the rectangle), starting at the middle of the right edge
// and running counter-clockwise (y up). A zero (or negative) oval adds the plain rectangle.
void addRoundedRectToPath(platform::BezierPath& path, platform::Rect rect, float ovalWidth,
                          float ovalHeight);

class ZWDealWithImage {
public:
    ZWDealWithImage() = delete;

    // The image rotated by degrees (counter-clockwise) about its centre inside a canvas of
    // its own size and resolution. Between a quarter and a half turn, and between three
    // quarters and a whole turn (and for angles congruent to those), it is drawn into its
    // own rectangle; otherwise into the swapped, centred one, so a quarter turn fills the
    // canvas stretched. nullptr for nullptr or a non-finite angle.
    static platform::ImagePtr rotateImage(const platform::ImagePtr& image, float degrees);
    // Where rotateImage draws an image of size (points) before rotating it.
    static platform::Rect rotateDrawingRect(platform::Size size, float degrees);

    // The image drawn into a new size-sized bitmap (size truncated to whole pixels) clipped
    // to a rounded rectangle of radius `radius`; nullptr for an empty or absurd size.
    static platform::ImagePtr createRoundedRectImage(const platform::ImagePtr& image,
                                                     platform::Size size, int radius);

    // Draws source into destination at origin p with source's pixel size, source-over.
    // The size argument is not used.
    static void DrawImageto(const platform::ImagePtr& destination, const platform::ImagePtr& source,
                            platform::Point p, platform::Size size);

    // Strokes a border into image: the rectangle (0, 0, size) inset by lineWidth / 2 (whole
    // points, rounded down), lineWidth wide, in color at alpha. lineType 1 dashes it
    // (5 × width, width), any other positive type (2 × width, width); 0 or below is solid.
    static void DrawLineBorder(const platform::ImagePtr& image, int lineWidth, int lineType,
                               float alpha, platform::Color color, platform::Size size);
    // The dash pattern DrawLineBorder uses; empty for a solid line.
    static std::vector<double> borderDash(int lineWidth, int lineType);
};
