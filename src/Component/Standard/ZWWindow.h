// Skinnable windows: see-through where the skin leaves pixels transparent, always able to
// become key, reporting presses and releases to their delegate, and movable by a strip
// along the top of the content that never rises above the screen's visible area.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "platform/Window.h"

#include <cstdint>

class ZWWindow;

// Event types of ZWWindowDelegate::onMouseEvent.
inline constexpr int kZWWindowMouseDown = 4;
inline constexpr int kZWWindowMouseUp = 5;

// A window delegate that also hears of the window's presses and releases.
struct ZWWindowDelegate : platform::WindowDelegate {
    // At the start of the window's mouseDown (type 4) and mouseUp (type 5); the window
    // handles the event afterwards whatever the delegate does.
    virtual void onMouseEvent(ZWWindow& window, const platform::Event& e, int type) {}
};

class ZWWindow : public platform::Window, public ZWComponent {
public:
    // contentRect: screen coordinates. Created fully opaque in alpha but not opaque, so
    // what the skin leaves transparent shows what lies behind the window.
    explicit ZWWindow(platform::Rect contentRect,
                      uint64_t styleMask = platform::kWindowStyleTitled |
                                           platform::kWindowStyleClosable |
                                           platform::kWindowStyleMiniaturizable |
                                           platform::kWindowStyleResizable);

    bool canBecomeKeyWindow() const override { return true; }
    bool canBecomeMainWindow() const override { return true; }

    // Window coordinates: where the pointer was at the press that started the drag.
    platform::Point downLocation() const { return m_downLocation; }
    void setDownLocation(platform::Point p) { m_downLocation = p; }
    // Whether a press in the strip moves the window.
    bool isCanDrag() const { return m_isCanDrag; }
    void setIsCanDrag(bool on) { m_isCanDrag = on; }
    // h: the strip's height in points from the top of the content, measured now: the
    // stored value is the strip's lower edge (content y, from the bottom), the content
    // height minus h truncated to an int. A later resize does not move that edge.
    void setDragHeight(int h);
    int dragHeight() const { return m_dragHeight; }
    // Whether a drag of the window is under way.
    bool isStartDrag() const { return m_isStartDrag; }

    // Tells a ZWWindowDelegate of the event (type 4 press, 5 release); other delegates
    // hear nothing.
    void sendMouseMove(const platform::Event& e, int type);

    void mouseDown(const platform::Event& e) override;
    void mouseDragged(const platform::Event& e) override;
    void mouseUp(const platform::Event& e) override;

    // The origin a drag moves the window to (screen coordinates): the frame's origin
    // moved by the pointer's travel from downLocation, lowered so that the frame's top
    // plus the title bar above it stays at or below the visible area's top. No other edge
    // is limited.
    static platform::Point draggedOrigin(platform::Rect frame, platform::Point location,
                                         platform::Point downLocation, platform::Rect visibleFrame,
                                         double titleBarHeight);

private:
    platform::Point m_downLocation;
    bool m_isCanDrag = false;
    int m_dragHeight = 0;
    bool m_isStartDrag = false;
};

// Borderless whatever style it is given, for skins that draw their own title bar.
class ZWNoTitleWindow : public ZWWindow {
public:
    explicit ZWNoTitleWindow(platform::Rect contentRect, uint64_t ignoredStyleMask = 0);
};
