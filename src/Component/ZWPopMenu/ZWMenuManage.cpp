// The pop menu builder.
#include "Component/ZWPopMenu/ZWMenuManage.h"

void ZWMenuManage::setRootNode(ZWTreeNodePtr node) {
    m_rootNode = std::move(node);
    refeshMenu();
}

void ZWMenuManage::refeshMenu() {
    m_mainMenu.reset();
    if (!m_rootNode) return;
    auto menu = std::make_shared<ZWMenu>();
    std::weak_ptr<ZWMenuManage> self = weak_from_this();
    // Delegate and action go in before the node: setMenuNode builds the items at once, and they
    // take both from the menu then.
    menu->setZWMenuDelegate(self);
    menu->setMenuAction([self](ZWMenuItem& item) {
        if (auto manage = self.lock()) manage->itemClick(item);
    });
    menu->setMenuNode(m_rootNode);
    m_mainMenu = std::move(menu);
}

void ZWMenuManage::itemClick(ZWMenuItem& item) {
    // Keeps this object alive should the delegate drop its last owner during the call.
    auto keep = weak_from_this().lock();
    if (auto d = m_delegate.lock()) d->onSelectedItem(item.itemData(), item.itemNode());
}
