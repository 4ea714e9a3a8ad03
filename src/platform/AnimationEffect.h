// Short system animations shown at a screen point, such as the puff of smoke that marks an
// item dragged away and removed.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <vector>

namespace platform {

enum class AnimationEffect { DisappearingItemDefault = 0, Poof = 10 };

struct ShownAnimationEffect {
    AnimationEffect effect = AnimationEffect::Poof;
    Point centre; // screen coordinates
    Size size;    // zero: the default size
};

// Shows the effect centred at a screen point. Every effect shown is also kept (the last
// 64) so tests and hosts can see what was shown.
void showAnimationEffect(AnimationEffect effect, Point centreOnScreen, Size size = {});
const std::vector<ShownAnimationEffect>& shownAnimationEffects();
void clearShownAnimationEffects();

// Replaces how effects are put on the screen (an empty presenter puts back the system's:
// a short puff in a small window at the point, shown only with a display).
using AnimationEffectPresenter = std::function<void(const ShownAnimationEffect&)>;
void setAnimationEffectPresenter(AnimationEffectPresenter presenter);
// The system's presenter (backend).
void presentAnimationEffectOnScreen(const ShownAnimationEffect& effect);

} // namespace platform
