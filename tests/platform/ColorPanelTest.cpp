// The shared colour panel and the colour well: reading pixels back, the colour spaces,
// the change notification by mouse, keys and the hex field, hosting, the window and its
// resize handle, the square as rendered; wells taking and letting go of the panel.
#include "platform/ColorPanel.h"
#include "../support/RenderHelpers.h"
#include "platform/ColorPickerParts.h"
#include "platform/ColorWell.h"
#include "platform/DebugLog.h"
#include "platform/FieldEditor.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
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
namespace kc = platform::keycode;

namespace {

// Counts the panel's change notifications while it lives.
struct ChangeCounter {
    // Goes up by one with each notification, so a test can tell one change posted once from one
    // posted twice.
    int count = 0;
    std::vector<Color> colors;
    // Declared last, so it is built after the count and the vector its callback writes to, and
    // destroyed before them. The callback captures this, so a counter has to stay where it was
    // built.
    Subscription sub = NotificationCenter::defaultCenter().addObserver(
        kColorPanelColorDidChangeNotification, nullptr, [this](const Notification& n) {
            // The observer names no sender, so the sender is checked here; the colour is then read
            // from the panel itself, which must already hold the new value when it posts.
            EXPECT_EQ(n.object, &ColorPanel::shared());
            ++count;
            colors.push_back(ColorPanel::shared().color());
        });
};

// The panel alone in its window, at its default size, opaque white, its hue at 0.
struct PanelFixture : ::testing::Test {
    pt::ManualClock clock{5};
    ColorPanel& panel = ColorPanel::shared();
    void SetUp() override {
        // The panel is shared by the whole process, so whatever the previous test left behind is
        // still there. Content still hosted elsewhere has to come home before the window is sized
        // and shown.
        panel.returnContentView();
        panel.window().setContentSize(ColorPanel::kDefaultSize);
        // White has no hue of its own, and setColor keeps the strip's hue for greys, so the hue
        // can only be reset through an HSB value: hue 0, saturation 0, brightness 1, alpha 1.
        panel.userPicked({0, 0, 1, 1});
        panel.setColor(Color::white());
        panel.orderFront();
    }
    void TearDown() override {
        panel.orderOut();
        // The window outlives the fixture; without this a focused part or an open field editor
        // would carry over into the next test.
        panel.window().makeFirstResponder(nullptr);
    }
    Window& win() { return panel.window(); }
    // Window coordinates of a point given in a part's own coordinates.
    Point at(const View& part, Point p) { return part.convertPointToView(p, nullptr); }
};

// Compares channel by channel with non-fatal checks, so one failure still reports the other
// channels, each labelled with the case's text.
void expectNear(const Color& got, const Color& want, double tol, const std::string& what) {
    EXPECT_NEAR(got.red, want.red, tol) << what;
    EXPECT_NEAR(got.green, want.green, tol) << what;
    EXPECT_NEAR(got.blue, want.blue, tol) << what;
    EXPECT_NEAR(got.alpha, want.alpha, tol) << what;
}

} // namespace

TEST(ReadPixel, ReadsTheDevicePixelUnderAUserPoint) {
    // 4x2 points at scale 2: left half red, right half translucent blue.
    auto scaled = Image::create(8, 4);
    // The image has 8x4 pixels but a size of 4x2 points, so one point covers two pixels each way.
    // User point (1.9, 1.9) becomes device (3.8, 3.8), the last red column, and not pixel (1, 1).
    scaled->setSize({4, 2});
    auto g = makeImageGraphics(*scaled);
    ASSERT_TRUE(g);
    g->setFillColor(Color(1, 0, 0));
    g->fillRect({0, 0, 2, 2});
    g->setFillColor(Color(0, 0, 1, 0.5));
    g->fillRect({2, 0, 2, 2});
    // The right and top edges are exclusive: x = 4 maps to column 8 while the columns run from 0
    // to 7. On the left, -0.01 becomes -0.02, which must round down to column -1; cutting off the
    // fraction would give column 0 and a wrong hit. NaN and 1e300 have no integer pixel at all and
    // must be turned away before a conversion.
    struct Case {
        Point p;
        std::optional<Color> want;
        const char* what;
    } cases[] = {
        {{0, 0}, Color(1, 0, 0), "bottom-left corner"},
        {{1.9, 1.9}, Color(1, 0, 0), "top of the red half"},
        {{3.9, 0.1}, Color(0, 0, 1, 0.5), "unpremultiplied alpha"},
        {{4, 1}, std::nullopt, "right edge: outside"},
        {{-0.01, 1}, std::nullopt, "left of the device"},
        {{1, 2}, std::nullopt, "top edge: outside"},
        {{NAN, 1}, std::nullopt, "NaN"},
        {{1e300, 1}, std::nullopt, "far away"},
    };
    for (const Case& c : cases) {
        auto got = g->readPixel(c.p);
        // Compared first, and fatally, so that both optionals hold a value wherever they are
        // dereferenced below.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (got) expectNear(*got, *c.want, 0.01, c.what);
    }
    // Through a flipped transform (y down from the top), as a flipped view draws.
    g->saveState();
    // The matrix maps y to 2 - y, so (3, 0.2) lands at (3, 1.8) in the unflipped image. readPixel
    // has to apply the current transform as drawing does.
    g->concat({1, 0, 0, -1, 0, 2});
    expectNear(*g->readPixel({3, 0.2}), Color(0, 0, 1, 0.5), 0.01, "flipped, top-right");
    {
        // The free readPixel takes no context argument and works on the current one, which the
        // guard sets for this block. After the block the same call has nothing to read from and
        // returns no value.
        Graphics::CurrentGuard current(g.get());
        ASSERT_TRUE(readPixel({0.5, 0.5}));
    }
    g->restoreState();
    EXPECT_FALSE(readPixel({0.5, 0.5})) << "no current context";
    pt::RecordingGraphics recording;
    EXPECT_FALSE(recording.readPixel({0.5, 0.5})) << "a recording keeps no pixels";
}

TEST(ColorPanelSpaces, HsbRoundTripsAndKnownValues) {
    // The brown row by hand: the largest channel 0.2 is the brightness, the spread is 0.2 - 0.05 =
    // 0.15, saturation is 0.15 / 0.2 = 0.75, and the hue is 60 * (0.1 - 0.05) / 0.15 = 20. Grey
    // and black have a spread of 0, so their hue is defined as 0, and black's saturation is 0
    // instead of 0 / 0.
    struct Case {
        Color rgb;
        HSBColor hsb;
    } cases[] = {
        {Color(1, 0, 0), {0, 1, 1, 1}},
        {Color(0, 1, 0), {120, 1, 1, 1}},
        {Color(0, 0, 1, 0.25), {240, 1, 1, 0.25}},
        {Color(1, 0, 1), {300, 1, 1, 1}},
        {Color(0.5, 0.5, 0.5), {0, 0, 0.5, 1}},
        {Color(0.2, 0.1, 0.05), {20, 0.75, 0.2, 1}},
        {Color(0, 0, 0), {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        HSBColor got = hsbFromColor(c.rgb);
        EXPECT_NEAR(got.hue, c.hsb.hue, 1e-9);
        EXPECT_NEAR(got.saturation, c.hsb.saturation, 1e-9);
        EXPECT_NEAR(got.brightness, c.hsb.brightness, 1e-9);
        EXPECT_NEAR(got.alpha, c.hsb.alpha, 1e-9);
        expectNear(colorFromHSB(got), c.rgb, 1e-9, "round trip");
    }
    // Out-of-range input is clamped, never undefined.
    expectNear(colorFromHSB({NAN, 2, -1, INFINITY}), Color(0, 0, 0, 0), 0, "clamped");
    // The infinite alpha above comes out as 0, not 1, but a finite hue out of range wraps: -120 +
    // 360 = 240, which is blue.
    expectNear(colorFromHSB({-120, 1, 1, 1}), Color(0, 0, 1), 1e-9, "hue wraps");
    // Hue and saturation come from differences and quotients of the channels, where a single NaN
    // would otherwise spread to both.
    HSBColor odd = hsbFromColor(Color(NAN, 2, -1));
    EXPECT_TRUE(std::isfinite(odd.hue) && std::isfinite(odd.saturation));
}

TEST_F(PanelFixture, SetColorPostsOnlyOnChange) {
    ChangeCounter changes;
    panel.setColor(Color(0, 0.5, 1));
    panel.setColor(Color(0, 0.5, 1));
    EXPECT_EQ(changes.count, 1) << "the same colour again posts nothing";
    // 0.5 * 255 = 127.5 rounds up to 128, hex 80. An opaque colour shows six digits; with alpha
    // below 1 two more go in front, so alpha 0.5 adds another 80.
    EXPECT_EQ(panel.hexField()->stringValue(), "0080FF");
    panel.setColor(Color(0, 0.5, 1, 0.5));
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(panel.hexField()->stringValue(), "800080FF") << "alpha first";
    // Black and greys keep the hue the strip shows.
    double hue = panel.hsb().hue;
    panel.setColor(Color::black());
    panel.setColor(Color(0.3, 0.3, 0.3));
    EXPECT_NEAR(panel.hsb().hue, hue, 1e-9);
}

TEST_F(PanelFixture, DraggingTheSquarePostsEveryStepAndCornersPickTheirColours) {
    panel.setColor(Color(1, 0, 0));
    auto& sq = *panel.colorSquare();
    Rect b = sq.bounds();
    ChangeCounter changes;
    // Just inside the far edges, so that the points still hit the square. The colours picked there
    // are a hair off the exact corners, which is why they are compared to within 1e-3.
    const double top = b.height() - 0.01, right = b.width() - 0.01;
    // The release happens where the last step ended and so picks the same colour again; it must
    // not add a sixth notification.
    pt::drag(win(), at(sq, {0, top}), at(sq, {right, top}), 4);
    // The press (top-left: white) and four steps to the top-right (pure red).
    ASSERT_EQ(changes.count, 5);
    expectNear(changes.colors.front(), Color::white(), 1e-3, "top-left");
    expectNear(panel.color(), Color(1, 0, 0), 1e-3, "top-right");
    // A drag past the bottom stays on the bottom row: black; further on, nothing changes.
    pt::drag(win(), at(sq, {b.width() / 2, 10}), at(sq, {b.width() / 2, -60}), 1);
    expectNear(panel.color(), Color::black(), 1e-9, "clamped to the bottom");
    // The panel is black already and the press at y = 0 picks black as well, so neither the press
    // nor the steps below the square change the colour.
    int before = changes.count;
    pt::drag(win(), at(sq, {b.width() / 2, 0}), at(sq, {b.width() / 2, -90}), 2);
    EXPECT_EQ(changes.count, before) << "the same colour again posts nothing";
    EXPECT_NEAR(panel.hsb().hue, 0, 1e-9) << "black keeps the hue";

    // The hue strip's right end is red again, its middle cyan.
    auto& hue = *panel.hueStrip();
    // Full saturation and brightness have to come back first: on black a new hue would leave the
    // colour black, and the click on the hue strip would show no effect. Half the strip's width is
    // then 180 of 360 degrees.
    pt::click(win(), at(sq, {right, top}));
    pt::click(win(), at(hue, {hue.bounds().width() / 2, 7}));
    expectNear(panel.color(), Color(0, 1, 1), 1e-3, "hue 180");
    // The slider maps its full width linearly to 0 through 1, with no inset at the ends, so a
    // quarter of the width gives 0.25 to within 1e-9.
    auto& alpha = *panel.opacitySlider();
    pt::click(win(), at(alpha, {alpha.bounds().width() / 4, 7}));
    EXPECT_NEAR(panel.color().alpha, 0.25, 1e-9);
}

TEST_F(PanelFixture, EveryPartWorksByKeyboard) {
    panel.setColor(Color(1, 0, 0));
    ChangeCounter changes;
    // Each step starts from the result of the one before, so the rows cannot be reordered without
    // new wanted values. A plain arrow moves saturation or opacity by 0.01; with shift, brightness
    // moves by 0.1 and the hue by 10 degrees. The other components must stay put in each step.
    struct Step {
        std::shared_ptr<View> part;
        uint16_t key;
        uint64_t mods;
        HSBColor want;
    } steps[] = {
        {panel.colorSquare(), kc::kLeftArrow, 0, {0, 0.99, 1, 1}},
        {panel.colorSquare(), kc::kDownArrow, kEventModifierShift, {0, 0.99, 0.9, 1}},
        {panel.hueStrip(), kc::kRightArrow, kEventModifierShift, {10, 0.99, 0.9, 1}},
        {panel.opacitySlider(), kc::kLeftArrow, 0, {10, 0.99, 0.9, 0.99}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(win().makeFirstResponder(s.part.get()));
        pt::typeKey(win(), s.key, "", s.mods);
        EXPECT_NEAR(panel.hsb().hue, s.want.hue, 1e-9);
        EXPECT_NEAR(panel.hsb().saturation, s.want.saturation, 1e-9);
        EXPECT_NEAR(panel.hsb().brightness, s.want.brightness, 1e-9);
        EXPECT_NEAR(panel.hsb().alpha, s.want.alpha, 1e-9);
    }
    EXPECT_EQ(changes.count, 4);

    // The swatches: the first arrow picks the first swatch, the next moves on.
    auto& sw = *panel.swatchStrip();
    ASSERT_TRUE(win().makeFirstResponder(&sw));
    pt::typeKey(win(), kc::kRightArrow, "");
    pt::typeKey(win(), kc::kRightArrow, "");
    EXPECT_EQ(sw.selectedIndex(), 1);
    EXPECT_EQ(panel.color(), sw.swatches()[1]);
    // From index 1 the first press reaches 0 and the second has nowhere to go: the selection does
    // not wrap round to the last swatch.
    pt::typeKey(win(), kc::kLeftArrow, "");
    pt::typeKey(win(), kc::kLeftArrow, "");
    EXPECT_EQ(sw.selectedIndex(), 0) << "stops at the first";
    // Half a point inside the right edge falls in the last swatch, so the swatches must reach
    // across the strip's full width.
    pt::click(win(), at(sw, {sw.bounds().width() - 0.5, 5}));
    EXPECT_EQ(panel.color(), sw.swatches().back());
}

TEST_F(PanelFixture, HexFieldTakesColourTextAndRefusesTheRest) {
    std::vector<std::string> lines;
    // The handler captures nothing and reaches the local vector through this static pointer. The
    // previous handler has to be back in place before the vector goes out of scope, or a later
    // message would be written to a dead object.
    static std::vector<std::string>* sink;
    sink = &lines;
    auto previous =
        setDebugLogHandler([](std::string_view m, const char*, int) { sink->emplace_back(m); });
    ChangeCounter changes;
    auto& hex = *panel.hexField();
    win().makeKeyWindow();
    struct Case {
        const char* text;
        std::optional<Color> want; // nullopt: refused, the colour stays
    } cases[] = {
        {"00FF00", Color::fromARGB32(0xFF00FF00)},
        {"#80ff0000", Color::fromARGB32(0x80FF0000)},
        {"12345", std::nullopt},
        {"GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        Color before = panel.color();
        pt::click(win(), at(hex, {5, 11}));
        ASSERT_TRUE(hex.currentEditor()) << c.text;
        hex.currentEditor()->selectAll();
        // Typing replaces the selected text, but an empty string presses no key and would leave
        // the old text in place, so that case deletes the selection instead.
        if (*c.text)
            pt::typeText(win(), c.text);
        else
            pt::typeKey(win(), kc::kDelete, "\x7f");
        pt::typeKey(win(), kc::kReturn, "\r");
        // Return has already submitted the text. Leaving the field afterwards must not submit it
        // again, which the totals of two notifications and three log lines confirm; it also lets
        // the next case open a fresh editor.
        win().makeFirstResponder(nullptr);
        if (c.want) {
            EXPECT_EQ(panel.color(), *c.want) << c.text;
        } else {
            // A refused text changes nothing and is replaced in the field by the panel's colour.
            // After the second case that colour has alpha 128/255, so the field shows eight digits
            // again.
            EXPECT_EQ(panel.color(), before) << c.text;
            EXPECT_EQ(hex.stringValue(), before.alpha < 1 ? "80FF0000" : "00FF00") << c.text;
        }
    }
    setDebugLogHandler(previous);
    EXPECT_EQ(changes.count, 2);
    // One line for each refused text, in the order of the table, so the first is about 12345. The
    // check is fatal because the first element is read next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"12345\" is not a colour"), std::string::npos) << lines[0];
}

TEST_F(PanelFixture, HostedContentAndTheWindow) {
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isContentHosted());
    auto hostWindow = std::make_shared<Window>(Rect{0, 0, 300, 300});
    auto host = View::create(Rect{10, 10, 260, 280});
    hostWindow->contentView()->addSubview(host);
    // Adding the content to another view is all that hosting takes: a view has one superview, so
    // it leaves the panel's window, and no call on the panel is needed.
    host->addSubview(panel.contentView());
    EXPECT_TRUE(panel.isContentHosted());
    EXPECT_EQ(panel.contentView()->window(), hostWindow.get());
    // The picker works where it is hosted.
    ChangeCounter changes;
    auto& sq = *panel.colorSquare();
    // The conversion goes to the window the square is in now, the host's. The square's lower-left
    // corner is black and the panel was white, hence exactly one change.
    pt::click(*hostWindow, sq.convertPointToView({0, 0}, nullptr));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(panel.color(), Color::black());

    // Stands for a host that hides a part it has no use for. Taking the content back must undo
    // that too, as well as fill the window again and leave the host empty.
    panel.swatchStrip()->setHidden(true);
    panel.orderFront();
    EXPECT_FALSE(panel.isContentHosted()) << "showing the window takes the content back";
    EXPECT_EQ(panel.contentView()->superview(), win().contentView());
    EXPECT_FALSE(panel.swatchStrip()->isHidden());
    EXPECT_EQ(panel.contentView()->frame(), win().contentView()->bounds());
    EXPECT_TRUE(host->subviews().empty());
    panel.orderOut();
    EXPECT_FALSE(panel.isVisible());
    // A host that dropped the content without a word: the window takes it back too.
    host->addSubview(panel.contentView());
    // The content now has no superview at all, neither the host nor the panel's window, and the
    // next orderFront still has to find and place it.
    panel.contentView()->removeFromSuperview();
    panel.orderFront();
    EXPECT_EQ(panel.contentView()->superview(), win().contentView());
}

TEST_F(PanelFixture, ResizeHandleResizesTheWindowKeepingItsTop) {
    Rect before = win().frame();
    auto& handle = *panel.resizeHandle();
    // The drag is given in screen coordinates because the window's frame changes under the
    // pointer: the same window point would mean another screen point after each step.
    Point from = win().convertPointToScreen(at(handle, {5, 5}));
    pt::dragAtScreen(win(), from, {from.x + 40, from.y - 30}, 3);
    Rect after = win().frame();
    EXPECT_EQ(after.size, (Size{before.width() + 40, before.height() + 30}));
    // With y pointing up, growing by 30 points at the bottom means the origin must drop by 30 as
    // well; changing the height alone would push the top up.
    EXPECT_EQ(after.maxY(), before.maxY()) << "the top stays";
    EXPECT_EQ(panel.contentView()->frame().size, after.size) << "the content follows";
    EXPECT_EQ(panel.colorSquare()->frame().width(), after.width() - 16) << "laid out again";
    // Keys: ten points a step, never below the smallest size.
    ASSERT_TRUE(win().makeFirstResponder(&handle));
    // Forty steps ask for 400 points less, and the width stops at the minimum on the way. The
    // single up arrow then lifts the bottom edge, which takes 10 points off the height.
    for (int i = 0; i < 40; ++i)
        pt::typeKey(win(), kc::kLeftArrow, "");
    pt::typeKey(win(), kc::kUpArrow, "");
    EXPECT_EQ(win().frame().size,
              (Size{ResizeHandle::kMinimumPanelSize.width, after.height() - 10}));
    EXPECT_EQ(win().frame().maxY(), before.maxY());
}

TEST_F(PanelFixture, SquareRendersItsCornersForTheHue) {
    panel.setColor(Color(0, 0, 1)); // hue 240
    auto& sq = *panel.colorSquare();
    Rect b = sq.bounds();
    // Saturation grows from left to right and brightness from bottom to top. In the middle both
    // are 0.5: the strongest channel is 0.5 and the other two are 0.5 * (1 - 0.5) = 0.25.
    struct Case {
        Point p;
        Color want;
        const char* what;
    } cases[] = {
        {{1, b.height() - 1}, Color::white(), "top-left: white"},
        {{b.width() - 1, b.height() - 1}, Color(0, 0, 1), "top-right: the hue"},
        {{1, 1}, Color::black(), "bottom-left: black"},
        {{b.width() - 1, 1}, Color::black(), "bottom-right: black"},
        {{b.width() / 2, b.height() / 2}, Color(0.25, 0.25, 0.5), "middle: half of each"},
    };
    for (const Case& c : cases) {
        Point w = at(sq, c.p);
        // Away from the marker ring (in the top-right corner).
        zwtest::expectColour(zwtest::renderedColour(win(), w), c.want, c.what);
    }
}

// ---- Colour wells -------------------------------------------------------------------

TEST_F(PanelFixture, WellsTakeThePanelOneAtATime) {
    // The fixture has shown the panel; it is hidden here so that the visibility check after the
    // click proves the well brought it up.
    panel.orderOut();
    auto window = std::make_shared<Window>(Rect{0, 0, 200, 100});
    auto a = View::create<ColorWell>(Rect{10, 10, 40, 30});
    auto b = View::create<ColorWell>(Rect{60, 10, 40, 30});
    window->contentView()->addSubview(a);
    window->contentView()->addSubview(b);
    a->setColor(Color(1, 0, 0));
    b->setColor(Color(0, 1, 0));
    int aActions = 0, bActions = 0;
    a->setAction([&](Control&) { ++aActions; });
    b->setAction([&](Control&) { ++bActions; });

    // (20, 20) lies in the first well and (70, 20), used further down, in the second.
    pt::click(*window, {20, 20});
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(ColorWell::activeWell(), a.get());
    EXPECT_EQ(panel.color(), Color(1, 0, 0)) << "the panel shows the well's colour";
    EXPECT_TRUE(panel.isVisible());
    // The panel went from white to red, which is a change in itself, yet the well must not treat
    // its own colour coming back as a choice by the user.
    EXPECT_EQ(aActions, 0) << "taking the panel is not a pick";
    panel.setColor(Color(0, 0, 1));
    EXPECT_EQ(a->color(), Color(0, 0, 1));
    EXPECT_EQ(aActions, 1);

    // Space on the second: the first lets go, the second takes the panel.
    window->makeFirstResponder(b.get());
    pt::typeKey(*window, kc::kSpace, " ");
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(b->isActive());
    // The first well has to let go before the panel turns green, or it would follow along. It
    // still holds blue below, and its action count stays at 1.
    EXPECT_EQ(panel.color(), Color(0, 1, 0));
    panel.setColor(Color(1, 1, 0));
    EXPECT_EQ(a->color(), Color(0, 0, 1)) << "an inactive well does not follow";
    EXPECT_EQ(b->color(), Color(1, 1, 0));
    EXPECT_EQ(aActions, 1);
    EXPECT_EQ(bActions, 1);

    pt::click(*window, {70, 20});
    EXPECT_FALSE(b->isActive()) << "a click on the active well lets go";
    EXPECT_EQ(ColorWell::activeWell(), nullptr);
    b->activate();
    b->setEnabled(false);
    EXPECT_FALSE(b->isActive()) << "disabling lets the panel go";
    // Yellow to cyan is a real change, so the unchanged count shows that the disabled well has
    // stopped following. The click after it shows that a disabled well cannot take the panel
    // either.
    panel.setColor(Color(0, 1, 1));
    EXPECT_EQ(bActions, 1);
    pt::click(*window, {70, 20});
    EXPECT_FALSE(b->isActive());

    a->activate();
    // This drops only the test's own reference; the content view still holds the well as its first
    // subview, and removing it there lets go of that one too. The active well must be cleared on
    // the way, or it would point to an object that is gone.
    a.reset();
    window->contentView()->subviews().front()->removeFromSuperview();
    EXPECT_EQ(ColorWell::activeWell(), nullptr) << "a well that goes leaves none active";
    panel.setColor(Color(0.5, 0, 0)); // must reach nothing that has gone
}
