// The pop menu builder: the tree it builds, sub-menu holders, choices reaching the
// delegate, items disabled once the manager is gone, and rebuilding without duplicates.
#include "Component/ZWPopMenu/ZWMenuManage.h"
#include "platform/testing/RecordingMenuPresenter.h"

#include <gtest/gtest.h>

namespace t = platform::testing;

namespace {

// Appends the node, so the calls give the order of the menu's items. A null parent leaves it
// detached.
ZWTreeNodePtr node(const ZWTreeNodePtr& parent, std::string title, int type) {
    auto n = ZWTreeNode::treeNodeWithData(ZWMenuData::dataWithTitle(std::move(title), type));
    if (parent) parent->insertChild(n, parent->numberOfChildren());
    return n;
}

// Keeps the data together with the node, so a test can check that both belong to the same item and
// that each choice arrives once.
struct Recorder : ZWMenuManageDelegate {
    void onSelectedItem(const ZWMenuDataPtr& data, const ZWTreeNodePtr& n) override {
        choices.emplace_back(data, n);
    }
    std::vector<std::pair<ZWMenuDataPtr, ZWTreeNodePtr>> choices;
};

// "B" has no children, yet its type 0 is enough to give it a sub-menu, which stays empty and takes
// its title from the item.
TEST(ZWMenuManage, CommandAndEmptyFolder) {
    auto root = ZWTreeNode::create();
    auto a = node(root, "A", 1);
    auto b = node(root, "B", 0);
    auto manage = std::make_shared<ZWMenuManage>();
    auto recorder = std::make_shared<Recorder>();
    manage->setDelegate(recorder);
    manage->setRootNode(root);

    const ZWMenuPtr& menu = manage->mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "");
    EXPECT_FALSE(menu->showsStateColumn()) << "the root has no data";
    EXPECT_EQ(t::RecordingMenuPresenter::outline(*menu), (std::vector<std::string>{"A", "B >"}));
    auto itemB = std::dynamic_pointer_cast<ZWMenuItem>(menu->itemAtIndex(1));
    ASSERT_NE(itemB, nullptr);
    EXPECT_EQ(itemB->submenu()->numberOfItems(), 0);
    EXPECT_EQ(itemB->submenu()->title(), "B");
    EXPECT_EQ(itemB->itemNode(), b);

    // Stands in for the display of real menus until the end of the test and chooses the item at
    // the given path, here "A" at index 0.
    t::ScopedRecordingMenuPresenter presenter;
    presenter->choosePath = {0};
    EXPECT_TRUE(menu->popUpMenuAtPoint({0, 0}, nullptr));
    ASSERT_EQ(recorder->choices.size(), 1u);
    EXPECT_EQ(recorder->choices[0].first, a->nodeData());
    EXPECT_EQ(recorder->choices[0].second, a);
}

// A node with children becomes a holder even if its type says command. Below the root, the node
// without data gives no item at all, whereas one with data but no title still gives an item, seen
// as the empty last line of the outline.
TEST(ZWMenuManage, ChildrenMakeAHolderWhateverTheTypeAndDeepChoicesReport) {
    auto root = ZWTreeNode::create();
    auto folder = node(root, "Folder", 7); // a command type, but it has children
    auto mid = node(folder, "Mid", 0);
    auto leaf = node(mid, "Leaf", 2);
    // The flag is set on the node "Mid" and shows up on the menu that opens from it, not on the
    // menu that lists it.
    std::static_pointer_cast<ZWMenuData>(mid->nodeData())->setIsShowState(true);
    root->insertChild(ZWTreeNode::create(), 1); // no data: skipped
    auto untitled = ZWTreeNode::treeNodeWithData(std::make_shared<ZWMenuData>());
    std::static_pointer_cast<ZWMenuData>(untitled->nodeData())->setType(3);
    root->insertChild(untitled, 2);

    auto manage = std::make_shared<ZWMenuManage>();
    auto recorder = std::make_shared<Recorder>();
    manage->setDelegate(recorder);
    manage->setRootNode(root);
    EXPECT_EQ(t::RecordingMenuPresenter::outline(*manage->mainMenu()),
              (std::vector<std::string>{"Folder >", "  Mid >", "    Leaf", ""}));
    auto midMenu = manage->mainMenu()->itemAtIndex(0)->submenu()->itemAtIndex(0)->submenu();
    EXPECT_TRUE(midMenu->showsStateColumn());

    t::ScopedRecordingMenuPresenter presenter;
    // One index for each level: "Folder", then "Mid", then "Leaf".
    presenter->choosePath = {0, 0, 0};
    manage->mainMenu()->popUpContextMenu(platform::Event{}, nullptr);
    ASSERT_EQ(recorder->choices.size(), 1u);
    EXPECT_EQ(recorder->choices[0].second, leaf);
}

TEST(ZWMenuManage, ItemsAreDisabledOnceTheManagerIsGoneAndSilentWithoutDelegate) {
    auto root = ZWTreeNode::create();
    node(root, "A", 1);
    auto manage = std::make_shared<ZWMenuManage>();
    manage->setRootNode(root);
    // A copy of the shared pointer, so the menu outlives the manager that built it and its items
    // can still be asked.
    ZWMenuPtr menu = manage->mainMenu();

    t::ScopedRecordingMenuPresenter presenter;
    presenter->choosePath = {0};
    EXPECT_TRUE(menu->popUpMenuAtPoint({0, 0}, nullptr)) << "no delegate: the item still acts";
    // The items must not keep the manager alive, otherwise this would not destroy it and they
    // would stay enabled.
    manage.reset();
    EXPECT_FALSE(menu->itemAtIndex(0)->isEnabled());
    EXPECT_FALSE(menu->popUpMenuAtPoint({0, 0}, nullptr));
}

TEST(ZWMenu, ANodeGivenTwiceIsListedOnce) {
    auto root = ZWTreeNode::create();
    node(root, "A", 1);
    node(node(root, "B", 0), "B1", 1);
    auto manage = std::make_shared<ZWMenuManage>();
    manage->setRootNode(root);
    ZWMenuPtr menu = manage->mainMenu();
    // The manager has already given the menu this node, so listing it again here would double the
    // outline.
    menu->setMenuNode(root);
    EXPECT_EQ(t::RecordingMenuPresenter::outline(*menu),
              (std::vector<std::string>{"A", "B >", "  B1"}));
    menu->refreshSubItem(); // appending stays the explicit way to add
    // Counts the top level alone: "A" and "B" twice make 4, and "B1" is not included.
    EXPECT_EQ(menu->numberOfItems(), 4);

    manage->setRootNode(nullptr);
    EXPECT_EQ(manage->mainMenu(), nullptr);
}

// A recursive build would take stack space for each of the 20000 levels, so it has to work through
// the tree in a loop.
TEST(ZWMenu, DeepTreesBuildWithoutRecursion) {
    // Built from the bottom up, each node listing the one below.
    ZWTreeNodePtr at;
    // The first round has no node below and makes the innermost one, with an empty child list.
    // Each later round wraps the chain built so far.
    for (int i = 0; i < 20000; ++i)
        at = ZWTreeNode::create(ZWMenuData::dataWithTitle("level", 0), nullptr,
                                at ? ZWTreeNodeArray{at} : ZWTreeNodeArray{});
    auto root = ZWTreeNode::create(nullptr, nullptr, {at});
    auto manage = std::make_shared<ZWMenuManage>();
    manage->setRootNode(root);
    int depth = 0;
    // Walks down in a loop too. The innermost node is a folder without children, so its empty
    // sub-menu ends the walk after 20000 menus that have an item.
    for (platform::Menu* m = manage->mainMenu().get(); m && m->numberOfItems() > 0;
         m = m->itemAtIndex(0)->submenu().get())
        ++depth;
    EXPECT_EQ(depth, 20000);
    manage.reset(); // tearing down the chain must not overflow either
}

} // namespace
