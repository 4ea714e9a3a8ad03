// The skinned outline's selection colour and the tree-node data source.
#include "Component/Standard/ZWOutlineView.h"

// Shows a ZWTreeNode tree by using the nodes themselves as the outline's items, so an item casts
// straight back to its node and a null item stands for the root. The structure questions go
// through nodeOrRoot, which turns a missing root into an empty outline. The view casts an item
// back only after checking that its data source is of this kind.
ZWOutlineView::ZWOutlineView() : platform::OutlineView(platform::Rect{}) {}

ZWOutlineView::ZWOutlineView(platform::Rect frame)
    : platform::OutlineView(frame), m_selectedBgColor(platform::Color{0, 0, 1}) {}

void ZWOutlineView::setSelectedBgColor(std::optional<platform::Color> color) {
    // An equal colour, or unset to unset, returns before a redisplay is requested.
    if (color == m_selectedBgColor) return;
    m_selectedBgColor = color;
    setNeedsDisplay();
}

platform::Color ZWOutlineView::highlightColorForCell(platform::Cell& cell) {
    return m_selectedBgColor ? *m_selectedBgColor : OutlineView::highlightColorForCell(cell);
}

ZWTreeNodePtr ZWOutlineView::nodeForItem(const platform::OutlineItem& item) const {
    // Only the shown items of this source are known to be nodes.
    if (!item || rowForItem(item) < 0 ||
        !std::dynamic_pointer_cast<ZWTreeNodeOutlineSource>(outlineDataSource()))
        return nullptr;
    // This cast has no run-time check, which is why the row and the source's type are tested
    // first.
    return std::static_pointer_cast<ZWTreeNode>(item);
}

int64_t ZWTreeNodeOutlineSource::numberOfChildrenOfItem(platform::OutlineView&,
                                                        const platform::OutlineItem& item) {
    const ZWTreeNode* node = nodeOrRoot(item);
    return node ? node->numberOfChildren() : 0;
}

platform::OutlineItem ZWTreeNodeOutlineSource::child(platform::OutlineView&, int64_t index,
                                                     const platform::OutlineItem& item) {
    const ZWTreeNode* node = nodeOrRoot(item);
    return node ? node->childAtIndex(index) : nullptr;
}

bool ZWTreeNodeOutlineSource::isItemExpandable(platform::OutlineView&,
                                               const platform::OutlineItem& item) {
    const ZWTreeNode* node = nodeOrRoot(item);
    return node && node->numberOfChildren() > 0;
}

platform::Value ZWTreeNodeOutlineSource::objectValueForTableColumn(
    platform::OutlineView&, platform::TableColumn& column, const platform::OutlineItem& item) {
    // Calling an empty std::function would throw, so an unset callback is caught here.
    if (!item || !m_valueForNode) return {};
    return m_valueForNode(column, *nodeOf(item));
}
