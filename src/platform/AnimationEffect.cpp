// The record of shown animation effects and the hand-off to the backend.
#include "platform/AnimationEffect.h"

namespace platform {

namespace {

// Records each effect, then hands it to the installed presenter, or to the system's when none is
// set. Record and presenter live in one process-wide state.
struct EffectState {
    std::vector<ShownAnimationEffect> shown;
    AnimationEffectPresenter presenter;
};

EffectState& state() {
    static EffectState s;
    return s;
}

} // namespace

void showAnimationEffect(AnimationEffect effect, Point centreOnScreen, Size size) {
    ShownAnimationEffect shown{effect, centreOnScreen, size};
    auto& s = state();
    // Dropping the oldest first caps the record: the 65th effect pushes out the 1st.
    if (s.shown.size() >= 64) s.shown.erase(s.shown.begin());
    s.shown.push_back(shown);
    if (s.presenter)
        s.presenter(shown);
    else
        presentAnimationEffectOnScreen(shown);
}

// The reference is to the live record, so later effects and clearing change it.
const std::vector<ShownAnimationEffect>& shownAnimationEffects() {
    return state().shown;
}

void clearShownAnimationEffects() {
    state().shown.clear();
}

void setAnimationEffectPresenter(AnimationEffectPresenter presenter) {
    state().presenter = std::move(presenter);
}

} // namespace platform
