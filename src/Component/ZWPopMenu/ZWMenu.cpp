// Filling native menus from a menu item tree, top-down with an explicit stack.
#include "Component/ZWPopMenu/ZWMenu.h"

#include <utility>
#include <vector>

namespace {

bool showsState(const ZWTreeNodePtr& node) {
    auto data = node ? std::dynamic_pointer_cast<ZWMenuData>(node->nodeData()) : nullptr;
    return data && data->isShowState();
}

} // namespace

void ZWMenu::setMenuNode(ZWTreeNodePtr node) {
    m_menuNode = std::move(node);
    setShowsStateColumn(showsState(m_menuNode));
    removeAllItems();
    refreshSubItem();
}

void ZWMenu::refreshSubItem() {
    // Deep trees cost no native stack: each menu waiting to be filled is kept here.
    std::vector<ZWMenu*> pending{this};
    // Every command of this tree sends the same action: one copy, shared by the items.
    std::shared_ptr<const platform::MenuItem::Action> send;
    if (m_menuAction)
        send = std::make_shared<const platform::MenuItem::Action>(
            [action = m_menuAction](platform::MenuItem& sender) {
                action(static_cast<ZWMenuItem&>(sender));
            });
    while (!pending.empty()) {
        ZWMenu* menu = pending.back();
        pending.pop_back();
        if (!menu->m_menuNode) continue;
        for (const ZWTreeNodePtr& child : menu->m_menuNode->nodeChildren()) {
            auto data = std::dynamic_pointer_cast<ZWMenuData>(child->nodeData());
            if (!data) continue;
            std::string title = data->titleStr().value_or("");
            auto item = std::make_shared<ZWMenuItem>(title);
            item->setItemData(data);
            item->setItemNode(child);
            if (child->numberOfChildren() > 0 || data->type() == 0) {
                auto sub = std::make_shared<ZWMenu>(title);
                sub->m_delegate = menu->m_delegate;
                sub->m_menuAction = menu->m_menuAction;
                sub->m_menuNode = child;
                sub->setShowsStateColumn(data->isShowState());
                item->setSubmenu(sub);
                pending.push_back(sub.get());
            } else {
                item->setSharedAction(send);
                item->setTarget(menu->m_delegate);
            }
            menu->addItem(std::move(item));
        }
    }
}
