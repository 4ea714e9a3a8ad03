// The process's one run loop: timers, delayed calls and modal sessions on a replaceable clock.
#include "platform/RunLoop.h"

#include "platform/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Used until the application installs its clock: tells the time, never wakes anyone.
class SteadyClock final : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void wakeAt(double) override {}
};

SteadyClock& steadyClock() {
    static SteadyClock* clock = new SteadyClock;
    return *clock;
}

double clampInterval(double interval, bool repeats) {
    if (std::isnan(interval) || interval < 0) interval = 0;
    if (repeats) interval = std::max(interval, RunLoop::kMinimumRepeatInterval);
    return interval;
}

} // namespace

// ---- Timer ----

Timer::Timer(RunLoop* loop, double interval, bool repeats, std::function<void(Timer&)> fn)
    : m_loop(loop), m_interval(interval), m_repeats(repeats), m_callback(std::move(fn)) {}

Timer::~Timer() = default;

double Timer::fireDate() const {
    // Only the first fire date may be infinite; periods are counted only once it fired.
    if (m_periods == 0) return m_base;
    return m_base + m_periods * m_interval;
}

void Timer::scheduleAt(double base) {
    m_base = base;
    m_periods = 0;
}

void Timer::invalidate() {
    if (!m_loop) return;
    RunLoop* loop = m_loop;
    auto self = shared_from_this(); // the queue may hold the last reference
    loop->dequeue(*this);
    m_loop = nullptr;
    // A running callback is released when it returns (see RunLoop::fireDueTimers).
    if (!m_firing) m_callback = nullptr;
    loop->requestWake();
}

void Timer::setFireDate(double time) {
    if (std::isnan(time) || !m_loop) return;
    RunLoop* loop = m_loop;
    time = std::max(time, loop->now()); // a date in the past means now
    auto self = shared_from_this();
    loop->dequeue(*this);
    scheduleAt(time);
    loop->enqueue(self);
    loop->requestWake();
}

void Timer::fire() {
    if (!m_loop || m_firing) return;
    auto self = shared_from_this();
    m_firing = true;
    if (m_callback) m_callback(*this);
    m_firing = false;
    if (!m_repeats) invalidate();
    if (!m_loop) m_callback = nullptr;
}

// ---- RunLoop ----

RunLoop::RunLoop() : m_clock(&steadyClock()), m_requestedWake(std::nan("")) {}

RunLoop& RunLoop::main() {
    // Leaked on purpose: timers may be touched from static destructors.
    static RunLoop* loop = new RunLoop;
    return *loop;
}

double RunLoop::now() const {
    return m_clock->now();
}

Clock* RunLoop::setClock(Clock* clock) {
    Clock* previous = m_clock;
    Clock* next = clock ? clock : &steadyClock();
    if (next == previous) return previous;
    double shift = next->now() - previous->now();
    previous->wakeAt(kInfinity);
    m_clock = next;
    if (shift != 0 && std::isfinite(shift)) {
        // Keep every timer's remaining time; the order does not change.
        std::map<Key, std::shared_ptr<Timer>> moved;
        for (auto& [key, timer] : m_queue) {
            timer->m_base += shift;
            moved.emplace(Key{timer->fireDate(), key.second}, timer);
        }
        m_queue = std::move(moved);
    }
    m_requestedWake = std::nan("");
    requestWake();
    return previous;
}

void RunLoop::enqueue(const std::shared_ptr<Timer>& timer) {
    m_queue.emplace(Key{timer->fireDate(), timer->m_sequence}, timer);
}

void RunLoop::dequeue(Timer& timer) {
    m_queue.erase(Key{timer.fireDate(), timer.m_sequence});
}

double RunLoop::nextFireDate() const {
    return m_queue.empty() ? kInfinity : m_queue.begin()->first.first;
}

void RunLoop::requestWake() {
    if (m_passDepth > 0) return; // the pass asks once it is done
    double next = nextFireDate();
    if (next == m_requestedWake) return;
    m_requestedWake = next;
    m_clock->wakeAt(next);
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats,
                                              std::function<void(Timer&)> fn) {
    interval = clampInterval(interval, repeats);
    auto timer = std::shared_ptr<Timer>(new Timer(this, interval, repeats, std::move(fn)));
    timer->m_sequence = m_nextSequence++;
    timer->scheduleAt(now() + interval);
    enqueue(timer);
    requestWake();
    return timer;
}

std::shared_ptr<Timer> RunLoop::performAfterDelay(double seconds, std::function<void()> fn) {
    return scheduleTimer(seconds, false, [fn = std::move(fn)](Timer&) {
        if (fn) fn();
    });
}

int RunLoop::fireDueTimers() {
    ++m_passDepth;
    const uint64_t sequenceLimit = m_nextSequence;
    const uint64_t pass = ++m_passCount; // each timer fires at most once per pass
    int fired = 0;
    for (;;) {
        const double due = now() + kDueTolerance;
        // The first due timer that was scheduled before this pass and is not firing already.
        std::shared_ptr<Timer> timer;
        for (auto& [key, candidate] : m_queue) {
            if (key.first > due) break;
            if (key.second < sequenceLimit && !candidate->m_firing &&
                candidate->m_lastPass != pass) {
                timer = candidate;
                break;
            }
        }
        if (!timer) break;

        dequeue(*timer);
        timer->m_lastPass = pass;
        if (timer->m_repeats) {
            // The next period still ahead of now; skipped periods are dropped (no bursts).
            double next = timer->m_periods + 1;
            if (!(timer->m_base + next * timer->m_interval > due))
                next = std::floor((due - timer->m_base) / timer->m_interval) + 1;
            if (timer->m_base + next * timer->m_interval > due) {
                timer->m_periods = next;
            } else {
                timer->scheduleAt(now() + timer->m_interval); // precision ran out: restart
            }
            enqueue(timer);
        } else {
            timer->m_loop = nullptr; // a one-shot timer is done once it fires
        }

        timer->m_firing = true;
        if (timer->m_callback) timer->m_callback(*timer);
        timer->m_firing = false;
        if (!timer->m_loop) timer->m_callback = nullptr;
        ++fired;
    }
    --m_passDepth;
    requestWake();
    return fired;
}

// ---- Modal sessions ----

ModalSessionPtr RunLoop::beginModalSession(Window* window) {
    auto session = std::make_shared<ModalSession>();
    session->m_window = window;
    m_modalSessions.push_back(session);
    return session;
}

int64_t RunLoop::runModalSession(const ModalSessionPtr& session) {
    const auto kContinue = static_cast<int64_t>(ModalResponse::Continue);
    if (!session || !session->m_active) return static_cast<int64_t>(ModalResponse::Abort);
    if (!session->m_stopped) {
        Application::processEvents();
        fireDueTimers();
    }
    if (!session->m_stopped) return kContinue;
    return session->m_response;
}

void RunLoop::endModalSession(const ModalSessionPtr& session) {
    if (!session) return;
    session->m_active = false;
    std::erase(m_modalSessions, session);
}

void RunLoop::stopModal(int64_t response) {
    if (m_modalSessions.empty()) return;
    auto& session = m_modalSessions.back();
    session->m_stopped = true;
    session->m_response = response;
}

Window* RunLoop::modalWindow() const {
    return m_modalSessions.empty() ? nullptr : m_modalSessions.back()->m_window;
}

ModalSessionPtr RunLoop::currentModalSession() const {
    return m_modalSessions.empty() ? nullptr : m_modalSessions.back();
}

} // namespace platform
