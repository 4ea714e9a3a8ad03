// A native menu that fills itself, sub-menus included, from the children of a menu item
// tree node whose payloads are ZWMenuData.
#pragma once

#include "Component/ZWPopMenu/ZWMenuItem.h"
#include "platform/Menu.h"

#include <functional>
#include <memory>

class ZWMenu : public platform::Menu {
public:
    // Sent by every command item, with the item.
    using MenuAction = std::function<void(ZWMenuItem& item)>;

    using platform::Menu::Menu;

    // Retained. Setting a node rebuilds the menu from it: its items become the node's
    // children, each holding a sub-menu when it has children or its type is 0. The state
    // column is shown as the node's data asks (hidden without data).
    const ZWTreeNodePtr& menuNode() const { return m_menuNode; }
    void setMenuNode(ZWTreeNodePtr node);
    // Appends one item per child of menuNode, building the sub-menus below them (existing
    // items are kept).
    void refreshSubItem();

    // The target of every command item, held weakly: once it is gone the items are
    // disabled. Applies to the items built after it is set.
    const std::weak_ptr<const void>& ZWMenuDelegate() const { return m_delegate; }
    void setZWMenuDelegate(std::weak_ptr<const void> delegate) { m_delegate = std::move(delegate); }
    const MenuAction& menuAction() const { return m_menuAction; }
    void setMenuAction(MenuAction action) { m_menuAction = std::move(action); }

private:
    ZWTreeNodePtr m_menuNode;
    std::weak_ptr<const void> m_delegate;
    MenuAction m_menuAction;
};

using ZWMenuPtr = std::shared_ptr<ZWMenu>;
