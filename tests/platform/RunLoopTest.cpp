// Timers, delayed calls and modal sessions on the manual clock.
#include "platform/RunLoop.h"
#include "platform/Application.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using platform::RunLoop;
using platform::Timer;
using platform::testing::ManualClock;

namespace {

RunLoop& loop() {
    return RunLoop::main();
}

// Each test runs on its own manual clock and invalidates the timers it keeps.
class RunLoopTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& t : keep)
            t->invalidate();
    }
    ManualClock clock;
    std::vector<std::shared_ptr<Timer>> keep;
};

} // namespace

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerPeriodAndStopsWhenInvalidatedInside) {
    std::vector<double> at;
    // The caller drops its pointer: the run loop keeps the timer going.
    std::weak_ptr<Timer> watch = loop().scheduleTimer(0.1, true, [&](Timer& t) {
        at.push_back(loop().now());
        if (at.size() == 5) t.invalidate();
    });
    for (int i = 0; i < 3; ++i)
        clock.advance(0.1); // decimal steps sum to 0.30000000000000004 and still reach 0.3
    ASSERT_EQ(at.size(), 3u);
    EXPECT_DOUBLE_EQ(at[2], 0.3);
    clock.advance(10);
    ASSERT_EQ(at.size(), 5u) << "invalidated inside its own fifth callback";
    EXPECT_DOUBLE_EQ(at[3], 0.4) << "now() stands at each fire date while it fires";
    EXPECT_DOUBLE_EQ(at[4], 0.5);
    EXPECT_TRUE(watch.expired()) << "the run loop let go of it";
    EXPECT_DOUBLE_EQ(clock.now(), 10.3);
}

TEST_F(RunLoopTest, OneLongAdvanceFiresEveryPeriodWithoutDrift) {
    int fired = 0;
    auto t = loop().scheduleTimer(1.0 / 60, true, [&](Timer&) { ++fired; });
    keep.push_back(t);
    clock.advance(10);
    EXPECT_EQ(fired, 600);
    EXPECT_DOUBLE_EQ(t->fireDate(), 601.0 / 60);
    EXPECT_EQ(clock.wakeTime(), t->fireDate()) << "the loop asks the clock for the next date";
}

TEST_F(RunLoopTest, DueTimersFireByDateThenBySchedulingOrder) {
    std::string order;
    auto add = [&](double delay, char name) {
        loop().performAfterDelay(delay, [&order, name] { order += name; });
    };
    add(0.2, 'c');
    add(0.1, 'a');
    add(0.2, 'd');
    add(0.1, 'b');
    keep.push_back(loop().scheduleTimer(0.2, true, [&](Timer&) { order += 'R'; }));
    add(0.2, 'e');
    clock.advance(0.2);
    EXPECT_EQ(order, "abcdRe");
    clock.advance(0.2);
    EXPECT_EQ(order, "abcdReR");
}

TEST_F(RunLoopTest, CallbacksMayScheduleAndInvalidateDuringAPass) {
    std::string order;
    std::shared_ptr<Timer> victim;
    loop().performAfterDelay(1, [&] {
        order += 'a';
        victim->invalidate(); // due in this same pass: must not fire
        // Due at once, but scheduled during the pass: fires in the next one, same instant.
        loop().performAfterDelay(0, [&] {
            order += 'c';
            EXPECT_DOUBLE_EQ(loop().now(), 1);
        });
        loop().performAfterDelay(-5, [&] { order += 'd'; }); // negative delay counts as 0
    });
    victim = loop().scheduleTimer(1, false, [&](Timer&) { order += 'x'; });
    loop().performAfterDelay(1, [&] { order += 'b'; });
    clock.advance(1);
    EXPECT_EQ(order, "abcd");
    EXPECT_FALSE(victim->isValid());
}

TEST_F(RunLoopTest, DegenerateIntervalsNeverSpin) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    int zero = 0, never = 0;
    auto spinning = loop().scheduleTimer(nan, true, [&](Timer&) { ++zero; });
    auto forever = loop().scheduleTimer(inf, true, [&](Timer&) { ++never; });
    keep = {spinning, forever};
    EXPECT_EQ(spinning->interval(), RunLoop::kMinimumRepeatInterval);
    clock.advance(0.01);
    EXPECT_NEAR(zero, 100, 1);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(forever->fireDate(), inf);
    EXPECT_EQ(loop().scheduleTimer(-1, false, [](Timer&) {})->interval(), 0);
    clock.advance(0);
}

TEST_F(RunLoopTest, FireAndSetFireDate) {
    int fired = 0;
    auto once = loop().scheduleTimer(5, false, [&](Timer&) { ++fired; });
    once->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once->isValid()) << "a one-shot timer fired by hand is done";

    auto rep = loop().scheduleTimer(1, true, [&](Timer&) { ++fired; });
    keep.push_back(rep);
    rep->setFireDate(0.5);
    clock.advance(0.5);
    EXPECT_EQ(fired, 2);
    clock.advance(1);
    EXPECT_EQ(fired, 3) << "repeats from the new date";
    EXPECT_DOUBLE_EQ(rep->fireDate(), 2.5);
}

TEST_F(RunLoopTest, ClockChangesKeepRemainingTime) {
    int fired = 0;
    loop().performAfterDelay(2, [&] { ++fired; });
    {
        ManualClock inner(1000);
        EXPECT_DOUBLE_EQ(loop().nextFireDate(), 1002);
        inner.advance(1);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(loop().nextFireDate(), 1) << "one second was spent on the inner clock";
    clock.advance(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(RunLoopTest, ManyTimersMovedAndInvalidatedFireInOrder) {
    // Debounce-style churn: timers rescheduled and dropped many times over.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tenths(0, 50);
    struct Fired {
        double at;
        int id;
    };
    std::vector<Fired> fired;
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<double> expected(2000, -1);
    for (int id = 0; id < 2000; ++id) {
        double delay = tenths(rng) / 10.0;
        timers.push_back(loop().performAfterDelay(delay, [&, id] {
            fired.push_back({loop().now(), id});
        }));
        expected[id] = delay;
        if (id % 3 == 0) {
            timers.back()->invalidate();
            expected[id] = -1;
        } else if (id % 3 == 1) {
            expected[id] = tenths(rng) / 10.0;
            timers.back()->setFireDate(expected[id]);
        }
    }
    clock.advance(6);
    size_t live = std::count_if(expected.begin(), expected.end(), [](double d) { return d >= 0; });
    ASSERT_EQ(fired.size(), live);
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_DOUBLE_EQ(fired[i].at, expected[fired[i].id]);
        if (i > 0 && fired[i].at == fired[i - 1].at) {
            EXPECT_LT(fired[i - 1].id, fired[i].id) << "same date: scheduling order";
        }
    }
}

TEST_F(RunLoopTest, ClockInstalledDuringAPassKeepsTimersThatWait) {
    std::optional<ManualClock> inner;
    bool waited = false; // set by a zero-delay call that was set aside when the clock changed
    // At 10: the first schedules a zero-delay call (it must wait for the next pass); the
    // second, due a hair later in the same pass, puts in a clock that reads 0.
    loop().performAfterDelay(10, [&] { loop().performAfterDelay(0, [&] { waited = true; }); });
    loop().performAfterDelay(10 + RunLoop::kDueTolerance / 2, [&] { inner.emplace(0); });
    clock.advance(10);
    ASSERT_TRUE(inner.has_value());
    // Moved to 0 on the new clock with the others, it came due in the next pass at once.
    EXPECT_TRUE(waited);
    inner.reset();
}

TEST_F(RunLoopTest, TimerThatFellBehindFiresOnceAndKeepsItsPhase) {
    // A clock that jumps, as real time does past a blocked main thread.
    struct JumpClock : platform::Clock {
        double t = 0;
        double now() const override { return t; }
        void wakeAt(double) override {}
    } jump;
    platform::Clock* previous = loop().setClock(&jump);
    int fired = 0;
    auto t = loop().scheduleTimer(1, true, [&](Timer&) { ++fired; });
    keep.push_back(t);
    jump.t = 3.5;
    EXPECT_EQ(loop().fireDueTimers(), 1);
    EXPECT_EQ(loop().fireDueTimers(), 0) << "one fire for the three missed periods";
    EXPECT_DOUBLE_EQ(t->fireDate(), 4);
    loop().setClock(previous);
}

TEST_F(RunLoopTest, ASessionEndedDuringItsOwnRunIsAbortedSafely) {
    // The caller passes the very pointer the pass resets (a window ending its session as
    // it hides during the pass).
    platform::ModalSessionPtr holder = loop().beginModalSession(nullptr);
    keep.push_back(loop().performAfterDelay(0, [&] {
        loop().endModalSession(holder);
        holder.reset();
    }));
    EXPECT_EQ(loop().runModalSession(holder), static_cast<int64_t>(platform::ModalResponse::Abort));
    EXPECT_EQ(loop().modalWindow(), nullptr);
}

TEST_F(RunLoopTest, ModalSessionRunsTimersUntilStopped) {
    auto session = loop().beginModalSession(nullptr);
    EXPECT_EQ(loop().currentModalSession(), session);
    int ticks = 0;
    keep.push_back(loop().scheduleTimer(0.1, true, [&](Timer&) {
        if (++ticks == 3) loop().stopModal(7);
    }));
    int64_t response = 0;
    int runs = 0;
    while ((response = loop().runModalSession(session)) ==
           static_cast<int64_t>(platform::ModalResponse::Continue)) {
        ++runs;
        // The clock moves only here; the session's runs fire what came due.
        clock.advance(0.05);
        if (runs > 100) break;
    }
    EXPECT_EQ(response, 7);
    EXPECT_EQ(ticks, 3);
    loop().endModalSession(session);
    EXPECT_EQ(loop().currentModalSession(), nullptr);
    EXPECT_FALSE(session->isActive());
}

// The application's clock: real time, woken from Qt's event loop. No waiting on time: a
// zero-delay call must come through the event loop's next turns.
TEST(RunLoopRealClock, ZeroDelayCallFiresFromTheEventLoop) {
    ASSERT_TRUE(platform::Application::isInitialized());
    const double before = loop().now();
    bool fired = false;
    loop().performAfterDelay(0, [&] { fired = true; });
    // A manual clock put over the real one and taken off again must leave it armed.
    { ManualClock interlude(50); }
    for (int i = 0; i < 1000 && !fired; ++i)
        platform::Application::processEvents();
    EXPECT_TRUE(fired);
    EXPECT_GE(loop().now(), before);
}
