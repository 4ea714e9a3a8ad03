// A clock that moves only when a test says so, installed on the main run loop while it lives.
#include "platform/testing/ManualClock.h"

#include <cmath>
#include <limits>

namespace platform::testing {

ManualClock::ManualClock(double start)
    : m_now(std::isfinite(start) ? start : 0), m_wakeTime(std::numeric_limits<double>::infinity()) {
    m_previous = RunLoop::main().setClock(this);
}

ManualClock::~ManualClock() {
    RunLoop::main().setClock(m_previous);
}

void ManualClock::advance(double seconds) {
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    RunLoop& loop = RunLoop::main();
    const double end = m_now + seconds;
    for (;;) {
        double next = loop.nextFireDate();
        if (!(next <= end + RunLoop::kDueTolerance)) break;
        if (next > m_now) m_now = next; // never backwards
        // Nothing fired: the due timers are the ones running (advance called from a
        // callback); they cannot fire again until it returns.
        if (loop.fireDueTimers() == 0) break;
    }
    if (end > m_now) m_now = end;
}

} // namespace platform::testing
