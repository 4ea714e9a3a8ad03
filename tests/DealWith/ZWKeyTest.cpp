// Key names and the hot-key field: the key table, the display text, and recording through
// the window (modifiers, Escape, targets that refuse and accept, focus loss).
#include "DealWith/ZWKey.h"
#include "Component/Standard/ZWHotKeyTextField.h"
#include "platform/Window.h"
#include "platform/qt/QtInputForTesting.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
namespace pt = platform::testing;
namespace kc = platform::keycode;

namespace {

// These tests compare the key table and the shortcut text with fixed rows, then drive a recording
// field inside a real window with synthetic events. Form wires one window, a field, a shared
// shortcut that starts as Control-A, and a target that accepts or refuses proposals. A click on
// the field has to come first, because recording starts there; keys and modifier changes then go
// through the window. Results are read from the field's text, from the shared shortcut, which
// changes only on acceptance, and from the target's counters.
TEST(ZWKey, Table) {
    EXPECT_EQ(ZWKey::rowCount(), 120);
    struct Case {
        int code;
        // nullopt stands for a code without a row, while an empty string is a row whose text is
        // empty: compare 52 with 255.
        std::optional<std::string> name, shown;
    } cases[] = {
        {0, "A", "A"},
        {36, "Return", "\u21A9"},
        {53, "Escapse", "\u238B"},
        {-1, "Unkown", "Unkown"},
        {255, "", ""},
        {52, std::nullopt, std::nullopt},
        {39, "Quote", "'"},
        {42, "Backslash", "\\"},
        {50, "Grave", "`"},
        {59, "Control", "\u2302"},
        {126, "UpArrow", "\u2191"},
        {127, std::nullopt, std::nullopt},
        {256, std::nullopt, std::nullopt},
        {65535, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZWKey::getStrByKeycode(c.code), c.name) << c.code;
        EXPECT_EQ(ZWKey::getDesStrByKeycode(c.code), c.shown) << c.code;
    }
    EXPECT_EQ(ZWKey::getKeyInfo(24), (ZWKeyInfo{24, "Equal", "=", false}));
}

TEST(ZWKey, ModifierRows) {
    std::set<int> modifiers{48,  51,  10,  64,  72,  73,  74,  102, 104,
                            114, 115, 116, 117, 119, 121, 255, -1};
    for (int c = 55; c <= 63; ++c)
        modifiers.insert(c);
    // The scan runs past both ends of the table, so codes without a row, such as 52 or 256, must
    // answer false as well.
    for (int c = -5; c <= 300; ++c)
        EXPECT_EQ(ZWKey::isModifyKey(c), modifiers.count(c) > 0) << c;
}

TEST(ZWHotKeyTextField, DisplayText) {
    using F = ZWHotKeyTextField;
    // The expected text is the modifier glyphs followed by the key's shown text. With code 255
    // that text is empty, so only the Option glyph remains.
    struct Case {
        int flags, code;
        const char* text;
    } cases[] = {
        {F::kCommandBit | F::kShiftBit, 1, "\u2318\u21E7S"},
        {F::kShiftBit | F::kControlBit | F::kCommandBit | F::kOptionBit, 0,
         "\u2303\u2325\u2318\u21E7A"},              // always this order
        {F::kControlBit, 59, "\u2303\u2302"},       // the glyph is not the Control row's
        {F::kOptionBit, 255, "\u2325"},             // modifiers alone
        {0, 52, "Unkown"},                          // a code without a row
        {int(kEventModifierCapsLock), 49, "Space"}, // other bits show nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(F::keyFlagString(c.flags, c.code), c.text) << c.flags << " " << c.code;
}

// Accepts only shortcuts with a modifier; counts what it is asked and told.
struct NeedsModifier : ZWHotKeyTarget {
    int asked = 0, changed = 0;
    // Runs inside the question, before the answer is given, so a test can change the form in the
    // middle of the field's call.
    std::function<void()> whileAsked;
    std::optional<bool> hotkeyShouldChange(ZWHotKey& key) override {
        ++asked;
        if (whileAsked) whileAsked();
        // The key passed in must carry the proposed flags, not the old ones: a plain S is refused
        // although the form's shortcut still holds Control.
        return (key.modifierFlags() & 0x1E0000) != 0;
    }
    void hotkeyDidChange(ZWHotKey&) override { ++changed; }
};

// Takes every Control key equivalent, to show the recording field comes first.
struct Grabber : View {
    using View::View;
    int taken = 0;
    // Claims whatever event it is handed. The comma expression counts first and then yields true,
    // so taken stays 0 only while nothing is offered to this view.
    bool performKeyEquivalent(const Event&) override { return ++taken, true; }
};

struct Form {
    // Declared first, so it is built before the window and destroyed after it.
    pt::ManualClock clock{4};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 100});
    // Covers 10 to 160 across and 10 to 32 up, so the clicks at (20, 21) land in it and miss the
    // grabber, which starts at 200.
    std::shared_ptr<ZWHotKeyTextField> field =
        View::create<ZWHotKeyTextField>(Rect{10, 10, 150, 22});
    std::shared_ptr<Grabber> grabber = View::create<Grabber>(Rect{200, 10, 20, 20});
    std::shared_ptr<ZWHotKey> key = std::make_shared<ZWHotKey>();
    // This is the owning reference; the field does not keep the target alive.
    std::shared_ptr<NeedsModifier> target = std::make_shared<NeedsModifier>();
    Form() {
        window->makeKeyAndOrderFront();
        window->contentView()->addSubview(field);
        window->contentView()->addSubview(grabber);
        // The shortcut is filled in before the field receives it, so the resting text is Control-A
        // from the start.
        key->setKeyCode(kc::kA);
        key->setModifierFlags(int(kEventModifierControl));
        field->setSelKey(key);
        field->setHotKeytarget(target);
    }
    // Sends the complete set of held modifiers, not a difference: 0 means that all of them were
    // released.
    void flags(uint64_t f) {
        Event e;
        e.type = EventType::FlagsChanged;
        e.modifierFlags = f;
        window->sendEvent(e);
    }
};

TEST(ZWHotKeyTextField, ClickShowsModifiersAsHeldAndEscapeRestores) {
    Form f;
    EXPECT_EQ(f.field->stringValue(), "\u2303A");
    pt::click(*f.window, {20, 21});
    EXPECT_TRUE(f.field->isEditing());
    EXPECT_EQ(f.window->firstResponder(), f.field.get());
    EXPECT_EQ(f.window->fieldEditor(false), nullptr); // no editor, no input method
    EXPECT_EQ(f.window->textInputClient(), nullptr);
    EXPECT_EQ(f.field->stringValue(), "");
    EXPECT_EQ(f.field->textColor(), Color::calibratedRGB(0.333, 0.333, 0.333, 1));
    f.flags(kEventModifierOption);
    EXPECT_EQ(f.field->stringValue(), "\u2325");
    f.flags(0);
    EXPECT_EQ(f.field->stringValue(), "");
    pt::typeKey(*f.window, kc::kEscape, "\x1b");
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.window->firstResponder(), f.window.get());
    EXPECT_EQ(f.field->stringValue(), "\u2303A");
    EXPECT_EQ(f.field->textColor(), Color::black());
    // Escape ends recording without being proposed, so the target was never asked.
    EXPECT_EQ(f.target->asked, 0);
}

TEST(ZWHotKeyTextField, TargetRefusesThenAcceptsAndKeysComeBeforeEquivalents) {
    Form f;
    pt::click(*f.window, {20, 21});
    pt::typeKey(*f.window, kc::kS, "s");
    EXPECT_EQ(f.target->asked, 1);
    EXPECT_TRUE(f.field->isEditing()); // refused: still recording
    EXPECT_EQ(f.key->keyCode(), kc::kA);
    EXPECT_EQ(f.key->modifierFlags(), int(kEventModifierControl));
    // The refused key stays visible although the shortcut itself is still Control-A; the text
    // shows the last attempt, not the stored value.
    EXPECT_EQ(f.field->stringValue(), "S");
    // Tab and a Control key are proposed, not used for navigation or key equivalents.
    pt::typeKey(*f.window, kc::kTab, "\t");
    pt::typeKey(*f.window, kc::kC, "\x03", kEventModifierControl, "c");
    EXPECT_EQ(f.grabber->taken, 0);
    EXPECT_EQ(f.target->asked, 3); // Tab refused, Control-C accepted
    EXPECT_EQ(f.target->changed, 1);
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.key->keyCode(), kc::kC);
    EXPECT_EQ(f.field->stringValue(), "\u2303C");
    // Not recording, the same key is an equivalent again.
    pt::typeKey(*f.window, kc::kC, "\x03", kEventModifierControl, "c");
    EXPECT_EQ(f.grabber->taken, 1);
    // Super-Shift-S as a modifier change and the key.
    pt::click(*f.window, {20, 21});
    f.flags(kEventModifierCommand);
    // Holding Shift as well repeats the Command bit, since each event replaces the previous
    // modifier state.
    f.flags(kEventModifierCommand | kEventModifierShift);
    EXPECT_EQ(f.field->stringValue(), "\u2318\u21E7");
    pt::typeKey(*f.window, kc::kS, "S", kEventModifierCommand | kEventModifierShift);
    EXPECT_EQ(f.key->keyCode(), kc::kS);
    EXPECT_EQ(f.key->modifierFlags(), int(kEventModifierCommand | kEventModifierShift));
    EXPECT_EQ(f.field->stringValue(), "\u2318\u21E7S");
    // Counts accepted shortcuts only: Control-C and then Command-Shift-S.
    EXPECT_EQ(f.target->changed, 2);
}

TEST(ZWHotKeyTextField, FocusLossUnknownKeysAndMissingPartsChangeNothing) {
    Form f;
    pt::click(*f.window, {20, 21});
    // A key without a known code is neither proposed nor displayed, and recording goes on until
    // the focus is lost.
    pt::typeKey(*f.window, kc::kUnknown, "\u00E9");
    EXPECT_EQ(f.target->asked, 0);
    EXPECT_EQ(f.field->stringValue(), "");
    f.window->makeFirstResponder(nullptr); // focus taken
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.field->stringValue(), "\u2303A");

    // Without a shortcut: nothing is proposed and the resting text is empty.
    f.field->setSelKey(nullptr);
    EXPECT_EQ(f.field->stringValue(), "");
    pt::click(*f.window, {20, 21});
    pt::typeKey(*f.window, kc::kS, "s", kEventModifierControl, "s");
    EXPECT_EQ(f.target->asked, 0);
    // The attempt is displayed even with no shortcut to store it in; endEdit then returns to the
    // empty resting text.
    EXPECT_EQ(f.field->stringValue(), "\u2303S");
    f.field->endEdit();
    EXPECT_EQ(f.field->stringValue(), "");

    // The target is held weakly: once gone, keys are only shown.
    f.field->setSelKey(f.key);
    f.target.reset();
    pt::click(*f.window, {20, 21});
    pt::typeKey(*f.window, kc::kS, "s", kEventModifierControl, "s");
    EXPECT_EQ(f.key->keyCode(), kc::kA);
    // Control-S would have been accepted by the target. With nobody to accept it, the shortcut
    // keeps A and recording continues.
    EXPECT_TRUE(f.field->isEditing());
}

TEST(ZWHotKeyTextField, StaysAliveWhileTheTargetDropsIt) {
    Form f;
    std::weak_ptr<View> weak = f.field;
    // Drops the view tree's reference and the form's own while the field is still waiting for the
    // answer. The field has to keep itself alive until its key handling is finished.
    f.target->whileAsked = [&] {
        f.field->removeFromSuperview();
        f.field.reset();
    };
    pt::click(*f.window, {20, 21});
    pt::typeKey(*f.window, kc::kS, "s", kEventModifierControl, "s");
    // Once the event is done nothing may hold the field any longer, yet the accepted S must have
    // reached the shortcut.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(f.key->keyCode(), kc::kS);
}

TEST(ZWHotKeyTextField, RecordsAltThroughTheQtHost) {
    Form f;
    ASSERT_TRUE(qt::attachHostForTesting(*f.window));
    pt::click(*f.window, {20, 21});
    constexpr int kQtKeyAlt = 0x01000023, kQtAlt = 0x08000000;
    // The press arrives with mask 0 and the release still carries Alt. Reading the mask alone
    // would show the glyph on release and nothing on press, so the key itself has to be taken into
    // account.
    qt::sendQtKeyForTesting(*f.window, true, kQtKeyAlt, 64, "", 0); // X11: state before
    EXPECT_EQ(f.field->stringValue(), "\u2325");
    qt::sendQtKeyForTesting(*f.window, false, kQtKeyAlt, 64, "", kQtAlt);
    EXPECT_EQ(f.field->stringValue(), "");
}

} // namespace
