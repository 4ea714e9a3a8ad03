// The crop view's geometry as plain functions: the eight handle points, the hit test, the
// per-step resize and move rules inside a limit rectangle, the adjustment to a new limit,
// the placement of a crop image and the conversions between view points and image pixels.
// Everything is in the view's own coordinates (y up) unless it says image pixels.
#pragma once

#include "platform/Geometry.h"

#include <array>

namespace ZWCropGeometry {

// The smallest width and height a drag leaves, in view points.
inline constexpr double kMinSide = 5;
// Half the side of a handle's square.
inline constexpr double kHandleReach = 5;

// Hit codes: 0-7 the handles (counter-clockwise from the bottom-left corner), 8 inside
// the crop rectangle on no handle (a move), 9 elsewhere.
enum HitCode : int {
    kBottomLeft = 0,
    kBottom = 1,
    kBottomRight = 2,
    kRight = 3,
    kTopRight = 4,
    kTop = 5,
    kTopLeft = 6,
    kLeft = 7,
    kMove = 8,
    kNone = 9,
};

using Handles = std::array<platform::Point, 8>;

// The handle centres of crop, each component truncated towards zero first; the halves
// are exact.
Handles handlePoints(platform::Rect crop);

// The first handle whose 10 x 10 square holds p (half-open), else kMove inside crop, else
// kNone.
int hitCode(const Handles& handles, platform::Rect crop, platform::Point p);

struct Step {
    platform::Rect crop;    // the crop rectangle after the step
    platform::Point anchor; // where the next step is measured from
};

// One drag step of the handle (or move) `code` with the pointer now at p: resizes or moves
// crop within limit, never below kMinSide on either side; a dragged edge stops at the
// limit. The anchor follows p on an axis only when the rectangle changed along it, so a
// pointer gone past a stop must come back before the rectangle follows again.
Step dragStep(int code, platform::Rect crop, platform::Rect limit, platform::Point anchor,
              platform::Point p);

// crop moved with the limit's origin from oldLimit to newLimit; when the limit narrows
// (or gets lower) and its far side cuts the crop rectangle, the crop rectangle is pushed
// back (not past the near side) and then shrunk, never below kMinSide. A limit that only
// moves or grows leaves the crop rectangle as it is relative to the origin.
platform::Rect adjustToLimit(platform::Rect crop, platform::Rect oldLimit, platform::Rect newLimit);

// Where a crop image of imagePixels goes: at its natural size in the limit's bottom-left
// corner when it fits, else fitted and centred. A limit without area gives a zero-sized
// rectangle at its origin.
platform::Rect cropForImage(platform::Size imagePixels, platform::Rect limit);

// A rate usable for conversions: positive and finite.
bool usableRate(float rate);

// crop in image pixels, origin at the image's bottom-left, never a negative origin nor a
// side below kMinSide; crop unchanged when the rate is not usable.
platform::Rect toImagePixels(platform::Rect crop, platform::Rect imageRect, float rate);
// The inverse: q in image pixels to view points, with the same floors; q unchanged when
// the rate is not usable.
platform::Rect fromImagePixels(platform::Rect q, platform::Rect imageRect, float rate);
// crop in image pixels with the origin at the image's top-left, unclamped.
platform::Rect toFlippedImagePixels(platform::Rect crop, platform::Rect imageRect, float rate);
// q (already relative to the image rectangle) scaled by the rate.
platform::Rect scaledByRate(platform::Rect q, float rate);
// q (relative to the image rectangle) scaled and turned to a top-left origin.
platform::Rect flippedScaledByRate(platform::Rect q, platform::Rect imageRect, float rate);

// crop relative to limit, the origin floored at 0; and the same with a top-left origin.
platform::Rect cropRelativeToLimit(platform::Rect crop, platform::Rect limit);
platform::Rect flippedCropRelativeToLimit(platform::Rect crop, platform::Rect limit);

} // namespace ZWCropGeometry
