// The menu list controller: holds the item tree and the appearance, makes the menu
// window, shows it at a screen point, hides it on a choice, a click elsewhere or
// deactivation, and reports the chosen item.
#pragma once

#include "Component/ZWMenulist/ZWMenulistAtt.h"
#include "Component/ZWMenulist/ZWMenulistView.h"
#include "Component/ZWMenulist/ZWMenulistWindow.h"
#include "ElseObj/ZWTreeNode.h"
#include "platform/NotificationCenter.h"

#include <memory>

class ZWMenulist;

struct ZWMenulistDelegate {
    virtual ~ZWMenulistDelegate() = default;
    // A command item was chosen, in the top menu or any sub-menu; the menu hides after.
    virtual void onMenulistSelected(ZWMenulist& menulist, const ZWTreeNodePtr& node) {}
};

class ZWMenulist : public ZWMenulistSelectDelegate,
                   public std::enable_shared_from_this<ZWMenulist> {
public:
    // Listens for deactivation and for the menu windows' hide message until it goes.
    // Hold it in a shared_ptr (std::make_shared): its list views reach it weakly.
    ZWMenulist();
    // A controller released while its menu is open hides it.
    ~ZWMenulist() override;
    ZWMenulist(const ZWMenulist&) = delete;
    ZWMenulist& operator=(const ZWMenulist&) = delete;

    // A new controller with that root node (its window made, hidden, when it has items).
    static std::shared_ptr<ZWMenulist> menulistWithNode(ZWTreeNodePtr node);

    // The root: its children are the top menu's items. Retained. Setting it refreshes the
    // list, except while the menu is open: an open menu keeps its items.
    const ZWTreeNodePtr& menuNode() const { return m_menuNode; }
    void setMenuNode(ZWTreeNodePtr node);
    // Sizes the window (made on first need) and gives the list the root's children;
    // nothing without items or while the menu is open.
    void refreshMenulist();
    // Screen coordinates: the top menu hangs down from p (its bottom edge never below 100).
    // Nothing without items or while open.
    void showMenulist(platform::Point p);
    // Hides an open menu as on losing the keyboard.
    void hideMenulist();
    // The window exists and is visible.
    bool isShowMenu() const;
    void setIsShowMenu(bool) {}

    // Sets, in order, fontColor, bgColor, selfontColor, selbgColor, borderColor, sepreColor
    // and textFont of the attributes.
    void setMenulistFontColor(std::optional<platform::Color> fontColor,
                              std::optional<platform::Color> bgColor,
                              std::optional<platform::Color> selFontColor,
                              std::optional<platform::Color> selBgColor,
                              std::optional<platform::Color> borderColor,
                              std::optional<platform::Color> sepreColor, platform::Font textFont);

    // A command chosen in the top list or below: the delegate is told, then the menu hides.
    void onMenulistSelected(const ZWTreeNodePtr& node) override;

    // Shared with the list views (by reference: changes show at the next drawing).
    const ZWMenulistAttPtr& menulistAtt() const { return m_att; }
    void setMenulistAtt(ZWMenulistAttPtr att);
    // The top menu window, made on first need.
    const ZWMenulistWindowPtr& parWindow() const { return m_parWindow; }
    // Not retained.
    void setDelegate(std::weak_ptr<ZWMenulistDelegate> d) { m_delegate = std::move(d); }
    std::shared_ptr<ZWMenulistDelegate> delegate() const { return m_delegate.lock(); }
    // Handed to the top window (told when the window hides), now or when it is made. Not
    // retained.
    void setCloseDelegate(std::weak_ptr<ZWMenulistWindowDelegate> d);
    std::shared_ptr<ZWMenulistWindowDelegate> closeDelegate() const {
        return m_closeDelegate.lock();
    }

private:
    ZWTreeNodePtr m_menuNode;
    ZWMenulistAttPtr m_att;
    ZWMenulistWindowPtr m_parWindow;
    std::weak_ptr<ZWMenulistDelegate> m_delegate;
    std::weak_ptr<ZWMenulistWindowDelegate> m_closeDelegate;
    platform::Subscription m_resignActive;
    platform::Subscription m_regHide;
};

using ZWMenulistPtr = std::shared_ptr<ZWMenulist>;
