// The tree node: editing, queries, copying and sorting, all without recursion.
#include "ElseObj/ZWTreeNode.h"

#include "platform/View.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

namespace {

// One level deeper, saturating so a host-set level of INT_MAX cannot overflow.
int levelBelow(int level) {
    return level == std::numeric_limits<int>::max() ? level : level + 1;
}

// Stable merge sort that only ever asks "does b come strictly before a". Unlike the
// standard sorts it stays in bounds whatever the payloads' ordering answers, even when
// that ordering is inconsistent.
void stableSortNodes(ZWTreeNodeArray& nodes) {
    const size_t n = nodes.size();
    if (n < 2) return;
    ZWTreeNodeArray buffer(n);
    ZWTreeNodeArray* from = &nodes;
    ZWTreeNodeArray* to = &buffer;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                bool rightFirst =
                    (*from)[j]->compare(*(*from)[i]) == ZWComparisonResult::orderedAscending;
                (*to)[k++] = std::move(rightFirst ? (*from)[j++] : (*from)[i++]);
            }
            while (i < mid)
                (*to)[k++] = std::move((*from)[i++]);
            while (j < hi)
                (*to)[k++] = std::move((*from)[j++]);
        }
        std::swap(from, to);
    }
    if (from != &nodes) nodes = std::move(*from);
}

} // namespace

// ---- Creation ----

ZWTreeNodePtr ZWTreeNode::treeNodeWithData(ZWObjectPtr data) {
    auto node = std::make_shared<ZWTreeNode>(Key{});
    node->m_data = std::move(data);
    return node;
}

ZWTreeNodePtr ZWTreeNode::create() {
    return std::make_shared<ZWTreeNode>(Key{});
}

ZWTreeNodePtr ZWTreeNode::create(ZWObjectPtr data, const ZWTreeNodePtr& parent,
                                 const ZWTreeNodeArray& children) {
    auto node = treeNodeWithData(std::move(data));
    for (const auto& child : children) {
        if (!child) continue;
        node->m_children.push_back(child);
        child->m_listSlots++;
    }
    if (parent) parent->insertChild(node, parent->numberOfChildren());
    return node;
}

ZWTreeNode::~ZWTreeNode() {
    if (auto parent = m_parent.lock()) parent->m_linkedChildren--;
    // Children nobody else holds are taken apart here, one at a time, so that destroying a
    // deep chain never recurses.
    ZWTreeNodeArray pending = std::move(m_children);
    m_children.clear();
    for (auto& child : pending)
        child->m_listSlots--;
    while (!pending.empty()) {
        ZWTreeNodePtr node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() != 1) continue;
        for (auto& child : node->m_children) {
            child->m_listSlots--;
            pending.push_back(std::move(child));
        }
        node->m_children.clear();
    }
}

// ---- Payload and links ----

void ZWTreeNode::setNodeData(ZWObjectPtr data) {
    if (data == m_data) return;
    m_data = std::move(data);
}

void ZWTreeNode::linkParent(ZWTreeNode* parent) {
    ZWTreeNodePtr old = m_parent.lock();
    if (old.get() == parent) return;
    if (old) old->m_linkedChildren--;
    if (parent) {
        m_parent = parent->weak_from_this();
        parent->m_linkedChildren++;
    } else {
        m_parent.reset();
    }
}

bool ZWTreeNode::setNodeParent(const ZWTreeNodePtr& parent) {
    if (parent &&
        (parent.get() == this || (m_linkedChildren > 0 && parent->isDescendantOfNode(this))))
        return false;
    linkParent(parent.get());
    return true;
}

bool ZWTreeNode::wouldFormCycle(const ZWTreeNode* child) const {
    if (child == this) return true;
    // The parent links: child would become this node's parent's parent's … parent.
    if (child->m_linkedChildren > 0 && isDescendantOfNode(child)) return true;
    // The child lists: this node would sit somewhere below child.
    if (m_listSlots == 0 || child->m_children.empty()) return false;
    std::vector<const ZWTreeNode*> stack{child};
    std::unordered_set<const ZWTreeNode*> seen{child};
    while (!stack.empty()) {
        const ZWTreeNode* node = stack.back();
        stack.pop_back();
        for (const auto& c : node->m_children) {
            if (c.get() == this) return true;
            if (!c->m_children.empty() && seen.insert(c.get()).second) stack.push_back(c.get());
        }
    }
    return false;
}

// ---- Editing the children ----

bool ZWTreeNode::insertChild(const ZWTreeNodePtr& childRef, int64_t index) {
    ZWTreeNodePtr child = childRef; // childRef may be an element of a list edited below
    if (!child || wouldFormCycle(child.get())) return false;
    if (index < 0 || index > numberOfChildren()) index = numberOfChildren();
    m_children.insert(m_children.begin() + index, child);
    child->m_listSlots++;
    child->m_indexHint = index;
    child->linkParent(this);
    child->setLevelInt(levelBelow(m_level));
    return true;
}

bool ZWTreeNode::insertChildren(const ZWTreeNodeArray& nodesRef, int64_t index) {
    ZWTreeNodeArray nodes;
    nodes.reserve(nodesRef.size());
    for (const auto& node : nodesRef) {
        if (!node) continue;
        if (wouldFormCycle(node.get())) return false;
        nodes.push_back(node);
    }
    if (index < 0 || index > numberOfChildren()) index = numberOfChildren();
    m_children.insert(m_children.begin() + index, nodes.begin(), nodes.end());
    for (auto& node : nodes) {
        node->m_listSlots++;
        node->m_indexHint = index++;
        node->linkParent(this);
    }
    return true;
}

void ZWTreeNode::removeChild(const ZWTreeNodePtr& childRef) {
    ZWTreeNodePtr child = childRef; // keeps it alive, and childRef may point into our list
    if (!child || indexOfChild(child.get()) == ZWNotFound) return;
    child->linkParent(nullptr);
    auto end = std::remove(m_children.begin(), m_children.end(), child);
    child->m_listSlots -= m_children.end() - end;
    m_children.erase(end, m_children.end());
}

void ZWTreeNode::removeAllChild() {
    ZWTreeNodeArray snapshot = std::move(m_children);
    m_children.clear();
    for (auto& child : snapshot) {
        child->linkParent(nullptr);
        child->m_listSlots--;
    }
}

void ZWTreeNode::removeFromParent() {
    ZWTreeNodePtr parent = m_parent.lock();
    if (!parent) return;
    auto self = shared_from_this(); // the parent may hold the last reference
    parent->removeChild(self);
    linkParent(nullptr);
}

void ZWTreeNode::_removeChildrenIdenticalTo(const ZWTreeNodeArray& nodesRef) {
    ZWTreeNodeArray nodes = nodesRef; // keeps them alive while the list shrinks
    std::unordered_set<const ZWTreeNode*> gone;
    for (const auto& node : nodes) {
        if (!node) continue;
        node->linkParent(nullptr);
        gone.insert(node.get());
    }
    auto end = std::remove_if(m_children.begin(), m_children.end(), [&](const ZWTreeNodePtr& c) {
        if (!gone.count(c.get())) return false;
        c->m_listSlots--;
        return true;
    });
    m_children.erase(end, m_children.end());
}

// ---- Queries ----

int64_t ZWTreeNode::indexOfChild(const ZWTreeNode* child) const {
    if (!child) return ZWNotFound;
    // A node standing in exactly one list slot is found at its hint when the hint is
    // still right; otherwise one scan finds it and brings every sibling's hint up to date,
    // so walking all the siblings stays linear.
    const int64_t count = numberOfChildren();
    const int64_t hint = child->m_indexHint;
    if (child->m_listSlots == 1 && hint >= 0 && hint < count && m_children[hint].get() == child)
        return hint;
    int64_t found = ZWNotFound;
    for (int64_t i = 0; i < count; ++i) {
        ZWTreeNode* c = m_children[i].get();
        c->m_indexHint = i;
        if (c == child && found == ZWNotFound) found = i;
    }
    return found;
}

int64_t ZWTreeNode::indexInPar() const {
    ZWTreeNodePtr parent = m_parent.lock();
    return parent ? parent->indexOfChild(this) : 0;
}

ZWTreeNodePtr ZWTreeNode::firstChild() const {
    return m_children.empty() ? nullptr : m_children.front();
}

ZWTreeNodePtr ZWTreeNode::lastChild() const {
    return m_children.empty() ? nullptr : m_children.back();
}

ZWTreeNodePtr ZWTreeNode::childAtIndex(int64_t index) const {
    if (index < 0 || index >= numberOfChildren()) return nullptr;
    return m_children[index];
}

bool ZWTreeNode::isDescendantOfNode(const ZWTreeNode* node) const {
    if (!node) return false;
    if (node == this) return true;
    for (ZWTreeNodePtr p = m_parent.lock(); p; p = p->m_parent.lock())
        if (p.get() == node) return true;
    return false;
}

bool ZWTreeNode::isDescendantOfNodeInArray(const ZWTreeNodeArray& nodes) const {
    return std::any_of(nodes.begin(), nodes.end(),
                       [&](const ZWTreeNodePtr& n) { return isDescendantOfNode(n.get()); });
}

ZWTreeNodePtr ZWTreeNode::getChildByData(const ZWObject* data) const {
    // Pre-order: the children are pushed last-first so the first child is visited first.
    std::vector<const ZWTreeNodePtr*> stack;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        stack.push_back(&*it);
    while (!stack.empty()) {
        const ZWTreeNodePtr& node = *stack.back();
        stack.pop_back();
        if (node->m_data.get() == data) return node;
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(&*it);
    }
    return nullptr;
}

std::string ZWTreeNode::description() const {
    return ZWObject::description() + " - nodeData: " + ZWDescription(m_data);
}

// ---- Sibling steps ----

ZWTreeNodePtr ZWTreeNode::nextNode() const {
    ZWTreeNodePtr parent = m_parent.lock();
    if (!parent || parent->numberOfChildren() < 2) return nullptr;
    int64_t i = parent->indexOfChild(this);
    if (i == ZWNotFound) return nullptr;
    return parent->m_children[i == parent->numberOfChildren() - 1 ? i - 1 : i + 1];
}

ZWTreeNodePtr ZWTreeNode::preNode() const {
    ZWTreeNodePtr parent = m_parent.lock();
    if (!parent || parent->numberOfChildren() < 2) return nullptr;
    int64_t i = parent->indexOfChild(this);
    if (i == ZWNotFound || i == 0) return nullptr;
    return parent->m_children[i - 1];
}

ZWTreeNodePtr ZWTreeNode::nextNodeNoloop() const {
    ZWTreeNodePtr parent = m_parent.lock();
    if (!parent || parent->numberOfChildren() < 2) return nullptr;
    int64_t i = parent->indexOfChild(this);
    if (i == ZWNotFound || i == parent->numberOfChildren() - 1) return nullptr;
    return parent->m_children[i + 1];
}

// ---- Copying and sorting ----

ZWTreeNodePtr ZWTreeNode::deepCopy() const {
    // Built top-down: every copy is appended while it is still a leaf, so no subtree is
    // re-levelled more than once.
    ZWTreeNodePtr root = treeNodeWithData(m_data);
    std::vector<std::pair<const ZWTreeNode*, ZWTreeNode*>> stack{{this, root.get()}};
    while (!stack.empty()) {
        auto [source, target] = stack.back();
        stack.pop_back();
        target->m_children.reserve(source->m_children.size());
        for (const auto& child : source->m_children) {
            ZWTreeNodePtr copy = treeNodeWithData(child->m_data);
            copy->m_listSlots = 1;
            copy->m_indexHint = target->numberOfChildren();
            copy->linkParent(target);
            copy->m_level = levelBelow(target->m_level);
            target->m_children.push_back(copy);
            stack.emplace_back(child.get(), copy.get());
        }
    }
    return root;
}

void ZWTreeNode::copyChildNodeBy(const ZWTreeNode& other) {
    // Each child is copied whole before it is appended, so copying from this node itself or
    // from an ancestor copies the tree as it was.
    for (const ZWTreeNodePtr& child : other.children())
        insertChild(child->deepCopy(), numberOfChildren());
}

ZWComparisonResult ZWTreeNode::compare(const ZWTreeNode& other) const {
    if (!m_data) return ZWComparisonResult::orderedSame;
    return m_data->compare(other.m_data.get());
}

ZWComparisonResult ZWTreeNode::compare(const ZWObject* other) const {
    auto* node = dynamic_cast<const ZWTreeNode*>(other);
    return node ? compare(*node) : ZWComparisonResult::orderedSame;
}

void ZWTreeNode::recursiveSortChildren() {
    std::vector<ZWTreeNode*> stack{this};
    while (!stack.empty()) {
        ZWTreeNode* node = stack.back();
        stack.pop_back();
        stableSortNodes(node->m_children);
        for (size_t i = 0; i < node->m_children.size(); ++i) {
            node->m_children[i]->m_indexHint = static_cast<int64_t>(i);
            stack.push_back(node->m_children[i].get());
        }
    }
}

ZWTreeNodeArray ZWTreeNode::minimumNodeCoverFromNodesInArray(const ZWTreeNodeArray& nodes) {
    // The working copy is the input read front to back; removing a node "by identity"
    // removes all its occurrences, so a set of removed nodes stands for those removals.
    std::unordered_set<const ZWTreeNode*> listed, removed, covered;
    for (const auto& n : nodes)
        if (n) listed.insert(n.get());
    auto inWorkingCopy = [&](const ZWTreeNode* n) { return listed.count(n) && !removed.count(n); };
    ZWTreeNodeArray result;
    std::vector<const ZWTreeNode*> path;
    for (const auto& first : nodes) {
        if (!first || removed.count(first.get())) continue;
        ZWTreeNodePtr current = first;
        for (ZWTreeNodePtr p = current->nodeParent(); p && inWorkingCopy(p.get());
             p = current->nodeParent()) {
            removed.insert(current.get());
            current = p;
        }
        // Covered means an ancestor (or the node itself) is already in the result; once
        // true it stays true, so it is remembered along the walked path.
        path.clear();
        bool isCovered = false;
        for (ZWTreeNodePtr a = current; a; a = a->nodeParent()) {
            if (covered.count(a.get())) {
                isCovered = true;
                break;
            }
            path.push_back(a.get());
        }
        if (isCovered) {
            covered.insert(path.begin(), path.end());
        } else {
            result.push_back(current);
            covered.insert(current.get());
        }
        removed.insert(current.get());
    }
    return result;
}

void ZWTreeNode::setLevelInt(int level) {
    m_level = level;
    // Each descendant takes its own parent's level plus one, visited in pre-order.
    std::vector<ZWTreeNode*> stack;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        ZWTreeNode* node = stack.back();
        stack.pop_back();
        ZWTreeNodePtr parent = node->m_parent.lock();
        node->m_level = parent ? levelBelow(parent->m_level) : 1;
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
}

void ZWTreeNode::refreshLeveInt() {
    ZWTreeNodePtr parent = m_parent.lock();
    setLevelInt(parent ? levelBelow(parent->m_level) : 1);
}

void ZWTreeNode::setIsExpand(bool expand) {
    m_expand = expand;
    for (const ZWTreeNodePtr& child : children())
        child->setViewHide(expand);
}

void ZWTreeNode::setViewHide(bool show) {
    if (m_itemView) m_itemView->animator().setHidden(!show);
}
