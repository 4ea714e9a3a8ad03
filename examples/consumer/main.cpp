// The smallest host: starts the application headless, shows the installed sample skin's
// landscape in an image background view and checks the rendered window's pixels.
#include "Component/Standard/ZWImageBgView.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Window.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    // ZW_SKINS_DIR comes from the package config (ZWDodOzoriroz_SKINS_DIR), so the image is
    // found from any working directory.
    auto landscape = platform::Image::fromFile(ZW_SKINS_DIR "/default/landscape.png");
    if (!landscape) {
        std::printf("consumer: %s not loaded\n", ZW_SKINS_DIR "/default/landscape.png");
        return 1;
    }
    auto window = std::make_shared<platform::Window>(platform::Rect{0, 0, 64, 48}, 0);
    auto view = std::make_shared<ZWImageBgView>(platform::Rect{0, 0, 64, 48});
    view->setBgColor(platform::Color{1, 0, 1}); // shows through wherever the image is not
    view->setBgImage(landscape);
    window->contentView()->addSubview(view);
    auto image = window->renderToImage();
    auto px = image ? image->pixelAt(32, 24) : std::nullopt;
    const bool drawn = px && px->alpha > 0.99 && !(px->red > 0.99 && px->blue > 0.99);
    std::printf("consumer: landscape %s\n", drawn ? "drawn" : "missing");
    return drawn ? 0 : 1;
}
