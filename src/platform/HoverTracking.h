// The hover area a control keeps over its visible part: the one tracking area that tells
// it of the pointer entering, moving over and leaving it.
#pragma once

#include "platform/TrackingArea.h"

namespace platform {

class View;

class HoverTracking {
public:
    // Replaces owner's hover area with one over its visible rect (InVisibleRect is always
    // added) reporting to owner; options without any bit removes it. Call it from the
    // owner's updateTrackingAreas, which runs whenever the owner's place changes: the
    // window hands the pointer state over to the replacement, so nothing is reported twice.
    void update(View& owner, TrackingOptions options);
    void remove(View& owner);
    // The area in place, or null.
    const TrackingAreaPtr& area() const { return m_area; }

private:
    TrackingAreaPtr m_area;
};

} // namespace platform
