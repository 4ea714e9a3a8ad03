// Qt input delivered to a window's Qt host as the system would deliver it, so tests check
// the backend's translation (y flip, buttons, modifiers, keys). Backend only; the header
// itself has no Qt types, Qt's enum values are passed as ints.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Window;
}

namespace platform::qt {

// Creates the window's Qt host even without a display (it is never shown then). False
// when there is no Qt application.
bool attachHostForTesting(Window& window);

enum class QtMouseAction { Press, Release, Move };
// Position in Qt's window-local coordinates: from the top-left, y down. systemMs: the time
// the system stamped the event with (milliseconds, as X gives it); 0 for none.
bool sendQtMouseForTesting(Window& window, QtMouseAction action, double x, double y, int button,
                           int buttons, int modifiers, unsigned long systemMs = 0);
bool sendQtWheelForTesting(Window& window, double x, double y, int angleDeltaX, int angleDeltaY,
                           int modifiers);
// autoRepeat: as the system sends the events of a held key after the first press.
bool sendQtKeyForTesting(Window& window, bool press, int key, uint32_t nativeScanCode,
                         const std::string& text, int modifiers, bool autoRepeat = false);
// An input method's event: pre-edit text with its caret (UTF-16 units), and a commit
// replacing replacementLength units from replacementStart after the caret.
bool sendQtInputMethodForTesting(Window& window, const std::string& preedit, int preeditCursor,
                                 const std::string& commit, int replacementStart = 0,
                                 int replacementLength = 0);
// What the host answers an input method's query.
struct QtInputMethodState {
    bool enabled = false;
    Rect cursorRect; // Qt's window-local coordinates: from the top-left, y down
    std::string surroundingText;
    int cursorPosition = 0; // UTF-16 units
    int anchorPosition = 0;
};
std::optional<QtInputMethodState> queryQtInputMethodForTesting(Window& window);
// A native gesture event (gestureType: Qt::NativeGestureType's value) at a window-local
// point, value as Qt carries it (scale change, degrees, or a swipe's direction angle).
bool sendQtGestureForTesting(Window& window, int gestureType, double x, double y, double value);
// The system reporting that it moved or resized the host to frame (screen coordinates, y
// up), as it does for each frame the window asked for, late, and when it places the window
// itself.
bool reportQtGeometryForTesting(Window& window, Rect frame);
// The pointer leaving the host.
bool sendQtLeaveForTesting(Window& window);
// The system's keyboard focus coming to (in) or leaving the host.
bool sendQtFocusForTesting(Window& window, bool in);

} // namespace platform::qt
