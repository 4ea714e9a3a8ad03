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

// The backend that puts effects on the screen (none without a display).
using AnimationEffectPresenter = std::function<void(const ShownAnimationEffect&)>;
void setAnimationEffectPresenter(AnimationEffectPresenter presenter);

} // namespace platform
