// An outline that paints its selected rows in a colour of its own, and a data source that
// shows a ZWTreeNode tree in it.
#pragma once

#include "Component/Standard/ZWComponent.h"
#include "ElseObj/ZWTreeNode.h"
#include "platform/OutlineView.h"

#include <functional>
#include <optional>

class ZWOutlineView : public platform::OutlineView, public ZWComponent {
public:
    // Made with a frame, the selection is blue; made without one it keeps the toolkit's
    // highlight until a colour is set.
    ZWOutlineView();
    explicit ZWOutlineView(platform::Rect frame);

    // The fill of selected rows; unset gives the toolkit's colour. Redisplays.
    const std::optional<platform::Color>& selectedBgColor() const { return m_selectedBgColor; }
    void setSelectedBgColor(std::optional<platform::Color> color);
    platform::Color highlightColorForCell(platform::Cell& cell) override;

    // The tree node shown at row, or of a shown item: only while the data source is a
    // ZWTreeNodeOutlineSource (whose items are its nodes); nullptr otherwise.
    ZWTreeNodePtr nodeAtRow(int64_t row) const { return nodeForItem(itemAtRow(row)); }
    ZWTreeNodePtr nodeForItem(const platform::OutlineItem& item) const;

private:
    std::optional<platform::Color> m_selectedBgColor;
};

// Shows the children of a root node as the outline's top-level items and every node's
// children below it; a node with children can be expanded. The items are the nodes, so a
// ZWTreeNodePtr passes wherever an item is asked for (rowForItem(node), expandItem(node)).
class ZWTreeNodeOutlineSource : public platform::OutlineViewDataSource {
public:
    using ValueForNode = std::function<platform::Value(platform::TableColumn&, const ZWTreeNode&)>;

    explicit ZWTreeNodeOutlineSource(ZWTreeNodePtr root = nullptr,
                                     ValueForNode valueForNode = nullptr)
        : m_root(std::move(root)), m_valueForNode(std::move(valueForNode)) {}

    const ZWTreeNodePtr& rootNode() const { return m_root; }
    // Call the outline's reloadData after changing the root or the tree.
    void setRootNode(ZWTreeNodePtr root) { m_root = std::move(root); }
    // A column's value for a node; unset gives null values.
    void setValueForNode(ValueForNode f) { m_valueForNode = std::move(f); }

    int64_t numberOfChildrenOfItem(platform::OutlineView&,
                                   const platform::OutlineItem& item) override;
    platform::OutlineItem child(platform::OutlineView&, int64_t index,
                                const platform::OutlineItem& item) override;
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item) override;
    platform::Value objectValueForTableColumn(platform::OutlineView&, platform::TableColumn& column,
                                              const platform::OutlineItem& item) override;

    // The node an item of this source stands for (nullptr for the root's null item).
    static ZWTreeNode* nodeOf(const platform::OutlineItem& item) {
        return static_cast<ZWTreeNode*>(item.get());
    }

private:
    const ZWTreeNode* nodeOrRoot(const platform::OutlineItem& item) const {
        return item ? nodeOf(item) : m_root.get();
    }

    ZWTreeNodePtr m_root;
    ValueForNode m_valueForNode;
};
