// The menu list controller.
#include "Component/ZWMenulist/ZWMenulist.h"

#include "platform/Application.h"

using platform::NotificationCenter;

// Drives one menu window, made on first need and used again for later showings. A new root node or
// a call to show goes through refreshMenulist, which sizes the window and fills its list;
// showMenulist then moves it to its place on screen. While the window is visible both leave it
// alone. A chosen item comes back through onMenulistSelected, and deactivation or the hide message
// through hideMenulist.
ZWMenulist::ZWMenulist() : m_att(std::make_shared<ZWMenulistAtt>()) {
    auto& center = NotificationCenter::defaultCenter();
    // Capturing the bare pointer relies on the subscriptions being members, so that listening ends
    // with the controller.
    auto hide = [this](const platform::Notification&) { hideMenulist(); };
    m_resignActive =
        center.addObserver(platform::kApplicationDidResignActiveNotification, nullptr, hide);
    m_regHide = center.addObserver(kZWMenulistWindowRegHideMsg, nullptr, hide);
}

ZWMenulist::~ZWMenulist() {
    if (m_parWindow && m_parWindow->isVisible()) m_parWindow->hidePro();
}

std::shared_ptr<ZWMenulist> ZWMenulist::menulistWithNode(ZWTreeNodePtr node) {
    auto menulist = std::make_shared<ZWMenulist>();
    menulist->setMenuNode(std::move(node));
    return menulist;
}

void ZWMenulist::setMenuNode(ZWTreeNodePtr node) {
    m_menuNode = std::move(node);
    refreshMenulist();
}

void ZWMenulist::refreshMenulist() {
    // The node is already stored by now, so one set while the menu is open appears at the next
    // showing.
    if (!m_menuNode || m_menuNode->numberOfChildren() == 0 || isShowMenu()) return;
    const double w = m_att->menuWidth;
    const double H = m_att->listHeight(m_menuNode->numberOfChildren());
    const platform::Rect rect{0, 0, w, H};
    if (!m_parWindow) {
        m_parWindow = std::make_shared<ZWMenulistWindow>(rect);
        auto list = std::make_shared<ZWMenulistView>(rect);
        // Empty unless a shared_ptr already owns the controller, and the list could then report no
        // choice to it.
        list->setDelegate(weak_from_this());
        m_parWindow->setContentView(list);
        m_parWindow->makeFirstResponder(list.get());
        m_parWindow->setMenulistDelegate(m_closeDelegate);
    } else {
        // The origin here is provisional; showMenulist sets the real one.
        m_parWindow->setFrame(rect);
    }
    if (ZWMenulistView* list = m_parWindow->listView()) {
        list->setMenulistAtt(m_att);
        list->setSubNodes(m_menuNode->children());
        list->setFrame(rect);
    }
}

void ZWMenulist::showMenulist(platform::Point p) {
    if (!m_menuNode || m_menuNode->numberOfChildren() == 0 || isShowMenu()) return;
    // Throws std::bad_weak_ptr if no shared_ptr owns the controller.
    auto keep = shared_from_this();
    // The list always matches the items it is shown with.
    refreshMenulist();
    if (!m_parWindow) return;
    const int H = m_att->listHeight(m_menuNode->numberOfChildren());
    // y grows upward, so the bottom edge is p.y less the height. With a height of 200, p.y 500
    // gives 300; p.y 250 gives 50, which is raised to 100, so the menu's top lies at 300, above p.
    float y = static_cast<float>(p.y - H);
    if (y < 100) y = 100;
    m_parWindow->setFrame({p.x, double(y), double(m_att->menuWidth), double(H)});
    m_parWindow->display();
    m_parWindow->showPro();
}

void ZWMenulist::hideMenulist() {
    if (!m_parWindow || !m_parWindow->isVisible()) return;
    // Unlike shared_from_this, this gives null instead of throwing when there is no shared owner.
    auto keep = weak_from_this().lock();
    auto window = m_parWindow;
    window->hideProByresign();
}

bool ZWMenulist::isShowMenu() const {
    return m_parWindow && m_parWindow->isVisible();
}

void ZWMenulist::setMenulistFontColor(std::optional<platform::Color> fontColor,
                                      std::optional<platform::Color> bgColor,
                                      std::optional<platform::Color> selFontColor,
                                      std::optional<platform::Color> selBgColor,
                                      std::optional<platform::Color> borderColor,
                                      std::optional<platform::Color> sepreColor,
                                      platform::Font textFont) {
    if (!m_att) setMenulistAtt(std::make_shared<ZWMenulistAtt>());
    // The object is changed in place, so lists sharing it need only a redraw. An empty optional
    // overwrites the colour set before.
    m_att->fontColor = fontColor;
    m_att->bgColor = bgColor;
    m_att->selfontColor = selFontColor;
    m_att->selbgColor = selBgColor;
    m_att->borderColor = borderColor;
    m_att->sepreColor = sepreColor;
    m_att->textFont = textFont;
    if (m_parWindow) m_parWindow->contentView()->setNeedsDisplay(true);
}

void ZWMenulist::setMenulistAtt(ZWMenulistAttPtr att) {
    // Null is replaced by default attributes, because the sizing code uses m_att without a test.
    m_att = att ? std::move(att) : std::make_shared<ZWMenulistAtt>();
    if (m_parWindow)
        if (ZWMenulistView* list = m_parWindow->listView()) list->setMenulistAtt(m_att);
}

void ZWMenulist::setCloseDelegate(std::weak_ptr<ZWMenulistWindowDelegate> d) {
    m_closeDelegate = std::move(d);
    if (m_parWindow) m_parWindow->setMenulistDelegate(m_closeDelegate);
}

void ZWMenulist::onMenulistSelected(const ZWTreeNodePtr& node) {
    // The delegate may drop its last pointer to the controller, whose window is still needed
    // below.
    auto keep = weak_from_this().lock();
    if (auto d = m_delegate.lock()) d->onMenulistSelected(*this, node);
    if (m_parWindow) {
        auto window = m_parWindow;
        window->hidePro();
    }
}
