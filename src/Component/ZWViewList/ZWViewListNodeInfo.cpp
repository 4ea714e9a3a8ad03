// The view list's item record.
#include "Component/ZWViewList/ZWViewListNodeInfo.h"

#include "Component/ZWViewList/ZWViewListItemV.h"

// Passes a record's selection, reload and move calls to its weakly held view, dropping them once
// the view is gone.
std::shared_ptr<ZWViewListNodeInfo> ZWViewListNodeInfo::initWithData(ZWObjectPtr data) {
    auto node = create();
    node->setNodeData(std::move(data));
    return node;
}

void ZWViewListNodeInfo::setIsSelected(bool selected) {
    // Stored before the call, because the view reads it back through isSelected().
    m_selected = selected;
    if (auto view = m_view.lock()) view->nodeSelectionChanged();
}

void ZWViewListNodeInfo::reFillViewData() {
    if (auto view = m_view.lock()) view->reFillViewData();
}

void ZWViewListNodeInfo::reSetOrigin() {
    if (auto view = m_view.lock()) view->reSetOrigin();
}
