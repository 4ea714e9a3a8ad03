// The framework's general tree model: a node with a payload, a weak parent link, owned
// ordered children and the presentation state a tree-shaped list keeps on it.
#pragma once

#include "ElseObj/ZWObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
}

class ZWTreeNode;
using ZWTreeNodePtr = std::shared_ptr<ZWTreeNode>;
using ZWTreeNodeArray = std::vector<ZWTreeNodePtr>;

// Every operation walks the tree with explicit stacks, never by recursion, so trees of any
// depth are safe to build, search, copy, sort and destroy. The child lists never form a
// cycle: an insertion that would put a node under itself is refused.
class ZWTreeNode : public ZWObject, public std::enable_shared_from_this<ZWTreeNode> {
    struct Key {
        explicit Key() = default;
    };

public:
    // ---- Creation (nodes always live in a shared_ptr) ----
    // A new root holding data, with no parent and no children.
    static ZWTreeNodePtr treeNodeWithData(ZWObjectPtr data);
    // A node with no data, no parent and no children.
    static ZWTreeNodePtr create();
    // A node holding data whose child list is the given nodes (they keep their own parent
    // links and levels); with a parent, the node appends itself to that parent's children,
    // which also sets its level. When that insertion is refused (it would form a cycle) the
    // node stays a root.
    static ZWTreeNodePtr create(ZWObjectPtr data, const ZWTreeNodePtr& parent,
                                const ZWTreeNodeArray& children = {});

    explicit ZWTreeNode(Key) {}
    ~ZWTreeNode() override;
    ZWTreeNode(const ZWTreeNode&) = delete;
    ZWTreeNode& operator=(const ZWTreeNode&) = delete;

    // ---- Payload and links ----
    const ZWObjectPtr& nodeData() const { return m_data; }
    void setNodeData(ZWObjectPtr data);
    // The parent, or nullptr for a root (also once the parent has been destroyed).
    ZWTreeNodePtr nodeParent() const { return m_parent.lock(); }
    // The raw parent link; no child list changes. Refused (false) when the new parent is
    // this node or one of its descendants along parent links, which would make the links
    // circular.
    bool setNodeParent(const ZWTreeNodePtr& parent);

    // ---- Editing the children ----
    // Inserts child at index (an index outside 0..count appends), makes this node its
    // parent and re-levels the child's subtree below this node's level. The child is not
    // detached from a previous parent. Refused (false) for nullptr, for this node itself
    // and for any node this one descends from.
    bool insertChild(const ZWTreeNodePtr& child, int64_t index);
    // Inserts all of them at index in their order and makes this node their parent; their
    // levels are left as they were. Refused whole (false) when any of them would form a
    // cycle; null entries are skipped.
    bool insertChildren(const ZWTreeNodeArray& children, int64_t index);
    // When child is among the children: clears its parent link and removes it (every
    // occurrence). Otherwise nothing changes.
    void removeChild(const ZWTreeNodePtr& child);
    // Clears every child's parent link and empties the child list.
    void removeAllChild();
    // Asks the parent to remove this node, then clears the parent link; a root is unchanged.
    void removeFromParent();
    // Clears the parent link of every given node (child or not), then removes those that
    // are children. Levels stay as they were.
    void _removeChildrenIdenticalTo(const ZWTreeNodeArray& nodes);

    // ---- Queries ----
    int64_t numberOfChildren() const { return static_cast<int64_t>(m_children.size()); }
    // A snapshot of the child list, so callers may edit the tree while walking it.
    ZWTreeNodeArray children() const { return m_children; }
    // The child list itself, for reading without a copy.
    const ZWTreeNodeArray& nodeChildren() const { return m_children; }
    // Index of the node in the child list (the first occurrence), ZWNotFound when absent.
    // Nodes compare by identity, so both forms answer the same.
    int64_t indexOfChild(const ZWTreeNode* child) const;
    int64_t indexOfChildIdenticalTo(const ZWTreeNode* child) const { return indexOfChild(child); }
    int64_t indexOfChild(const ZWTreeNodePtr& child) const { return indexOfChild(child.get()); }
    int64_t indexOfChildIdenticalTo(const ZWTreeNodePtr& child) const {
        return indexOfChild(child.get());
    }
    // This node's index among its parent's children; 0 for a root, ZWNotFound when the
    // parent does not list it.
    int64_t indexInPar() const;
    ZWTreeNodePtr firstChild() const;
    ZWTreeNodePtr lastChild() const;
    // The child at index, nullptr outside 0..count-1.
    ZWTreeNodePtr childAtIndex(int64_t index) const;
    // Whether node is this node or one of its ancestors (walking parent links).
    bool isDescendantOfNode(const ZWTreeNode* node) const;
    bool isDescendantOfNode(const ZWTreeNodePtr& node) const {
        return isDescendantOfNode(node.get());
    }
    bool isDescendantOfNodeInArray(const ZWTreeNodeArray& nodes) const;
    // The first descendant, depth first in pre-order (this node not included), whose data
    // is the very object given.
    ZWTreeNodePtr getChildByData(const ZWObject* data) const;
    ZWTreeNodePtr getChildByData(const ZWObjectPtr& data) const {
        return getChildByData(data.get());
    }
    // "<ZWTreeNode: 0x…> - nodeData: " and the data's description.
    std::string description() const override;

    // ---- Sibling steps (nullptr without a parent or with fewer than two siblings) ----
    // The next sibling; for the last child the previous one instead.
    ZWTreeNodePtr nextNode() const;
    // The previous sibling; nullptr for the first child.
    ZWTreeNodePtr preNode() const;
    // The next sibling; nullptr for the last child.
    ZWTreeNodePtr nextNodeNoloop() const;

    // ---- Copying and sorting ----
    // A new root sharing this node's data, level 0, not expanded, not selected, no item
    // view, with copies of every descendant below it (levels 1, 2, … below the copy).
    ZWTreeNodePtr deepCopy() const;
    // Appends a deep copy of each of other's children to this node; other is unchanged.
    void copyChildNodeBy(const ZWTreeNode& other);
    // Compares the data of both nodes by the data's own ordering (orderedSame when this
    // node has no data).
    ZWComparisonResult compare(const ZWTreeNode& other) const;
    ZWComparisonResult compare(const ZWObject* other) const override;
    // Sorts the children ascending by compare (stable), then every child's children.
    void recursiveSortChildren();
    // The topmost nodes of a set: each node whose ancestor is also listed is dropped, in
    // the order-dependent way described in docs/viewlist.md.
    static ZWTreeNodeArray minimumNodeCoverFromNodesInArray(const ZWTreeNodeArray& nodes);

    // ---- Presentation state ----
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected) { m_selected = selected; }
    const std::shared_ptr<platform::View>& itemView() const { return m_itemView; }
    void setItemView(std::shared_ptr<platform::View> view) { m_itemView = std::move(view); }
    int levelInt() const { return m_level; }
    // Stores the level and re-levels every descendant (each one its parent's level + 1).
    void setLevelInt(int level);
    // Takes the parent's level plus 1 (1 for a root) and re-levels the subtree.
    void refreshLeveInt();
    bool isExpand() const { return m_expand; }
    // Stores the flag and shows (true) or hides (false) the item views of the direct
    // children, through their animators; grandchildren are not visited.
    void setIsExpand(bool expand);
    // Shows this node's item view when show is true, hides it when false (animated).
    void setViewHide(bool show);

private:
    void linkParent(ZWTreeNode* parent);
    // Whether putting child into this node's list would make the lists or links circular.
    bool wouldFormCycle(const ZWTreeNode* child) const;
    void placeChildren(const ZWTreeNodeArray& nodes, int64_t index);

    ZWObjectPtr m_data;
    std::weak_ptr<ZWTreeNode> m_parent;
    ZWTreeNodeArray m_children;
    std::shared_ptr<platform::View> m_itemView;
    int m_level = 0;
    bool m_selected = false;
    bool m_expand = false;

    // Bookkeeping that keeps sibling steps and cycle checks cheap:
    // where this node last stood in a child list (checked before use),
    mutable int64_t m_indexHint = 0;
    // in how many child-list slots it stands,
    int64_t m_listSlots = 0;
    // and how many nodes name it as their parent.
    int64_t m_linkedChildren = 0;
};
