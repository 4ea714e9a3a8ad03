// HoverTracking: replacing a control's hover area.
#include "platform/HoverTracking.h"

#include "platform/View.h"

namespace platform {

// Removes the previous area before anything else, so m_area holds at most one area, and options
// without bits leave the owner with none from this object.
void HoverTracking::update(View& owner, TrackingOptions options) {
    remove(owner);
    if (uint32_t(options) == 0) return;
    m_area = std::make_shared<TrackingArea>(Rect{}, options | TrackingOptions::InVisibleRect,
                                            owner.weak_from_this());
    owner.addTrackingArea(m_area);
}

void HoverTracking::remove(View& owner) {
    if (m_area) owner.removeTrackingArea(m_area);
    m_area.reset();
}

} // namespace platform
