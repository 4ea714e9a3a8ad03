// Builds a native menu tree from a menu item tree and reports the item chosen in it.
#pragma once

#include "Component/ZWPopMenu/ZWMenu.h"

#include <memory>

// Told of the chosen item; the default ignores it.
struct ZWMenuManageDelegate {
    virtual ~ZWMenuManageDelegate() = default;
    virtual void onSelectedItem(const ZWMenuDataPtr& data, const ZWTreeNodePtr& node) {}
};

// Hold it in a shared_ptr (std::make_shared): the built items reach it through a weak
// link, and are disabled once it is gone.
class ZWMenuManage : public std::enable_shared_from_this<ZWMenuManage> {
public:
    ZWMenuManage() = default;

    // Retained; setting it builds a fresh mainMenu.
    const ZWTreeNodePtr& rootNode() const { return m_rootNode; }
    void setRootNode(ZWTreeNodePtr node);
    // Drops mainMenu and, when there is a root node, builds a new one from it.
    void refeshMenu();
    // The menu to show (Menu::popUpContextMenu, popUpMenuAtPoint); null without a root.
    const ZWMenuPtr& mainMenu() const { return m_mainMenu; }
    void setMainMenu(ZWMenuPtr menu) { m_mainMenu = std::move(menu); }

    // The action of every command item: tells the delegate the item's data and node.
    void itemClick(ZWMenuItem& item);

    // Not retained.
    void setDelegate(std::weak_ptr<ZWMenuManageDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<ZWMenuManageDelegate> delegate() const { return m_delegate.lock(); }
    // Kept for the host.
    bool isShowState() const { return m_isShowState; }
    void setIsShowState(bool v) { m_isShowState = v; }

private:
    ZWTreeNodePtr m_rootNode;
    ZWMenuPtr m_mainMenu;
    std::weak_ptr<ZWMenuManageDelegate> m_delegate;
    bool m_isShowState = false;
};

using ZWMenuManagePtr = std::shared_ptr<ZWMenuManage>;
