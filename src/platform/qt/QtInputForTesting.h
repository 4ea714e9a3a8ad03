// Qt input delivered to a window's Qt host as the system would deliver it, so tests check
// the backend's translation (y flip, buttons, modifiers, keys). Backend only; the header
// itself has no Qt types, Qt's enum values are passed as ints.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

namespace platform::qt {

// Creates the window's Qt host even without a display (it is never shown then). False
// when there is no Qt application.
bool attachHostForTesting(Window& window);

enum class QtMouseAction { Press, Release, Move };
// Position in Qt's window-local coordinates: from the top-left, y down.
bool sendQtMouseForTesting(Window& window, QtMouseAction action, double x, double y, int button,
                           int buttons, int modifiers);
bool sendQtWheelForTesting(Window& window, double x, double y, int angleDeltaX, int angleDeltaY,
                           int modifiers);
bool sendQtKeyForTesting(Window& window, bool press, int key, uint32_t nativeScanCode,
                         const std::string& text, int modifiers);
// The pointer leaving the host.
bool sendQtLeaveForTesting(Window& window);

} // namespace platform::qt
