// The menu list window's show and hide, its modal session and its focus rules.
#include "Component/ZWMenulist/ZWMenulistWindow.h"

#include "Component/ZWMenulist/ZWMenulistView.h"

using platform::RunLoop;

ZWMenulistWindow::ZWMenulistWindow(platform::Rect contentRect)
    : platform::Window(contentRect, platform::kWindowStyleBorderless) {
    setOpaque(true);
    setLevel(kZWMenulistWindowLevel);
    m_willClose = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kWindowWillCloseNotification, static_cast<platform::Window*>(this),
        [this](const platform::Notification&) { stopMode(); });
}

ZWMenulistWindow::~ZWMenulistWindow() {
    stopMode();
}

ZWMenulistView* ZWMenulistWindow::listView() const {
    return dynamic_cast<ZWMenulistView*>(contentView());
}

void ZWMenulistWindow::showPro() {
    m_isWinVisable = true;
    orderFront();
    makeKeyWindow();
    setAlphaValue(1);
}

void ZWMenulistWindow::hidePro() {
    auto keep = weak_from_this().lock();
    if (ZWMenulistView* list = listView()) list->hideSubMenu();
    stopMode();
    m_isWinVisable = false;
    m_willBecomeTag = false;
    m_isHideByPro = true;
    orderOut();
    setAlphaValue(0);
    m_isHideByPro = false;
    if (auto d = m_delegate.lock()) d->menulistWindowDidClose();
}

bool ZWMenulistWindow::aboutToBecomeKey() const {
    for (const ZWMenulistWindow* w = this; w;) {
        if (w->m_willBecomeTag) return true;
        ZWMenulistView* list = w->listView();
        const auto& sub = list ? list->subMenuWin() : nullptr;
        w = sub && sub->isVisible() ? sub.get() : nullptr;
    }
    return false;
}

void ZWMenulistWindow::hideProByresign() {
    auto keep = weak_from_this().lock();
    if (m_willBecomeTag) {
        if (ZWMenulistView* list = listView()) list->hideSubMenu();
        return;
    }
    // A window further down the cascade is taking the keyboard back (a click in it):
    // everything from there up stays.
    ZWMenulistView* list = listView();
    if (list && list->subMenuWin() && aboutToBecomeKey()) {
        list->subMenuWin()->hideProByresign();
        return;
    }
    hidePro();
}

void ZWMenulistWindow::openMode() {
    if (!m_session) m_session = RunLoop::main().beginModalSession(this);
    // The pass runs from the run loop once the key change is over, never inside it.
    if (m_pass && m_pass->isValid()) return;
    std::weak_ptr<platform::Window> weak = weak_from_this();
    m_pass = RunLoop::main().performAfterDelay(0, [weak] {
        auto self = std::static_pointer_cast<ZWMenulistWindow>(weak.lock());
        if (!self) return;
        self->m_pass.reset();
        // A copy: the pass may hide the window, which ends the session and resets the member.
        if (auto session = self->m_session) RunLoop::main().runModalSession(session);
    });
}

void ZWMenulistWindow::stopMode() {
    if (m_pass) {
        m_pass->invalidate();
        m_pass.reset();
    }
    if (!m_session) return;
    auto session = std::move(m_session);
    m_session.reset();
    RunLoop::main().endModalSession(session);
}

void ZWMenulistWindow::becomeKeyWindow() {
    platform::Window::becomeKeyWindow();
    m_willBecomeTag = false;
    if (level() != platform::kWindowLevelModalPanel) openMode();
}

void ZWMenulistWindow::resignKeyWindow() {
    auto keep = weak_from_this().lock();
    platform::Window::resignKeyWindow();
    ZWMenulistView* list = listView();
    if (list && list->showSubTag()) {
        // The keyboard went to this window's own sub-menu.
        list->setShowSubTag(false);
        return;
    }
    if (!m_isHideByPro)
        platform::NotificationCenter::defaultCenter().post(kZWMenulistWindowRegHideMsg);
}
