// The plain skinnable view: a platform view carrying a skin name.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/View.h"

class ZWView : public platform::View, public ZWComponent {
public:
    // frame: superview coordinates.
    explicit ZWView(platform::Rect frame = {}) : platform::View(frame) {}

    // All pass on to the base view, so an unhandled click travels up the responder chain.
    void drawRect(platform::Rect dirty) override { platform::View::drawRect(dirty); }
    void mouseDown(const platform::Event& e) override { platform::View::mouseDown(e); }
    void mouseUp(const platform::Event& e) override { platform::View::mouseUp(e); }
};
