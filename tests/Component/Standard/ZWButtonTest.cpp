// Image button: the logo and title layout, images by state in a headless render, the
// opaque-shape hit test with hover and tip pairing, check boxes, the enabled state, the
// double and right actions and the retained, capturing mouse-event delegate.
#include "Component/Standard/ZWButton.h"
#include "../../support/RenderHelpers.h"
#include "Component/ComAction.h"
#include "platform/KeyboardFocus.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Color;
using platform::Event;
using platform::EventType;
using platform::ImagePtr;
using platform::Point;
using platform::Rect;
using platform::Size;
namespace t = platform::testing;
using zwtest::expectColour;
using zwtest::solidImage;

namespace {

// Opaque red where keep(x, y) (pixels, y from the top), transparent elsewhere.
template <class F> ImagePtr shapedImage(int w, int h, F keep) {
    auto img = platform::Image::create(w, h);
    // Visits every pixel but writes only the kept ones; the others stay as create() left them.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (keep(x, y)) img->setPixel(x, y, Color{1, 0, 0});
    return img;
}

TEST(ZWButtonLayout, LogoRect) {
    // Expected values follow from the room left inside the pads. A 60×10 logo on a 50×30 image has
    // 50 - 2·5 = 40 of width, so its height becomes 10·40/60 = 20/3 and its y (30 - 20/3)/2 =
    // 35/3.
    struct Case {
        Size logo, normal;
        int leftPad, topPad;
        Rect expected;
    } cases[] = {
        {{20, 20}, {100, 30}, 5, 5, {5, 5, 20, 20}},  // height just fits: pads kept
        {{20, 20}, {100, 40}, 5, 5, {5, 10, 20, 20}}, // room to spare: centred vertically
        {{40, 40}, {100, 30}, 5, 5, {5, 5, 20, 20}},  // too tall: shrunk, proportions kept
        {{60, 10}, {50, 30}, 5, 5, {5, 35 / 3.0, 40, 20 / 3.0}}, // too wide: shrunk and recentred
        {{20, 20}, {8, 8}, 10, 10, {10, 10, 0, 0}},              // pads larger than the image
        {{0, 0}, {100, 30}, 5, 5, {5, 15, 0, 0}},                // empty logo: no division
    };
    for (const Case& c : cases) {
        Rect r = ZWButton::logoRect(c.logo, c.normal, c.leftPad, c.topPad);
        // Compared with a tolerance because the shrunk sizes involve thirds, which have no exact
        // binary form.
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-5) << c.logo.width << "x" << c.logo.height;
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-5) << c.logo.width << "x" << c.logo.height;
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-5) << c.logo.width << "x" << c.logo.height;
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-5) << c.logo.width << "x" << c.logo.height;
    }
    // The logo's left pad counts twice, before the logo and as the gap after it, and the title's
    // own pad of 3 comes on top: 33 in all.
    EXPECT_EQ(ZWButton::titleLeftPadForLogo({5, 5, 20, 20}, 5, 3), 5 + 20 + 5 + 3);
}

TEST(ZWButtonLayout, TitleRect) {
    // With centring, y is (40 - 16)/2 = 12 and the pads only cut the height, 16 - 1 - 2 = 13.
    // Without it the pads frame the bounds: y is 5 + 1 = 6 and the height 40 - 1 - 2 = 37. The
    // width is 100 - 4 - 6 = 90 both ways. The 15.3 row expects the title height to be narrowed to
    // float, and the comparison is exact.
    struct Case {
        Rect bounds;
        int left, right, top, bottom;
        bool verCenter;
        double titleHeight;
        Rect expected;
    } cases[] = {
        {{0, 0, 100, 40}, 0, 0, 0, 0, true, 16, {0, 12, 100, 16}},
        {{0, 0, 100, 40}, 4, 6, 1, 2, true, 16, {4, 12, 90, 13}},
        {{0, 5, 100, 40}, 0, 0, 0, 0, true, 16, {0, 12, 100, 16}}, // the bounds' y is not added
        {{0, 5, 100, 40}, 4, 6, 1, 2, false, 16, {4, 6, 90, 37}},
        {{0, 0, 100, 40},
         0,
         0,
         0,
         0,
         true,
         15.3,
         {0, (40 - double(15.3f)) / 2, 100, double(15.3f)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZWButtonCell::titleRect(c.bounds, c.left, c.right, c.top, c.bottom, c.verCenter,
                                          c.titleHeight),
                  c.expected)
            << "pads " << c.left << "," << c.right << "," << c.top << "," << c.bottom;
}

TEST(ZWButtonLayout, OpaquePixelOnlyInsideTheImage) {
    auto img = solidImage(10, 5, Color{0, 0, 0});
    // The far edges are exclusive: on a 10×5 image (9.9, 4.9) is inside and x = 10 is not. NaN and
    // 1e300 fit no int, and converting them would be undefined behaviour, so they must be refused
    // before any conversion to a pixel index.
    const struct {
        Point p;
        bool opaque;
    } cases[] = {{{0, 0}, true},     {{9.9, 4.9}, true}, {{10, 0}, false},   {{0, 5}, false},
                 {{-0.5, 0}, false}, {{NAN, 0}, false},  {{1e300, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZWButton::isOpaquePixel(img, c.p), c.opaque) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(ZWButton::isOpaquePixel(nullptr, {0, 0}));
}

TEST(ZWButton, DefaultsAndTags) {
    ZWButton b({0, 0, 50, 20});
    EXPECT_EQ(b.btnTag(), -1);
    EXPECT_TRUE(b.isEnable());
    EXPECT_TRUE(b.haveMouseOver());
    EXPECT_FALSE(b.isCheckBox());
    EXPECT_EQ(b.btnColor(), Color::black());
    EXPECT_EQ(b.btnFont(), platform::Font::systemFont(11));
    // The first setTag() also fills the button tag while that is still -1. The second changes only
    // tag(), so btnTag() stays 7 until setBtnTag() is called.
    b.setTag(7);
    b.setTag(9);
    EXPECT_EQ(b.btnTag(), 7);
    EXPECT_EQ(b.tag(), 9);
    b.setBtnTag(9);
    EXPECT_EQ(b.btnTag(), 9);

    b.setChecked(true);
    EXPECT_FALSE(b.checked()) << "not checkable";
    b.setIsCheckBox(true);
    EXPECT_TRUE(b.isCanChecked());
}

TEST(ZWButton, TitleTakesStyleAtSetTitle) {
    ZWButton b({0, 0, 100, 30});
    b.setBtnColor(Color{1, 0, 0});
    // Alignment is passed as a number here, and 2 reads back as Center below.
    b.setBtnTextAlignment(2);
    b.setTitle("Go");
    const auto& attrs = b.btnCell().titleAttributes();
    EXPECT_EQ(attrs.color, (Color{1, 0, 0}));
    EXPECT_EQ(attrs.alignment, platform::TextAlignment::Center);
    EXPECT_EQ(attrs.font, platform::Font::systemFont(11));
    b.setBtnColor(Color{0, 1, 0});
    EXPECT_EQ(b.btnCell().titleAttributes().color, (Color{1, 0, 0})) << "until the next setTitle";
    // Unlike the colour, a pad reaches the cell at once, without another setTitle().
    b.setLeftPad(6);
    EXPECT_EQ(b.btnCell().leftPad(), 6);
}

// A window with one 96×32 button whose four images are solid colours.
struct ButtonWindow : ::testing::Test {
    // Declared first and so destroyed last: the window and button below never outlive the clock.
    t::ManualClock clock;
    std::shared_ptr<platform::Window> window =
        std::make_shared<platform::Window>(Rect{0, 0, 200, 100}, 0);
    std::shared_ptr<ZWButton> button = std::make_shared<ZWButton>(Rect{20, 20, 96, 32});
    ImagePtr normal = solidImage(96, 32, Color{1, 0, 0});
    ImagePtr hover = solidImage(96, 32, Color{0, 1, 0});
    ImagePtr hight = solidImage(96, 32, Color{0, 0, 1});
    ImagePtr disabled = solidImage(96, 32, Color{0.5, 0.5, 0.5});
    int clicks = 0;
    std::vector<std::string> tips;
    platform::Subscription sub;

    // The button covers x 20 to 116 and y 20 to 52 in the window, so the inside point falls on
    // image pixel (40, 16).
    const Point inside{60, 36}, outside{180, 90};

    void SetUp() override {
        window->contentView()->addSubview(button);
        button->setNormalImage(normal);
        button->setHoverImage(hover);
        button->setHightImage(hight);
        button->setDisableImage(disabled);
        button->setAction([this](platform::Control&) { ++clicks; });
        sub = platform::NotificationCenter::defaultCenter().addObserver(
            "", nullptr, [this](const platform::Notification& n) {
                if (n.name == kZWNotifyShowTipName) tips.push_back("show");
                if (n.name == kZWNotifyHideTipName) tips.push_back("hide");
            });
        // Starts the pointer off the button, so that a test's first move inside is a real entry.
        t::movePointer(*window, outside);
    }
    // Runs the tracking updates the window scheduled, so no delayed call outlives the test.
    void TearDown() override {
        button.reset();
        window.reset();
        // A step of zero is enough for calls that are already due.
        clock.advance(0);
    }
    Color rendered(Point p) { return zwtest::renderedColour(*window, p); }
};

TEST_F(ButtonWindow, FourStatesRender) {
    expectColour(rendered(inside), {1, 0, 0}, "normal");
    t::movePointer(*window, inside);
    EXPECT_TRUE(button->isOver());
    expectColour(rendered(inside), {0, 1, 0}, "hover");
    t::mouseDown(*window, inside);
    expectColour(rendered(inside), {0, 0, 1}, "pressed");
    // Dragging off while pressed gives up the pressed image but falls back to hover, not to
    // normal, and the release out there must not click.
    t::mouseDragged(*window, outside);
    expectColour(rendered(inside), {0, 1, 0}, "pressed, pointer outside");
    t::mouseUp(*window, outside);
    EXPECT_EQ(clicks, 0);
    button->setIsEnable(false);
    expectColour(rendered(inside), {0.5, 0.5, 0.5}, "disabled");
    button->setIsEnable(true);
    expectColour(rendered(inside), {1, 0, 0}, "enabled again");
}

TEST_F(ButtonWindow, TitleIsDrawnOverTheImage) {
    button->setBtnColor(Color{1, 1, 1});
    button->setBtnTextAlignment(2);
    button->setTitle("WWWW");
    auto shot = window->renderToImage();
    // The render may hold more than one pixel per point, so the factor is taken from the picture's
    // width over the window's 200 points.
    const double scale = shot->pixelWidth() / 200.0;
    int white = 0;
    // Scans the button's area in window points. Window y runs upwards and image rows downwards,
    // hence 100 - y: the button's lower edge at y = 20 is row 80 before scaling.
    for (int x = 20; x < 116; ++x)
        for (int y = 20; y < 52; ++y)
            if (auto c = shot->pixelAt(int(x * scale), int((100 - y) * scale)); c && c->green > 0.8)
                ++white;
    // The background is pure red with no green, so a high green value can only come from the
    // title. The limit is loose because the exact number of glyph pixels depends on how the font
    // is rasterised.
    EXPECT_GT(white, 20) << "title pixels in the title colour";
}

TEST_F(ButtonWindow, ClickSendsActionAndDisabledNeverDoes) {
    t::click(*window, inside);
    EXPECT_EQ(clicks, 1);

    int rights = 0;
    button->setRightAction([&](platform::Control&) { ++rights; });
    button->setIsEnable(false);
    // Both settings are tried because passing presses on to the base gives a disabled button a
    // second route by which it could fire.
    for (bool supper : {false, true}) {
        button->setIsSupperMouseEvent(supper);
        // Moves time on, so that the next click is not taken as the second half of a double click.
        clock.advance(1);
        t::click(*window, inside);
        t::rightClick(*window, inside);
    }
    // There are two separate enabled states, and both must be on. Here the button's own flag is
    // turned back on while the control's stays off, and neither action may run.
    button->setEnabled(false); // the control's own state
    button->setIsEnable(true);
    clock.advance(1);
    t::click(*window, inside);
    t::rightClick(*window, inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rights, 0);
}

TEST_F(ButtonWindow, CheckBoxTogglesBeforeTheActionAndKeepsItsHighlight) {
    button->setIsCheckBox(true);
    std::vector<bool> seen;
    // Reads the check state from inside the action, which proves that the toggle has already
    // happened by then.
    button->setAction([&](platform::Control&) { seen.push_back(button->checked()); });
    int doubles = 0;
    button->setDoubleAction([&](platform::Control&) { ++doubles; });
    t::doubleClick(*window, inside);
    EXPECT_EQ(seen, std::vector<bool>{true}) << "first press toggles, the second is the double";
    EXPECT_EQ(doubles, 1);
    // The second press of the pair must not toggle back, so the checked image is still the one in
    // use.
    EXPECT_EQ(button->showHightImage(), hight);

    t::movePointer(*window, inside);
    expectColour(rendered(inside), {0, 0, 1}, "checked and hovered");
    t::movePointer(*window, outside);
    expectColour(rendered(inside), {0, 0, 1}, "checked after leaving");

    clock.advance(1);
    // Unchecking puts the normal image back even though the pointer is over the button, where an
    // unchecked button would otherwise show hover.
    t::click(*window, inside);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    expectColour(rendered(inside), {1, 0, 0},
                 "unchecking shows the normal image, the last change wins");
}

TEST_F(ButtonWindow, SpaceAndKeyEquivalentsTakeTheClickPath) {
    button->setIsCheckBox(true);
    std::vector<bool> seen;
    button->setAction([&](platform::Control&) { seen.push_back(button->checked()); });
    ASSERT_TRUE(window->makeFirstResponder(button.get()));
    // Press and release are sent apart to show the split: the state and the image change on key
    // down, the action waits for key up.
    t::keyDown(*window, platform::keycode::kSpace, " ");
    EXPECT_TRUE(button->checked()) << "a check box toggles at the press, as with the mouse";
    expectColour(rendered(inside), {0, 0, 1}, "pressed while Space is held");
    EXPECT_TRUE(seen.empty());
    t::keyUp(*window, platform::keycode::kSpace, " ");
    EXPECT_EQ(seen, std::vector<bool>{true});

    // As the window's default button, from wherever the focus is.
    button->setKeyEquivalent(std::string(platform::kKeyEquivalentReturn));
    // With the focus taken away, Return can reach the button only as its key equivalent.
    window->makeFirstResponder(nullptr);
    t::typeKey(*window, platform::keycode::kReturn, "\r");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The button's own disabled state keeps it out of the focus and the keys.
    button->setIsEnable(false);
    EXPECT_FALSE(button->acceptsFirstResponder());
    t::typeKey(*window, platform::keycode::kReturn, "\r");
    // Still the two earlier entries: the disabled button ignored the key.
    EXPECT_EQ(seen.size(), 2u);
}

// A normal image opaque on its right half (x ≥ 48) only.
struct ShapedButton : ButtonWindow {
    void SetUp() override {
        ButtonWindow::SetUp();
        button->setNormalImage(shapedImage(96, 32, [](int x, int) { return x >= 48; }));
        button->setIsNoanomaly(true);
    }
    // The button starts at window x = 20, so these are image columns 10 and 80, on either side of
    // the split at 48. In the window the opaque part begins at x = 68.
    const Point transparent{30, 36}, opaque{100, 36};
};

TEST_F(ShapedButton, HoverAndTipsFollowTheShape) {
    t::movePointer(*window, transparent);
    EXPECT_FALSE(button->isOver());
    t::movePointer(*window, opaque);
    EXPECT_TRUE(button->isOver());
    // A move within the opaque part must not show the tip again, which is why the list below holds
    // just two show and hide pairs.
    t::movePointer(*window, {105, 40});
    t::movePointer(*window, transparent);
    EXPECT_FALSE(button->isOver());
    t::movePointer(*window, opaque);
    t::movePointer(*window, outside);
    EXPECT_EQ(tips, (std::vector<std::string>{"show", "hide", "show", "hide"}));
}

TEST_F(ShapedButton, TransparentPixelsAreNotTheButton) {
    button->setIsCheckBox(true);
    // The click lies within the button's frame, so only the pixel test can turn it away.
    t::click(*window, transparent);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->checked()) << "a click off the shape does not toggle";
    clock.advance(1);
    t::click(*window, opaque);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->checked());

    // Pressed on the shape and released off it: no click.
    clock.advance(1);
    t::mouseDown(*window, opaque);
    // The release is tested against the shape as well, not just against the frame; the count stays
    // at 1.
    t::mouseUp(*window, transparent);
    EXPECT_EQ(clicks, 1);
}

struct RecordingDelegate : ZWButtonDelegate {
    std::vector<int> types;
    std::vector<int> tooltips;
    bool answer = true;
    // Answering true takes the event from the button only while capturing is switched on; without
    // it the button carries on as usual.
    bool onMouseEvent(ZWButton&, const Event&, int type) override {
        types.push_back(type);
        return answer;
    }
    void onShowTooptip(ZWButton&, int tag) override { tooltips.push_back(tag); }
};

struct RecordingView : platform::View {
    using View::View;
    int downs = 0, rightDowns = 0;
    // Neither override calls its base, so a press that arrives here is counted and goes no
    // further.
    void mouseDown(const Event&) override { ++downs; }
    void rightMouseDown(const Event&) override { ++rightDowns; }
};

TEST_F(ShapedButton, TransparentPixelsGoToWhatLiesBeneath) {
    auto beneath = std::make_shared<RecordingView>(Rect{0, 0, 200, 100});
    // Covers the whole window from behind, so a press the button declines has somewhere to land.
    window->contentView()->addSubview(beneath, platform::WindowOrderingMode::Below, nullptr);
    auto delegate = std::make_shared<RecordingDelegate>();
    button->setZWBtnDelege(delegate);
    // Run with and without hover, since refusing presses off the shape must not depend on the
    // hover handling. Each round adds one left and one right press to the view beneath, giving the
    // 2 and 2 checked at the end.
    for (bool hover : {true, false}) {
        SCOPED_TRACE(hover ? "with hover" : "without hover");
        button->setHaveMouseOver(hover);
        delegate->types.clear();
        clock.advance(1);
        t::click(*window, transparent);
        t::rightClick(*window, transparent);
        EXPECT_FALSE(button->isTracking());
        // Only codes from the left press to the right release are forbidden; the delegate may
        // still hear of pointer movement.
        for (int type : delegate->types)
            EXPECT_TRUE(type < kZWButtonMouseDown || type > kZWButtonRightMouseUp)
                << "the button is not told of presses off it: " << type;
    }
    EXPECT_EQ(beneath->downs, 2);
    EXPECT_EQ(beneath->rightDowns, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ShapedButton, ShapeRowsCountFromTheTop) {
    // Opaque on the top half of the image, as drawn.
    button->setNormalImage(shapedImage(96, 32, [](int, int y) { return y < 16; }));
    // The button's top edge is at y = 52, so y = 48 is image row 4 and opaque, while y = 24 below
    // is row 28 and transparent. A lookup that counted rows from the bottom would swap the two
    // results.
    t::click(*window, {60, 48}); // near the button's top edge (window y up)
    EXPECT_EQ(clicks, 1);
    clock.advance(1);
    t::click(*window, {60, 24});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonWindow, RightClickSendsRightActionAndPassesOn) {
    auto parent = std::make_shared<RecordingView>(Rect{0, 0, 200, 100});
    // Swaps in a counting view as the button's superview, to see whether the right press travels
    // on after the action.
    window->setContentView(parent);
    parent->addSubview(button);
    int rights = 0;
    button->setRightAction([&](platform::Control&) { ++rights; });
    t::rightClick(*window, inside);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(parent->rightDowns, 1);
    button->setIsEnable(false);
    t::rightClick(*window, inside);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(parent->rightDowns, 1) << "disabled: dropped, not passed on";
}

TEST_F(ButtonWindow, CapturingDelegateTakesEveryMouseEvent) {
    auto delegate = std::make_shared<RecordingDelegate>();
    std::weak_ptr<RecordingDelegate> weak = delegate;
    // Moving the pointer in leaves the button as the only owner, so the weak reference stays valid
    // only if the button really retains its delegate.
    button->setZWBtnDelege(std::move(delegate));
    ASSERT_FALSE(weak.expired()) << "retained by the button";
    button->setIsCaptureMouseEvent(true);
    int rights = 0;
    button->setRightAction([&](platform::Control&) { ++rights; });

    t::movePointer(*window, inside);
    t::movePointer(*window, {62, 36});
    t::click(*window, inside);
    t::rightClick(*window, inside);
    // Events for the third button are built by hand and need the manual clock's time as their
    // stamp, like the rest of the test's time.
    for (EventType type : {EventType::OtherMouseDown, EventType::OtherMouseUp}) {
        Event e;
        e.type = type;
        e.buttonNumber = 2;
        e.locationInWindow = inside;
        e.timestamp = clock.now();
        window->sendEvent(e);
    }
    t::movePointer(*window, outside);
    // In the order sent: 1 is the entry, 2 a move, 4 and 5 the left press and release, 6 and 7 the
    // right, 8 and 9 the other button, and 3 the exit. Only the delegate hears of them, so tips
    // and actions stay silent.
    EXPECT_EQ(weak.lock()->types, (std::vector<int>{1, 2, 2, 4, 5, 6, 7, 8, 9, 3}));
    EXPECT_FALSE(button->isOver());
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rights, 0);

    button->sendShowTooltip(4);
    EXPECT_EQ(weak.lock()->tooltips, std::vector<int>{4});

    // Answering without capturing: the button goes on as usual.
    button->setIsCaptureMouseEvent(false);
    clock.advance(1);
    t::movePointer(*window, inside);
    t::click(*window, inside);
    EXPECT_TRUE(button->isOver());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"show"});
}

TEST_F(ButtonWindow, DisabledWhileHoveredStillClosesItsTip) {
    t::movePointer(*window, inside);
    button->setIsEnable(false);
    // The tip was shown while the button was enabled, so leaving must still hide it, or it would
    // stay open. The exit must not bring back the normal image either.
    t::movePointer(*window, outside);
    EXPECT_EQ(tips, (std::vector<std::string>{"show", "hide"}));
    expectColour(rendered(inside), {0.5, 0.5, 0.5}, "keeps the disabled look");
}

TEST_F(ButtonWindow, LogoIsCompositedOnceAndRemovable) {
    button->setLeftPad(3);
    button->setLogLeftPad(5);
    button->setLogTopPad(5);
    auto white = solidImage(20, 20, Color{1, 1, 1});
    button->setLogoImage(white);
    ASSERT_TRUE(button->orgNormalImage());
    // The logo is drawn into a new image, while the untouched one stays available from
    // orgNormalImage() for a later change or removal.
    EXPECT_NE(button->normalImage(), normal);
    // The cell's pad grows to clear the logo: its left pad, its width, the same gap again and the
    // title's own 3, so 33.
    EXPECT_EQ(button->btnCell().leftPad(), 5 + 20 + 5 + 3);
    // The logo sits 5 px in from the left, centred vertically on the 32 px image.
    expectColour(rendered({20 + 10, 20 + 16}), {1, 1, 1}, "logo");
    expectColour(rendered({20 + 60, 20 + 16}), {1, 0, 0}, "image beside the logo");

    // A second logo replaces the first instead of stacking on it.
    button->setLogoImage(shapedImage(20, 20, [](int x, int) { return x >= 10; }));
    // Image column 7 is column 2 of the second logo, which is transparent there. White would show
    // through if the new logo had been drawn over the old composite instead of over the original
    // image.
    expectColour(rendered({20 + 7, 20 + 16}), {1, 0, 0}, "first logo gone");
    expectColour(rendered({20 + 20, 20 + 16}), {1, 0, 0}, "second logo drawn");

    button->setLogoImage(nullptr);
    // Removing the logo undoes both of its effects, the composited image and the widened title
    // pad.
    EXPECT_EQ(button->normalImage(), button->orgNormalImage());
    EXPECT_EQ(button->btnCell().leftPad(), 3);
    expectColour(rendered({20 + 10, 20 + 16}), {1, 0, 0}, "logo removed");
}

TEST_F(ButtonWindow, ShowTipCarriesTheButtonItsSuperviewAndBtnTag) {
    // Sets the button tag too, because that is still unset at -1; the notification's "btnID" is
    // expected to carry it.
    button->setTag(21);
    std::vector<platform::Notification> shows;
    auto watch = platform::NotificationCenter::defaultCenter().addObserver(
        kZWNotifyShowTipName, nullptr,
        [&](const platform::Notification& n) { shows.push_back(n); });
    t::movePointer(*window, inside);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].object, static_cast<platform::View*>(button.get()));
    EXPECT_EQ(shows[0].userInfo.at("btnID").toInt(), 21);
    EXPECT_EQ(shows[0].userInfo.at("SuperView").objectIdentity(), window->contentView());
}

// Drops itself from the button on the first event it sees.
struct LeavingDelegate : ZWButtonDelegate {
    int seen = 0;
    bool onMouseEvent(ZWButton& b, const Event&, int) override {
        ++seen;
        b.setZWBtnDelege(nullptr); // the last reference to this delegate
        // Still runs inside the delegate after the button has dropped it, so the caller must hold
        // a reference of its own until this returns.
        return true;
    }
};

TEST_F(ButtonWindow, DelegateMayReleaseItselfWhileTold) {
    auto delegate = std::make_shared<LeavingDelegate>();
    std::weak_ptr<LeavingDelegate> weak = delegate;
    // Hands over the only strong reference, so that the release inside the callback really ends
    // the delegate's life and the weak pointer can show it.
    button->setZWBtnDelege(std::move(delegate));
    button->setIsCaptureMouseEvent(true);
    t::click(*window, inside); // enters, then presses
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(button->ZWBtnDelege());
    EXPECT_EQ(clicks, 1) << "it left on the pointer's entry; the button handles the rest";
}

TEST_F(ShapedButton, SupperMouseEventPassesEveryPressOnTheShapeToTheBase) {
    button->setIsSupperMouseEvent(true);
    button->setIsCheckBox(true);
    // The press arrives at the tracking by two routes, yet must count once. A second toggle would
    // leave the box unchecked, and a second action would make the count 2.
    t::click(*window, opaque);
    EXPECT_EQ(clicks, 1) << "passed to the press tracking twice, clicked once";
    EXPECT_TRUE(button->checked()) << "toggled once";
    clock.advance(1);
    t::mouseDown(*window, transparent);
    EXPECT_FALSE(button->isTracking()) << "a press off the shape is not the button's";
    t::mouseUp(*window, transparent);

    // With a capturing delegate the press still reaches the base, and so does its release:
    // the button does not stay pressed.
    auto delegate = std::make_shared<RecordingDelegate>();
    button->setZWBtnDelege(delegate);
    button->setIsCaptureMouseEvent(true);
    clock.advance(1);
    // Press and release are sent separately so that the highlighted state in between can be
    // checked.
    t::mouseDown(*window, opaque);
    EXPECT_TRUE(button->isHighlighted());
    t::mouseUp(*window, opaque);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(button->isTracking());
    EXPECT_EQ(clicks, 2) << "the base tracked the click and sent its action";
    // The box was checked by the first click and stays so: this click sent the action but did not
    // toggle.
    EXPECT_TRUE(button->checked()) << "the delegate took the button's own toggle";
    EXPECT_EQ(delegate->types, (std::vector<int>{4, 5}));
}

} // namespace
