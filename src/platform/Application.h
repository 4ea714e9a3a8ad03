// The process-wide application: connects the platform to the window system (Qt underneath).
#pragma once

#include <string_view>

namespace platform {

// Posted on the default notification center (no object) when the application becomes or
// stops being the active one, the one whose windows get the keyboard.
inline constexpr std::string_view kApplicationDidBecomeActiveNotification =
    "ApplicationDidBecomeActiveNotification";
inline constexpr std::string_view kApplicationDidResignActiveNotification =
    "ApplicationDidResignActiveNotification";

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

    // ---- Activity ----------------------------------------------------------------------
    // Whether the application is active. A headless application is active from the start;
    // on a display it follows the system (active while one of its windows has the focus).
    static bool isActive();
    // Records a change of the state and posts the matching notification; nothing when the
    // state is unchanged. Called by the backend, and by tests to script (de)activation.
    static void setActiveState(bool active);
};

} // namespace platform
