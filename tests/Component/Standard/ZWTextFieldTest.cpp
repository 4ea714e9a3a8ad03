// The skinned text and number fields and their formatters: the length and number rules,
// the clamp, the centring, editing colours on the shared editor, and typing through the
// window as a user does.
#include "Component/Standard/ZWTextField.h"
#include "Component/Action/ZWFormatter.h"
#include "Component/Action/ZWNumberFormatter.h"
#include "Component/Standard/ZWNumberTextField.h"
#include "ElseObj/ZWLogger.h"
#include "platform/Pasteboard.h"
#include "platform/Window.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace platform;
namespace pt = platform::testing;
namespace kc = platform::keycode;

namespace {

// Covers the text fields at three levels: formatters and static functions through tables of cases,
// fields set from code, and fields in a window receiving clicks and keys. The Form fixture
// supplies that window with one number field and one text field, which take turns on the window's
// single editor. Edited text passes the formatter at each keystroke, while clamping and the action
// wait until editing ends. A number field's typing limits reach its formatter only through
// resetFormat, so tests call that after changing them.
TEST(ZWFormatter, LengthRule) {
    struct Case {
        const char* text;
        int maxLenth;
        bool accepted;
    } cases[] = {
        {"ab", 2, true},          {"abc", 2, false},         {"", 2, true}, {"abcdef", 0, true},
        {"abcdef", -1, true},     {"\u00E9\u00E9", 2, true}, // characters, not bytes
        {"\U0001F600a", 2, true},                            // nor UTF-16 units
    };
    // A limit of 0 or below means no limit. The accented pair is 4 bytes and the last case 3
    // UTF-16 units, yet both count as 2 characters and fit a limit of 2.
    for (const Case& c : cases) {
        ZWFormatter f;
        f.setMaxLenth(c.maxLenth);
        std::string s = c.text;
        TextRange sel;
        EXPECT_EQ(f.isPartialStringValid(s, sel, "", {}, nullptr), c.accepted)
            << c.text << " / " << c.maxLenth;
        EXPECT_EQ(s, c.text); // never rewritten
    }
}

TEST(ZWFormatter, ValuesAsText) {
    ZWFormatter f;
    EXPECT_EQ(f.stringForObjectValue(Value("abc")), "abc");
    EXPECT_EQ(f.stringForObjectValue(Value(42)), "42");
    EXPECT_EQ(f.stringForObjectValue(Value(2.5)), "2.5");
    // An empty value and a list have no text form, which is reported as nullopt and not as an
    // empty string.
    EXPECT_EQ(f.stringForObjectValue(Value()), std::nullopt);
    EXPECT_EQ(f.stringForObjectValue(Value(ValueList{1})), std::nullopt);
    Value v;
    // The way back does no parsing: text becomes a string value as it stands.
    EXPECT_TRUE(f.getObjectValue(v, "x", nullptr));
    EXPECT_EQ(v, Value("x"));
}

TEST(ZWNumberFormatter, NumberRule) {
    struct Case {
        const char* text;
        int maxLenth;
        bool hasNegative;
        bool accepted;
    } cases[] = {
        // The limit of three with a minus sign allowed.
        {"-", 3, true, true},
        {"-12", 3, true, true},
        {"-123", 3, true, true},
        {"1234", 3, true, false},
        {"-1234", 3, true, false},
        {"12a", 3, true, false},
        {"123", 3, true, true},
        {"", 3, true, true},
        // Without the minus sign: a whole negative number still passes (pasted).
        {"-", 3, false, false},
        {"-5", 3, false, true},
        {"-123", 3, false, false},
        // White space and a plus sign are part of a whole number; nothing may follow.
        {" 5", 0, false, true},
        {"+5", 0, false, true},
        {"5 ", 0, false, false},
        {"+", 0, true, false},
        // Neither a lone minus nor a whole number.
        {"--5", 0, true, false},
        {"-a5", 0, true, false},
        {"-5-", 0, true, false},
        // No limit, and digits beyond int.
        {"99999999999999", 0, false, true},
        {"\xEF\xBC\x95", 0, false, false},
    };
    // With hasNegative the minus is not counted, so "-123" fits a limit of 3 and "-1234" does not.
    // Without it the minus counts like any character: "-5" fits, but "-123" is four long and
    // fails.
    for (const Case& c : cases)
        EXPECT_EQ(ZWNumberFormatter::passesNumberRule(c.text, c.maxLenth, c.hasNegative),
                  c.accepted)
            << '"' << c.text << "\" max " << c.maxLenth << " neg " << c.hasNegative;
}

TEST(ZWNumberTextField, ClampTable) {
    struct Case {
        int v, minNum, maxNum, expected;
    } cases[] = {
        {25, 1, 10, 10},      {-3, 1, 10, 1},  {5, 1, 10, 5},
        {7, 0, 0, 0},         {7, 20, 10, 20}, {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, -5, 5, -5},
    };
    // The minimum wins when the range is reversed: 7 in 20..10 is held to 10 first, which leaves
    // 7, and then raised to 20. A range of 0..0 turns every number into 0.
    for (const Case& c : cases)
        EXPECT_EQ(ZWNumberTextField::clampValue(c.v, c.minNum, c.maxNum), c.expected)
            << c.v << " in " << c.minNum << ".." << c.maxNum;
}

TEST(ZWTextFieldCell, CentringIsAFunctionOfRectAndFontMetrics) {
    struct Case {
        Rect r;
        double ascender, descender;
        Rect expected;
    } cases[] = {
        {{0, 0, 100, 22}, 12, -3, {0, 3, 100, 16}},   // the classic example
        {{5, 10, 100, 21}, 12, -3, {5, 13, 100, 15}}, // odd room rounds down
        {{0, 0, 100, 14}, 12, -3, {0, -1, 100, 16}},  // one lower than the font: grows
        {{0, 0, 100, 22}, NAN, -3, {0, 0, 100, 22}},
    };
    // The text height is ascender minus descender, here 15, and half the spare room, rounded down,
    // is taken off top and bottom. For a height of 22 that is 7 / 2, so 3, leaving 16; for 14 it
    // is -1, which moves the frame up by 1 and grows it to 16. A metric that is not a number
    // leaves the rect unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(ZWTextFieldCell::centredTextFrame(c.r, c.ascender, c.descender), c.expected)
            << c.r.height();
    ZWTextFieldCell cell;
    // Centring is off in a new cell, so the frame comes back as given.
    EXPECT_EQ(cell.adjustedFrameToVerticallyCenterText({0, 0, 50, 40}), (Rect{0, 0, 50, 40}));
    cell.setIsVericalCenter(true);
    Font f = cell.font();
    EXPECT_EQ(cell.adjustedFrameToVerticallyCenterText({0, 0, 50, 40}),
              ZWTextFieldCell::centredTextFrame({0, 0, 50, 40}, f.ascender(), f.descender()));
}

// A key window holding both fields. The number field spans y 60 to 82 and the text field 20 to 42,
// so clicks at 71 and 31 hit their middles. The clock comes first among the members, so it exists
// before the window and outlives it.
struct Form {
    pt::ManualClock clock{5};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 300, 100});
    std::shared_ptr<ZWNumberTextField> number =
        View::create<ZWNumberTextField>(Rect{10, 60, 80, 22});
    std::shared_ptr<ZWTextField> text = View::create<ZWTextField>(Rect{10, 20, 200, 22});
    int numberActions = 0;
    Form() {
        window->makeKeyAndOrderFront();
        window->contentView()->addSubview(number);
        window->contentView()->addSubview(text);
        number->setAction([this](Control&) { ++numberActions; });
    }
    // Sends a letter with Control held. The typed text is left empty, so the key acts as a command
    // and inserts nothing; 'v' pastes.
    void control(char letter) {
        pt::typeKey(*window, pt::keyCodeForCharacter(char32_t(letter)), "", kEventModifierControl,
                    std::string(1, letter));
    }
};

TEST(ZWNumberTextField, TypingIsFilteredAndReturnClampsAndActsOnce) {
    Form f;
    f.number->setMaxLenth(3);
    f.number->setMinNum(0);
    f.number->setMaxNum(100);
    // Hands the limit of 3 to the number formatter; until then the formatter has no limit.
    f.number->resetFormat();
    pt::click(*f.window, {20, 71});
    // The "a" is refused by itself and typing goes on, leaving "123". The limit counts digits, not
    // size, so 123 is allowed here although it exceeds the maximum of 100.
    pt::typeText(*f.window, "12a3");
    ASSERT_NE(f.number->currentEditor(), nullptr);
    EXPECT_EQ(f.number->currentEditor()->string(), "123");
    pt::typeKey(*f.window, kc::kReturn, "\r");
    EXPECT_EQ(f.numberActions, 1);
    EXPECT_EQ(f.number->intValue(), 100);
    EXPECT_EQ(f.number->stringValue(), "100");
}

TEST(ZWNumberTextField, NewFieldEndsAnyNumberAsZeroAndPastedNegativesPass) {
    Form f;
    // The range was never set: 0..0.
    pt::click(*f.window, {20, 71});
    pt::typeText(*f.window, "-");
    EXPECT_EQ(f.number->currentEditor()->string(), ""); // no minus sign without hasNegative
    Pasteboard::general()->clearContents();
    // Pasted text is judged as a whole: "-5" is a complete number, while the typed "-" alone was
    // not.
    Pasteboard::general()->setString("-5");
    f.control('v');
    EXPECT_EQ(f.number->currentEditor()->string(), "-5");
    f.window->makeFirstResponder(nullptr);
    // The clamp applies when editing ends, so -5 becomes 0 in the range 0..0.
    EXPECT_EQ(f.number->intValue(), 0);
    // Typing rules change only at resetFormat.
    f.number->setHasNegative(true);
    f.number->setMinNum(-9);
    f.number->setMaxNum(9);
    f.window->makeFirstResponder(f.number.get());
    pt::typeText(*f.window, "-"); // over the selected "0"
    EXPECT_EQ(f.number->currentEditor()->string(), "0");
    // Now hasNegative reaches the formatter, even in the middle of editing. The refused minus left
    // "0" selected, so "-3" replaces it.
    f.number->resetFormat();
    pt::typeText(*f.window, "-3");
    EXPECT_EQ(f.number->currentEditor()->string(), "-3");
    f.window->makeFirstResponder(nullptr);
    EXPECT_EQ(f.number->intValue(), -3);
}

TEST(ZWTextField, EditingColoursAreEachFieldsOwn) {
    Form f;
    f.text->setInsertionColor(Color(1, 0, 0));
    f.text->setSelectFontColor(Color(0, 1, 0)); // no background colour set
    ASSERT_TRUE(f.window->makeFirstResponder(f.text.get()));
    FieldEditor* editor = f.window->fieldEditor(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->insertionPointColor(), Color(1, 0, 0));
    // An unset background falls back to the default one, while the font colour is the field's own.
    auto defaults = FieldEditor::defaultSelectedTextAttributes();
    EXPECT_EQ(editor->selectedTextAttributes(),
              (SelectedTextAttributes{defaults.background, Color(0, 1, 0)}));
    // The next field sets no colours: the editor is back to the defaults.
    ASSERT_TRUE(f.window->makeFirstResponder(f.number.get()));
    // Same editor object as before: without a reset on the change of field, the red insertion
    // point would carry over.
    EXPECT_EQ(editor->insertionPointColor(), Color::black());
    EXPECT_EQ(editor->selectedTextAttributes(), defaults);
}

TEST(ZWTextField, ObjectValuesGoThroughTheFormatter) {
    Form f;
    EXPECT_TRUE(f.number->setObjectValue(Value(42)));
    EXPECT_EQ(f.number->stringValue(), "42");
    EXPECT_EQ(f.number->objectValue(), Value(42));
    // A refused value returns false and leaves the earlier 42 in place.
    EXPECT_FALSE(f.number->setObjectValue(Value("text"))); // no text for it: unchanged
    EXPECT_EQ(f.number->stringValue(), "42");
    f.number->setStringValue("4x");
    // "4x" does not read as a number, so there is no object value, neither 4 nor the earlier 42.
    EXPECT_EQ(f.number->objectValue(), std::nullopt);
    f.text->setMaxLenth(5); // a ZWFormatter: numbers as decimal text, text as itself
    EXPECT_TRUE(f.text->setObjectValue(Value(7.5)));
    EXPECT_EQ(f.text->stringValue(), "7.5");
    // The type is not kept on the way back: 7.5 went in as a number and comes out as the string
    // "7.5".
    EXPECT_EQ(f.text->objectValue(), Value("7.5"));
}

TEST(ZWTextField, FocusAnswersWhatTheToolkitAnswered) {
    Form f;
    auto loose = View::create<ZWTextField>(Rect{0, 0, 50, 20});
    EXPECT_FALSE(loose->becomeFirstResponder()); // in no window
    f.text->setEnabled(false);
    EXPECT_FALSE(f.window->makeFirstResponder(f.text.get()));
    f.text->setEnabled(true);
    EXPECT_TRUE(f.window->makeFirstResponder(f.text.get()));
}

TEST(ZWTextField, CellIsLookedUpEachTimeAndMaxLenthPicksAFormatter) {
    Form f;
    ASSERT_NE(f.text->txtCell(), nullptr);
    // The flag set next must land in this new cell, which fails if the field remembers the cell it
    // was built with.
    f.text->setCell(std::make_unique<ZWTextFieldCell>());
    f.text->setIsVericalCenter(true);
    EXPECT_TRUE(f.text->txtCell()->isVericalCenter());
    f.text->setCell(std::make_unique<TextFieldCell>());
    // txtCell gives null for a cell of another type, so callers have to check it.
    EXPECT_EQ(f.text->txtCell(), nullptr);
    f.text->setIsVericalCenter(false); // only stored
    EXPECT_FALSE(f.text->isVericalCenter());

    f.text->setMaxLenth(2);
    // The text field had its formatter made by setMaxLenth, with the limit already in it.
    auto* plain = dynamic_cast<ZWFormatter*>(f.text->formatter().get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->maxLenth(), 2);
    f.number->setMaxLenth(4); // the number formatter takes it at resetFormat only
    EXPECT_EQ(f.number->numberFormatter()->maxLenth(), 0);
    auto other = std::make_shared<NumberFormatter>();
    f.text->setFormatter(other);
    f.text->setMaxLenth(7);
    // A formatter of another kind is not replaced; the field just remembers the 7.
    EXPECT_EQ(f.text->formatter(), other);
    EXPECT_EQ(f.text->maxLenth(), 7);
}

TEST(ZWTextField, EndOfEditingLogsAndActsAndTheLimitHolds) {
    Form f;
    std::vector<std::string> lines;
    ZWLogger& logger = ZWLogger::getLogger();
    // The writer refers to the local lines, so it is taken off again below, before the log is
    // examined.
    logger.setConsoleWriter([&](std::string_view l) { lines.emplace_back(l); });
    int actions = 0;
    f.text->setAction([&](Control&) { ++actions; });
    f.text->setMaxLenth(2);
    ASSERT_TRUE(f.window->makeFirstResponder(f.text.get()));
    pt::typeText(*f.window, "abc");
    EXPECT_EQ(f.text->currentEditor()->string(), "ab");
    pt::typeKey(*f.window, kc::kDelete, "\x7f");
    pt::typeKey(*f.window, kc::kDelete, "\x7f");
    // Empty text must pass the length rule, or the last character could not be deleted.
    EXPECT_EQ(f.text->currentEditor()->string(), "");
    pt::typeText(*f.window, "ok");
    f.window->makeFirstResponder(nullptr);
    logger.setConsoleWriter(nullptr);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(f.text->stringValue(), "ok");
    // Neither typing nor deleting logs anything; the single line comes from the end of editing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[ZWDebugInfo] ----- End"), std::string::npos) << lines[0];
}

struct ClickCounter : ZWTextFieldDelegate {
    int clicks = 0;
    void mouseDownTextFieldClicked(ZWTextField&) override { ++clicks; }
};

TEST(ZWTextField, ClicksReachAWeaklyHeldDelegateAndTheFrameLineIsDrawn) {
    Form f;
    auto counter = std::make_shared<ClickCounter>();
    f.text->setTxtDelegate(counter);
    pt::click(*f.window, {20, 31});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_NE(f.text->currentEditor(), nullptr); // and editing started
    f.window->makeFirstResponder(nullptr);
    counter.reset();
    pt::click(*f.window, {20, 31}); // the delegate is gone: nothing to tell
    // The test held the only owning pointer, so after the reset the field reports no delegate.
    EXPECT_EQ(f.text->txtDelegate(), nullptr);

    f.text->setFrameColor(Color(0, 0, 1));
    pt::RecordingGraphics g;
    {
        // Makes g the current graphics for this block, so that drawRect's calls are recorded
        // there.
        Graphics::CurrentGuard guard(&g);
        f.text->drawRect(f.text->bounds());
    }
    auto strokes = g.calls(pt::DrawOp::StrokePath);
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes.back().color, Color(0, 0, 1));
    // The path runs half a point inside the 200 by 22 bounds, so a line one point wide falls on
    // whole pixels. It is the last stroke, drawn over whatever came before.
    EXPECT_EQ(strokes.back().path.bounds(), (Rect{0.5, 0.5, 199, 21}));
}

TEST(ZWTextField, CentredFieldEditsInTheCentredFrame) {
    Form f;
    f.text->setIsVericalCenter(true);
    ASSERT_TRUE(f.window->makeFirstResponder(f.text.get()));
    Rect centred = f.text->txtCell()->adjustedFrameToVerticallyCenterText(f.text->bounds());
    EXPECT_EQ(f.text->currentEditor()->frame(), f.text->txtCell()->titleRectForBounds(centred));
    // The tolerance of 1 allows for the rounding in the centring: a text height of 15 in a field
    // of 22 gives a frame of 16.
    EXPECT_NEAR(f.text->currentEditor()->frame().height(),
                f.text->font().ascender() - f.text->font().descender(), 1);
}

} // namespace
