// Runs an action after a number of seconds on the run loop, optionally ticking a sound once
// a second while it waits; can be cancelled.
#pragma once

#include "platform/RunLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZWDelayObj {
public:
    // What is performed when the time is up (the delegate's selector, bound by the host).
    using Action = std::function<void()>;

    ZWDelayObj() = default;
    ~ZWDelayObj();
    ZWDelayObj(const ZWDelayObj&) = delete;
    ZWDelayObj& operator=(const ZWDelayObj&) = delete;

    // Counts down `seconds` in ticks of 10 ms, then performs the action (one tick before the
    // full time). 0 or fewer seconds perform it at once and start no timer. A countdown
    // already running is replaced, not doubled.
    void doAction(Action action, int seconds);
    // One tick of the countdown (the timer calls it every 0.01 s).
    void timerPro();

    bool stop() const { return m_stop; }
    // YES ends the countdown: the action is not performed, the tick sound stops.
    void setStop(bool stop);

    // Remaining ticks of 10 ms.
    int delay() const { return m_delay; }
    void setDelay(int ticks) { m_delay = ticks; }
    const Action& timeDoAction() const { return m_timeDoAction; }
    void setTimeDoAction(Action action) { m_timeDoAction = std::move(action); }
    const std::optional<std::string>& soundPath() const { return m_soundPath; }
    void setSoundPath(std::optional<std::string> path) { m_soundPath = std::move(path); }
    bool isSound() const { return m_isSound; }
    void setIsSound(bool isSound) { m_isSound = isSound; }
    const platform::TimerPtr& timer() const { return m_timer; }

private:
    void invalidateTimer();

    platform::TimerPtr m_timer;
    int m_delay = 0;
    Action m_timeDoAction;
    std::optional<std::string> m_soundPath;
    bool m_stop = false;
    bool m_isSound = false;
    // Lets a tick notice that the action destroyed this object.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
