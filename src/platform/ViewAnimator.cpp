// The view animator: frame, bounds origin, alpha and hidden changes run on the shared
// animator, stepping the view without cancelling themselves.
#include "platform/ViewAnimator.h"

#include "platform/Animation.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Applies an animation step without cancelling the animation that makes it.
template <class Fn> void stepping(int& depth, Fn&& fn) {
    // A counter rather than a flag, so when a step nested in another one ends, the outer step
    // still counts as running and the setters it calls still do not cancel the animation.
    ++depth;
    fn();
    --depth;
}

} // namespace

// Each property of a view has its own key, so frame size, frame origin and alpha run as separate
// animations. The setter gets the same number of values, in the same order, as from and to.
void ViewAnimator::animate(View& view, const std::string& property, Values from, Values to,
                           std::function<void(View&, const Values&)> set,
                           std::function<void(bool)> completion) {
    std::weak_ptr<View> weak = view.weak_from_this();
    Animator::shared().animate(
        AnimationKey{&view, property}, std::move(from), std::move(to),
        [weak, set = std::move(set)](const Values& v) {
            // The animation holds the view only weakly: a step after the view is gone does
            // nothing, while the locked pointer keeps it alive until the setter returns.
            if (auto view = weak.lock()) stepping(view->m_animationDepth, [&] { set(*view, v); });
        },
        std::move(completion));
}

void ViewAnimator::setFrame(Rect frame) {
    setFrameSize(frame.size);
    setFrameOrigin(frame.origin);
}

void ViewAnimator::setFrameOrigin(Point origin) {
    auto view = m_view.lock();
    if (!view) return;
    // Starting from the current place lets a call made mid-way carry on without a jump: a view
    // caught at x = 40 on its way to 100 sets off from 40.
    Point from = view->frame().origin;
    animate(*view, kFrameOrigin, {from.x, from.y}, {origin.x, origin.y},
            [](View& v, const Values& p) {
                v.setFrameOrigin({p[0], p[1]});
            });
}

void ViewAnimator::setFrameSize(Size size) {
    auto view = m_view.lock();
    if (!view) return;
    Size from = view->frame().size;
    animate(*view, kFrameSize, {from.width, from.height}, {size.width, size.height},
            [](View& v, const Values& s) {
                v.setFrameSize({s[0], s[1]});
            });
}

void ViewAnimator::setBoundsOrigin(Point origin) {
    auto view = m_view.lock();
    if (!view) return;
    Point from = view->bounds().origin;
    animate(*view, kBoundsOrigin, {from.x, from.y}, {origin.x, origin.y},
            [](View& v, const Values& p) {
                v.setBoundsOrigin({p[0], p[1]});
            });
}

namespace {
void applyAlpha(View& v, const std::vector<double>& a) {
    v.setAlphaValue(a[0]);
}
} // namespace

void ViewAnimator::setAlphaValue(double alpha) {
    auto view = m_view.lock();
    if (!view) return;
    // NaN is tested first because clamp would pass it through.
    alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    animate(*view, kAlpha, {view->alphaValue()}, {alpha}, applyAlpha);
}

void ViewAnimator::setHidden(bool hidden) {
    auto view = m_view.lock();
    if (!view) return;
    std::weak_ptr<View> weak = view;
    auto running = Animator::shared().targetValue(AnimationKey{view.get(), kAlpha});
    bool fadingOut = running && (*running)[0] <= 0;
    if (hidden) {
        if (view->isHidden() || fadingOut) return;
        // During a fade-in the target is kept, not the passing value: hiding at 0.3 on the way to
        // 0.8 restores 0.8.
        double restore = running ? (*running)[0] : view->alphaValue();
        if (restore <= 0) restore = 1;
        animate(*view, kAlpha, {view->alphaValue()}, {0.0}, applyAlpha,
                [weak, restore](bool finished) {
                    auto view = weak.lock();
                    // An unfinished fade neither hides the view nor touches its alpha.
                    if (!view || !finished) return;
                    view->setHidden(true);
                    // Restored only once the view is hidden, so the old opacity never shows; a
                    // later unhide reads it as its target.
                    stepping(view->m_animationDepth, [&] { view->setAlphaValue(restore); });
                });
        return;
    }
    if (view->isHidden()) {
        double restore = view->alphaValue() > 0 ? view->alphaValue() : 1;
        // Made transparent before it is unhidden, so it cannot flash at full strength before the
        // fade-in.
        stepping(view->m_animationDepth, [&] { view->setAlphaValue(0); });
        view->setHidden(false);
        animate(*view, kAlpha, {0.0}, {restore}, applyAlpha);
    } else if (fadingOut) {
        // Showing during a fade-out turns it back (its completion, which hides, is dropped).
        animate(*view, kAlpha, {view->alphaValue()}, {1.0}, applyAlpha);
    }
}

} // namespace platform
