// Internal: what the window-system backend (platform/qt) supplies to the platform core.
// Each answers "nothing known" when no application is running.
#pragma once

#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/Screen.h"

#include <optional>
#include <vector>

namespace platform::backend {

std::optional<DoubleClickSettings> systemDoubleClickSettings();
// Lines a wheel notch scrolls.
std::optional<int> systemWheelScrollLines();
// Screen coordinates (y up), the primary screen first; empty when unknown.
std::vector<Screen> systemScreens();
std::optional<Point> systemMouseLocation();
// Shows c as the pointer over the application's windows.
void systemSetCursor(const Cursor& c);

} // namespace platform::backend
