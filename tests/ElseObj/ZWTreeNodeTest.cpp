// The tree node: levels, sibling steps, search, sort, copies, minimum cover, cycles and
// trees deep or wide enough that recursion or quadratic walks would show.
#include "ElseObj/ZWTreeNode.h"

#include "platform/View.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Str = ZWValue<std::string>;

// Each call makes a new payload object, so two calls with the same text are equal but not
// identical. SearchByIdentityInPreOrder depends on that difference.
ZWObjectPtr str(const std::string& s) {
    return Str::make(s);
}

ZWTreeNodePtr node(const std::string& s) {
    return ZWTreeNode::treeNodeWithData(str(s));
}

// Turns a node into text for comparison: "-" stands for a null node and "?" for a node whose
// payload is null or not a string, since dynamic_cast gives null in both cases.
std::string name(const ZWTreeNodePtr& n) {
    if (!n) return "-";
    auto* s = dynamic_cast<const Str*>(n->nodeData().get());
    return s ? s->value : "?";
}

std::string names(const ZWTreeNodeArray& nodes) {
    std::string out;
    for (const auto& n : nodes)
        out += (out.empty() ? "" : " ") + name(n);
    return out;
}

// root ─ a ─ a1, a2
//      └ b
//      └ c
struct SmallTree : ::testing::Test {
    // The fixture holds a shared pointer to each node, so a node taken out of the tree stays alive
    // and its parent link can still be checked.
    ZWTreeNodePtr root = node("root"), a = node("a"), b = node("b"), c = node("c");
    ZWTreeNodePtr a1 = node("a1"), a2 = node("a2");
    void SetUp() override {
        // The current child count is used as the index, so the three nodes are appended in order
        // at 0, 1 and 2.
        for (auto& n : {a, b, c})
            root->insertChild(n, root->numberOfChildren());
        a->insertChild(a1, 0);
        a->insertChild(a2, 1);
    }
};

TEST_F(SmallTree, SiblingSteps) {
    auto only = node("only");
    a1->insertChild(only, 0);
    // At the last sibling nextNode turns back to the one before it: c gives b, where
    // nextNodeNoloop gives null. preNode has no such turn, so a gives null. An only child and a
    // root have nowhere to step, and both report index 0.
    struct Case {
        ZWTreeNodePtr n;
        const char *next, *pre, *noloop;
        int64_t index;
    } cases[] = {
        {a, "b", "-", "b", 0},    {b, "c", "a", "c", 1},    {c, "b", "b", "-", 2},
        {only, "-", "-", "-", 0}, {root, "-", "-", "-", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(name(k.n));
        EXPECT_EQ(name(k.n->nextNode()), k.next);
        EXPECT_EQ(name(k.n->preNode()), k.pre);
        EXPECT_EQ(name(k.n->nextNodeNoloop()), k.noloop);
        EXPECT_EQ(k.n->indexInPar(), k.index);
    }
    EXPECT_EQ(name(root->firstChild()), "a");
    EXPECT_EQ(name(root->lastChild()), "c");
    EXPECT_EQ(b->firstChild(), nullptr);
    EXPECT_EQ(b->lastChild(), nullptr);
    // The valid indexes are 0 to 2. One past the end and a negative index both give null.
    EXPECT_EQ(root->childAtIndex(3), nullptr);
    EXPECT_EQ(root->childAtIndex(-1), nullptr);
}

TEST_F(SmallTree, IndexesFollowEditsAndDuplicates) {
    auto front = node("front");
    // Inserting at the front moves a, b and c to 1, 2 and 3. Taking a out again brings c back to
    // 2, so an index that is remembered anywhere has to be renewed on both kinds of edit.
    root->insertChild(front, 0);
    EXPECT_EQ(c->indexInPar(), 3);
    EXPECT_EQ(name(b->preNode()), "a");
    root->removeChild(a);
    EXPECT_EQ(c->indexInPar(), 2);
    // indexOfChild answers ZWNotFound for a node that is not in the list, unlike indexInPar, which
    // gives 0 for a node without a parent.
    EXPECT_EQ(root->indexOfChild(a), ZWNotFound);
    // The same node twice in a list: the first occurrence counts, removal takes both.
    root->insertChild(b, 3);
    EXPECT_EQ(names(root->nodeChildren()), "front b c b");
    EXPECT_EQ(root->indexOfChild(b), 1);
    EXPECT_EQ(root->indexOfChildIdenticalTo(b), 1);
    root->removeChild(b);
    EXPECT_EQ(names(root->nodeChildren()), "front c");
    EXPECT_EQ(b->nodeParent(), nullptr);
}

TEST_F(SmallTree, Removal) {
    auto stranger = node("x");
    auto strangerParent = node("p");
    strangerParent->insertChild(stranger, 0);
    // Removing a node that belongs to another parent changes neither the list here nor the node's
    // link to its real parent.
    root->removeChild(stranger);
    EXPECT_EQ(stranger->nodeParent(), strangerParent);
    EXPECT_EQ(root->numberOfChildren(), 3);

    a->removeFromParent();
    EXPECT_EQ(a->nodeParent(), nullptr);
    EXPECT_EQ(names(root->nodeChildren()), "b c");
    root->removeFromParent(); // a root stays as it is
    EXPECT_EQ(root->numberOfChildren(), 2);

    // Unlike removeChild, this call clears the parent link of each node it is given. The stranger
    // therefore loses its link while strangerParent still lists it, and link and list disagree
    // afterwards.
    root->_removeChildrenIdenticalTo({c, stranger});
    EXPECT_EQ(names(root->nodeChildren()), "b");
    EXPECT_EQ(stranger->nodeParent(), nullptr); // cleared even though it was not a child
    EXPECT_EQ(strangerParent->numberOfChildren(), 1);

    // a was detached from root above but kept its own children. Emptying its list must also clear
    // the links of a1 and a2, which the fixture keeps alive.
    a->removeAllChild();
    EXPECT_EQ(a->numberOfChildren(), 0);
    EXPECT_EQ(a1->nodeParent(), nullptr);
    EXPECT_EQ(a2->nodeParent(), nullptr);
}

TEST(ZWTreeNode, RemovingTheLastOwnerFromItsParentIsSafe) {
    auto parent = node("p");
    parent->insertChild(node("only owned by its parent"), 0);
    std::weak_ptr<ZWTreeNode> child = parent->firstChild();
    // The temporary from lock() keeps the child alive until the end of the statement. The parent's
    // list gives up its reference during the call, so the node is destroyed once the temporary
    // goes.
    child.lock()->removeFromParent();
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(parent->numberOfChildren(), 0);
    // Passing an element of the list itself.
    parent->insertChild(node("x"), 0);
    parent->removeChild(parent->nodeChildren()[0]);
    parent->insertChild(node("y"), 0);
    // The list is inserted into itself: with y as its one element the result is y twice. The
    // elements to insert have to be settled before the list grows.
    parent->insertChildren(parent->nodeChildren(), 0);
    EXPECT_EQ(names(parent->nodeChildren()), "y y");
    // The list is both the target and the argument here, so emptying the one must not cut short
    // the walk over the other.
    parent->_removeChildrenIdenticalTo(parent->nodeChildren());
    EXPECT_EQ(parent->numberOfChildren(), 0);
}

TEST(ZWTreeNode, Levels) {
    auto top = node("top"), mid = node("mid"), low = node("low");
    top->insertChild(mid, 0);
    mid->insertChild(low, 0);
    EXPECT_EQ(mid->levelInt(), 1);
    EXPECT_EQ(low->levelInt(), 2);

    // A two-level subtree inserted under a node of level 2 gets levels 3 and 4.
    auto sub = node("sub"), subChild = node("subChild");
    sub->insertChild(subChild, 0);
    low->insertChild(sub, 0);
    EXPECT_EQ(sub->levelInt(), 3);
    EXPECT_EQ(subChild->levelInt(), 4);

    // Setting a level renumbers the whole subtree: top 10, mid 11, low 12, sub 13, subChild 14.
    top->setLevelInt(10);
    EXPECT_EQ(mid->levelInt(), 11);
    EXPECT_EQ(subChild->levelInt(), 14);

    // insertChildren leaves levels as they were.
    auto loose = node("loose");
    loose->setLevelInt(7);
    // The null entry is skipped. loose is linked to top but keeps level 7, although insertChild
    // would have given it 11.
    top->insertChildren({loose, nullptr}, 0);
    EXPECT_EQ(loose->levelInt(), 7);
    EXPECT_EQ(loose->nodeParent(), top);
    EXPECT_EQ(names(top->nodeChildren()), "loose mid");

    auto lone = node("lone");
    // A refresh on a node without a parent gives 1, not the 0 that a new root starts with.
    lone->refreshLeveInt();
    EXPECT_EQ(lone->levelInt(), 1);
    // One level below the largest int would be signed overflow, which is undefined in C++, so the
    // child stays at the maximum.
    lone->setLevelInt(std::numeric_limits<int>::max());
    lone->insertChild(node("deeper"), 0); // saturates instead of overflowing
    EXPECT_EQ(lone->firstChild()->levelInt(), std::numeric_limits<int>::max());
}

TEST(ZWTreeNode, CreateWithParentAndChildren) {
    auto parent = node("p");
    parent->insertChild(node("first"), 0);
    // The level is raised after the first child went in, so the node created below takes 4 + 1 = 5
    // from the parent's present level.
    parent->setLevelInt(4);
    auto kid = node("kid");
    auto kidsParent = node("kp");
    kidsParent->insertChild(kid, 0);
    // Creating with a parent appends the new node to that parent's list, here at index 1 after
    // "first". The given children are listed as they are: kid's own link and level stay, so two
    // nodes list it from now on.
    auto n = ZWTreeNode::create(str("n"), parent, {kid});
    EXPECT_EQ(n->nodeParent(), parent);
    EXPECT_EQ(parent->indexOfChild(n), 1);
    EXPECT_EQ(n->levelInt(), 5);
    EXPECT_EQ(n->firstChild(), kid);
    EXPECT_EQ(kid->nodeParent(), kidsParent); // keeps its own link
    EXPECT_EQ(kid->levelInt(), 1);

    auto empty = ZWTreeNode::create();
    EXPECT_EQ(empty->nodeData(), nullptr);
    EXPECT_EQ(empty->numberOfChildren(), 0);
    EXPECT_EQ(empty->nodeParent(), nullptr);
}

TEST_F(SmallTree, SearchByIdentityInPreOrder) {
    auto shared = str("same");
    // Both nodes share one payload pointer. late is inserted first but sits at the end of root's
    // list, while deep lies under a and a1. Pre-order goes through a's whole subtree before it
    // reaches late, so deep is found.
    auto late = ZWTreeNode::treeNodeWithData(shared);
    auto deep = ZWTreeNode::treeNodeWithData(shared);
    root->insertChild(late, 3);
    a1->insertChild(deep, 0);
    EXPECT_EQ(root->getChildByData(shared), deep);              // the grandchild comes first
    EXPECT_EQ(root->getChildByData(str("same")), nullptr);      // equal is not the same
    EXPECT_EQ(root->getChildByData(root->nodeData()), nullptr); // the node itself is skipped
    EXPECT_EQ(root->getChildByData(a2->nodeData()), a2);
}

TEST_F(SmallTree, ExpandingShowsAndHidesTheChildrensViewsOnly) {
    platform::testing::ManualClock clock;
    auto view = [](ZWTreeNodePtr n) {
        n->setItemView(platform::View::create<platform::View>(platform::Rect{0, 0, 10, 10}));
        return n->itemView();
    };
    auto aView = view(a), a1View = view(a1), a2View = view(a2);
    auto deeper = node("deeper");
    a1->insertChild(deeper, 0);
    auto deeperView = view(deeper);
    // Collapsing hides the views of a1 and a2, the direct children. a's own view and the view two
    // levels down keep their state.
    a->setIsExpand(false);
    clock.advance(1);
    EXPECT_TRUE(a1View->isHidden());
    EXPECT_TRUE(a2View->isHidden());
    EXPECT_FALSE(deeperView->isHidden()); // grandchildren are not visited
    EXPECT_FALSE(aView->isHidden());
    a->setIsExpand(true);
    clock.advance(1);
    EXPECT_FALSE(a1View->isHidden());
    EXPECT_TRUE(a->isExpand());
    b->setIsExpand(true); // no children: only the flag
    EXPECT_TRUE(b->isExpand());
}

TEST_F(SmallTree, DescendantOf) {
    // A node counts as its own descendant, which callers must allow for when they mean a strict
    // ancestor.
    EXPECT_TRUE(a1->isDescendantOfNode(a1));
    EXPECT_TRUE(a1->isDescendantOfNode(root));
    EXPECT_FALSE(a1->isDescendantOfNode(b));
    EXPECT_FALSE(root->isDescendantOfNode(a));
    EXPECT_TRUE(a2->isDescendantOfNodeInArray({b, a}));
    EXPECT_FALSE(a2->isDescendantOfNodeInArray({b, c}));
}

TEST(ZWTreeNode, SortIsRecursiveAscendingAndStable) {
    auto root = node("root");
    // Index 99 is beyond the end in each call and is taken as an append, so the children start in
    // the order d b a c b.
    for (const char* s : {"d", "b", "a", "c", "b"})
        root->insertChild(node(s), 99);
    // Remembers the earlier of the two equal nodes. After the sort they take indexes 1 and 2, and
    // a stable sort must leave this one at 1.
    auto firstB = root->childAtIndex(1);
    // These go under d, which is child 0 now and the last child after sorting. That is why the
    // nested order is read from lastChild below.
    for (const char* s : {"z", "x", "y"})
        root->childAtIndex(0)->insertChild(node(s), 99);
    root->recursiveSortChildren();
    EXPECT_EQ(names(root->nodeChildren()), "a b b c d");
    EXPECT_EQ(root->childAtIndex(1), firstB);
    EXPECT_EQ(names(root->lastChild()->nodeChildren()), "x y z");
    EXPECT_EQ(root->lastChild()->indexInPar(), 4);
    // Nodes compare by their payloads: "root" comes after "a", hence descending. A node without a
    // payload compares as the same, in place of a null access.
    EXPECT_EQ(root->compare(*root->firstChild()), ZWComparisonResult::orderedDescending);
    EXPECT_EQ(ZWTreeNode::create()->compare(*root), ZWComparisonResult::orderedSame);
}

// A payload whose ordering contradicts itself; sorting must still stay in bounds.
struct Contrary : ZWObject {
    // Each payload claims to come before any other, so x < y and y < x hold together. std::sort
    // has undefined behaviour with such an ordering and may run past the ends of the range.
    ZWComparisonResult compare(const ZWObject*) const override {
        return ZWComparisonResult::orderedAscending;
    }
};

TEST(ZWTreeNode, SortSurvivesAnInconsistentOrdering) {
    auto root = ZWTreeNode::create();
    // Raw pointers are enough here because the nodes own the payloads. Finding all 100 distinct
    // payloads among exactly 100 children shows that the sort neither lost nor doubled one.
    std::vector<ZWObject*> all;
    for (int i = 0; i < 100; ++i) {
        auto data = std::make_shared<Contrary>();
        all.push_back(data.get());
        root->insertChild(ZWTreeNode::treeNodeWithData(data), i);
    }
    root->recursiveSortChildren();
    ASSERT_EQ(root->numberOfChildren(), 100);
    for (auto* d : all)
        EXPECT_NE(root->getChildByData(d), nullptr);
}

TEST_F(SmallTree, DeepCopy) {
    a->setIsExpand(true);
    a->setIsSelected(true);
    // The copy is a root of its own: level 0 although a is at level 1, no parent, and both flags
    // back to false. The nodes are new, while the payloads are shared with the original.
    auto copy = a->deepCopy();
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->nodeData(), a->nodeData()); // shared, not copied
    EXPECT_EQ(copy->nodeParent(), nullptr);
    EXPECT_EQ(copy->levelInt(), 0);
    EXPECT_FALSE(copy->isExpand());
    EXPECT_FALSE(copy->isSelected());
    ASSERT_EQ(names(copy->nodeChildren()), "a1 a2");
    EXPECT_NE(copy->firstChild(), a1);
    EXPECT_EQ(copy->firstChild()->nodeParent(), copy);
    EXPECT_EQ(copy->firstChild()->levelInt(), 1);
    EXPECT_EQ(names(a->nodeChildren()), "a1 a2");

    // Copying the children of an ancestor, and of the node itself, copies them as they were.
    a1->copyChildNodeBy(*root);
    EXPECT_EQ(names(a1->nodeChildren()), "a b c");
    EXPECT_EQ(names(a1->firstChild()->nodeChildren()), "a1 a2");
    // The copies land inside the tree being copied, so the source has to be read before a1
    // changes, or the copy would take in itself. a1 is at level 2, the copied a at 3 and the a1
    // below it at 4.
    EXPECT_EQ(a1->firstChild()->firstChild()->levelInt(), 4);
    b->insertChild(node("b1"), 0);
    // With the node as its own source, the one child is copied once. A walk over the growing list
    // would not end.
    b->copyChildNodeBy(*b);
    EXPECT_EQ(names(b->nodeChildren()), "b1 b1");
}

TEST(ZWTreeNode, MinimumCover) {
    auto gp = node("gp"), p = node("p"), c = node("c"), other = node("o");
    gp->insertChild(p, 0);
    p->insertChild(c, 0);
    // The result depends on input order. For {c, p} the climb goes from c to its listed parent p,
    // and p stands for both. For {gp, c} the node gp is already in the result when c comes up, so
    // c is dropped. For {c, gp} the parent p is not listed, so c stays and gp follows it.
    // Duplicates and nulls are left out.
    struct Case {
        ZWTreeNodeArray in;
        const char* out;
    } cases[] = {
        {{p, c}, "p"},      {{c, p}, "p"},
        {{gp, c}, "gp"},    {{c, gp}, "c gp"}, // the climb passes only through listed parents
        {{c, p, gp}, "gp"}, {{c, other, c, nullptr}, "c o"},
        {{}, ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(names(ZWTreeNode::minimumNodeCoverFromNodesInArray(k.in)), k.out);
}

TEST(ZWTreeNode, RefusesCycles) {
    auto top = node("top"), mid = node("mid"), low = node("low");
    top->insertChild(mid, 0);
    mid->insertChild(low, 0);
    EXPECT_FALSE(low->insertChild(top, 0));
    EXPECT_FALSE(low->insertChild(low, 0));
    // One refused node rejects the whole call: "fine" would be allowed alone, but low still has no
    // children afterwards.
    EXPECT_FALSE(low->insertChildren({node("fine"), mid}, 0));
    EXPECT_EQ(low->numberOfChildren(), 0);
    EXPECT_FALSE(top->setNodeParent(low));
    EXPECT_FALSE(top->setNodeParent(top));
    EXPECT_EQ(top->nodeParent(), nullptr);

    // The child lists are checked too, not only the parent links: mid still lists low
    // after low's raw link is cleared.
    EXPECT_TRUE(low->setNodeParent(nullptr));
    EXPECT_FALSE(low->insertChild(top, 0));
    EXPECT_FALSE(low->insertChild(mid, 0));
    // A node whose given children hold its would-be parent stays a root.
    auto n = ZWTreeNode::create(str("n"), low, {top});
    // top holds mid and mid holds low, so placing n under low would close a ring through n's own
    // child list. The parent is refused, and low's list stays empty too.
    EXPECT_EQ(n->nodeParent(), nullptr);
    EXPECT_EQ(low->numberOfChildren(), 0);
    // Moving a subtree elsewhere is fine.
    auto other = node("other");
    // mid leaves top first, then takes its level from the new parent: other is at 0, so mid
    // becomes 1.
    mid->removeFromParent();
    EXPECT_TRUE(other->insertChild(mid, 0));
    EXPECT_EQ(mid->levelInt(), 1);
}

TEST(ZWTreeNode, ParentLinkNeverDangles) {
    auto child = node("child");
    {
        // This is the sole owner of the parent, which dies at the end of the block while child
        // lives on. The link upwards must then read as null, and the child must behave like a
        // root.
        auto parent = node("parent");
        parent->insertChild(child, 0);
        parent->insertChild(node("sibling"), 1);
    }
    EXPECT_EQ(child->nodeParent(), nullptr);
    EXPECT_EQ(child->indexInPar(), 0);
    EXPECT_EQ(child->nextNode(), nullptr);
    child->removeFromParent();
    EXPECT_TRUE(node("new")->insertChild(child, 0));
}

TEST(ZWTreeNode, Description) {
    auto n = node("hello");
    // The address differs from run to run, so a pattern is matched. After it comes the payload's
    // own text, or "(null)" without a payload.
    EXPECT_TRUE(std::regex_match(n->description(),
                                 std::regex("<ZWTreeNode: 0x[0-9a-f]+> - nodeData: hello")))
        << n->description();
    EXPECT_TRUE(std::regex_match(ZWTreeNode::create()->description(),
                                 std::regex("<ZWTreeNode: 0x[0-9a-f]+> - nodeData: \\(null\\)")));
}

// Used both as a depth and as a width. One stack frame per level could exhaust the stack, and a
// walk over all nodes for each node would take about 10 billion steps.
constexpr int kBig = 100000;

TEST(ZWTreeNode, ChainOfOneHundredThousand) {
    auto root = node("root");
    ZWTreeNodePtr leaf = root;
    std::vector<ZWTreeNodePtr> chain{root};
    for (int i = 0; i < kBig; ++i) {
        // The payloads count down from kBig to 1, and being distinct objects they let the leaf be
        // found by identity.
        auto next = ZWTreeNode::treeNodeWithData(std::make_shared<ZWValue<int>>(kBig - i));
        ASSERT_TRUE(leaf->insertChild(next, 0));
        leaf = next;
        // Samples the nodes at levels 1000, 2000 and so on up to the leaf at 100000, which with
        // the root makes 101 entries.
        if (i % 1000 == 999) chain.push_back(next);
    }
    EXPECT_EQ(leaf->levelInt(), kBig);
    root->setLevelInt(5);
    EXPECT_EQ(leaf->levelInt(), kBig + 5);
    EXPECT_EQ(root->getChildByData(leaf->nodeData()), leaf);
    EXPECT_TRUE(leaf->isDescendantOfNode(root));
    EXPECT_FALSE(leaf->insertChild(root, 0));
    root->recursiveSortChildren();

    auto copy = root->deepCopy();
    ZWTreeNodePtr copyLeaf = copy;
    // Walks down in a loop, since the test itself must not recurse either. The copied leaf is at
    // kBig, not kBig + 5, because the copy's root starts again at 0.
    while (copyLeaf->firstChild())
        copyLeaf = copyLeaf->firstChild();
    EXPECT_EQ(copyLeaf->levelInt(), kBig);
    EXPECT_EQ(copyLeaf->nodeData(), leaf->nodeData());

    // Top-down every sampled node lies below the root; bottom-up none is dropped, since
    // no two samples are parent and child.
    EXPECT_EQ(names(ZWTreeNode::minimumNodeCoverFromNodesInArray(chain)), "root");
    EXPECT_EQ(
        ZWTreeNode::minimumNodeCoverFromNodesInArray({chain.rbegin(), chain.rbegin() + 10}).size(),
        10u);

    // Moving the whole chain under another node re-levels it without recursion.
    auto holder = node("holder");
    // The chain without its root goes under holder, whose level is 0. The leaf therefore drops
    // from kBig + 5 back to kBig.
    auto top = root->firstChild();
    top->removeFromParent();
    ASSERT_TRUE(holder->insertChild(top, 0));
    EXPECT_EQ(leaf->levelInt(), kBig);
    // From here each other owner of the chain is released. A sample left in the vector, or leaf
    // itself, would keep its part alive and the last check would fail. Afterwards holder alone
    // owns the chain.
    top.reset();
    std::weak_ptr<ZWTreeNode> watch = leaf;
    chain.clear();
    copy.reset();
    copyLeaf.reset();
    leaf.reset();
    root.reset();
    EXPECT_FALSE(watch.expired());
    // Plain nested destruction would enter one destructor inside another for each of the 100000
    // levels.
    holder.reset(); // the chain is destroyed without recursion
    EXPECT_TRUE(watch.expired());
}

TEST(ZWTreeNode, OneHundredThousandSiblings) {
    auto root = node("root");
    // The values run from kBig down to 1, so the later sort has to reverse the whole list.
    for (int i = 0; i < kBig; ++i)
        root->insertChild(ZWTreeNode::treeNodeWithData(std::make_shared<ZWValue<int>>(kBig - i)),
                          i);
    root->insertChild(node("front"), 0); // shifts every index by one
    int64_t steps = 0;
    // Visits each sibling and asks for its index. If either call searched the list from the start,
    // the loop would need about 5 billion steps.
    for (auto n = root->firstChild(); n; n = n->nextNodeNoloop()) {
        ASSERT_EQ(n->indexInPar(), steps);
        ++steps;
    }
    EXPECT_EQ(steps, kBig + 1);
    // Takes out "front", the one string payload, so that the sort compares integers alone.
    root->removeChild(root->firstChild());
    root->recursiveSortChildren();
    auto* first = dynamic_cast<const ZWValue<int>*>(root->firstChild()->nodeData().get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);
    // kBig children remain with indexes up to kBig - 1, so the one before the last is at kBig - 2.
    // This also shows that the indexes were renewed after sorting.
    EXPECT_EQ(root->lastChild()->preNode()->indexInPar(), kBig - 2);
}

} // namespace
