// A copy of an image shrunk once to the device pixels it covers, for views that draw a large
// image smaller on every draw pass (resampling it each time costs far more than a copy).
#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"

#include <cstdint>
#include <memory>

namespace platform {

class ShrunkImageCache {
public:
    // The picture to draw image with into a rectangle `points` big (the current context's
    // user space, in a window of backing scale `backingScale`): a copy of the device pixels
    // it covers, kept until the image, its pixels or that pixel size change (and shared
    // with other caches asked for the same image and size lately); nullptr when
    // the image itself draws as well (it is not shrunk, or the size is not a real one).
    const Image* get(const ImagePtr& image, Size points, double backingScale);
    void clear() { *this = {}; }

private:
    ImagePtr m_copy;
    std::weak_ptr<const Image> m_source; // not kept alive by its copy
    uint64_t m_generation = 0;
    int m_width = 0, m_height = 0;
};

} // namespace platform
