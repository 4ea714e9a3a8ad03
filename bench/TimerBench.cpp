// The run loop's timers and the animator beside Qt's: 10,000 zero-delay calls dispatched,
// 10,000 timers started and stopped, 1,000 rectangles animated over 15 steps.
#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/RunLoop.h"
#include "platform/testing/ManualClock.h"

#include "BenchRatios.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QRectF>
#include <QTimer>
#include <QVariantAnimation>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Shared by the dispatch and the start/stop pairs, so both sides of each handle the same number.
constexpr int kTimers = 10000;
constexpr int kAnimations = 1000;

void ZW_DispatchZeroDelay(benchmark::State& state) {
    auto& loop = platform::RunLoop::main();
    // Time moves only when this clock is advanced. A zero delay is due at once, so the dispatch
    // below needs no advance.
    platform::testing::ManualClock clock;
    int fired = 0;
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kTimers; ++i)
            loop.performAfterDelay(0, [&fired] { ++fired; });
        // Runs the calls queued just above. They capture the local counter by reference, so they
        // have to run before this function returns.
        loop.fireDueTimers();
    }
    benchmark::DoNotOptimize(fired);
}

void Qt_DispatchZeroDelay(benchmark::State& state) {
    // Ties the single shots to an object in this scope: Qt drops a pending call once its context
    // is destroyed.
    QObject context;
    int fired = 0;
    for (auto _ : zwbench::counted(state)) {
        // The counter is not reset, so the goal moves on: 10,000 in the first iteration, 20,000 in
        // the second. The loop below repeats because one processEvents call need not deliver
        // everything.
        const int target = fired + kTimers;
        for (int i = 0; i < kTimers; ++i)
            QTimer::singleShot(0, &context, [&fired] { ++fired; });
        while (fired < target)
            QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(fired);
}

// Timers at distinct intervals, started then stopped before any fires: the bookkeeping.
void ZW_StartStop(benchmark::State& state) {
    auto& loop = platform::RunLoop::main();
    // The clock is not advanced in this benchmark, so no timer comes due between start and stop.
    platform::testing::ManualClock clock;
    std::vector<platform::TimerPtr> timers(kTimers);
    for (auto _ : zwbench::counted(state)) {
        // Intervals run from 1.000 s at i = 0 to 10.999 s at i = 9,999. From the second iteration
        // on, each assignment also releases the previous, already invalidated timer.
        for (int i = 0; i < kTimers; ++i)
            timers[i] = loop.scheduleTimer(1 + i * 0.001, true, [](platform::Timer&) {});
        // The timers repeat, so each is stopped here; otherwise every iteration would add 10,000
        // more to the loop.
        for (auto& t : timers)
            t->invalidate();
    }
}

void Qt_StartStop(benchmark::State& state) {
    std::vector<std::unique_ptr<QTimer>> timers;
    // The QTimer objects are made once, outside the timing, so the loop below measures start and
    // stop alone.
    for (int i = 0; i < kTimers; ++i)
        timers.push_back(std::make_unique<QTimer>());
    for (auto _ : zwbench::counted(state)) {
        // In milliseconds, giving the same 1.000 s to 10.999 s spread.
        for (int i = 0; i < kTimers; ++i)
            timers[i]->start(1000 + i);
        for (auto& t : timers)
            t->stop();
    }
}

// 1,000 frames animated over 0.25 s at 60 steps a second (15 steps each), ease-in-out.
void ZW_Animate(benchmark::State& state) {
    platform::testing::ManualClock clock;
    const std::vector<double> start{0, 0, 30, 28};
    // Must not be resized afterwards: the animations hold the address of each element, both as key
    // and as the place to write.
    std::vector<std::vector<double>> frames(kAnimations, start);
    for (auto _ : zwbench::counted(state)) {
        // From the start value each time, as the Qt side sets its start value: otherwise
        // every later iteration animates to where the frame already is.
        for (int i = 0; i < kAnimations; ++i) {
            frames[i] = start;
            platform::Animator::shared().animate(
                {&frames[i], "frame"}, frames[i], {double(i), 500, 60, 56},
                [&frame = frames[i]](const std::vector<double>& v) { frame = v; });
        }
        // Plays the whole animation inside this call, since nothing moves until the clock does.
        clock.advance(0.25);
    }
    // Compares exactly, so the final step must deliver the target itself and not a value close to
    // it. Only the last rectangle, {999, 500, 60, 56}, is checked.
    if (frames.back() != std::vector<double>{kAnimations - 1.0, 500, 60, 56})
        state.SkipWithError("the animation did not end on its target");
    benchmark::DoNotOptimize(frames.data());
}

void Qt_Animate(benchmark::State& state) {
    // Declared before the animations, whose slots write into it, so it is destroyed after them.
    std::vector<QRectF> frames(kAnimations, QRectF(0, 0, 30, 28));
    std::vector<std::unique_ptr<QVariantAnimation>> animations;
    for (int i = 0; i < kAnimations; ++i) {
        auto a = std::make_unique<QVariantAnimation>();
        a->setDuration(250);
        a->setEasingCurve(QEasingCurve::InOutCubic);
        QObject::connect(a.get(), &QVariantAnimation::valueChanged,
                         [&frame = frames[i]](const QVariant& v) { frame = v.toRectF(); });
        animations.push_back(std::move(a));
    }
    // The step time multiplies before dividing: step 1 gives 16 ms and step 15 exactly 250.
    // Dividing first would give 15 * 16 = 240 and stop short of the end.
    for (auto _ : zwbench::counted(state)) {
        for (int i = 0; i < kAnimations; ++i) {
            animations[i]->setStartValue(QRectF(0, 0, 30, 28));
            animations[i]->setEndValue(QRectF(i, 500, 60, 56));
        }
        // Driven by hand at the same 15 steps (Qt's own driver runs on real time).
        for (int step = 1; step <= 15; ++step)
            for (auto& a : animations)
                a->setCurrentTime(step * 250 / 15);
    }
    benchmark::DoNotOptimize(frames.data());
}

BENCHMARK(ZW_DispatchZeroDelay)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_DispatchZeroDelay)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_StartStop)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_StartStop)->Unit(benchmark::kMillisecond);
BENCHMARK(ZW_Animate)->Unit(benchmark::kMillisecond);
BENCHMARK(Qt_Animate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    platform::Application::init(argc, argv, platform::DisplayMode::Headless);
    // Each pair names two registered functions, spelled exactly as in the BENCHMARK lines.
    return zwbench::runWithRatios(argc, argv,
                                  {{"ZW_DispatchZeroDelay", "Qt_DispatchZeroDelay"},
                                   {"ZW_StartStop", "Qt_StartStop"},
                                   {"ZW_Animate", "Qt_Animate"}});
}
