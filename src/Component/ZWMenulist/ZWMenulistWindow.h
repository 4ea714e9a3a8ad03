// The borderless window of one menu list level, and its show, hide and focus rules: a
// window that loses the keyboard to anything but its own sub-menu closes every menu list.
#pragma once

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Window.h"

#include <memory>
#include <string_view>

// Posted (no object) by a menu window that lost the keyboard to something other than its
// own sub-menu; every ZWMenulist hides its menu.
inline constexpr std::string_view kZWMenulistWindowRegHideMsg = "ZWMenulistWindowRegHideMsg";

// The menu list's level: above normal windows, and not managed by the window manager.
inline constexpr int kZWMenulistWindowLevel = platform::kWindowLevelUnmanaged;

struct ZWMenulistWindowDelegate {
    virtual ~ZWMenulistWindowDelegate() = default;
    // After the window has hidden itself.
    virtual void menulistWindowDidClose() {}
};

class ZWMenulistView;

class ZWMenulistWindow : public platform::Window {
public:
    // contentRect: screen coordinates. Always borderless, opaque, at kZWMenulistWindowLevel.
    explicit ZWMenulistWindow(platform::Rect contentRect);
    ~ZWMenulistWindow() override;

    // The list this window shows (its content view), or nullptr.
    ZWMenulistView* listView() const;

    // Shown: ordered in first, then made key (so a parent losing the keyboard sees its
    // sub-menu already on screen), fully opaque.
    void showPro();
    // Hides every sub-menu below it, ends its session, orders out without reporting the
    // loss of focus, then tells the delegate.
    void hidePro();
    // Hiding because the keyboard went elsewhere: a window about to become key again (or
    // with a sub-menu that is) only closes the sub-menus below that one.
    void hideProByresign();
    // The window's modal session: one per window, begun when it first becomes key and
    // ended when it hides, closes or goes. Each becoming key runs one pass of it from the
    // run loop.
    void openMode();
    void stopMode();
    const platform::ModalSessionPtr& modealSession() const { return m_session; }

    bool isWinVisable() const { return m_isWinVisable; }
    bool isHideByPro() const { return m_isHideByPro; }
    // Set between the question whether it may become key and becoming key.
    bool willBecomeTag() const { return m_willBecomeTag; }
    // Not retained.
    void setMenulistDelegate(std::weak_ptr<ZWMenulistWindowDelegate> d) {
        m_delegate = std::move(d);
    }
    std::shared_ptr<ZWMenulistWindowDelegate> menulistDelegate() const { return m_delegate.lock(); }

    bool canBecomeKeyWindow() const override { return true; }
    void windowWillBecomeKey() override { m_willBecomeTag = true; }
    void becomeKeyWindow() override;
    void resignKeyWindow() override;

private:
    bool aboutToBecomeKey() const;

    bool m_isWinVisable = false;
    bool m_isHideByPro = false;
    bool m_willBecomeTag = false;
    platform::ModalSessionPtr m_session;
    platform::TimerPtr m_pass;
    std::weak_ptr<ZWMenulistWindowDelegate> m_delegate;
    platform::Subscription m_willClose;
};

using ZWMenulistWindowPtr = std::shared_ptr<ZWMenulistWindow>;
