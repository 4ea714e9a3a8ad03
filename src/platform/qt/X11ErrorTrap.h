// Catching the X server's errors for our own requests. Xlib reports errors to one
// process-wide handler; the trap installs its own only while it lives and puts the previous
// one back.
#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

class ErrorTrap {
public:
    explicit ErrorTrap(Display* dpy);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server to answer everything sent inside the trap; the first error code
    // (0 when none).
    int finish();

private:
    Display* m_dpy;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
    bool m_done = false;
};

} // namespace platform::x11
