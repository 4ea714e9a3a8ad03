// Animation groups and the value animator, stepped on the manual clock.
#include "platform/Animation.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::AnimationContext;
using platform::AnimationKey;
using platform::Animator;
using platform::RunLoop;
using platform::TimingFunction;
using platform::testing::ManualClock;
using Values = Animator::Values;

namespace {

Animator& animator() {
    return Animator::shared();
}

// Something with an animatable 4-vector, like a view's frame.
struct Box {
    Values frame{0, 0, 10, 10};
    std::vector<Values> steps;
    std::vector<bool> ends;
    AnimationKey key() const { return {this, "frame"}; }
    void animateTo(Values to) {
        animator().animate(
            key(), frame, std::move(to),
            [this](const Values& v) {
                frame = v;
                steps.push_back(v);
            },
            [this](bool finished) { ends.push_back(finished); });
    }
    ~Box() { animator().cancelAll(this); }
};

class AnimationTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_LE(animator().runningCount(), animations) << "an animation of this test lives on";
    }
    const size_t animations = animator().runningCount();
    ManualClock clock;
};

} // namespace

TEST(AnimationTiming, CurvesAreMonotonicAndPinnedAtTheEnds) {
    for (auto f : {TimingFunction::Linear, TimingFunction::EaseInEaseOut, TimingFunction::EaseIn,
                   TimingFunction::EaseOut}) {
        EXPECT_EQ(platform::applyTiming(f, 0), 0);
        EXPECT_EQ(platform::applyTiming(f, 1), 1);
        EXPECT_EQ(platform::applyTiming(f, -3), 0);
        EXPECT_EQ(platform::applyTiming(f, std::nan("")), 0);
        double last = 0;
        for (int i = 1; i <= 100; ++i) {
            double v = platform::applyTiming(f, i / 100.0);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    EXPECT_NEAR(platform::applyTiming(TimingFunction::EaseInEaseOut, 0.5), 0.5, 1e-9);
    EXPECT_LT(platform::applyTiming(TimingFunction::EaseInEaseOut, 0.1), 0.1) << "slow start";
}

TEST_F(AnimationTest, GroupAnimationStepsAtFrameRateAndEndsExactlyOnTarget) {
    Box box;
    bool completed = false;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& ctx) {
            EXPECT_TRUE(AnimationContext::isGrouping());
            EXPECT_DOUBLE_EQ(ctx.duration(), 0.25);
            box.animateTo({100.1, 33.3, 0.7, 1e6});
        },
        [&] { completed = true; });
    EXPECT_FALSE(AnimationContext::isGrouping());
    EXPECT_TRUE(animator().isAnimating(box.key()));
    EXPECT_EQ(animator().targetValue(box.key()), (Values{100.1, 33.3, 0.7, 1e6}));

    clock.advance(0.1);
    ASSERT_EQ(box.steps.size(), 6u);
    const double eased = platform::applyTiming(TimingFunction::EaseInEaseOut, 0.4);
    EXPECT_NEAR(box.frame[0], 100.1 * eased, 1e-9);
    EXPECT_LT(box.frame[0], 100.1 * 0.4) << "ease-in-out starts slowly";
    EXPECT_FALSE(completed);

    clock.advance(0.15);
    EXPECT_EQ(box.frame, (Values{100.1, 33.3, 0.7, 1e6})) << "exactly, not nearly";
    EXPECT_EQ(box.steps.size(), 15u) << "1/60 s steps over 0.25 s";
    EXPECT_EQ(box.ends, std::vector<bool>{true});
    EXPECT_TRUE(completed) << "the group's completion runs once its animations end";
    EXPECT_FALSE(animator().isAnimating(box.key()));
}

TEST_F(AnimationTest, RetargetStartsFromTheCurrentValueAndEndsOnTheNewTarget) {
    Box box;
    AnimationContext::current().setTimingFunction(TimingFunction::Linear);
    box.animateTo({100, 0, 10, 10});
    clock.advance(0.1);
    EXPECT_NEAR(box.frame[0], 40, 1e-9);
    Values midway = box.frame;

    // Pass a stale start on purpose: the running animation's value wins.
    animator().animate(box.key(), {0, 0, 10, 10}, {-20, 50, 10, 10},
                       [&](const Values& v) { box.frame = v; });
    EXPECT_EQ(box.ends, std::vector<bool>{false}) << "the replaced animation is told it stopped";
    EXPECT_EQ(animator().currentValue(box.key()), midway);
    clock.advance(0.15); // 60% of the new 0.25 s
    EXPECT_NEAR(box.frame[0], 40 - 60 * 0.6, 1e-9);
    EXPECT_NEAR(box.frame[1], 50 * 0.6, 1e-9);
    clock.advance(0.1);
    EXPECT_EQ(box.frame, (Values{-20, 50, 10, 10}));
    AnimationContext::current().setTimingFunction(TimingFunction::EaseInEaseOut);
}

TEST_F(AnimationTest, CancelStopsWhereItIs) {
    Box a, b;
    a.animateTo({100, 0, 10, 10});
    b.animateTo({0, 100, 10, 10});
    clock.advance(0.1);
    Values stopped = a.frame;
    EXPECT_TRUE(animator().cancel(a.key())); // a direct set of the frame
    EXPECT_FALSE(animator().cancel(a.key()));
    clock.advance(1);
    EXPECT_EQ(a.frame, stopped);
    EXPECT_EQ(a.ends, std::vector<bool>{false});
    EXPECT_EQ(b.frame, (Values{0, 100, 10, 10})) << "other keys go on";
}

TEST_F(AnimationTest, ZeroDurationAndMismatchedValuesApplyAtOnce) {
    Box box;
    AnimationContext::runAnimationGroup([&](AnimationContext& ctx) {
        ctx.setDuration(-1);
        EXPECT_EQ(ctx.duration(), 0);
        box.animateTo({5, 5, 5, 5});
    });
    EXPECT_EQ(box.frame, (Values{5, 5, 5, 5}));
    EXPECT_EQ(box.ends, std::vector<bool>{true});

    box.animateTo({1, 2, 3, 4});
    animator().animate(box.key(), {1}, {7, 7}, [&](const Values& v) { box.frame = v; });
    EXPECT_EQ(box.frame, (Values{7, 7}));
    EXPECT_FALSE(animator().isAnimating(box.key()));
    clock.advance(0); // the empty group's completion was queued
}

TEST_F(AnimationTest, AnimatingToTheValueAlreadyThereEndsAtOnce) {
    Box still, moving;
    bool grouped = false;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& ctx) {
            ctx.setDuration(1);
            still.animateTo(still.frame);
        },
        [&] { grouped = true; });
    EXPECT_EQ(still.ends, std::vector<bool>{true});
    EXPECT_FALSE(animator().isAnimating(still.key()));
    clock.advance(0);
    EXPECT_TRUE(grouped) << "a group of animations that move nothing does not wait";

    // While the key animates, the same request is a real retarget: back to where it was.
    const Values start = moving.frame;
    moving.animateTo({100, 0, 10, 10});
    clock.advance(0.1);
    moving.animateTo(start);
    EXPECT_EQ(moving.ends, std::vector<bool>{false});
    EXPECT_TRUE(animator().isAnimating(moving.key()));
    clock.advance(1);
    EXPECT_EQ(moving.frame, start);
}

TEST_F(AnimationTest, AReplacedAnimationRestartingItsKeyLosesToTheNewOne) {
    Box box;
    int restarts = 0;
    // When replaced, the first animation's completion starts another one of the same key;
    // the animation that replaced it must still be the one that runs.
    animator().animate(
        box.key(), box.frame, {50, 0, 10, 10}, [&](const Values& v) { box.frame = v; },
        [&](bool finished) {
            if (finished) return;
            ++restarts;
            box.animateTo({-50, 0, 10, 10});
        });
    clock.advance(0.1);
    for (int i = 0; i < 2; ++i) { // in a group and outside
        auto retarget = [&] {
            animator().animate(box.key(), box.frame, {7, 7, 10, 10},
                               [&](const Values& v) { box.frame = v; });
        };
        if (i == 0)
            AnimationContext::runAnimationGroup([&](AnimationContext&) { retarget(); });
        else
            retarget();
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(box.ends, std::vector<bool>{false}) << "the restarted one was replaced in turn";
    clock.advance(1);
    EXPECT_EQ(box.frame, (Values{7, 7, 10, 10}));
    EXPECT_FALSE(animator().isAnimating(box.key()));
}

TEST_F(AnimationTest, GroupCompletionWaitsForEveryAnimationAndNeverRunsInline) {
    Box slow, fast;
    int completions = 0;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& ctx) {
            ctx.setDuration(1);
            slow.animateTo({1, 1, 1, 1});
            AnimationContext::runAnimationGroup(
                [&](AnimationContext& inner) {
                    inner.setDuration(0.1);
                    fast.animateTo({2, 2, 2, 2});
                },
                [&] { completions += 10; });
        },
        [&] { ++completions; });
    clock.advance(0.5);
    EXPECT_EQ(completions, 10) << "the inner group ended on its own";
    clock.advance(0.5);
    EXPECT_EQ(completions, 11);

    bool empty = false;
    AnimationContext::runAnimationGroup([](AnimationContext&) {}, [&] { empty = true; });
    EXPECT_FALSE(empty);
    clock.advance(0);
    EXPECT_TRUE(empty);
}

TEST_F(AnimationTest, CallbacksMayStartAndCancelAnimations) {
    Box box, other;
    // The completion chains a second animation; the apply cancels an unrelated one.
    animator().animate(
        box.key(), box.frame, {10, 0, 10, 10},
        [&](const Values& v) {
            box.frame = v;
            animator().cancel(other.key());
        },
        [&](bool finished) {
            if (finished) box.animateTo({20, 0, 10, 10});
        });
    other.animateTo({9, 9, 9, 9});
    clock.advance(0.25);
    EXPECT_EQ(box.frame, (Values{10, 0, 10, 10}));
    EXPECT_TRUE(animator().isAnimating(box.key()));
    clock.advance(0.25);
    EXPECT_EQ(box.frame, (Values{20, 0, 10, 10}));
    EXPECT_EQ(other.ends, std::vector<bool>{false});
}

TEST_F(AnimationTest, OwnerGoingAwayCancelsItsAnimations) {
    auto box = std::make_unique<Box>();
    const void* owner = box.get();
    box->animateTo({3, 3, 3, 3});
    animator().animate({owner, "alpha"}, {1}, {0}, [](const Values&) {});
    EXPECT_EQ(animator().runningCount(), animations + 2);
    box.reset();
    EXPECT_EQ(animator().runningCount(), animations);
    clock.advance(1);
}
