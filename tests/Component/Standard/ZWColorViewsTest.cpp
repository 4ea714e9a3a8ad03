// The colour views: the skinned colour well in both modes, the colour view hosting the
// shared panel (one host at a time, the content surviving its hosts, the delegate told on
// the next pass only while both are there), and the colour square read back under a press.
#include "../../support/RenderHelpers.h"
#include "Component/Standard/ZWColorPanelView.h"
#include "Component/Standard/ZWColorView.h"
#include "Component/Standard/ZWColorWell.h"
#include "platform/ColorPanel.h"
#include "platform/ColorPickerParts.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Color;
using platform::ColorPanel;
using platform::Point;
using platform::Rect;
namespace pt = platform::testing;

namespace {

// Checks the colour controls against the one shared panel, using simulated clicks and keys sent
// through a window. The fixture puts the panel into a known state before each test and counts its
// colour notifications in posts. The tests then add wells, colour views or a square to the window,
// press them and compare their state with the panel's. A colour view queues the call to its
// delegate, so a test must advance the manual clock, if only by zero, before it looks for a
// report. The panel outlives each test, so anything left in it would reach the next one.
struct ColourFixture : ::testing::Test {
    pt::ManualClock clock{3};
    ColorPanel& panel = ColorPanel::shared();
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{50, 50, 600, 400});
    int posts = 0;
    // Declared after posts, so it is destroyed before the counter that its callback increments
    // through a bare this.
    platform::Subscription counting = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kColorPanelColorDidChangeNotification, nullptr,
        [this](const platform::Notification&) { ++posts; });
    void SetUp() override {
        panel.returnContentView();
        panel.orderOut();
        panel.userPicked({0, 0, 1, 1}); // white, the hue at red
        panel.setColor(Color::white());
        // Reset last, so that notifications caused by the colour changes above are not counted by
        // a test.
        posts = 0;
    }
    void TearDown() override { panel.orderOut(); }
    // Puts a new view into the window, which then holds it alongside the returned pointer. To
    // destroy such a view, a test must both remove it from its superview and let its own pointer
    // go.
    template <class T> std::shared_ptr<T> add(Rect frame) {
        auto v = std::make_shared<T>(frame);
        window->contentView()->addSubview(v);
        return v;
    }
    // A press on the panel's square at a point of its own, wherever the panel is hosted.
    void pressSquare(Point p) {
        auto& sq = *panel.colorSquare();
        // A fatal assertion leaves only this helper, not the calling test, which would go on
        // without the press.
        ASSERT_TRUE(sq.window());
        pt::click(*sq.window(), sq.convertPointToView(p, nullptr));
    }
};

struct Recorder : ZWColorViewDelegate {
    std::vector<Color> colors;
    std::vector<ZWColorView*> views;
    void onChangeColorPro(ZWColorView& view, const Color& color) override {
        views.push_back(&view);
        colors.push_back(color);
    }
};

} // namespace

// ---- Colour well --------------------------------------------------------------------

TEST_F(ColourFixture, WellOpensThePanelOrHandsTheClickToTheHost) {
    auto panelWell = add<ZWColorWell>({10, 10, 40, 30});
    auto redirected = add<ZWColorWell>({60, 10, 40, 30});
    panelWell->setColor(Color(0, 0, 1));
    redirected->setIsCustomAction(true);
    int panelActions = 0, hostActions = 0;
    panelWell->setAction([&](platform::Control&) { ++panelActions; });

    // x = 70 falls in the second well, which spans 60 to 100. No action is set yet, so this click
    // must not show up in the later count of two.
    pt::click(*window, {70, 20});
    EXPECT_FALSE(redirected->isActive()) << "no action: nothing at all";
    EXPECT_FALSE(panel.isVisible());

    redirected->setAction([&](platform::Control&) { ++hostActions; });
    pt::click(*window, {70, 20});
    window->makeFirstResponder(redirected.get());
    pt::typeKey(*window, platform::keycode::kSpace, " ");
    EXPECT_EQ(hostActions, 2) << "a click and Space take the same path";
    EXPECT_FALSE(redirected->isActive());
    EXPECT_FALSE(panel.isVisible()) << "the host picks its own way";
    EXPECT_EQ(posts, 0);

    pt::click(*window, {20, 20});
    EXPECT_TRUE(panelWell->isActive());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.color(), Color(0, 0, 1));
    // The square's origin is black whatever the hue, so the blue taken from the well does not
    // affect the expected colour.
    pressSquare({0, 0});
    EXPECT_EQ(panelWell->color(), Color::black()) << "a pick in the panel reaches the well";
    EXPECT_EQ(panelActions, 1);

    // Letting go hides the panel; refreshState is the same.
    panelWell->deactivate();
    EXPECT_FALSE(panel.isVisible());
    panelWell->activate();
    EXPECT_TRUE(panel.isVisible());
    panelWell->refreshState();
    EXPECT_FALSE(panelWell->isActive());
    EXPECT_FALSE(panel.isVisible());
}

// Samples the first well from inside the panel's notification, because the end state alone could
// not show the order. An active well takes the panel's picks, so it has to let go before the panel
// changes to the new well's colour.
TEST_F(ColourFixture, ActivatingAWellLetsThePreviousOneGoBeforeThePanelShows) {
    auto first = add<ZWColorWell>({10, 10, 40, 30});
    auto second = add<ZWColorWell>({60, 10, 40, 30});
    second->setColor(Color(0, 1, 0));
    // Whether the first well was still active each time the panel's colour changed.
    std::vector<bool> firstActive;
    first->activate();
    EXPECT_TRUE(panel.isVisible());
    // Added after the first activation, so that only the switch to the second well is recorded.
    platform::Subscription watch = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kColorPanelColorDidChangeNotification, nullptr,
        [&](const platform::Notification&) { firstActive.push_back(first->isActive()); });
    pt::click(*window, {70, 20});
    ASSERT_EQ(firstActive.size(), 1u) << "the panel took the second well's colour";
    EXPECT_FALSE(firstActive[0]) << "the first well had let go by then";
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(panel.isVisible()) << "ordered out by the first, in again for the second";
    EXPECT_EQ(platform::ColorWell::activeWell(), second.get());
}

// ---- Colour view --------------------------------------------------------------------

TEST_F(ColourFixture, ColourViewHostsThePanelAndFollowsIt) {
    auto view = add<ZWColorView>({20, 20, 250, 320});
    auto recorder = std::make_shared<Recorder>();
    view->setImgDelegate(recorder);
    ASSERT_TRUE(view->isHostingPanel());
    // The container sits 2 points in on each side: 250 - 4 = 246 and 320 - 4 = 316.
    EXPECT_EQ(view->container()->frame(), (Rect{2, 2, 246, 316}));
    // The content has the container's size but is shifted, so it covers -10 to 306 of the
    // container's 0 to 316.
    EXPECT_EQ(panel.contentView()->frame(), (Rect{0, -10, 246, 316}));
    EXPECT_TRUE(panel.swatchStrip()->isHidden());
    EXPECT_TRUE(panel.resizeHandle()->isHidden());
    EXPECT_FALSE(panel.hueStrip()->isHidden());

    view->setSelColor(Color(1, 0, 0));
    EXPECT_EQ(panel.color(), Color(1, 0, 0)) << "the host's colour shows in the panel";
    EXPECT_EQ(posts, 1);
    clock.advance(0);
    EXPECT_EQ(recorder->colors.size(), 1u) << "the panel's change is told as every other";
    recorder->colors.clear();
    recorder->views.clear();

    pressSquare({0, 0});
    EXPECT_EQ(view->selColor(), Color::black());
    // One post for setSelColor and one for the pick. A view that set the panel again from inside
    // the pick would risk a third.
    EXPECT_EQ(posts, 2) << "the panel's colour is not sent back to it";
    EXPECT_TRUE(recorder->colors.empty()) << "not inside the pick";
    clock.advance(0);
    ASSERT_EQ(recorder->colors.size(), 1u);
    EXPECT_EQ(recorder->colors[0], Color::black());
    EXPECT_EQ(recorder->views[0], view.get());

    // A resize of the view carries the hosted content along.
    view->setFrameSize({300, 340});
    EXPECT_EQ(panel.contentView()->frame(), (Rect{0, -10, 296, 336}));
    EXPECT_EQ(panel.colorSquare()->frame().width(), 296 - 16);
}

// The shared content can have only one superview, so the second view takes it from the first.
// Colour must then pass neither way between the panel and the view that lost it, and reports go to
// the current host's delegate alone.
TEST_F(ColourFixture, TwoColourViewsOnlyTheHostFollowsThePanel) {
    auto first = add<ZWColorView>({10, 10, 250, 320});
    auto second = add<ZWColorView>({300, 10, 250, 320});
    auto a = std::make_shared<Recorder>(), b = std::make_shared<Recorder>();
    first->setImgDelegate(a);
    second->setImgDelegate(b);
    EXPECT_FALSE(first->isHostingPanel()) << "the later view took the content over";
    EXPECT_TRUE(second->isHostingPanel());
    EXPECT_TRUE(first->container()->subviews().empty());

    first->setSelColor(Color(0, 1, 0));
    EXPECT_EQ(panel.color(), Color::white()) << "a view without the picker leaves it alone";
    second->setSelColor(Color(0, 0, 1));
    EXPECT_EQ(first->selColor(), Color(0, 1, 0)) << "nor does it follow it";
    clock.advance(0);
    // Setting blue on the host queued a report of its own; it is run and cleared so that the press
    // is counted alone.
    b->colors.clear();
    pressSquare({0, 0});
    clock.advance(0);
    EXPECT_EQ(first->selColor(), Color(0, 1, 0));
    EXPECT_EQ(second->selColor(), Color::black());
    // Setting green on the first view was not reported either, since it caused no change in the
    // panel.
    EXPECT_TRUE(a->colors.empty());
    EXPECT_EQ(b->colors.size(), 1u);

    // initView takes it back.
    first->initView();
    EXPECT_TRUE(first->isHostingPanel());
    EXPECT_FALSE(second->isHostingPanel());
    pressSquare({0, 0.5 * panel.colorSquare()->bounds().height()});
    clock.advance(0);
    EXPECT_EQ(a->colors.size(), 1u);
    EXPECT_EQ(b->colors.size(), 1u);
}

// Ends one party at a time while a report is queued: first the view with its delegate alive, then
// the delegate with its view alive. Each time the call must find its target gone and do nothing,
// while the content moves on to the next host.
TEST_F(ColourFixture, ContentOutlivesItsHostsAndQueuedCallsTheirTargets) {
    auto recorder = std::make_shared<Recorder>();
    {
        auto host = add<ZWColorView>({10, 10, 250, 320});
        host->setImgDelegate(recorder);
        pressSquare({0, 0});
        // This drops the window's reference and the end of the block drops the local one, so the
        // view is destroyed with its report still queued.
        host->removeFromSuperview();
    }
    // The view went before its queued call: the call is dropped.
    clock.advance(0);
    EXPECT_TRUE(recorder->colors.empty());
    ASSERT_TRUE(panel.contentView()) << "the panel keeps its content";
    EXPECT_EQ(panel.contentView()->superview(), nullptr) << "given back by the host";

    // The next host gets a live content that works.
    auto next = add<ZWColorView>({10, 10, 250, 320});
    ASSERT_TRUE(next->isHostingPanel());
    {
        auto gone = std::make_shared<Recorder>();
        next->setImgDelegate(gone);
        auto& sq = *panel.colorSquare();
        // Just inside the far corner, where the colour is fullest. In a square 100 points high,
        // for example, 0.01 costs 0.0001 of brightness, well within the 1e-3 allowed below.
        pressSquare({sq.bounds().width() - 0.01, sq.bounds().height() - 0.01});
    }
    clock.advance(0); // the delegate went before the call: nothing, and nothing freed is used
    EXPECT_NEAR(next->selColor()->red, 1, 1e-3);
    EXPECT_TRUE(recorder->colors.empty());

    // The panel on its own shows it again, swatches and handle included.
    panel.orderFront();
    EXPECT_FALSE(next->isHostingPanel());
    EXPECT_FALSE(panel.swatchStrip()->isHidden());
}

TEST_F(ColourFixture, BorderIsDrawnInsideTheEdge) {
    auto view = add<ZWColorView>({10, 10, 100, 100});
    panel.returnContentView(); // the border alone
    view->setBgColor(Color::white());
    view->setBorderColor(Color(1, 0, 0));
    // The three points are at mid-height, 10 + 50 = 60, clear of the top and bottom edges.
    // Together they show that the line lies somewhere between 0.5 and 5 points in from the left.
    zwtest::expectColour(zwtest::renderedColour(*window, {10 + 2.5, 60}), Color(1, 0, 0),
                         "on the frame");
    zwtest::expectColour(zwtest::renderedColour(*window, {10 + 0.5, 60}), Color::white(),
                         "outside the frame");
    zwtest::expectColour(zwtest::renderedColour(*window, {10 + 5, 60}), Color::white(),
                         "inside the frame");
}

// ---- Colour square view -------------------------------------------------------------

struct SquareRecorder : ZWColorPanelViewDelegate {
    std::vector<std::optional<Color>> colors;
    void OnColorChange(ZWColorPanelView&, const std::optional<Color>& c) override {
        colors.push_back(c);
    }
};

// Saturation grows from left to right and brightness from bottom to top, with the hue at red to
// begin with. The last case leaves the marker at (119, 45), and the steps after the loop go on
// from there, so a case added at the end would change their expected values.
TEST_F(ColourFixture, SquareReportsThePaintedColourUnderThePress) {
    auto square = add<ZWColorPanelView>({100, 100, 120, 90});
    auto recorder = std::make_shared<SquareRecorder>();
    square->setDelegate(recorder);
    struct Case {
        Point p; // own coordinates
        Color want;
        const char* what;
    } cases[] = {
        {{119, 89}, Color(1, 0, 0), "top-right: red"},
        {{0, 89}, Color::white(), "top-left: white"},
        {{60, 0}, Color::black(), "bottom: black"},
        {{0, 45}, Color(0.5, 0.5, 0.5), "left middle: grey"},
        {{119, 45}, Color(0.5, 0, 0), "right middle: dark red"},
    };
    for (const Case& c : cases) {
        pt::click(*window, square->convertPointToView(c.p, nullptr));
        ASSERT_FALSE(recorder->colors.empty());
        ASSERT_TRUE(recorder->colors.back()) << c.what;
        zwtest::expectColour(*recorder->colors.back(), c.want, c.what);
        EXPECT_EQ(square->currPoint(), c.p);
    }
    EXPECT_EQ(recorder->colors.size(), std::size(cases)) << "one report a press";

    // A new colour changes what the same point reads once painted.
    square->setSelColor(Color(0, 0, 1));
    // The colour is read from what was painted, so the new hue must be drawn first. The marker is
    // at 45 of 90 points, hence a blue of 0.5.
    window->displayIfNeeded();
    zwtest::expectColour(*square->currSelectedColor(), Color(0, 0, 0.5), "blue at the middle");

    // Keys move the marker a point (ten with Shift) and report as a press does.
    window->makeFirstResponder(square.get());
    pt::typeKey(*window, platform::keycode::kUpArrow, "", platform::kEventModifierShift);
    EXPECT_EQ(square->currPoint(), (Point{119, 55}));
    pt::typeKey(*window, platform::keycode::kRightArrow, "");
    EXPECT_EQ(square->currPoint(), (Point{119, 55})) << "kept on the square";
    // Five presses and two keys make seven: the second key reports although the marker stayed at
    // 119, and setSelColor adds no report.
    EXPECT_EQ(recorder->colors.size(), std::size(cases) + 2);

    // Out of any window nothing can be read.
    square->removeFromSuperview();
    square->mouseDown(platform::Event{});
    EXPECT_FALSE(recorder->colors.back().has_value());
}
