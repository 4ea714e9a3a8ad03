// A native menu item that remembers the menu data and the tree node it was built from.
#pragma once

#include "Component/ZWPopMenu/ZWMenuData.h"
#include "ElseObj/ZWTreeNode.h"
#include "platform/Menu.h"

class ZWMenuItem : public platform::MenuItem {
public:
    using platform::MenuItem::MenuItem;

    // Both retained.
    const ZWMenuDataPtr& itemData() const { return m_itemData; }
    void setItemData(ZWMenuDataPtr data) { m_itemData = std::move(data); }
    const ZWTreeNodePtr& itemNode() const { return m_itemNode; }
    void setItemNode(ZWTreeNodePtr node) { m_itemNode = std::move(node); }

private:
    ZWMenuDataPtr m_itemData;
    ZWTreeNodePtr m_itemNode;
};

using ZWMenuItemPtr = std::shared_ptr<ZWMenuItem>;
