// The countdown on the manual clock, tick by tick.
#include "DealWith/ZWDelayObj.h"

#include "platform/testing/FakeSoundService.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Steps a countdown with run() and compares the tick numbers at which sounds and the action
// occurred. The fixture swaps in a fake sound service that logs plays and a throwaway file for
// setSoundPath; the process id in its name keeps parallel runs apart. Tests that resume stepping
// pass run() the next tick number, so numbering continues.
class ZWDelayObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound = std::filesystem::temp_directory_path() /
                ("zw-tick-" + std::to_string(::getpid()) + ".wav");
        std::ofstream(sound) << "RIFF";
    }
    void TearDown() override { std::filesystem::remove(sound); }

    // Advances `ticks` ticks of 10 ms; records at which tick (1-based, from `first`) each
    // sound and each action happened.
    void run(int ticks, int first = 1) {
        for (int t = first; t < first + ticks; ++t) {
            // Counts taken before the step tie an event to this tick; two sounds within one tick
            // would add only one entry.
            const size_t sounds = fake->playedOnce().size();
            const int actions = actionCount;
            clock.advance(0.01);
            if (fake->playedOnce().size() != sounds) soundTicks.push_back(t);
            if (actionCount != actions) actionTicks.push_back(t);
        }
    }

    platform::testing::ManualClock clock;
    platform::testing::ScopedFakeSoundService fake;
    std::filesystem::path sound;
    int actionCount = 0;
    std::vector<int> soundTicks, actionTicks;
    ZWDelayObj::Action action = [this] { ++actionCount; };
};

TEST_F(ZWDelayObjTest, ThreeSecondsWithSoundTicksThreeTimesAndActsOnce) {
    ZWDelayObj d;
    d.setIsSound(true);
    d.setSoundPath(sound.string());
    d.doAction(action, 3);
    run(400);
    EXPECT_EQ(soundTicks, (std::vector<int>{1, 101, 201}));
    // The first tick sounds at once and later sounds come 100 ticks apart, while n seconds end on
    // tick n * 100 - 1, here 299.
    EXPECT_EQ(actionTicks, std::vector<int>{299});
    EXPECT_TRUE(d.stop());
    EXPECT_EQ(d.timer(), nullptr);
}

TEST_F(ZWDelayObjTest, ZeroOrNegativeSecondsActAtOnceWithoutATimer) {
    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int.
    for (int seconds : {0, -1, -2147483647 - 1}) {
        ZWDelayObj d;
        const int before = actionCount;
        d.doAction(action, seconds);
        EXPECT_EQ(actionCount, before + 1) << seconds;
        EXPECT_EQ(d.timer(), nullptr) << seconds;
    }
    EXPECT_EQ(platform::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(ZWDelayObjTest, RestartingReplacesTheRunningCountdown) {
    ZWDelayObj d;
    d.doAction(action, 1);
    run(50);
    d.doAction(action, 1); // counts a full second from here, at the normal speed
    run(200, 51);
    // A surviving first countdown would add an entry at tick 99.
    EXPECT_EQ(actionTicks, std::vector<int>{50 + 99});
}

TEST_F(ZWDelayObjTest, StopCancelsTheActionAndTheTickSound) {
    ZWDelayObj d;
    d.setIsSound(true);
    d.setSoundPath(sound.string());
    d.doAction(action, 2);
    run(50);
    d.setStop(true);
    run(300, 51);
    EXPECT_EQ(soundTicks, std::vector<int>{1});
    EXPECT_TRUE(actionTicks.empty());
    EXPECT_EQ(platform::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(ZWDelayObjTest, ActionMayDestroyTheObject) {
    auto d = std::make_unique<ZWDelayObj>();
    d->doAction(
        [&] {
            // The increment after the reset still reads the captured this, so the running callable
            // must outlive the object that started it.
            d.reset();
            ++actionCount;
        },
        1);
    run(150);
    EXPECT_EQ(actionCount, 1);
    EXPECT_EQ(d, nullptr);
}

TEST_F(ZWDelayObjTest, ActionMayStartTheNextCountdown) {
    ZWDelayObj d;
    int rounds = 0;
    std::function<void()> again = [&] {
        if (++rounds < 2) d.doAction(again, 1);
    };
    d.doAction(again, 1);
    run(300);
    EXPECT_EQ(rounds, 2);
}

} // namespace
