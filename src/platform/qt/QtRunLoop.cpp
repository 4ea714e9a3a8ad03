// The real clock of the run loop: monotonic time, woken by a single-shot QTimer that is
// re-armed for the next due fire date, so timers fire from Qt's event loop.
#include "platform/qt/QtRunLoop.h"

#include "platform/RunLoop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>
#include <limits>

namespace platform::qt {

namespace {

class QtClock final : public Clock {
public:
    QtClock() {
        m_elapsed.start();
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [] { RunLoop::main().fireDueTimers(); });
    }

    double now() const override { return double(m_elapsed.nsecsElapsed()) / 1e9; }

    void wakeAt(double time) override {
        if (!(time < std::numeric_limits<double>::infinity())) {
            m_timer.stop();
            return;
        }
        // Round up so the timer never wakes before the fire date (that would be a wasted pass).
        double ms = std::ceil((time - now()) * 1000);
        int delay = 0;
        if (ms > 0)
            delay = ms >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                  : int(ms);
        m_timer.start(delay);
    }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

QtClock* g_clock = nullptr;
Clock* g_previous = nullptr;

} // namespace

void installRunLoopClock() {
    if (g_clock) return;
    g_clock = new QtClock;
    g_previous = RunLoop::main().setClock(g_clock);
}

void uninstallRunLoopClock() {
    if (!g_clock) return;
    // A clock installed over this one (a test's manual clock) will put this one back when it
    // goes, so this one must stay alive then.
    if (&RunLoop::main().clock() != g_clock) return;
    RunLoop::main().setClock(g_previous);
    delete g_clock;
    g_clock = nullptr;
}

} // namespace platform::qt
