// The menu list button: where its menu opens (plain, nested in a flipped container), the
// clicks that open and close it, and the state it keeps when the menu closes by itself.
#include "Component/ZWMenulist/ZWMenulistButton.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Window;
namespace t = platform::testing;

namespace {

// A container whose y grows downward. A button inside it has its lower edge at the larger y, so
// its menu anchor comes out wrong unless the flip is taken into account.
struct FlippedView : platform::View {
    using platform::View::View;
    bool isFlipped() const override { return true; }
};

// Builds a menu list of three command rows. The fixed 900-high screen keeps the sizes independent
// of the real one, and the default row height of 20 makes the menu 60 high. When items is given,
// it receives the nodes in row order.
ZWMenulistPtr threeItems(std::vector<ZWTreeNodePtr>* items = nullptr) {
    auto root = ZWTreeNode::create();
    for (const char* title : {"One", "Two", "Three"}) {
        auto n = ZWTreeNode::treeNodeWithData(ZWMenuData::dataWithTitle(title, 1));
        root->insertChild(n, root->numberOfChildren());
        if (items) items->push_back(n);
    }
    auto m = std::make_shared<ZWMenulist>();
    m->menulistAtt()->scrRect = {0, 0, 1440, 900};
    m->setMenuNode(root);
    return m;
}

class ZWMenulistButtonTest : public ::testing::Test {
protected:
    ~ZWMenulistButtonTest() override {
        for (Window* w : Window::orderedWindows())
            w->orderOut();
    }
    // Declared before the window, so it is destroyed after it and the window lives its whole life
    // under the manual clock.
    t::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{50, 50, 400, 300});
};

TEST_F(ZWMenulistButtonTest, TheMenuHangsFromTheLowerLeftCornerNestedOrFlipped) {
    auto plain = std::make_shared<ZWMenulistButton>(Rect{100, 200, 80, 24});
    auto container = std::make_shared<FlippedView>(Rect{10, 0, 300, 300});
    auto nested = std::make_shared<ZWMenulistButton>(Rect{100, 20, 80, 24});
    window->contentView()->addSubview(plain);
    window->contentView()->addSubview(container);
    container->addSubview(nested);
    window->makeKeyAndOrderFront();

    // Each anchor is the window origin plus the offsets of the views. For the nested button x is
    // 50 + 10 + 100 = 160.
    struct Case {
        std::shared_ptr<ZWMenulistButton> button;
        Point anchor;
    } cases[] = {
        {plain, {150, 250}},       // the frame origin in a plain content view
        {nested, {160, 50 + 256}}, // 300 − 20 − 24 from the container's bottom
    };
    for (const auto& c : cases) {
        c.button->setMenulist(threeItems());
        EXPECT_TRUE(c.button->isCheckBox());
        EXPECT_EQ(c.button->menuAnchor(), c.anchor);
        c.button->setChecked(true);
        ASSERT_TRUE(c.button->menulist()->isShowMenu());
        // The anchor is the menu's top left corner, so the frame starts three rows lower: 250 − 60
        // = 190 for the plain button, 306 − 60 = 246 for the nested one.
        EXPECT_EQ(c.button->menulist()->parWindow()->frame(),
                  (Rect{c.anchor.x, c.anchor.y - 60, 200, 60}));
        c.button->setChecked(false);
        EXPECT_FALSE(c.button->menulist()->isShowMenu());
    }
}

TEST_F(ZWMenulistButtonTest, ClicksOpenAndCloseAndOnlyClicksChangeTheState) {
    auto button = std::make_shared<ZWMenulistButton>(Rect{100, 200, 80, 24});
    window->contentView()->addSubview(button);
    window->makeKeyAndOrderFront();
    std::vector<ZWTreeNodePtr> items;
    button->setMenulist(threeItems(&items));
    // The button covers x 100 to 180 and y 200 to 224 in the window, so this is its centre.
    const Point inside{140, 212};
    // Clicks a second apart, so none counts as a double click.
    auto clickButton = [&] {
        clock.advance(1);
        t::click(*window, inside);
    };

    clickButton();
    ASSERT_TRUE(button->checked());
    // The reference is used across several closings and openings, which relies on the menu list
    // keeping one window instead of making a new one each time.
    ZWMenulistWindow& menu = *button->menulist()->parWindow();
    ASSERT_TRUE(menu.isKeyWindow());
    clickButton(); // the menu has the keyboard: this click still acts
    EXPECT_FALSE(button->checked());
    EXPECT_FALSE(menu.isVisible());

    clickButton();
    ASSERT_TRUE(menu.isVisible());
    // The menu is 60 high and rows count from the top, so y 50 falls in row 0, which covers 40 to
    // 60.
    t::movePointer(menu, {100, 50});
    t::click(menu, {100, 50}); // "One" chosen: the menu closes, the button stays checked
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(button->checked());
    // The button is still checked although its menu is gone, so this click merely unchecks it. It
    // takes one more click to open the menu again.
    clickButton();
    EXPECT_FALSE(button->checked());
    EXPECT_FALSE(menu.isVisible());
    clickButton();
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(ZWMenulistButtonTest, SpaceOpensTheMenuAndTheKeyboardWorksIt) {
    auto button = std::make_shared<ZWMenulistButton>(Rect{100, 200, 80, 24});
    window->contentView()->addSubview(button);
    window->makeKeyAndOrderFront();
    button->setMenulist(threeItems());
    // A key event goes to the window's first responder, so without this step the space would not
    // reach the button.
    ASSERT_TRUE(window->makeFirstResponder(button.get()));
    t::typeKey(*window, platform::keycode::kSpace, " ");
    ZWMenulistWindow& menu = *button->menulist()->parWindow();
    ASSERT_TRUE(menu.isKeyWindow());
    t::typeKey(menu, platform::keycode::kEscape, "");
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(window->isKeyWindow());
}

} // namespace
