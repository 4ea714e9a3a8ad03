// Native menus: enabling by target and sub-menu, ownership rules, the presenter path from
// a pop-up to the chosen item's action, the Qt build of a menu tree, and the application's
// activity state.
#include "platform/Menu.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "platform/testing/RecordingMenuPresenter.h"

#include <gtest/gtest.h>

using platform::CellStateValue;
using platform::Menu;
using platform::MenuItem;
using platform::Point;
namespace t = platform::testing;

namespace {

TEST(MenuItem, EnabledBySubmenuOrLiveTarget) {
    // The only owner of the target. Resetting it below disables the item, which shows that an item
    // does not keep its target alive.
    auto target = std::make_shared<int>(1);
    int runs = 0;
    auto count = [&](MenuItem&) { ++runs; };

    auto plain = std::make_shared<MenuItem>("Plain", count);
    auto noAction = std::make_shared<MenuItem>("Nothing");
    auto targeted = std::make_shared<MenuItem>("Targeted", count);
    targeted->setTarget(target);
    auto holder = std::make_shared<MenuItem>("Holder");
    // An empty menu is enough: the item has no action and counts as enabled because it can open
    // something.
    holder->setSubmenu(std::make_shared<Menu>());

    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(noAction->isEnabled());
    EXPECT_TRUE(targeted->isEnabled());
    EXPECT_TRUE(holder->isEnabled());
    EXPECT_FALSE(MenuItem::separatorItem()->isEnabled());

    EXPECT_TRUE(targeted->performAction());
    target.reset();
    EXPECT_FALSE(targeted->isEnabled());
    EXPECT_FALSE(targeted->performAction());
    EXPECT_FALSE(holder->performAction()); // opens, never acts
    // Only the call made while the target was alive ran the action; the refused ones returned
    // false without calling it.
    EXPECT_EQ(runs, 1);
}

TEST(Menu, ItemsBelongToOneMenuAndMenusNeverNestInThemselves) {
    auto top = std::make_shared<Menu>("Top");
    auto sub = std::make_shared<Menu>("Sub");
    auto item = top->addItemWithTitle("Opens sub");
    item->setSubmenu(sub);
    EXPECT_EQ(sub->supermenuItem(), item.get());

    auto other = std::make_shared<Menu>();
    // An item has to leave its menu before another one takes it. The refusal changes nothing, so
    // the item is still at index 0 of Top further down.
    EXPECT_FALSE(other->addItem(item)) << "already in Top";
    EXPECT_FALSE(other->addItem(nullptr));

    // An item of sub that would open top again: refused either way round.
    auto loop = sub->addItemWithTitle("Back to top");
    // Sub already hangs below Top, so this link would close a ring. It is dropped without an
    // error, and the submenu stays null.
    loop->setSubmenu(top);
    EXPECT_EQ(loop->submenu(), nullptr);
    auto loose = std::make_shared<MenuItem>("Loose");
    // Here the link itself is accepted, because the item is in no menu yet. The ring would close
    // only when the item joins Sub, so addItem has to look down through submenus as well.
    loose->setSubmenu(top);
    EXPECT_FALSE(sub->addItem(loose));

    EXPECT_EQ(top->indexOfItem(item.get()), 0);
    top->removeItemAtIndex(0);
    // Removal clears the item's link to its menu, and that is what lets the other menu accept it
    // on the next line.
    EXPECT_EQ(item->menu(), nullptr);
    EXPECT_TRUE(other->addItem(item));
    EXPECT_EQ(top->itemAtIndex(5), nullptr);
}

TEST(Menu, PresenterChoiceActsAfterTheMenuClosed) {
    // Stands in for the real presenter during this test: it notes each showing and answers with
    // choosePath instead of waiting for a user.
    t::ScopedRecordingMenuPresenter presenter;
    auto menu = std::make_shared<Menu>("Edit");
    std::vector<std::string> acted;
    auto record = [&](MenuItem& i) {
        // The presenter has returned by now: the showing is recorded.
        EXPECT_EQ(presenter->shown.size(), 1u);
        acted.push_back(i.title());
    };
    menu->addItemWithTitle("Cut", record);
    auto more = menu->addItemWithTitle("More");
    more->setSubmenu(std::make_shared<Menu>());
    more->submenu()->addItemWithTitle("Deep", record);
    auto gone = std::make_shared<int>(0);
    auto disabled = more->submenu()->addItemWithTitle("Gone", record);
    disabled->setTarget(gone);
    // Drops the last owner of the target, so "Gone" is disabled before any menu is shown.
    gone.reset();

    struct Case {
        // Indexes from the top menu downwards: {1, 0} is "More", then "Deep". The paths that must
        // not act end on an item that only opens a submenu, on a disabled item, on an index that
        // does not exist, or choose nothing.
        std::vector<int64_t> path;
        bool acts;
    } cases[] = {{{0}, true},     {{1, 0}, true}, {{1}, false},
                 {{1, 1}, false}, {{7}, false},   {{}, false}};
    for (const auto& c : cases) {
        // Emptied for each case, because the action expects to find exactly one recorded showing.
        presenter->shown.clear();
        presenter->choosePath = c.path;
        EXPECT_EQ(menu->popUpMenuAtPoint({10, 20}, nullptr), c.acts) << c.path.size();
    }
    EXPECT_EQ(acted, (std::vector<std::string>{"Cut", "Deep"}));
    // The outline indents by two spaces per level, marks an item with a submenu by ">" and a
    // disabled one by "[off]".
    EXPECT_EQ(t::RecordingMenuPresenter::outline(*menu),
              (std::vector<std::string>{"Cut", "More >", "  Deep", "  Gone [off]"}));
}

TEST(Menu, PopUpPointsArriveInScreenCoordinates) {
    t::ScopedRecordingMenuPresenter presenter;
    auto window = std::make_shared<platform::Window>(platform::Rect{300, 200, 400, 300});
    auto view = std::make_shared<platform::View>(platform::Rect{50, 60, 100, 100});
    window->contentView()->addSubview(view);
    auto menu = std::make_shared<Menu>();
    auto first = menu->addItemWithTitle("First");
    auto second = menu->addItemWithTitle("Second");

    // The point is in the view's coordinates, so the origins of view and window are added: 300 +
    // 50 + 10 = 360 and 200 + 60 + 5 = 265.
    menu->popUpMenuAtPoint({10, 5}, view.get(), second.get());
    platform::Event e;
    e.type = platform::EventType::RightMouseDown;
    // An event's location is relative to the window, so the view's origin must not be added: 300 +
    // 7 = 307 and 200 + 9 = 209.
    e.locationInWindow = {7, 9};
    e.window = window.get();
    menu->popUpContextMenu(e, view.get());
    // The temporary item lives until the end of this statement, so its pointer is valid during the
    // call. As it is not in the menu, the presenter receives null in its place.
    menu->popUpMenuAtPoint({1, 2}, nullptr, std::make_shared<MenuItem>("stranger").get());

    // Stops the test here if a showing is absent, since the lines below index the vector directly.
    ASSERT_EQ(presenter->shown.size(), 3u);
    EXPECT_EQ(presenter->shown[0].screenPoint, (Point{360, 265}));
    EXPECT_EQ(presenter->shown[0].positioningItem, second.get());
    EXPECT_FALSE(presenter->shown[0].contextMenu);
    EXPECT_EQ(presenter->shown[1].screenPoint, (Point{307, 209}));
    EXPECT_TRUE(presenter->shown[1].contextMenu);
    EXPECT_EQ(presenter->shown[2].positioningItem, nullptr) << "not an item of this menu";
}

TEST(QtMenu, BuildsTheTreeAndNeverBlocksHeadless) {
    // No recording presenter is installed in this test, so both the image and the pop-up come from
    // the Qt side.
    auto menu = std::make_shared<Menu>();
    menu->addItemWithTitle("Open", [](MenuItem&) {})->setState(CellStateValue::On);
    menu->addItem(MenuItem::separatorItem());
    auto sub = std::make_shared<Menu>("Recent");
    sub->addItemWithTitle("a.txt", [](MenuItem&) {});
    menu->addItemWithTitle("Recent")->setSubmenu(sub);

    auto image = platform::renderMenuToImage(*menu);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->size().width, 20);
    // Three entries at the top level, the separator included, should take more than ten units of
    // height each on average.
    EXPECT_GT(image->size().height, 3 * 10);
    // The real presenter with nobody to answer: nothing chosen, at once.
    EXPECT_FALSE(menu->popUpMenuAtPoint({0, 0}, nullptr));
}

TEST(Application, ActivityChangesArePostedOnce) {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::vector<std::string> posts;
    // Both observers write to posts by reference. They are declared after it and so are destroyed
    // before it.
    auto a = center.addObserver(platform::kApplicationDidBecomeActiveNotification, nullptr,
                                [&](const platform::Notification& n) { posts.push_back(n.name); });
    auto r = center.addObserver(platform::kApplicationDidResignActiveNotification, nullptr,
                                [&](const platform::Notification& n) { posts.push_back(n.name); });
    EXPECT_TRUE(platform::Application::isActive()) << "headless starts active";
    platform::Application::setActiveState(false);
    // Repeats the current state, which must not post again; a second resign entry would break the
    // comparison below.
    platform::Application::setActiveState(false);
    EXPECT_FALSE(platform::Application::isActive());
    // Posts the second name and also puts the shared state back to active, as the test found it.
    platform::Application::setActiveState(true);
    // Compares with the literal names, so this fixes the text of the two constants as well as the
    // order of the posts.
    EXPECT_EQ(posts, (std::vector<std::string>{"ApplicationDidResignActiveNotification",
                                               "ApplicationDidBecomeActiveNotification"}));
}

} // namespace
