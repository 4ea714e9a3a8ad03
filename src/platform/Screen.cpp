// Screens from the backend, with one fixed screen when there is no window system.
#include "platform/Screen.h"

#include "platform/SystemBackend.h"
#include "platform/Window.h"

namespace platform {

namespace {
const Screen kHeadlessScreen{{0, 0, 1280, 800}, {0, 0, 1280, 800}, 1};

// Local to the function, so the list is constructed on first use, even when that happens during
// static initialization.
std::vector<Screen>& screensOverride() {
    static std::vector<Screen> screens;
    return screens;
}
} // namespace

void Screen::setScreensOverride(std::vector<Screen> screens) {
    screensOverride() = std::move(screens);
}

std::vector<Screen> Screen::screens() {
    if (!screensOverride().empty()) return screensOverride();
    auto all = backend::systemScreens();
    // Keeps the result from being empty, which mainScreen() relies on when it calls front().
    if (all.empty()) all.push_back(kHeadlessScreen);
    return all;
}

Screen Screen::mainScreen() {
    auto all = screens();
    // The window's centre decides, so a window across two screens counts for one; a centre on no
    // screen falls through to the first.
    if (Window* key = Window::keyWindow()) {
        Point centre{key->frame().midX(), key->frame().midY()};
        for (const Screen& s : all)
            if (s.frame().contains(centre)) return s;
    }
    return all.front();
}

Point mouseLocation() {
    if (auto p = backend::systemMouseLocation()) return *p;
    return Window::lastMouseLocation();
}

} // namespace platform
