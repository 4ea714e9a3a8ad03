// How a picture with transparent parts is shown on a display without compositing, for
// tests. Backend only; no Qt types here.
#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"

#include <memory>
#include <vector>

namespace platform::qt {

// The window shape for the picture (pixel rectangles, y down from the top-left) and, in
// *shown when given, the pixels the window shows inside it. No rectangles: nothing shows.
std::vector<Rect> shapeOfPictureForTesting(const Image& picture,
                                           std::shared_ptr<Image>* shown = nullptr);

} // namespace platform::qt
