// The pop-up button: selection, the menu popped up with the selected item over the button,
// a choice selecting and sending the action, by mouse and by keyboard.
#include "Component/Standard/ZWPopUpButton.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"
#include "platform/testing/RecordingMenuPresenter.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
namespace t = platform::testing;

namespace {

// The recording presenter takes the place of a real menu on screen: choosePath holds the answer
// for the coming popups, and shown keeps a record per popup. Both are set up before the window
// gets input.
TEST(PopUpButton, ChoosingSelectsAndSendsTheAction) {
    t::ManualClock clock;
    t::ScopedRecordingMenuPresenter presenter;
    auto window = std::make_shared<platform::Window>(Rect{100, 100, 300, 200});
    auto button = std::make_shared<ZWPopUpButton>(Rect{20, 150, 120, 24});
    window->contentView()->addSubview(button);
    button->addItemsWithTitles({"Small", "Medium", "Large"});
    button->setSkinName("size");
    // Nothing has been selected by code yet; filling an empty button selects its first item.
    EXPECT_EQ(button->titleOfSelectedItem(), "Small");
    button->selectItemAtIndex(1);
    int actions = 0;
    // Attached after selectItemAtIndex(1), so the counter holds just what the input below causes.
    button->setAction([&](platform::Control&) { ++actions; });

    presenter->choosePath = {2};
    // Window coordinates inside the button, which spans x 20 to 140 and y 150 to 174.
    t::click(*window, {60, 160});
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0].positioningItem, button->menu()->itemAtIndex(1).get());
    // The y axis points up, so the button's top is 150 + 24 = 174; adding the window origin (100,
    // 100) gives (120, 274) on the screen.
    EXPECT_EQ(presenter->shown[0].screenPoint, (Point{120, 100 + 174})) << "the top-left corner";
    EXPECT_EQ(button->indexOfSelectedItem(), 2);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(button->isMenuShown());

    // An empty path stands for a menu closed without a choice.
    presenter->choosePath = {};
    window->makeFirstResponder(button.get());
    for (uint16_t key :
         {platform::keycode::kSpace, platform::keycode::kDownArrow, platform::keycode::kReturn})
        t::typeKey(*window, key, "");
    // One popup from the click and one from each of the three keys.
    EXPECT_EQ(presenter->shown.size(), 4u);
    EXPECT_EQ(button->indexOfSelectedItem(), 2) << "dismissed: the selection stays";
    EXPECT_EQ(actions, 1);

    button->setEnabled(false);
    t::click(*window, {60, 160});
    EXPECT_EQ(presenter->shown.size(), 4u);
}

TEST(PopUpButton, SelectionEdgesAndDrawing) {
    auto button = std::make_shared<platform::PopUpButton>(Rect{0, 0, 120, 24});
    EXPECT_EQ(button->indexOfSelectedItem(), -1);
    EXPECT_EQ(button->titleOfSelectedItem(), "");
    auto menu = std::make_shared<platform::Menu>();
    menu->addItem(platform::MenuItem::separatorItem());
    menu->addItemWithTitle("First real");
    // Item 0 is a separator, so the new menu's selection starts at item 1.
    button->setMenu(menu);
    EXPECT_EQ(button->indexOfSelectedItem(), 1);
    // This clears the selection instead of leaving item 1 selected.
    button->selectItemAtIndex(0);
    EXPECT_EQ(button->indexOfSelectedItem(), -1) << "a separator is never selected";
    button->selectItemWithTitle("First real");
    EXPECT_EQ(button->indexOfSelectedItem(), 1);
    // The menu has two items, so 9 is out of range and clears the selection as well.
    button->selectItemAtIndex(9);
    EXPECT_EQ(button->indexOfSelectedItem(), -1);
    // The previous call left no selection, and drawing needs one to have a title.
    button->selectItemAtIndex(1);

    t::RecordingGraphics g;
    {
        // drawRect takes no graphics argument and draws into the current one; the guard makes that
        // g until the block ends.
        platform::Graphics::CurrentGuard guard(&g);
        button->drawRect(button->bounds());
    }
    auto texts = g.calls(t::DrawOp::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "First real");
    button->setMenu(nullptr);
    EXPECT_EQ(button->numberOfItems(), 0);
}

} // namespace
