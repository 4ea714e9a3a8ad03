// The gallery's shared pieces that sections use: skin images and captions.
#include "Gallery.h"

#include "platform/Graphics.h"

#include <cstdio>

namespace gallery {

// A missing file gives a 16 x 16 magenta square and a message on stderr, so sections use the
// result without a null check. The slash is added here, so skinDir is expected without one at the
// end.
platform::ImagePtr Context::image(const std::string& name) const {
    if (auto img = platform::Image::fromFile(skinDir + "/" + name)) return img;
    std::fprintf(stderr, "gallery: missing skin image %s/%s\n", skinDir.c_str(), name.c_str());
    auto placeholder = platform::Image::create(16, 16);
    // Drawing goes to the image between lockFocus and unlockFocus, so the two must stay paired
    // before the return.
    placeholder->lockFocus();
    platform::setColor(platform::Color{1, 0, 1});
    platform::rectFill({0, 0, 16, 16});
    placeholder->unlockFocus();
    return placeholder;
}

Caption::Caption(platform::Rect frame, std::string text) : Label(frame, std::move(text)) {
    setFont(platform::Font::systemFont(11));
    setTextColor(platform::Color{0.15, 0.15, 0.2});
    setVerticalAlignment(VerticalAlignment::Center);
}

} // namespace gallery
