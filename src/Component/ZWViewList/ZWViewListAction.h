// Point conversion for the view list's event handling.
#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

namespace platform {
class View;
}

class ZWViewListAction {
public:
    // The event's location converted from its window's content view to view's coordinates.
    static platform::Point getPointFromParEvent(const platform::Event& e,
                                                const platform::View& view);
};
