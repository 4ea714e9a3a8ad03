// The gallery: every control on one screen, drawn from the default skin.
#include "platform/Application.h"

#include <cstdio>

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    std::printf("gallery: nothing to show yet\n");
    return 0;
}
