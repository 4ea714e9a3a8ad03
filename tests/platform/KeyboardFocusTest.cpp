// Keyboard operation of the toolkit: the automatic key-view loop over a window of mixed
// controls, Space on a focused button, Return and Escape reaching the default and cancel
// buttons, and the focus ring the window draws around the first responder.
#include "platform/KeyboardFocus.h"
#include "../support/RenderHelpers.h"
#include "platform/Button.h"
#include "platform/FocusRing.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
namespace pt = platform::testing;

namespace {

// Turns the application-wide setting off for one test.
struct MouseOnlyControls {
    // The setting is global, so the guard must live as a local for the whole test. The destructor
    // switches it on rather than back to an earlier value, which fits as long as the tests start
    // with it on.
    MouseOnlyControls() { setControlsTakeKeyboardFocus(false); }
    ~MouseOnlyControls() { setControlsTakeKeyboardFocus(true); }
};

// A focusable view painting itself one colour (the ring must never cover it).
class Swatch : public View {
public:
    Swatch(Rect frame, Color c = Color(1, 0, 0)) : View(frame), m_colour(c) {}
    bool acceptsFirstResponder() const override { return true; }
    void drawRect(Rect) override {
        setColor(m_colour);
        rectFill(bounds());
    }

private:
    Color m_colour;
};

// A list-like view: one stop of the loop, though its items take the focus when given it.
class Items : public Swatch {
public:
    using Swatch::Swatch;
    // An item still inherits acceptsFirstResponder() from Swatch, so makeFirstResponder() works on
    // it. Only the key-view loop passes it over.
    struct Item : Swatch {
        using Swatch::Swatch;
        bool canBecomeKeyView() const override { return false; }
    };
};

// Sends one half of a key press, so a test can look at the button between the key down and the key
// up. pt::typeKey sends both halves at once.
void sendSpace(Window& w, EventType type, bool repeat = false, uint64_t modifiers = 0) {
    Event e;
    e.type = type;
    e.keyCode = keycode::kSpace;
    e.characters = e.charactersIgnoringModifiers = " ";
    e.isARepeat = repeat;
    e.modifierFlags = modifiers;
    w.sendEvent(e);
}

// Each button made here appends its name to actions when it fires, so one comparison checks which
// buttons clicked, how often and in what order.
struct KeyboardWindow : ::testing::Test {
    pt::ManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 200});
    std::vector<std::string> actions;

    // The action captures the fixture, so actions must outlive every button that can still fire.
    // The view tree keeps the button too, even if the test drops the returned pointer.
    std::shared_ptr<Button> button(View& in, Rect frame, const std::string& name) {
        auto b = std::make_shared<Button>(frame);
        b->setAction([this, name](Control&) { actions.push_back(name); });
        in.addSubview(b);
        return b;
    }
    void SetUp() override { window->makeKeyAndOrderFront(); }
    // The window goes first, while the clock and actions it may still reach exist. Left to the
    // destructors, actions would go before the window, as members die in reverse order of
    // declaration.
    void TearDown() override {
        window.reset();
        clock.advance(0);
    }
    // Returns the view that has the focus after the key, as a bare pointer meant for comparing
    // only. Pass kEventModifierShift to walk backwards.
    Responder* tab(uint64_t modifiers = 0) {
        pt::typeKey(*window, keycode::kTab, "\t", modifiers);
        return window->firstResponder();
    }
};

TEST_F(KeyboardWindow, TabWalksTheControlsInReadingOrder) {
    View& content = *window->contentView();
    // Added out of order: the loop follows the places, top row first, left to right.
    auto b = button(content, {120, 150, 60, 24}, "b");
    auto a = button(content, {10, 150, 60, 24}, "a");
    auto disabled = button(content, {200, 150, 60, 24}, "disabled");
    disabled->setEnabled(false);
    // This frame overlaps the disabled button from x = 240 to 260. The click at x = 250 further
    // down lies in both and must reach this one, which was added later.
    auto refusing = button(content, {240, 150, 40, 24}, "refusing");
    refusing->setRefusesFirstResponder(true);
    // A box of controls is walked where it stands; a list with items is one stop.
    auto box = std::make_shared<View>(Rect{0, 90, 300, 50});
    content.addSubview(box);
    // The list spans y = 5 to 45 in the box and button c spans 15 to 35, so both have their middle
    // at 25 and count as one row. There c comes first, as 50 is left of 150.
    auto items = std::make_shared<Items>(Rect{150, 5, 100, 40});
    box->addSubview(items);
    auto item = std::make_shared<Items::Item>(Rect{5, 5, 20, 20});
    items->addSubview(item);
    auto c = button(*box, {50, 15, 60, 20}, "c"); // middle on the first row of the box
    auto hidden = std::make_shared<View>(Rect{0, 0, 300, 80});
    content.addSubview(hidden);
    button(*hidden, {10, 10, 60, 24}, "hidden");
    hidden->setHidden(true);

    // Left out are the disabled and the refusing button, the plain box itself, the item inside the
    // list and the button whose parent is hidden.
    EXPECT_EQ(automaticKeyViewLoop(content),
              (std::vector<View*>{a.get(), b.get(), c.get(), items.get()}));
    EXPECT_EQ(tab(), a.get()) << "from the window, the first stop";
    EXPECT_EQ(tab(), b.get());
    EXPECT_EQ(tab(), c.get());
    EXPECT_EQ(tab(), items.get());
    EXPECT_EQ(tab(), a.get()) << "round the loop";
    // The focus is on the first stop here, so Shift-Tab has to wrap round to the last.
    EXPECT_EQ(tab(kEventModifierShift), items.get());

    // Focus on an item inside the list goes on from the list.
    ASSERT_TRUE(window->makeFirstResponder(item.get()));
    EXPECT_EQ(tab(), a.get());
    ASSERT_TRUE(window->makeFirstResponder(item.get()));
    // Backwards from an item leads to the stop before the list, not to the list that holds the
    // item.
    EXPECT_EQ(tab(kEventModifierShift), c.get());

    // A click gives a button the focus too, unless it refuses it.
    pt::click(*window, {130, 160});
    EXPECT_EQ(window->firstResponder(), b.get());
    clock.advance(1);
    pt::click(*window, {250, 160});
    // The refusing button still fires its action on a click. It only leaves the focus where it
    // was, on b.
    EXPECT_EQ(actions, (std::vector<std::string>{"b", "refusing"}));
    EXPECT_EQ(window->firstResponder(), b.get());
}

TEST_F(KeyboardWindow, MouseOnlyControlsStayOutOfTheLoop) {
    MouseOnlyControls mouseOnly;
    View& content = *window->contentView();
    auto a = button(content, {10, 150, 60, 24}, "a");
    auto custom = std::make_shared<Swatch>(Rect{100, 150, 60, 24});
    content.addSubview(custom);
    EXPECT_EQ(tab(), custom.get()) << "views that accept by themselves still join";
    // The custom view is the only stop left, so Tab comes round to it again.
    EXPECT_EQ(tab(), custom.get());
    pt::click(*window, {20, 160});
    EXPECT_EQ(actions, std::vector<std::string>{"a"});
    EXPECT_EQ(window->firstResponder(), custom.get()) << "a click leaves the focus alone";
}

TEST_F(KeyboardWindow, SpacePressesTheFocusedButtonLikeAClick) {
    auto b = button(*window->contentView(), {10, 150, 60, 24}, "b");
    auto other = button(*window->contentView(), {100, 150, 60, 24}, "other");
    auto pressed = Image::create(4, 4);
    // Gives the cell a second image, so that the pressed look can be told apart by comparing
    // pointers.
    b->setAlternateImage(pressed);
    ASSERT_EQ(tab(), b.get());

    sendSpace(*window, EventType::KeyDown);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->buttonCell().imageToShow(), pressed) << "the pressed look while held";
    sendSpace(*window, EventType::KeyDown, true);
    EXPECT_TRUE(actions.empty()) << "nothing before the release, repeats included";
    sendSpace(*window, EventType::KeyUp);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(actions, std::vector<std::string>{"b"});

    // Toggle buttons toggle through the same click.
    b->setButtonType(ButtonType::Toggle);
    // A full press, down and up, clicks once, so the state changes a single time and ends On.
    pt::typeKey(*window, keycode::kSpace, " ");
    EXPECT_EQ(b->state(), CellStateValue::On);

    // Losing the focus while held cancels the press; the release then clicks nothing.
    actions.clear();
    sendSpace(*window, EventType::KeyDown);
    EXPECT_EQ(tab(), other.get());
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FALSE(b->isKeyPressed());
    // The release now goes to the other button, which never saw the key down. It must not click
    // either.
    sendSpace(*window, EventType::KeyUp);
    EXPECT_TRUE(actions.empty());

    // Space with control is someone else's shortcut; it travels on to the window.
    sendSpace(*window, EventType::KeyDown, false, kEventModifierControl);
    EXPECT_FALSE(other->isHighlighted());

    // So does leaving the window while held.
    ASSERT_TRUE(window->makeFirstResponder(b.get()));
    sendSpace(*window, EventType::KeyDown);
    b->removeFromSuperview();
    EXPECT_FALSE(b->isKeyPressed());
    EXPECT_FALSE(b->isHighlighted());
    // The button returns to the window and gets the focus again before the release, so the key up
    // does reach it. It must not act on the press that was cancelled when it left.
    window->contentView()->addSubview(b);
    ASSERT_TRUE(window->makeFirstResponder(b.get()));
    sendSpace(*window, EventType::KeyUp);
    EXPECT_TRUE(actions.empty());
    // The focus has to move before the button is disabled, since a disabled button no longer
    // accepts it, as the last check shows.
    window->makeFirstResponder(other.get());

    // A button disabled while focused swallows Space and sends nothing.
    other->setEnabled(false);
    pt::typeKey(*window, keycode::kSpace, " ");
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(other->acceptsFirstResponder());
}

TEST_F(KeyboardWindow, ReturnAndEscapeReachTheDefaultAndCancelButtons) {
    View& content = *window->contentView();
    auto ok = button(content, {200, 10, 80, 24}, "ok");
    ok->setKeyEquivalent(std::string(kKeyEquivalentReturn));
    auto cancel = button(content, {110, 10, 80, 24}, "cancel");
    cancel->setKeyEquivalent(std::string(kKeyEquivalentEscape));
    auto focused = button(content, {10, 150, 80, 24}, "focused");
    // With another button focused, Return and Escape have to get past it to find their own
    // buttons, while Space stays with it.
    window->makeFirstResponder(focused.get());

    struct Case {
        const char* what;
        uint16_t key;
        const char* characters;
        uint64_t modifiers;
        std::vector<std::string> expected;
    } cases[] = {
        {"Return", keycode::kReturn, "\r", 0, {"ok"}},
        {"the keypad's Enter", keycode::kKeypadEnter, "\x03", kEventModifierNumericPad, {"ok"}},
        {"Escape", keycode::kEscape, "\x1b", 0, {"cancel"}},
        {"Space, the focused button's key", keycode::kSpace, " ", 0, {"focused"}},
        {"Shift-Return is not Return", keycode::kReturn, "\r", kEventModifierShift, {}},
    };
    for (const Case& c : cases) {
        // Without this, a case that expects nothing would see the names left by the case before
        // it.
        actions.clear();
        pt::typeKey(*window, c.key, c.characters, c.modifiers);
        EXPECT_EQ(actions, c.expected) << c.what;
    }

    // A first responder that takes Return itself keeps it from the default button.
    struct TakesReturn : Swatch {
        using Swatch::Swatch;
        // Returning without calling the base class is what consumes Return. Other keys go on as
        // they would from any view.
        void keyDown(const Event& e) override {
            if (e.keyCode != keycode::kReturn) Swatch::keyDown(e);
        }
    };
    auto field = std::make_shared<TakesReturn>(Rect{10, 100, 80, 20});
    content.addSubview(field);
    window->makeFirstResponder(field.get());
    actions.clear();
    pt::typeKey(*window, keycode::kReturn, "\r");
    EXPECT_TRUE(actions.empty());

    // A default button that cannot click lets Return go by.
    window->makeFirstResponder(nullptr);
    // The focus has just left the field that swallows Return, so the empty list below is due to
    // the disabled button alone.
    ok->setEnabled(false);
    pt::typeKey(*window, keycode::kReturn, "\r");
    EXPECT_TRUE(actions.empty());
}

TEST(KeyEquivalent, MatchesTheKeyAndExactlyItsModifiers) {
    // Only charactersIgnoringModifiers is filled in, so a text match cannot come from the
    // characters field.
    auto key = [](uint16_t code, const char* ignoring, uint64_t modifiers) {
        Event e;
        e.type = EventType::KeyDown;
        e.keyCode = code;
        e.charactersIgnoringModifiers = ignoring;
        e.modifierFlags = modifiers;
        return e;
    };
    const uint64_t ctrl = kEventModifierControl;
    struct Case {
        Event e;
        std::string_view equivalent;
        uint64_t modifiers;
        bool matches;
    } cases[] = {
        {key(keycode::kS, "s", ctrl), "s", ctrl, true},
        {key(keycode::kS, "s", ctrl | kEventModifierCapsLock), "s", ctrl, true},
        {key(keycode::kS, "s", ctrl | kEventModifierShift), "s", ctrl, false},
        {key(keycode::kS, "s", 0), "s", ctrl, false},
        {key(keycode::kS, "s", 0), "", 0, false},
        // Return and Escape by their keys, whatever text a layout gives them.
        {key(keycode::kReturn, "", 0), kKeyEquivalentReturn, 0, true},
        {key(keycode::kEscape, "", 0), kKeyEquivalentEscape, 0, true},
        {key(keycode::kEscape, "", 0), kKeyEquivalentReturn, 0, false},
    };
    // Caps Lock is left out of the comparison, but an extra Shift or a missing Control spoils the
    // match. An empty equivalent matches nothing, even with no modifiers on either side.
    for (const Case& c : cases)
        EXPECT_EQ(keyEquivalentMatches(c.e, c.equivalent, c.modifiers), c.matches)
            << "key " << c.e.keyCode << " modifiers " << c.e.modifierFlags;
    Event up = key(keycode::kReturn, "\r", 0);
    up.type = EventType::KeyUp;
    EXPECT_FALSE(keyEquivalentMatches(up, kKeyEquivalentReturn, 0)) << "only key downs";
}

// ---- The focus ring ------------------------------------------------------------------

struct FocusRingPixels : KeyboardWindow {
    const Color background = Color(1, 1, 1);
    std::shared_ptr<Swatch> swatch = std::make_shared<Swatch>(Rect{40, 40, 40, 20});
    // The base SetUp has to run, as it makes the window key, and the ring is drawn in the key
    // window only.
    void SetUp() override {
        KeyboardWindow::SetUp();
        window->setBackgroundColor(background);
        window->contentView()->addSubview(swatch);
    }
    // Whether the window's pixel at p (window coordinates) is the ring's.
    bool ringAt(Point p) {
        // Compares with the current style rather than a fixed colour. Each component may differ by
        // 0.02 and alpha is not looked at.
        Color c = zwtest::renderedColour(*window, p);
        Color ring = focusRingStyle().color;
        return std::abs(c.red - ring.red) < 0.02 && std::abs(c.green - ring.green) < 0.02 &&
               std::abs(c.blue - ring.blue) < 0.02;
    }
};

TEST_F(FocusRingPixels, AroundTheFocusedViewOutsideItsDrawing) {
    // The swatch covers x = 40 to 80 and y = 40 to 60. With the gap of 1 and width of 2, the band
    // lies at 37 to 39 on the left and below, 81 to 83 on the right and 61 to 63 above.
    EXPECT_FALSE(ringAt({38.5, 50.5})) << "no ring before anything has the focus";
    ASSERT_EQ(tab(), swatch.get());
    // The band is 2 points wide, 1 point out: columns 37 and 38 left of x = 40.
    for (Point p : {Point{38.5, 50.5}, Point{37.5, 50.5}, Point{81.5, 50.5}, Point{60.5, 61.5},
                    Point{60.5, 37.5}})
        EXPECT_TRUE(ringAt(p)) << p.x << "," << p.y;
    // 39.5 falls in the gap, 36.5 is past the band on the left and 64.5 is past it above.
    for (Point p : {Point{39.5, 50.5}, Point{36.5, 50.5}, Point{60.5, 64.5}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        zwtest::expectColour(zwtest::renderedColour(*window, p), background, "gap and beyond");
    }
    zwtest::expectColour(zwtest::renderedColour(*window, {41.5, 50.5}), Color(1, 0, 0),
                         "the view's own pixels are its own");
    auto alone = swatch->renderToImage();
    ASSERT_TRUE(alone);
    zwtest::expectColour(alone->pixelAt(0, 10).value_or(Color{}), Color(1, 0, 0),
                         "the view drawn alone (a drag image) has no ring");
}

TEST_F(FocusRingPixels, ShownOnlyForKeyboardFocusInTheKeyWindow) {
    const Point band{38.5, 50.5};
    struct Case {
        const char* what;
        std::function<void()> act;
        bool ring;
    } cases[] = {
        {"a click focuses without the ring",
         [&] {
             pt::click(*window, {50, 50});
         },
         false},
        {"a key press shows it", [&] { pt::typeKey(*window, keycode::kA, "a"); }, true},
        {"not in a window that is not key", [&] { window->resignKeyWindow(); }, false},
        {"back when the window is key again", [&] { window->makeKeyWindow(); }, true},
        {"none for a view that asks for none",
         [&] { swatch->setFocusRingType(FocusRingType::None); }, false},
    };
    ASSERT_EQ(tab(), swatch.get());
    // The steps build on each other, so their order matters: the ring is showing from the Tab
    // above, the click has to take it away, and each later step starts from the state the last one
    // left.
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(ringAt(band), c.ring) << c.what;
    }
}

TEST_F(FocusRingPixels, FollowsTheFocusThroughPartialRedraws) {
    auto second = std::make_shared<Swatch>(Rect{150, 40, 40, 20}, Color(0, 0, 1));
    window->contentView()->addSubview(second);
    ASSERT_EQ(tab(), swatch.get());
    // Draws all that is pending first, so that each step below repaints only what it has itself
    // marked as changed.
    window->displayIfNeeded();
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"Tab to the next view", [&] { tab(); }},
        {"the focused view moves",
         [&] {
             // The ring reaches 3 points beyond the frame, so the move has to repaint that margin
             // at the old place as well as at the new one.
             second->setFrameOrigin({200, 120});
         }},
        {"the focused view is hidden", [&] { second->setHidden(true); }},
        {"the focus comes back by Shift-Tab", [&] { tab(kEventModifierShift); }},
        {"the focused view leaves", [&] { swatch->removeFromSuperview(); }},
    };
    for (const Case& c : cases) {
        c.act();
        window->displayIfNeeded();
        // Counts pixels that differ from a window drawn afresh. A piece of ring left behind or not
        // yet drawn makes it more than 0.
        EXPECT_EQ(zwtest::pixelsUnlikeAFullRender(*window), 0) << c.what;
    }
}

TEST_F(FocusRingPixels, ClippedByTheSuperview) {
    auto box = std::make_shared<View>(Rect{100, 100, 60, 40});
    window->contentView()->addSubview(box);
    // In window coordinates the view covers x = 100 to 130 and y = 110 to 130. The band above it,
    // at 131 to 133, fits in the box, which ends at 140. The band on the left, at 97 to 99, falls
    // outside.
    auto edge = std::make_shared<Swatch>(Rect{0, 10, 30, 20}); // on the box's left edge
    box->addSubview(edge);
    window->makeFirstResponder(edge.get());
    // The ring shows for keyboard focus only, so a key press goes before the checks.
    pt::typeKey(*window, keycode::kA, "a");
    EXPECT_TRUE(ringAt({115.5, 131.5})) << "above the view, inside the box";
    EXPECT_FALSE(ringAt({98.5, 120.5})) << "left of the view, outside the box";
}

TEST(FocusRingStyle, LengthsAreKeptInRange) {
    // The style is shared by the whole program, so it is put back below. The checks in between are
    // EXPECT, not ASSERT, so a failure does not skip that.
    FocusRingStyle saved = focusRingStyle();
    setFocusRingStyle({Color(0, 1, 0), NAN, -3, 1e9});
    EXPECT_EQ(focusRingStyle().width, 0);
    EXPECT_EQ(focusRingStyle().gap, 0);
    EXPECT_EQ(focusRingStyle().cornerRadius, 64);
    // With no width and no gap there is nothing to add, so the bounds are the view's own.
    EXPECT_EQ(focusRingBounds({0, 0, 10, 10}), (Rect{0, 0, 10, 10}));
    setFocusRingStyle(saved);
    // Gap 1 plus width 2 adds 3 on each side: the origin goes from 0 to -3 and the size from 10 to
    // 16.
    EXPECT_EQ(focusRingBounds({0, 0, 10, 10}), (Rect{-3, -3, 16, 16}));
    // An empty rectangle stays empty instead of growing to 6 by 6.
    EXPECT_EQ(focusRingBounds({}), Rect{});
}

} // namespace
