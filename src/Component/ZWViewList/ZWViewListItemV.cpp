// The base item view of the view list.
#include "Component/ZWViewList/ZWViewListItemV.h"

// Mirrors its record's selection flag; setData makes the two point at each other.
ZWViewListItemV::~ZWViewListItemV() = default;

void ZWViewListItemV::setData(ZWViewListNodeInfoPtr node) {
    if (node == m_node) return;
    m_node = std::move(node);
    // The view must already be held by a shared_ptr, or the record is given a null view.
    if (m_node)
        m_node->setNodeView(std::static_pointer_cast<ZWViewListItemV>(weak_from_this().lock()));
}

void ZWViewListItemV::nodeSelectionChanged() {
    m_selected = m_node && m_node->isSelected();
    setNeedsDisplay();
}

std::shared_ptr<platform::Image> ZWViewListItemV::getDragImage() {
    return renderToImage(false);
}
