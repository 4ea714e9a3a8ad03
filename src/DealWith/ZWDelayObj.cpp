// A countdown on the run loop's clock.
#include "DealWith/ZWDelayObj.h"

#include "media/ZWSoundAction.h"

#include <limits>

namespace {
constexpr int kTicksPerSecond = 100;
constexpr double kTickInterval = 0.01;
} // namespace

ZWDelayObj::~ZWDelayObj() {
    invalidateTimer();
}

void ZWDelayObj::invalidateTimer() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
}

void ZWDelayObj::doAction(Action action, int seconds) {
    // A second countdown must not run beside the first (it would tick twice as fast).
    invalidateTimer();
    const int maxSeconds = std::numeric_limits<int>::max() / kTicksPerSecond;
    if (seconds < 0) seconds = 0; // a negative count would never reach its end
    if (seconds > maxSeconds) seconds = maxSeconds;
    m_delay = seconds * kTicksPerSecond;
    m_timeDoAction = std::move(action);
    m_stop = false;
    if (seconds == 0) {
        if (m_timeDoAction) {
            Action a = m_timeDoAction;
            a();
        }
        return;
    }
    m_timer = platform::RunLoop::main().scheduleTimer(kTickInterval, true,
                                                      [this](platform::Timer&) { timerPro(); });
}

void ZWDelayObj::timerPro() {
    if (m_stop) {
        invalidateTimer();
        return;
    }
    if (m_delay % kTicksPerSecond == 0 && m_isSound) ZWSoundAction::shoundByPath(m_soundPath);
    if (m_delay > 0) {
        --m_delay;
        if (m_delay == 1) {
            std::weak_ptr<bool> alive = m_alive;
            const platform::TimerPtr running = m_timer;
            if (m_timeDoAction) {
                Action a = m_timeDoAction;
                a();
            }
            // The action may have destroyed this object or started a new countdown.
            if (alive.expired() || m_timer != running) return;
            setStop(true);
        }
    }
}

void ZWDelayObj::setStop(bool stop) {
    if (stop && m_timer && m_timer->isValid()) invalidateTimer();
    m_stop = stop;
}
