// The glide menu's group button: which skin image shows for selection, the pointer (moved
// with the event helpers through its tracking rectangle) and the enabled state; the title
// at its indent.
#include "Component/ZWSGlideMenuView/ZWGlideButton.h"

#include "platform/Font.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

using platform::Rect;
namespace t = platform::testing;

namespace {

// The button covers (0, 50)–(200, 74) of the window. The three skin images have the same size but
// are separate objects, and the tests compare the pointers, so a wrong choice shows even though
// the pictures look alike.
struct ZWGlideButtonFixture : ::testing::Test {
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 300, 100}, 0);
    std::shared_ptr<ZWGlideButton> button = std::make_shared<ZWGlideButton>(Rect{0, 50, 200, 24});
    platform::ImagePtr normal = platform::Image::create(4, 4);
    platform::ImagePtr move = platform::Image::create(4, 4);
    platform::ImagePtr select = platform::Image::create(4, 4);
    void SetUp() override {
        window->contentView()->addSubview(button);
        button->setImageMove(move);
        button->setImageHighlight(select);
        button->setImageNormal(normal);
        // Advancing by zero leaves the time where it is and only gives work that is already due
        // its turn. The same is done after each pointer move, before the image is looked at.
        clock.advance(0);
    }
    void TearDown() override {
        // The fixture's own reference goes first, so the window's view tree holds the button when
        // the window itself is released.
        button.reset();
        window.reset();
        clock.advance(0);
    }
    void moveTo(platform::Point p) {
        t::movePointer(*window, p);
        clock.advance(0);
    }
};

TEST_F(ZWGlideButtonFixture, TheShownImageFollowsSelectionPointerAndEnabling) {
    // The first point lies within the button's frame; the second is right of its edge at 200 and
    // below its lower edge at 50.
    const platform::Point inside{100, 60}, outside{250, 10};
    EXPECT_EQ(button->image(), normal);
    // A positive tag stands for an installed tracking rectangle; -1 is the value after tracking is
    // disabled.
    EXPECT_GT(button->mouseRectTag(), 0);

    // The steps build on each other: each starts from the selection, pointer position and enabled
    // state the one before left. Reordering them or taking one out changes what the later rows
    // should show.
    struct Step {
        const char* what;
        std::function<void()> act;
        platform::ImagePtr shown;
    } steps[] = {
        {"pointer enters", [&] { moveTo(inside); }, move},
        {"pointer leaves", [&] { moveTo(outside); }, normal},
        {"selected", [&] { button->setIsSelect(true); }, select},
        {"selected, pointer enters", [&] { moveTo(inside); }, select},
        {"selected, pointer leaves", [&] { moveTo(outside); }, select},
        {"unselected", [&] { button->setIsSelect(false); }, normal},
        {"pointer enters again", [&] { moveTo(inside); }, move},
        {"disabled while hovered", [&] { button->setEnabled(false); }, normal},
        {"disabled, pointer leaves and enters",
         [&] {
             // The pointer is still inside from the earlier step, so it has to leave first for the
             // second move to count as entering.
             moveTo(outside);
             moveTo(inside);
         },
         normal},
        {"a missing image changes nothing", [&] { button->setShowImage(nullptr); }, normal},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(button->image(), s.shown);
    }
}

TEST_F(ZWGlideButtonFixture, DisabledTrackingStaysOffUntilTheRectsAreReset) {
    button->disableTracking();
    EXPECT_EQ(button->mouseRectTag(), -1);
    // This point is inside the button and would show the move image if the tracking rectangle were
    // still there.
    moveTo({100, 60});
    EXPECT_EQ(button->image(), normal);
    button->resetTrackingRect();
    EXPECT_GT(button->mouseRectTag(), 0);
}

TEST_F(ZWGlideButtonFixture, TheTitleIsDrawnAtTheIndentAndCentredWithDefaultAttributes) {
    button->setButtonLeftSpace(10);
    button->setGlideTitle("Pictures");
    // The glide title is kept apart from the base button's title; if both were set, the text could
    // be drawn twice.
    EXPECT_TRUE(button->title().empty()) << "the base draws no title of its own";
    t::RecordingGraphics g;
    {
        // The guard makes the recorder the current graphics for this block only, so drawRect's
        // calls land in it.
        platform::Graphics::CurrentGuard guard(&g);
        button->drawRect(button->bounds());
    }
    const auto texts = g.calls(t::DrawOp::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    // The expected height is measured with the same default attributes. With a text height of 14,
    // for example, the y in the 24-point button would be (24 - 14) / 2 = 5.
    const double h = platform::sizeWithAttributes("Pictures", platform::TextAttributes{}).height;
    EXPECT_EQ(texts[0].text, "Pictures");
    EXPECT_DOUBLE_EQ(texts[0].point.x, 10);
    EXPECT_DOUBLE_EQ(texts[0].point.y, (24 - h) / 2);

    // Taking the title away must stop the drawing; a second recorder keeps the first drawing's
    // text out of the count.
    button->setGlideTitle(std::nullopt);
    t::RecordingGraphics none;
    {
        platform::Graphics::CurrentGuard guard(&none);
        button->drawRect(button->bounds());
    }
    EXPECT_TRUE(none.calls(t::DrawOp::DrawText).empty());
}

} // namespace
