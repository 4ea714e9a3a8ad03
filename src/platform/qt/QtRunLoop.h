// The real clock of the run loop, driven by Qt's event loop (backend only).
#pragma once

namespace platform::qt {

// Installs the real clock on RunLoop::main(); called once the Qt application exists.
void installRunLoopClock();
// Puts the built-in clock back (before the Qt application goes away).
void uninstallRunLoopClock();

} // namespace platform::qt
