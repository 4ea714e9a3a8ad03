// The process-wide application: connects the platform to the window system (Qt underneath).
#pragma once

namespace platform {

enum class DisplayMode {
    Auto,     // a real display when one is there (DISPLAY / WAYLAND_DISPLAY), else headless
    Headless, // never opens a window on screen; windows render into images only
};

class Application {
public:
    // Creates the application once per process; later calls return whether the first worked.
    // argc/argv must outlive the application (as main's do).
    static bool init(int& argc, char** argv, DisplayMode mode = DisplayMode::Auto);
    static bool isInitialized();
    // True when windows appear on a real screen (not the headless backend).
    static bool hasDisplay();
    // Runs the real event loop until quit(); returns the code given to quit.
    static int exec();
    static void quit(int code = 0);
    // Destroys the application (optional; call before main returns, never from a static).
    static void shutdown();
    // Handles pending window-system events without blocking.
    static void processEvents();
};

} // namespace platform
