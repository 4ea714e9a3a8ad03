// GIF encoding through giflib (Qt reads GIF but writes none).
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace platform::qt {

// One GIF89a frame of image: its own colours when it has at most 256 (one of them the
// transparent index when any pixel is less than half opaque), else a median-cut palette.
// Empty on failure.
std::vector<uint8_t> encodeGif(const QImage& image);

} // namespace platform::qt
