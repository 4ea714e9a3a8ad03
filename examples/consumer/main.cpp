// The smallest host: starts the application headless and draws into an image.
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Image.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    auto image = platform::Image::create(16, 16);
    if (!image) return 1;
    image->lockFocus();
    platform::setColor(platform::Color{0.2, 0.4, 0.8});
    platform::rectFill({0, 0, 16, 16});
    image->unlockFocus();
    auto px = image->pixelAt(8, 8);
    std::printf("consumer: pixel %s\n", px && px->blue > 0.7 ? "drawn" : "missing");
    return px && px->blue > 0.7 ? 0 : 1;
}
