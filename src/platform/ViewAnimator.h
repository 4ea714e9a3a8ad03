// A view's animator: the frame, scroll position, alpha and hidden changes that run in steps
// on the run loop's clock.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;

// Changes made through a view's animator(). Inside an AnimationContext group they run in
// steps over the group's duration (outside one, over the default duration) and end
// exactly on the target; a new change of the same property retargets the running one, and
// setting the property on the view directly cancels it. Holds the view weakly.
class ViewAnimator {
public:
    // Superview coordinates.
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);
    // The view's own coordinates (scrolling).
    void setBoundsOrigin(Point origin);
    // Hiding fades the alpha to 0, then hides and puts the alpha back; showing makes the
    // view visible at alpha 0 and fades it in.
    void setHidden(bool hidden);
    void setAlphaValue(double alpha);

private:
    friend class View;
    explicit ViewAnimator(std::weak_ptr<View> view) : m_view(std::move(view)) {}
    using Values = std::vector<double>;
    // Animates one property of view from `from` to `to`; set applies each step.
    static void animate(View& view, const std::string& property, Values from, Values to,
                        std::function<void(View&, const Values&)> set,
                        std::function<void(bool finished)> completion = {});
    std::weak_ptr<View> m_view;

public:
    // The animated properties' names (AnimationKey::property); a direct set on the view
    // cancels the animation of its property.
    static constexpr const char* kFrameOrigin = "frameOrigin";
    static constexpr const char* kFrameSize = "frameSize";
    static constexpr const char* kBoundsOrigin = "boundsOrigin";
    static constexpr const char* kAlpha = "alphaValue";
};

} // namespace platform
