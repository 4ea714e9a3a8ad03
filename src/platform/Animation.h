// Animation groups and the engine that steps animated values on the run loop's clock.
#pragma once

#include "platform/RunLoop.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How progress through an animation maps to progress of its value.
enum class TimingFunction {
    Linear,
    EaseInEaseOut, // the cubic curve (0.42, 0) (0.58, 1): slow start and end; the default
    EaseIn,        // (0.42, 0) (1, 1)
    EaseOut,       // (0, 0) (0.58, 1)
};

// The fraction of the value's change reached at fraction t (0..1, clamped) of the time.
double applyTiming(TimingFunction timing, double t);

// The parameters of the animations begun now: one per open group, plus the context outside
// any group (whose settings apply to animations begun outside a group).
class AnimationContext {
public:
    static constexpr double kDefaultDuration = 0.25;

    // Opens a group, runs `changes` in it, closes it. `completion` runs from the run loop
    // once every animation begun in the group has ended (finished, retargeted or
    // cancelled); with none, on the next pass of the run loop. Never inside this call.
    static void runAnimationGroup(std::function<void(AnimationContext&)> changes,
                                  std::function<void()> completion = {});
    // Opens a nested group with the default settings; endGrouping closes the innermost one
    // (an unbalanced endGrouping is ignored).
    static void beginGrouping();
    static void endGrouping();
    // The innermost open group, or the context outside any group.
    static AnimationContext& current();
    // True while a group is open.
    static bool isGrouping();

    // Seconds; negative, NaN or infinite durations give 0 (changes apply at once).
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    TimingFunction timingFunction() const { return m_timing; }
    void setTimingFunction(TimingFunction timing) { m_timing = timing; }
    // The group's completion (replaces the one given to runAnimationGroup). Ignored outside
    // a group.
    void setCompletionHandler(std::function<void()> completion);

    // The engine's hold on the group: one per animation begun in it (empty outside a group).
    std::shared_ptr<void> joinGroup();

    struct Group;

private:
    AnimationContext() = default;
    double m_duration = kDefaultDuration;
    TimingFunction m_timing = TimingFunction::EaseInEaseOut;
    std::shared_ptr<Group> m_group;
};

// What is being animated: an owner (a view, usually) and one of its properties.
struct AnimationKey {
    const void* owner = nullptr;
    std::string property;

    // Owners compare by std::compare_three_way: a total order even for unrelated objects.
    friend std::strong_ordering operator<=>(const AnimationKey& a, const AnimationKey& b) {
        if (auto c = std::compare_three_way{}(a.owner, b.owner); c != 0) return c;
        return a.property <=> b.property;
    }
    friend bool operator==(const AnimationKey&, const AnimationKey&) = default;
};

// Animates vectors of doubles (a frame is {x, y, width, height}) from a start to a target
// over the current context's duration, in steps of about 1/60 s on the run loop's clock.
// The last step applies exactly the target, at start + duration. A new animation of a key
// that is animating retargets it: it starts from the value last applied. Owners must
// cancelAll(this) before they go away.
class Animator {
public:
    using Values = std::vector<double>;
    // Called with each step's value, the last time with the target itself.
    using Apply = std::function<void(const Values&)>;
    // Called once when the animation ends: true when it reached its target, false when it
    // was cancelled or replaced by a new animation of the same key.
    using Completion = std::function<void(bool finished)>;

    static constexpr double kFrameInterval = 1.0 / 60;

    static Animator& shared();

    // Starts animating `key` from `from` to `to` with the current AnimationContext's
    // duration and timing, joining its group. A zero duration, or vectors of different
    // lengths, apply `to` at once (and end a running animation of the key, finished). A
    // target equal to `from` with nothing running for the key is applied and finished at
    // once, outside any group: a group's completion does not wait for it.
    void animate(const AnimationKey& key, Values from, Values to, Apply apply,
                 Completion completion = {});
    // Stops the animation where it is (no further apply) and reports it unfinished.
    // Returns whether one was running. For a direct set of the property.
    bool cancel(const AnimationKey& key);
    // Cancels every animation of an owner.
    void cancelAll(const void* owner);
    bool isAnimating(const AnimationKey& key) const;
    // The running animation's target, or nullopt.
    std::optional<Values> targetValue(const AnimationKey& key) const;
    // The value the running animation last applied (its start before the first step).
    std::optional<Values> currentValue(const AnimationKey& key) const;
    size_t runningCount() const { return m_running.size(); }

private:
    Animator() = default;
    struct Running;
    void step();
    // Makes sure a step comes within a frame interval and no later than earliestEnd.
    void arm(double earliestEnd);
    void end(const std::shared_ptr<Running>& animation, bool finished);

    std::map<AnimationKey, std::shared_ptr<Running>> m_running;
    std::shared_ptr<Timer> m_timer;
};

} // namespace platform
