// Puts a fixed set of screens in place of the system's for a test's lifetime.
#pragma once

#include "platform/Screen.h"

#include <vector>

namespace platform::testing {

class ScopedScreens {
public:
    // The first screen is the primary one; screen coordinates as Screen's.
    explicit ScopedScreens(std::vector<Screen> screens) {
        Screen::setScreensOverride(std::move(screens));
    }
    ~ScopedScreens() { Screen::setScreensOverride({}); }
    ScopedScreens(const ScopedScreens&) = delete;
    ScopedScreens& operator=(const ScopedScreens&) = delete;
};

} // namespace platform::testing
