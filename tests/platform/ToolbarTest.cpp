// The toolbar: its place atop the content, the items' layout, clicks, a disabled item
// (dimmed, inert, skipped by the keyboard) and the items' membership.
#include "platform/Toolbar.h"
#include "Component/Standard/ZWToolbarItem.h"

#include "platform/Font.h"
#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// Puts a toolbar with three items into a 400 by 300 window and drives it with synthetic mouse and
// key events. Each item's action appends its identifier to a shared list, so a test reads which
// items ran, and in what order, from that list. Save, at index 1, starts out disabled, and the
// tests for clicks, drawing and focus depend on that. Tests outside the fixture check layout and
// membership on toolbars without a window.
struct ToolbarWindow : ::testing::Test {
    pt::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 400, 300});
    std::shared_ptr<Toolbar> toolbar = View::create<Toolbar>();
    std::vector<std::string> clicked;
    std::vector<std::shared_ptr<ZWToolbarItem>> items;

    void SetUp() override {
        toolbar->placeAtop(*window->contentView());
        for (std::string name : {"Open", "Save", "Share"}) {
            auto item = std::make_shared<ZWToolbarItem>(name);
            item->setLabel(name);
            item->setImage(Image::create(64, 64));
            // The action keeps a plain pointer to the fixture, so the items must not run it after
            // the fixture is gone.
            item->setAction([this](ToolbarItem& i) { clicked.push_back(i.itemIdentifier()); });
            toolbar->addItem(item);
            items.push_back(item);
        }
        items[1]->setEnabled(false);
        window->makeKeyAndOrderFront();
    }
    void TearDown() override {
        // The fixture's window reference goes first, then the clock is advanced by zero while the
        // toolbar and items are still held by the fixture.
        window.reset();
        clock.advance(0);
    }
    // The middle of item i in window coordinates.
    Point middleOf(size_t i) {
        // An item has a view only while it belongs to a toolbar, so this must not be called for
        // one that was removed.
        ToolbarItemView* v = items[i]->view();
        return v->convertPointToView({v->bounds().midX(), v->bounds().midY()}, nullptr);
    }
    void space() { pt::typeKey(*window, keycode::kSpace, " "); }
    void arrow(bool right) {
        pt::typeKey(*window, right ? keycode::kRightArrow : keycode::kLeftArrow, "");
    }
};

TEST_F(ToolbarWindow, TheStripSitsAtopTheContentAndFollowsItsWidth) {
    // The window's y axis points up, so the strip's origin is the content height less its own
    // height: 300 first, 360 after the resize.
    EXPECT_EQ(toolbar->frame(), (Rect{0, 300 - Toolbar::kHeight, 400, Toolbar::kHeight}));
    window->setContentSize({520, 360});
    EXPECT_EQ(toolbar->frame(), (Rect{0, 360 - Toolbar::kHeight, 520, Toolbar::kHeight}));

    // In a flipped host the top is y 0.
    struct Flipped : View {
        using View::View;
        bool isFlipped() const override { return true; }
    };
    auto host = View::create<Flipped>(Rect{0, 0, 300, 200});
    auto strip = View::create<Toolbar>();
    strip->placeAtop(*host);
    // Resizing the host alone must widen the strip to 340; nothing places it a second time.
    host->setFrameSize({340, 260});
    EXPECT_EQ(strip->frame(), (Rect{0, 0, 340, Toolbar::kHeight}));
}

TEST(Toolbar, ItemsAreLaidOutLeftToRightAsWideAsTheirLabels) {
    std::string longLabel = "A rather long label";
    std::vector<ToolbarItemPtr> list;
    for (std::string label : {std::string(), std::string("Go"), longLabel}) {
        auto item = std::make_shared<ToolbarItem>();
        item->setLabel(label);
        list.push_back(item);
    }
    std::vector<Rect> frames = Toolbar::layoutFrames(list);
    ASSERT_EQ(frames.size(), 3u);
    // The expected width is rounded up to a whole point, matching the layout, so the comparisons
    // below can be exact.
    double labelWidth =
        std::ceil(sizeWithAttributes(longLabel, {Font::systemFont(Toolbar::kLabelFontSize)}).width);
    // Without this the long label would fit in the image box and the third case would test the
    // same branch as the second.
    ASSERT_GT(labelWidth, Toolbar::kImageSide);
    struct Case {
        const char* what;
        double width;
    } cases[] = {{"no label: the image box", Toolbar::kImageSide + 12},
                 {"a short label: the image box", Toolbar::kImageSide + 12},
                 {"a long label: the label", labelWidth + 12}};
    // Follows the row from the left margin: each item must start where the previous one ended plus
    // the spacing, and its width is the larger of image box and label, plus 12.
    double x = Toolbar::kMargin;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_DOUBLE_EQ(frames[i].x(), x);
        EXPECT_DOUBLE_EQ(frames[i].width(), cases[i].width);
        // Centred in the strip, room for the image box and a label line.
        EXPECT_DOUBLE_EQ(frames[i].y(), Toolbar::kHeight - frames[i].maxY());
        EXPECT_GE(frames[i].height(), Toolbar::kImageSide + 16);
        x = frames[i].maxX() + Toolbar::kSpacing;
    }

    // A label change lays the shown items out again.
    Toolbar strip;
    for (auto& item : list)
        strip.addItem(item);
    // The first item had no label and was as wide as the image box. Growing it must also push the
    // second item right, with no layout call from here.
    list[0]->setLabel(longLabel);
    EXPECT_DOUBLE_EQ(list[0]->view()->frame().width(), labelWidth + 12);
    EXPECT_DOUBLE_EQ(list[1]->view()->frame().x(),
                     Toolbar::kMargin + labelWidth + 12 + Toolbar::kSpacing);
}

TEST_F(ToolbarWindow, ClicksRunTheActionADisabledItemIsInert) {
    pt::click(*window, middleOf(0));
    pt::click(*window, middleOf(1));
    pt::click(*window, middleOf(2));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Open", "Share"}));

    // Pressed on the disabled item: no pressed look, nothing on release.
    pt::mouseDown(*window, middleOf(1));
    // The press must be refused at once, not just ignored on release, or the item would look
    // clickable.
    EXPECT_FALSE(items[1]->view()->isHighlighted());
    pt::mouseUp(*window, middleOf(1));
    EXPECT_FALSE(items[1]->performClick());

    // A press released outside clicks nothing; one on an item disabled meanwhile neither.
    clicked.clear();
    // Pressed on Open but released at a point off the item, which cancels the click.
    pt::drag(*window, middleOf(0), {200, 100});
    pt::mouseDown(*window, middleOf(2));
    EXPECT_TRUE(items[2]->view()->isHighlighted());
    // Disabling in mid-press must drop the pressed look immediately, and the release that follows
    // finds nothing to run.
    items[2]->setEnabled(false);
    EXPECT_FALSE(items[2]->view()->isHighlighted());
    pt::mouseUp(*window, middleOf(2));
    EXPECT_TRUE(clicked.empty());

    // Save has had its action all along; enabling it is enough to make it click, so its silence
    // above came from the disabled state.
    items[1]->setEnabled(true);
    pt::click(*window, middleOf(1));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Save"}));
}

TEST_F(ToolbarWindow, ADisabledItemIsDrawnDimmed) {
    for (size_t i : {0u, 1u}) {
        pt::RecordingGraphics g;
        {
            // Drawing goes to the current graphics, so the recorder is made current for just this
            // block.
            Graphics::CurrentGuard guard(&g);
            items[i]->view()->drawRect(items[i]->view()->bounds());
        }
        // Item 0 is enabled and item 1 disabled. The same factor applies to the image's fraction
        // and the label colour's alpha, so both fade alike.
        double want = i == 0 ? 1.0 : 0.35;
        auto images = g.calls(pt::DrawOp::DrawImage);
        ASSERT_EQ(images.size(), 1u) << i;
        EXPECT_EQ(images[0].image, items[i]->image().get());
        EXPECT_DOUBLE_EQ(images[0].fraction, want);
        // Fitted into the image box, proportions kept.
        EXPECT_EQ(images[0].rect.size, (Size{Toolbar::kImageSide, Toolbar::kImageSide}));
        auto texts = g.calls(pt::DrawOp::DrawTextInRect);
        ASSERT_EQ(texts.size(), 1u) << i;
        EXPECT_EQ(texts[0].text, items[i]->label());
        ASSERT_TRUE(texts[0].attributes.color);
        EXPECT_DOUBLE_EQ(texts[0].attributes.color->alpha, want);
    }
}

TEST_F(ToolbarWindow, TheKeyboardReachesTheEnabledItemsOnly) {
    // The order of the views matters as well as their number: Open, then Share, with Save left
    // out.
    std::vector<View*> loop = automaticKeyViewLoop(*window->contentView());
    EXPECT_EQ(loop, (std::vector<View*>{items[0]->view(), items[2]->view()}));

    pt::typeKey(*window, keycode::kTab, "\t");
    ASSERT_EQ(window->firstResponder(), items[0]->view());
    space();
    // The arrows pass over the disabled item, and wrap round.
    arrow(true);
    EXPECT_EQ(window->firstResponder(), items[2]->view());
    space();
    arrow(true);
    EXPECT_EQ(window->firstResponder(), items[0]->view());
    arrow(false);
    EXPECT_EQ(window->firstResponder(), items[2]->view());
    EXPECT_EQ(clicked, (std::vector<std::string>{"Open", "Share"}));

    // Disabling the focused item hands the focus back to the window.
    items[2]->setEnabled(false);
    // If the focus stayed on the disabled view, later keys would go to an item that cannot act.
    // The count staying at 2 shows that space no longer clicks anything.
    EXPECT_EQ(window->firstResponder(), window.get());
    space();
    EXPECT_EQ(clicked.size(), 2u);
}

TEST(Toolbar, ItemsBelongToOneToolbarAtATime) {
    auto a = View::create<Toolbar>(Rect{0, 0, 300, Toolbar::kHeight});
    auto b = View::create<Toolbar>(Rect{0, 0, 300, Toolbar::kHeight});
    auto one = std::make_shared<ToolbarItem>("one");
    auto two = std::make_shared<ToolbarItem>("two");
    a->addItem(one);
    // Inserting at 0 puts two ahead of one, and the null item after it is ignored, leaving two
    // items and two subviews.
    a->insertItem(two, 0);
    a->insertItem(nullptr, 0);
    EXPECT_EQ(a->items(), (std::vector<ToolbarItemPtr>{two, one}));
    EXPECT_EQ(a->subviews().size(), 2u);

    b->insertItem(one, 99); // past the end appends; it leaves a
    // Joining b must remove both the item and its view from a; otherwise two toolbars would hold
    // the same item.
    EXPECT_EQ(a->items(), (std::vector<ToolbarItemPtr>{two}));
    EXPECT_EQ(a->subviews().size(), 1u);
    EXPECT_EQ(one->toolbar(), b.get());
    EXPECT_EQ(one->view()->superview(), b.get());

    a->insertItem(two, 5); // again in the same toolbar: moved, not doubled
    EXPECT_EQ(a->items().size(), 1u);
    // An index past the end removes nothing, unlike an insertion there, which appends.
    a->removeItemAtIndex(7);
    EXPECT_EQ(a->items().size(), 1u);
    a->removeItem(*two);
    EXPECT_EQ(two->toolbar(), nullptr);
    EXPECT_EQ(two->view(), nullptr);
    EXPECT_TRUE(a->subviews().empty());

    // The toolbar goes first: its items forget it.
    b.reset();
    EXPECT_EQ(one->toolbar(), nullptr);
    EXPECT_EQ(one->view(), nullptr);
    EXPECT_FALSE(one->performClick()); // no action
}

} // namespace
