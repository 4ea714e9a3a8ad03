// A clock that moves only when a test says so, installed on the main run loop while it lives.
#pragma once

#include "platform/RunLoop.h"

namespace platform::testing {

// Installs itself on RunLoop::main() when constructed and puts the previous clock back when
// destroyed (timers keep their remaining time across both changes). Time starts at `start`.
// Make one per test, on the stack; nest them strictly.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    double now() const override { return m_now; }
    void wakeAt(double time) override { m_wakeTime = time; }

    // Moves time forward by `seconds` (negative or NaN: 0), firing every timer that comes
    // due on the way, in order: now() stands at each fire date while its timers fire, and at
    // the end of the span afterwards. advance(0) fires what is due now.
    void advance(double seconds);
    // The time the run loop last asked to be woken at (+infinity: nothing scheduled).
    double wakeTime() const { return m_wakeTime; }

private:
    Clock* m_previous = nullptr;
    double m_now;
    double m_wakeTime;
};

} // namespace platform::testing
