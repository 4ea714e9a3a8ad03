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

Timer::Timer(Passkey, RunLoop* loop, double interval, bool repeats)
    : m_loop(loop), m_interval(interval), m_repeats(repeats) {}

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

void Timer::runCallback() {
    auto self = shared_from_this(); // the callback may drop every other reference
    m_firing = true;
    if (m_callback)
        m_callback(*this);
    else if (m_action)
        m_action();
    m_firing = false;
    // Released once it returns if it invalidated itself (it could not be released inside).
    if (!m_loop) {
        m_callback = nullptr;
        m_action = nullptr;
    }
}

void Timer::invalidate() {
    if (!m_loop) return;
    RunLoop* loop = m_loop;
    m_loop = nullptr;
    ++m_generation; // its queue entry goes stale
    --loop->m_liveTimers;
    if (!m_firing) {
        m_callback = nullptr;
        m_action = nullptr;
    }
    loop->pruneTop();
    loop->requestWake();
}

void Timer::setFireDate(double time) {
    if (std::isnan(time) || !m_loop) return;
    RunLoop* loop = m_loop;
    time = std::max(time, loop->now()); // a date in the past means now
    ++m_generation;
    scheduleAt(time);
    loop->enqueue(shared_from_this());
    loop->pruneTop();
    loop->requestWake();
}

void Timer::fire() {
    if (!m_loop || m_firing) return;
    auto self = shared_from_this();
    runCallback();
    if (!m_repeats) invalidate();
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
        // Keep every timer's remaining time. Rounding may turn near dates into ties (then
        // decided by scheduling order), so the heap is rebuilt.
        std::erase_if(m_heap, [this](const Entry& e) { return isStale(e); });
        for (auto& entry : m_heap) {
            entry.timer->m_base += shift;
            entry.fireDate = entry.timer->fireDate();
        }
        std::make_heap(m_heap.begin(), m_heap.end(), later);
        for (auto& entry : m_setAside)
            if (!isStale(entry)) entry.timer->m_base += shift;
    }
    m_requestedWake = std::nan("");
    requestWake();
    return previous;
}

bool RunLoop::later(const Entry& a, const Entry& b) {
    if (a.fireDate != b.fireDate) return a.fireDate > b.fireDate;
    return a.sequence > b.sequence;
}

bool RunLoop::isStale(const Entry& e) const {
    return e.timer->m_loop != this || e.generation != e.timer->m_generation;
}

void RunLoop::enqueue(const std::shared_ptr<Timer>& timer) {
    m_heap.push_back(Entry{timer->fireDate(), timer->m_sequence, timer->m_generation, timer});
    std::push_heap(m_heap.begin(), m_heap.end(), later);
    // Invalidated or moved timers leave entries behind; rebuild before they pile up.
    if (m_heap.size() > 2 * m_liveTimers + 64) {
        std::erase_if(m_heap, [this](const Entry& e) { return isStale(e); });
        std::make_heap(m_heap.begin(), m_heap.end(), later);
    }
}

void RunLoop::pruneTop() {
    while (!m_heap.empty() && isStale(m_heap.front())) {
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        m_heap.pop_back();
    }
}

double RunLoop::nextFireDate() const {
    return m_heap.empty() ? kInfinity : m_heap.front().fireDate;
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
    std::shared_ptr<Timer> timer =
        std::make_shared<Timer>(Timer::Passkey{}, this, interval, repeats);
    timer->m_callback = std::move(fn);
    timer->m_sequence = m_nextSequence++;
    timer->scheduleAt(now() + interval);
    ++m_liveTimers;
    enqueue(timer);
    requestWake();
    return timer;
}

std::shared_ptr<Timer> RunLoop::performAfterDelay(double seconds, std::function<void()> fn) {
    auto timer = scheduleTimer(seconds, false, nullptr);
    timer->m_action = std::move(fn);
    return timer;
}

int RunLoop::fireDueTimers() {
    ++m_passDepth;
    const uint64_t sequenceLimit = m_nextSequence;
    const uint64_t pass = ++m_passCount; // each timer fires at most once per pass
    // Due entries that may not fire in this pass (scheduled during it, firing further out
    // in a nested pass, or fired already) wait in m_setAside until the pass ends.
    const size_t setAsideMark = m_setAside.size();
    int fired = 0;
    for (;;) {
        pruneTop();
        const double due = now() + kDueTolerance;
        if (m_heap.empty() || m_heap.front().fireDate > due) break;
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        Entry entry = std::move(m_heap.back());
        m_heap.pop_back();
        Timer& timer = *entry.timer;
        if (entry.sequence >= sequenceLimit || timer.m_firing || timer.m_lastPass == pass) {
            m_setAside.push_back(std::move(entry));
            continue;
        }

        timer.m_lastPass = pass;
        ++timer.m_generation;
        if (timer.m_repeats) {
            // The next period still ahead of now; skipped periods are dropped (no bursts).
            double next = timer.m_periods + 1;
            if (!(timer.m_base + next * timer.m_interval > due))
                next = std::floor((due - timer.m_base) / timer.m_interval) + 1;
            if (timer.m_base + next * timer.m_interval > due)
                timer.m_periods = next;
            else
                timer.scheduleAt(now() + timer.m_interval); // precision ran out: restart
            enqueue(entry.timer);
        } else {
            timer.m_loop = nullptr; // a one-shot timer is done once it fires
            --m_liveTimers;
        }
        entry.timer->runCallback();
        ++fired;
    }
    for (size_t i = setAsideMark; i < m_setAside.size(); ++i) {
        Entry& entry = m_setAside[i];
        if (isStale(entry)) continue;
        entry.fireDate = entry.timer->fireDate(); // a clock change may have moved it
        m_heap.push_back(std::move(entry));
        std::push_heap(m_heap.begin(), m_heap.end(), later);
    }
    m_setAside.erase(m_setAside.begin() + std::ptrdiff_t(setAsideMark), m_setAside.end());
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

int64_t RunLoop::runModalSession(const ModalSessionPtr& sessionRef) {
    const auto kContinue = static_cast<int64_t>(ModalResponse::Continue);
    // The events handled here may end the session and drop the caller's pointer to it (the
    // reference may be that very member): the run keeps its own.
    const ModalSessionPtr session = sessionRef;
    if (!session || !session->m_active) return static_cast<int64_t>(ModalResponse::Abort);
    if (!session->m_stopped) {
        Application::processEvents();
        fireDueTimers();
    }
    if (!session->m_active) return static_cast<int64_t>(ModalResponse::Abort); // ended meanwhile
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
