// The screens: their frames and the area windows may use, in screen coordinates.
#pragma once

#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace platform {

// Screen coordinates: origin at the bottom-left of the primary screen, y up, in points.
class Screen {
public:
    // Every screen, the primary one first. Never empty: without a window system there is
    // one 1280×800 screen.
    static std::vector<Screen> screens();
    // The screen of the key window, else the primary screen.
    static Screen mainScreen();
    // Replaces what screens() answers until called again with an empty list (test kits:
    // testing::ScopedScreens). The first screen is the primary one.
    static void setScreensOverride(std::vector<Screen> screens);

    Rect frame() const { return m_frame; }
    // The frame without the system's panels and docks.
    Rect visibleFrame() const { return m_visibleFrame; }
    // Device pixels per point.
    double backingScaleFactor() const { return m_scale; }

    Screen(Rect frame, Rect visibleFrame, double scale = 1)
        : m_frame(frame), m_visibleFrame(visibleFrame), m_scale(scale) {}

private:
    Rect m_frame;
    Rect m_visibleFrame;
    double m_scale;
};

// Where the pointer is, in screen coordinates.
Point mouseLocation();

} // namespace platform
