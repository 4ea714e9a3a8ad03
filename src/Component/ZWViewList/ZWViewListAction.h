// Point conversion for the view list's event handling.
#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace platform {
class View;
}

class ZWViewListAction {
public:
    // The event's location (window coordinates) in view's coordinates.
    static platform::Point getPointFromParEvent(const platform::Event& e,
                                                const platform::View& view);
};
