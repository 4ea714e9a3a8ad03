// The X error trap.
#include "platform/qt/X11ErrorTrap.h"

namespace platform::x11 {

namespace {
// Keeps the first X error in one process-wide variable: the constructor syncs first, so errors of
// earlier requests still reach the previous handler, and finish syncs again before it restores
// that handler.
int g_trappedError = 0;
int trapError(Display*, XErrorEvent* event) {
    if (g_trappedError == 0) g_trappedError = event->error_code;
    return 0;
}
} // namespace

ErrorTrap::ErrorTrap(Display* dpy) : m_dpy(dpy) {
    XSync(m_dpy, False);
    g_trappedError = 0;
    m_previous = XSetErrorHandler(trapError);
}

int ErrorTrap::finish() {
    if (m_done) return g_trappedError;
    XSync(m_dpy, False);
    XSetErrorHandler(m_previous);
    m_done = true;
    return g_trappedError;
}

ErrorTrap::~ErrorTrap() {
    finish();
}

} // namespace platform::x11
