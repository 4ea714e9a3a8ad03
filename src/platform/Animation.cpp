// Animation groups and the engine that steps animated values on the run loop's clock.
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

// ---- Timing ----

namespace {

// A cubic bezier from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2), in
// polynomial form so each coordinate is ((a s + b) s + c) s.
struct UnitBezier {
    double ax, bx, cx, ay, by, cy;
    constexpr UnitBezier(double x1, double y1, double x2, double y2)
        : ax(1 - 3 * x2 + 3 * x1), bx(3 * x2 - 6 * x1), cx(3 * x1), ay(1 - 3 * y2 + 3 * y1),
          by(3 * y2 - 6 * y1), cy(3 * y1) {}

    double x(double s) const { return ((ax * s + bx) * s + cx) * s; }
    double y(double s) const { return ((ay * s + by) * s + cy) * s; }
    double dx(double s) const { return (3 * ax * s + 2 * bx) * s + cx; }

    // y at the parameter where x(s) == t: Newton steps, then bisection if they stall
    // (x is monotonic for control x in 0..1, so bisection always converges).
    double solve(double t) const {
        constexpr double kEpsilon = 1e-10;
        double s = t;
        for (int i = 0; i < 8; ++i) {
            double error = x(s) - t;
            if (std::fabs(error) < kEpsilon) return y(s);
            double slope = dx(s);
            if (std::fabs(slope) < 1e-6) break;
            s -= error / slope;
        }
        double lo = 0, hi = 1;
        s = t;
        for (int i = 0; i < 64 && hi - lo > kEpsilon; ++i) {
            double value = x(s);
            if (std::fabs(value - t) < kEpsilon) break;
            (value < t ? lo : hi) = s;
            s = (lo + hi) / 2;
        }
        return y(s);
    }
};

constexpr UnitBezier kEaseInEaseOut{0.42, 0, 0.58, 1};
constexpr UnitBezier kEaseIn{0.42, 0, 1, 1};
constexpr UnitBezier kEaseOut{0, 0, 0.58, 1};

} // namespace

double applyTiming(TimingFunction timing, double t) {
    if (std::isnan(t) || t <= 0) return 0;
    if (t >= 1) return 1;
    switch (timing) {
    case TimingFunction::Linear:
        return t;
    case TimingFunction::EaseInEaseOut:
        return kEaseInEaseOut.solve(t);
    case TimingFunction::EaseIn:
        return kEaseIn.solve(t);
    case TimingFunction::EaseOut:
        return kEaseOut.solve(t);
    }
    return t;
}

// ---- Groups ----

struct AnimationContext::Group {
    std::function<void()> completion;
    int holds = 0;
    bool closed = false;
    bool done = false;

    // Once the group is closed and no animation holds it, its completion runs from the
    // run loop (never inside the code that ended the last animation).
    void settle() {
        if (!closed || holds > 0 || done) return;
        done = true;
        if (completion) RunLoop::main().performAfterDelay(0, std::move(completion));
        completion = nullptr;
    }
};

namespace {

struct GroupHold {
    std::shared_ptr<AnimationContext::Group> group;
    explicit GroupHold(std::shared_ptr<AnimationContext::Group> g) : group(std::move(g)) {
        ++group->holds;
    }
    ~GroupHold() {
        --group->holds;
        group->settle();
    }
};

std::vector<std::shared_ptr<AnimationContext>>& groupStack() {
    static auto* stack = new std::vector<std::shared_ptr<AnimationContext>>;
    return *stack;
}

} // namespace

AnimationContext& AnimationContext::current() {
    static AnimationContext* outside = new AnimationContext;
    auto& stack = groupStack();
    return stack.empty() ? *outside : *stack.back();
}

bool AnimationContext::isGrouping() {
    return !groupStack().empty();
}

void AnimationContext::beginGrouping() {
    auto context = std::shared_ptr<AnimationContext>(new AnimationContext);
    context->m_group = std::make_shared<Group>();
    groupStack().push_back(std::move(context));
}

void AnimationContext::endGrouping() {
    auto& stack = groupStack();
    if (stack.empty()) return;
    auto context = std::move(stack.back());
    stack.pop_back();
    context->m_group->closed = true;
    context->m_group->settle();
}

void AnimationContext::runAnimationGroup(std::function<void(AnimationContext&)> changes,
                                         std::function<void()> completion) {
    beginGrouping();
    auto& stack = groupStack();
    std::shared_ptr<AnimationContext> context = stack.back(); // alive even if popped early
    context->m_group->completion = std::move(completion);
    if (changes) changes(*context);
    // Close what the changes left open, down to and including this group.
    while (std::find(stack.begin(), stack.end(), context) != stack.end())
        endGrouping();
}

void AnimationContext::setDuration(double seconds) {
    m_duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void AnimationContext::setCompletionHandler(std::function<void()> completion) {
    if (m_group && !m_group->done) m_group->completion = std::move(completion);
}

std::shared_ptr<void> AnimationContext::joinGroup() {
    if (!m_group) return nullptr;
    return std::make_shared<GroupHold>(m_group);
}

// ---- Animator ----

struct Animator::Running {
    AnimationKey key;
    Values from, to, current;
    Apply apply;
    Completion completion;
    double start = 0;
    double duration = 0;
    TimingFunction timing = TimingFunction::EaseInEaseOut;
    std::shared_ptr<void> group;
    bool active = true; // false once out of m_running
};

Animator& Animator::shared() {
    static Animator* animator = new Animator;
    return *animator;
}

void Animator::end(const std::shared_ptr<Running>& animation, bool finished) {
    // The animation is already out of m_running; its completion may start new ones.
    animation->active = false;
    if (animation->completion) animation->completion(finished);
    animation->completion = nullptr;
    animation->apply = nullptr;
    animation->group.reset();
}

void Animator::animate(const AnimationKey& key, Values from, Values to, Apply apply,
                       Completion completion) {
    auto it = m_running.find(key);
    // Nothing to move: applied and finished at once, without joining a group (a layout
    // that sets thousands of views to where they already are stays cheap).
    if (it == m_running.end() && from == to) {
        if (apply) apply(to);
        if (completion) completion(true);
        return;
    }
    AnimationContext& context = AnimationContext::current();
    auto animation = std::make_shared<Running>();
    animation->key = key;
    animation->apply = std::move(apply);
    animation->completion = std::move(completion);
    animation->start = RunLoop::main().now();
    animation->duration = context.duration();
    animation->timing = context.timingFunction();
    animation->group = context.joinGroup();

    std::shared_ptr<Running> previous;
    auto hint = m_running.end(); // where the key goes back, while no callback ran
    if (it != m_running.end()) {
        previous = it->second;
        hint = m_running.erase(it);
        if (previous->current.size() == to.size()) from = previous->current;
    }
    const bool immediate = !(animation->duration > 0) || from.size() != to.size();
    // The replaced animation's completion, or its group's, may start or end animations of
    // any key.
    const bool calledOut = previous && (previous->completion || previous->group);
    if (previous) end(previous, false);

    if (immediate) {
        animation->current = to;
        if (animation->apply) animation->apply(to);
        end(animation, true);
        if (m_running.empty()) arm(kNever);
        return;
    }
    animation->from = std::move(from);
    animation->to = std::move(to);
    animation->current = animation->from;
    if (calledOut) {
        // A completion above may have started an animation of this key; this one replaces
        // it.
        if (auto again = m_running.find(key); again != m_running.end()) {
            auto displaced = again->second;
            m_running.erase(again);
            end(displaced, false);
        }
        m_running[key] = animation;
    } else if (previous) {
        m_running.emplace_hint(hint, key, animation);
    } else {
        m_running.emplace(key, animation);
    }
    arm(animation->start + animation->duration);
}

bool Animator::cancel(const AnimationKey& key) {
    auto it = m_running.find(key);
    if (it == m_running.end()) return false;
    auto animation = it->second;
    m_running.erase(it);
    end(animation, false);
    if (m_running.empty()) arm(kNever); // otherwise the next step comes anyway
    return true;
}

void Animator::cancelAll(const void* owner) {
    std::vector<AnimationKey> keys;
    for (auto it = m_running.lower_bound(AnimationKey{owner, {}});
         it != m_running.end() && it->first.owner == owner; ++it)
        keys.push_back(it->first);
    for (const auto& key : keys)
        cancel(key);
}

bool Animator::isAnimating(const AnimationKey& key) const {
    return m_running.count(key) != 0;
}

std::optional<Animator::Values> Animator::targetValue(const AnimationKey& key) const {
    auto it = m_running.find(key);
    if (it == m_running.end()) return std::nullopt;
    return it->second->to;
}

std::optional<Animator::Values> Animator::currentValue(const AnimationKey& key) const {
    auto it = m_running.find(key);
    if (it == m_running.end()) return std::nullopt;
    return it->second->current;
}

void Animator::step() {
    const double now = RunLoop::main().now();
    std::vector<std::shared_ptr<Running>> snapshot;
    snapshot.reserve(m_running.size());
    for (auto& [key, animation] : m_running)
        snapshot.push_back(animation);

    for (auto& animation : snapshot) {
        if (!animation->active) continue; // ended by an earlier callback of this step
        // A clock that went back (a test's manual clock installed) restarts the animation.
        if (now < animation->start) animation->start = now;
        const double endTime = animation->start + animation->duration;
        if (now >= endTime - RunLoop::kDueTolerance) {
            m_running.erase(animation->key);
            animation->current = animation->to;
            if (animation->apply) animation->apply(animation->to);
            end(animation, true);
            continue;
        }
        const double progress =
            applyTiming(animation->timing, (now - animation->start) / animation->duration);
        for (size_t i = 0; i < animation->current.size(); ++i) {
            const double a = animation->from[i], b = animation->to[i];
            animation->current[i] = a + (b - a) * progress;
        }
        if (animation->apply) animation->apply(animation->current);
    }
    double earliestEnd = kNever;
    for (auto& [key, animation] : m_running)
        earliestEnd = std::min(earliestEnd, animation->start + animation->duration);
    arm(earliestEnd);
}

void Animator::arm(double earliestEnd) {
    if (m_running.empty()) {
        if (m_timer) m_timer->invalidate();
        m_timer = nullptr;
        return;
    }
    RunLoop& loop = RunLoop::main();
    const double now = loop.now();
    // Steps every frame interval, and one exactly at each animation's end.
    double next = std::min(now + kFrameInterval, earliestEnd);
    if (m_timer && m_timer->isValid()) {
        if (next < m_timer->fireDate()) m_timer->setFireDate(next);
        return;
    }
    m_timer = loop.scheduleTimer(std::max(0.0, next - now), false, [this](Timer&) { step(); });
}

} // namespace platform
