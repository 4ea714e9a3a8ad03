// The process's one run loop: timers, delayed calls and modal sessions on a replaceable clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class RunLoop;
class Window;

// A source of time for the run loop. The application installs a real clock driven by the
// window system's event loop; tests install testing::ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic time line; only differences mean anything.
    virtual double now() const = 0;
    // The run loop asks to have RunLoop::fireDueTimers() called once now() reaches `time`
    // (a time on this clock; +infinity: nothing is scheduled). A later request replaces
    // the earlier one. A time in the past means "as soon as possible".
    virtual void wakeAt(double time) = 0;
};

// A timer scheduled on the run loop. The run loop holds it until it is invalidated (or, for
// a one-shot timer, until it has fired), so dropping the last shared_ptr does not stop it.
class Timer : public std::enable_shared_from_this<Timer> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Made by RunLoop::scheduleTimer only.
    Timer(Passkey, RunLoop* loop, double interval, bool repeats);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Removes the timer from the run loop and releases its callback (at once, or when the
    // callback that is running returns). Safe from inside the callback; idempotent.
    void invalidate();
    bool isValid() const { return m_loop != nullptr; }
    // Runs the callback now, outside its schedule. A one-shot timer is then invalidated; a
    // repeating one keeps its schedule. Does nothing on an invalid timer.
    void fire();

    // When it fires next, in seconds on the run loop's clock (the last fire date once the
    // timer is invalid; +infinity for a timer that never fires).
    double fireDate() const;
    // Moves the next firing (a past date means now); a repeating timer repeats from there.
    // NaN is ignored.
    void setFireDate(double time);
    // The period of a repeating timer, or the delay of a one-shot timer, after clamping.
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    friend class RunLoop;
    void scheduleAt(double base);
    void runCallback();

    RunLoop* m_loop;
    double m_interval;
    bool m_repeats;
    std::function<void(Timer&)> m_callback;
    std::function<void()> m_action; // performAfterDelay's, kept apart to spare a wrapper
    // fireDate = m_base + m_periods * m_interval; kept apart so repeats do not drift.
    double m_base = 0;
    double m_periods = 0;
    uint64_t m_sequence = 0;   // scheduling order, breaks ties between equal fire dates
    uint64_t m_generation = 0; // changes whenever the timer leaves its place in the queue
    uint64_t m_lastPass = 0;
    bool m_firing = false;
};

using TimerPtr = std::shared_ptr<Timer>;

// The outcome of a modal session run (the classic toolkit's response codes).
enum class ModalResponse : int64_t {
    Stop = -1000,
    Abort = -1001,
    Continue = -1002,
};

// One modal session, as returned by RunLoop::beginModalSession.
class ModalSession {
public:
    Window* window() const { return m_window; }
    bool isActive() const { return m_active; }

private:
    friend class RunLoop;
    Window* m_window = nullptr;
    bool m_active = true;
    bool m_stopped = false;
    int64_t m_response = static_cast<int64_t>(ModalResponse::Continue);
};

using ModalSessionPtr = std::shared_ptr<ModalSession>;

class RunLoop {
public:
    // The main thread's run loop (the only one). Never destroyed.
    static RunLoop& main();

    // The clock's current time, in seconds.
    double now() const;
    Clock& clock() const { return *m_clock; }
    // Installs a clock (nullptr: the built-in steady clock, which never wakes the loop by
    // itself) and returns the previous one. Scheduled timers keep their remaining time:
    // their fire dates move by the difference between the two clocks. The caller keeps
    // ownership and must restore the previous clock before destroying its own.
    Clock* setClock(Clock* clock);

    // Schedules a timer that first fires `interval` seconds from now. A repeating timer
    // then fires every `interval` seconds, measured from its fire dates (no drift); when
    // the loop falls behind by whole periods (a blocked main thread), it fires once for all
    // of them and continues at the next period still ahead, keeping its phase (the classic
    // toolkit's rule: no bursts of late fires). Negative or NaN intervals count as 0; a
    // repeating timer's interval is at least kMinimumRepeatInterval, so it never spins.
    // +infinity: never fires.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats,
                                         std::function<void(Timer&)> fn);
    // Calls fn once, `seconds` from now (clamped as a one-shot timer). The returned timer
    // may be ignored, or invalidated to cancel the call.
    std::shared_ptr<Timer> performAfterDelay(double seconds, std::function<void()> fn);

    // Fires every timer whose fire date has come, in order of fire date, then of scheduling;
    // timers scheduled during this pass wait for the next one. Re-entrant (a callback may run
    // a nested pass, e.g. a modal session); a timer never fires inside its own callback.
    // Returns how many fired. The clock calls this when woken.
    int fireDueTimers();
    // The earliest fire date of a scheduled timer, +infinity when there is none.
    double nextFireDate() const;
    size_t scheduledTimerCount() const { return m_liveTimers; }

    // Modal sessions: begin one for a window, run it (handles pending window-system
    // events and due timers once, without blocking) as long as it answers Continue, end it.
    // stopModal / abortModal end the innermost running session's runs with the given code.
    ModalSessionPtr beginModalSession(Window* window);
    int64_t runModalSession(const ModalSessionPtr& session);
    void endModalSession(const ModalSessionPtr& session);
    void stopModal(int64_t response = static_cast<int64_t>(ModalResponse::Stop));
    void abortModal() { stopModal(static_cast<int64_t>(ModalResponse::Abort)); }
    // The window of the innermost active session, nullptr when none.
    Window* modalWindow() const;
    ModalSessionPtr currentModalSession() const;

    static constexpr double kMinimumRepeatInterval = 0.0001;
    // Fire dates within this distance of now count as due, so sums of decimal steps
    // (ten advances of 0.1 s) reach a timer at 1.0 s.
    static constexpr double kDueTolerance = 1e-9;

private:
    friend class Timer;
    RunLoop();
    // A binary min-heap of (fire date, sequence). An entry goes stale when its timer is
    // invalidated or moved (the timer's generation changes) and is dropped when it reaches
    // the top, or in a rebuild once stale entries outnumber live ones.
    struct Entry {
        double fireDate;
        uint64_t sequence;
        uint64_t generation;
        std::shared_ptr<Timer> timer;
    };
    static bool later(const Entry& a, const Entry& b);
    bool isStale(const Entry& e) const;
    void enqueue(const std::shared_ptr<Timer>& timer);
    void pruneTop();
    void requestWake();

    Clock* m_clock;
    std::vector<Entry> m_heap;
    std::vector<Entry> m_setAside; // see fireDueTimers
    size_t m_liveTimers = 0;
    uint64_t m_nextSequence = 1;
    int m_passDepth = 0;
    uint64_t m_passCount = 0;
    double m_requestedWake = -1;
    std::vector<ModalSessionPtr> m_modalSessions;
};

} // namespace platform
