// A region of a view that reports the pointer entering, moving in and leaving it.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

namespace platform {

class View;

// Options, numbered as the classic desktop toolkit numbers them; combine with |.
enum class TrackingOptions : uint32_t {
    MouseEnteredAndExited = 0x01,
    MouseMoved = 0x02,
    CursorUpdate = 0x04,
    ActiveWhenFirstResponder = 0x10,
    ActiveInKeyWindow = 0x20,
    ActiveInActiveApp = 0x40,
    ActiveAlways = 0x80,
    // The pointer counts as inside from the start: the first check outside gives exited.
    AssumeInside = 0x100,
    // The area is the view's visible rect, whatever rect was given, and follows it.
    InVisibleRect = 0x200,
    // Report while a mouse button is held (otherwise entered/exited wait for the up).
    EnabledDuringMouseDrag = 0x400,
};
constexpr TrackingOptions operator|(TrackingOptions a, TrackingOptions b) {
    return TrackingOptions(uint32_t(a) | uint32_t(b));
}
constexpr bool hasOption(TrackingOptions set, TrackingOptions o) {
    return (uint32_t(set) & uint32_t(o)) != 0;
}

class TrackingArea {
public:
    // rect: the owner view's coordinates. owner: the view told of the events; empty means
    // the view the area is added to. userInfo is handed back in Event::userData, not owned.
    TrackingArea(Rect rect, TrackingOptions options, std::weak_ptr<View> owner = {},
                 void* userInfo = nullptr)
        : m_rect(rect), m_options(options), m_owner(std::move(owner)), m_userInfo(userInfo),
          m_inside(hasOption(options, TrackingOptions::AssumeInside)) {}

    // The owner view's coordinates.
    Rect rect() const { return m_rect; }
    TrackingOptions options() const { return m_options; }
    std::shared_ptr<View> owner() const { return m_owner.lock(); }
    void* userInfo() const { return m_userInfo; }
    // Whether the pointer was inside at the last check.
    bool isInside() const { return m_inside; }

private:
    friend class PointerTracker;
    friend class View;
    Rect m_rect;
    TrackingOptions m_options;
    std::weak_ptr<View> m_owner;
    void* m_userInfo;
    bool m_inside;
    bool m_fresh = true; // not yet checked against the pointer
};

using TrackingAreaPtr = std::shared_ptr<TrackingArea>;

} // namespace platform
