// A plain view with a skin name that draws nothing itself: a place for a skin's pictures
// or for subviews.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/View.h"

class ZWADImageView : public platform::View, public ZWComponent {
public:
    explicit ZWADImageView(platform::Rect frame = {}) : View(frame) {}
    void drawRect(platform::Rect) override {}
};
