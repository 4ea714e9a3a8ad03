// The link button: its size and colours, and which titles it opens.
#include "Component/Standard/ZWUrlButton.h"

#include "platform/KeyboardFocus.h"
#include "platform/Window.h"
#include "platform/Workspace.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/FakeSystemServices.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/ScopedFake.h"

#include <gtest/gtest.h>

using namespace platform;
namespace pt = platform::testing;

// Sets a title on ZWUrlButton, triggers it by mouse or keyboard, and reads the outcome from the
// link colour and from a fake workspace that records each request. The colour doubles as the
// visited state: it changes only if the address passes the button's check and the workspace then
// reports success. Setting the colour also fits the frame to the title, so later clicks must aim
// inside the shrunken button.
TEST(ZWUrlButtonTest, ColourResizesToTheTitleAndSetsTheHand) {
    ZWUrlButton b({10, 20, 300, 40});
    b.setTitle("https://example.org/docs");
    EXPECT_FALSE(b.cursor().has_value());
    b.setTitileColor(std::nullopt);
    // nullopt stands for the unvisited colour, so reading it back gives a real colour.
    EXPECT_EQ(b.titileColor(), ZWUrlButton::unvisitedColor());
    Size s = sizeWithAttributes(b.title(), b.linkAttributes());
    // The origin stays, the width is the measured text plus 10, and the height is the text's own.
    EXPECT_EQ(b.frame(), (Rect{10, 20, s.width + 10, s.height}));
    EXPECT_EQ(b.cursor(), Cursor::pointingHand());
    b.setTitileColor(ZWUrlButton::visitedColor());
    EXPECT_EQ(b.linkAttributes().color, ZWUrlButton::visitedColor());
}

TEST(ZWUrlButtonTest, OpensOnlyAbsoluteAddressesAndTurnsVisitedWhenTaken) {
    pt::ManualClock clock;
    pt::ScopedFake<pt::FakeWorkspace, WorkspaceService> workspace;
    struct Case {
        const char* title;
        bool workspaceTakesIt;
        bool handedOver;
        bool visited;
    } cases[] = {
        {"https://example.org/a", true, true, true},
        {"mailto:someone@example.org", true, true, true},
        {"https://example.org/b", false, true, false}, // the opener failed: still unvisited
        {"--version", true, false, false},             // an option for the opener
        {"/etc/hosts", true, false, false},            // a file name, no scheme
        {"example.org", true, false, false},           // relative
        {"javascript:alert(1)", true, false, false},   // a scheme not allowed
        {"", true, false, false},
    };
    // handedOver and visited are separate because a refused request is still recorded: the case
    // ending in /b reaches the workspace but keeps the unvisited colour.
    for (const Case& c : cases) {
        workspace->requests.clear();
        workspace->succeed = c.workspaceTakesIt;
        auto w = std::make_shared<Window>(Rect{0, 0, 400, 100});
        auto b = std::make_shared<ZWUrlButton>(Rect{10, 10, 200, 30});
        b->setTitle(c.title);
        b->setTitileColor(std::nullopt);
        int actions = 0;
        b->setAction([&](Control&) { ++actions; });
        w->contentView()->addSubview(b);
        // Close to the lower left corner at (10, 10), since even an empty title leaves a button at
        // least 10 wide.
        pt::click(*w, {12, 14});
        EXPECT_EQ(workspace->requests.size(), c.handedOver ? 1u : 0u) << c.title;
        if (c.handedOver) EXPECT_EQ(workspace->requests[0], std::string("openURL ") + c.title);
        EXPECT_EQ(b->titileColor(),
                  c.visited ? ZWUrlButton::visitedColor() : ZWUrlButton::unvisitedColor())
            << c.title;
        // The button's own action is not sent, whether the link opens or not.
        EXPECT_EQ(actions, 0) << c.title;
        clock.advance(1);
    }
}

TEST(ZWUrlButtonTest, SpaceOnTheFocusedLinkOpensItOnce) {
    pt::ManualClock clock;
    pt::ScopedFake<pt::FakeWorkspace, WorkspaceService> workspace;
    auto w = std::make_shared<Window>(Rect{0, 0, 400, 100});
    auto b = std::make_shared<ZWUrlButton>(Rect{10, 10, 200, 30});
    b->setTitle("https://example.org/keys");
    w->contentView()->addSubview(b);
    ASSERT_TRUE(w->makeFirstResponder(b.get()));
    pt::typeKey(*w, keycode::kSpace, " ");
    // Compares the whole list, so a second opening from the same key press would fail here.
    EXPECT_EQ(workspace->requests, (std::vector<std::string>{"openURL https://example.org/keys"}));
    EXPECT_EQ(b->titileColor(), ZWUrlButton::visitedColor());
}
