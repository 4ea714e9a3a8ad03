// Text fields and the window's field editor through real event routing: typing, the
// proposals a formatter refuses, undo, selection by keys and mouse, clipboards, the caret's
// blink, two fields sharing the editor, Tab and Return, input methods and the Qt host.
#include "platform/TextField.h"
#include "platform/FieldEditor.h"
#include "platform/FocusRing.h"
#include "platform/Pasteboard.h"
#include "platform/Window.h"
#include "platform/qt/QtInputForTesting.h"
#include "platform/testing/EventHelpers.h"
#include "platform/testing/ManualClock.h"
#include "platform/testing/RecordingGraphics.h"

#include "../support/RenderHelpers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
// Qt's key and modifier values, as the backend's test helpers take them.
constexpr int kQtKeyAlt = 0x01000023, kQtKeySuperL = 0x01000053;
// These are bits of the modifier state, joined with | when both keys are held; the two values
// above identify the keys themselves.
constexpr int kQtAlt = 0x08000000, kQtMeta = 0x10000000;
namespace pt = platform::testing;
namespace kc = platform::keycode;

namespace {

// Accepts texts of at most three digits, as a short number field does.
struct ThreeDigits : Formatter {
    // Mutable because the check is a const method. It counts proposals, refused ones included, so
    // a test can tell an edit that was turned down from one that was not proposed at all.
    mutable int asked = 0;
    bool isPartialStringValid(std::string& partial, TextRange&, const std::string&, TextRange,
                              std::string*) const override {
        ++asked;
        // size() counts bytes, which equals characters for the digits that pass. A single accented
        // or Japanese character may get through here but fails the digit test below.
        if (partial.size() > 3) return false;
        for (char c : partial)
            if (c < '0' || c > '9') return false;
        // Empty text arrives here as well and is accepted, which lets undo take a field back to
        // nothing.
        return true;
    }
};

// A key window with two text fields that point to each other as next key view, and a counter for
// each field's action. Tests send events through the window and then look at the field's value,
// the shared editor and the counters, because the value changes only when editing ends or a test
// sets it.
struct Form {
    // Declared first, so it is built before the window and fields and outlives them.
    pt::ManualClock clock{10};
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{100, 100, 400, 120});
    std::shared_ptr<TextField> field = View::create<TextField>(Rect{10, 60, 200, 22});
    std::shared_ptr<TextField> other = View::create<TextField>(Rect{10, 20, 200, 22});
    int actions = 0, otherActions = 0;

    Form() {
        window->makeKeyAndOrderFront();
        window->contentView()->addSubview(field);
        window->contentView()->addSubview(other);
        // The actions capture this, so a Form has to stay where it was built for as long as its
        // fields can act. The tests make it as a local and do not move it.
        field->setAction([this](Control&) { ++actions; });
        other->setAction([this](Control&) { ++otherActions; });
        field->setNextKeyView(other);
        other->setNextKeyView(field);
    }
    // Null whenever this field is not the one editing, even if the other field is. It goes through
    // field, so it cannot be used once a test has reset that pointer.
    FieldEditor* editor() const { return field->currentEditor(); }
    // Window coordinates of the caret position before index of the field's editor line.
    Point at(const std::shared_ptr<TextField>& f, size_t index) const {
        // Without an editor there is no line to measure, and a fixed point inside the field is
        // returned whatever the index; that is enough to click it and start editing.
        FieldEditor* e = f->currentEditor();
        double x = e ? e->xForIndex(index) : 0;
        // The extra 0.2 puts the point just to the right of the boundary, so that a hit lands on
        // this index and not on the one before.
        Point local{x + 0.2, 5};
        return e ? e->convertPointToView(local, nullptr) : f->convertPointToView({5, 11}, nullptr);
    }
    void key(uint16_t code, const std::string& chars, uint64_t mods = 0,
             const std::string& ignoring = {}) {
        pt::typeKey(*window, code, chars, mods, ignoring);
    }
    void control(char letter, uint64_t extra = 0) {
        // Ctrl with a letter sends a control character: 'c' gives 3 and 'z' gives 26. The plain
        // letter goes along as the text without modifiers. The letter must be a lower-case a to z
        // for the subtraction to work.
        key(pt::keyCodeForCharacter(char32_t(letter)), std::string(1, char(letter - 'a' + 1)),
            kEventModifierControl | extra, std::string(1, letter));
    }
};

TEST(TextField, ClickTypeReturnActsOnceAndKeepsTheFocus) {
    Form f;
    f.field->setStringValue("ab");
    // An x of 150 lies far to the right of the two letters, so the caret goes to the end of the
    // text.
    pt::click(*f.window, f.field->convertPointToView({150, 11}, nullptr));
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.window->firstResponder(), f.editor());
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{2, 0})); // caret after the text
    pt::typeText(*f.window, "cé");
    EXPECT_EQ(f.editor()->string(), "abcé");
    EXPECT_EQ(f.field->stringValue(), "ab"); // the cell takes the text when editing ends
    EXPECT_EQ(f.actions, 0);
    f.key(kc::kReturn, "\r");
    EXPECT_EQ(f.field->stringValue(), "abcé");
    EXPECT_EQ(f.actions, 1);
    ASSERT_NE(f.editor(), nullptr); // editing again, all of it selected
    // Ranges count characters, not bytes: "abcé" is five bytes in UTF-8 but has length 4.
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{0, 4}));
}

TEST(TextField, TabAndShiftTabEndEditingAndMoveAlongTheLoop) {
    Form f;
    // Making the field first responder starts the editing, so typing can follow without a click.
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    pt::typeText(*f.window, "x");
    // Tab ends the session: the typed text goes to the field, its action runs, and the editor
    // moves to the next key view.
    f.key(kc::kTab, "\t");
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.field->stringValue(), "x");
    ASSERT_NE(f.other->currentEditor(), nullptr);
    EXPECT_EQ(f.field->currentEditor(), nullptr);
    f.key(kc::kTab, "\t", kEventModifierShift);
    // Nothing was typed in the second field, yet leaving it still runs its action.
    EXPECT_EQ(f.otherActions, 1);
    EXPECT_NE(f.field->currentEditor(), nullptr);
    // A click on a view that takes no focus leaves the field editing; losing the focus
    // ends editing too, with its action.
    pt::click(*f.window, {380, 110});
    EXPECT_NE(f.field->currentEditor(), nullptr);
    f.window->makeFirstResponder(nullptr);
    EXPECT_EQ(f.field->currentEditor(), nullptr);
    // One action came from Tab and one from losing the focus; the click on the empty area in
    // between added none.
    EXPECT_EQ(f.actions, 2);
}

TEST(TextField, TwoFieldsShareTheWindowsEditor) {
    Form f;
    pt::click(*f.window, f.field->convertPointToView({5, 11}, nullptr));
    // Kept to compare by address later: the second field must get this very editor, moved into it
    // as a subview.
    FieldEditor* shared = f.editor();
    pt::typeText(*f.window, "one");
    pt::click(*f.window, f.other->convertPointToView({5, 11}, nullptr));
    EXPECT_EQ(f.other->currentEditor(), shared);
    EXPECT_EQ(shared->superview(), f.other.get());
    EXPECT_EQ(f.field->stringValue(), "one");
    // Clicking the other field ends the first session just as Tab does, with the value stored and
    // the action run.
    EXPECT_EQ(f.actions, 1);
    pt::typeText(*f.window, "two");
    EXPECT_EQ(shared->string(), "two");
    EXPECT_EQ(f.field->stringValue(), "one");
    EXPECT_FALSE(shared->canUndo() && shared->string() == "one"); // a fresh undo history
    // Takes back "two" in one step and then has nothing left. The typing done in the first field
    // cannot be undone from the second.
    f.control('z');
    EXPECT_EQ(shared->string(), "");
    EXPECT_FALSE(shared->canUndo());
}

TEST(TextField, RefusedEditsChangeNothingAndLeaveNothingToUndo) {
    Form f;
    auto digits = std::make_shared<ThreeDigits>();
    f.field->setFormatter(digits);
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    // A refused first character leaves the text empty and adds no undo step, but the formatter has
    // been asked once.
    pt::typeText(*f.window, "a");
    EXPECT_EQ(f.editor()->string(), "");
    EXPECT_FALSE(f.editor()->canUndo());
    // Each key is a proposal of the whole resulting text: "1" and "12" pass, "12a" fails, "123"
    // passes and "1234" fails. With the earlier "a" that makes six questions.
    pt::typeText(*f.window, "12a34");
    EXPECT_EQ(f.editor()->string(), "123");
    EXPECT_EQ(digits->asked, 6);
    // Pasting text the formatter refuses leaves the clipboard and the text alone.
    Pasteboard::general()->clearContents();
    Pasteboard::general()->setString("77");
    // The caret is after "123", so the paste proposes "12377", which is too long. It is refused as
    // a whole; no part of it is inserted.
    f.control('v');
    EXPECT_EQ(f.editor()->string(), "123");
    // Typing is one undo step; undo and redo are proposed like any change.
    f.control('z');
    // The refused keys in between do not split the typing, so one undo removes all three digits.
    EXPECT_EQ(f.editor()->string(), "");
    f.control('z', kEventModifierShift);
    EXPECT_EQ(f.editor()->string(), "123");
    EXPECT_FALSE(f.editor()->canRedo());
}

TEST(TextField, KeysMoveSelectAndDelete) {
    Form f;
    // The accent is a character of its own, so the text has 11: "two" starts at 4, the e is at 8,
    // its accent at 9 and the x at 10.
    f.field->setStringValue("one two e\u0301x");
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    FieldEditor* e = f.editor();
    EXPECT_EQ(e->selectedRange(), (TextRange{0, 11}));
    // With a selection, the arrow does not step: it drops the selection and puts the caret at its
    // start.
    f.key(kc::kLeftArrow, "\xEF\x9C\x82");
    EXPECT_EQ(e->selectedRange(), (TextRange{0, 0}));
    // Goes to the end of the word, 3, and not to the start of the next one. With Shift the next
    // press extends to the end of "two" at 7, giving {3, 4}.
    f.key(kc::kRightArrow, "", kEventModifierControl);
    EXPECT_EQ(e->selectedRange(), (TextRange{3, 0}));
    f.key(kc::kRightArrow, "", kEventModifierControl | kEventModifierShift);
    EXPECT_EQ(e->selectedRange(), (TextRange{3, 4}));
    // End puts the caret at 11, and one step left brings it to 10, between the accent and the x.
    f.key(kc::kEnd, "");
    f.key(kc::kLeftArrow, "");
    EXPECT_EQ(e->selectedRange(), (TextRange{10, 0}));
    f.key(kc::kDelete, "\x7f"); // backspace takes e and its accent together
    EXPECT_EQ(e->string(), "one two x");
    // The caret is at 8 after "two " and goes back to the start of that word at 4, so the space
    // goes with it.
    f.key(kc::kDelete, "\x7f", kEventModifierControl);
    EXPECT_EQ(e->string(), "one x");
    f.key(kc::kHome, "", kEventModifierShift);
    EXPECT_EQ(e->selectedRange(), (TextRange{0, 4}));
    // With a selection the key removes just that, "one ", and leaves the character after it alone.
    f.key(kc::kForwardDelete, "");
    EXPECT_EQ(e->string(), "x");
}

TEST(TextField, ClipboardCopyCutPasteAndPrimarySelection) {
    Form f;
    f.field->setStringValue("hello world");
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    // Taking the focus selected all the text, so the copy gets the whole of it.
    f.control('c');
    EXPECT_EQ(Pasteboard::general()->string(), "hello world");
    f.key(kc::kHome, "");
    // Extends from the start to the end of the first word. Selecting alone puts "hello" on the
    // primary selection, while the general clipboard keeps the earlier copy until the cut.
    f.key(kc::kRightArrow, "", kEventModifierControl | kEventModifierShift);
    EXPECT_EQ(Pasteboard::selection()->string(), "hello"); // what is selected now
    f.control('x');
    EXPECT_EQ(f.editor()->string(), " world");
    EXPECT_EQ(Pasteboard::general()->string(), "hello");
    Pasteboard::general()->clearContents();
    // A field has one line, so each line break turns into a space, and "\r\n" counts as one break.
    // The cut left the caret at 0, so the pasted text goes in front of " world".
    Pasteboard::general()->setString("a\r\nb\nc");
    f.control('v');
    EXPECT_EQ(f.editor()->string(), "a b c world");
    // Ctrl-A selects all; the middle button pastes the primary selection at the pointer.
    f.control('a');
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{0, 11}));
    // Set after Ctrl-A and not before, because selecting text writes to this same pasteboard and
    // would replace the X.
    Pasteboard::selection()->clearContents();
    Pasteboard::selection()->setString("X");
    // Index 1 is inside the current selection. The X goes in there between "a" and the space, and
    // the selected text is kept.
    Point p = f.at(f.field, 1);
    Event middle;
    middle.type = EventType::OtherMouseDown;
    middle.buttonNumber = 2;
    middle.locationInWindow = p;
    f.window->sendEvent(middle);
    middle.type = EventType::OtherMouseUp;
    f.window->sendEvent(middle);
    EXPECT_EQ(f.editor()->string(), "aX b c world");
}

TEST(TextField, MouseSelectsByDragShiftClickDoubleClickAndAutoscrolls) {
    Form f;
    f.field->setStringValue("alpha beta gamma");
    pt::click(*f.window, f.field->convertPointToView({5, 11}, nullptr));
    // From index 1 to index 4 selects three characters. The shift click at 8 then keeps the start
    // at 1 and moves the end, giving {1, 7}.
    pt::drag(*f.window, f.at(f.field, 1), f.at(f.field, 4));
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{1, 3}));
    pt::click(*f.window, f.at(f.field, 8), kEventModifierShift);
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{1, 7}));
    // Separates the next clicks from the earlier ones, so the pair counts as a double click and
    // not as part of a longer series.
    f.clock.advance(2);
    pt::doubleClick(*f.window, f.at(f.field, 7));
    // Index 7 is inside "beta", which starts at 6 and is four characters long.
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{6, 4}));

    // A line wider than the field: dragging past the right edge scrolls while held.
    f.clock.advance(2);
    std::string longText(80, 'w');
    f.field->setStringValue(longText);
    FieldEditor* e = f.editor();
    EXPECT_GT(e->scrollOffset(), 0); // all selected: the caret end is in view
    // Brings the start of the line back into view, so that index 2 is inside the field when the
    // mouse goes down there.
    f.key(kc::kHome, "");
    EXPECT_EQ(e->scrollOffset(), 0);
    pt::mouseDown(*f.window, f.at(f.field, 2));
    // The field is 200 wide, so 250 is 50 points past its right edge.
    Point beyond = f.field->convertPointToView({250, 11}, nullptr);
    pt::mouseDragged(*f.window, beyond);
    size_t reached = e->selectedRange().end();
    // No mouse event is sent during this second. The selection grows only because time passes
    // while the button is held outside.
    f.clock.advance(1);
    EXPECT_GT(e->selectedRange().end(), reached + 10);
    EXPECT_GT(e->scrollOffset(), 0);
    pt::mouseUp(*f.window, beyond);
    size_t stopped = e->selectedRange().end();
    // The same second after the release must change nothing, which shows the scrolling ended with
    // the button.
    f.clock.advance(1);
    EXPECT_EQ(e->selectedRange().end(), stopped);
}

TEST(TextField, CaretBlinksInItsColourAndSelectionColoursApply) {
    Form f;
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    FieldEditor* e = f.editor();
    // A colour nothing else here uses, so the drawing of the caret can be told apart from other
    // fills.
    e->setInsertionPointColor(Color(1, 0, 0));
    // Draws the editor into a recorder and counts red fills one point wide: 1 when the caret is
    // shown and 0 when it is not. The guard makes the recorder the current graphics for the
    // drawing and puts the former one back at the end.
    auto caretFills = [&] {
        pt::RecordingGraphics g;
        Graphics::CurrentGuard guard(&g);
        e->drawRect(e->bounds());
        int n = 0;
        for (const auto& c : g.calls(pt::DrawOp::FillRect))
            if (c.color == Color(1, 0, 0) && c.rect.width() == 1) ++n;
        return n;
    };
    EXPECT_EQ(caretFills(), 1);
    f.clock.advance(FieldEditor::kBlinkInterval);
    EXPECT_FALSE(e->isCaretOn());
    EXPECT_EQ(caretFills(), 0);
    f.clock.advance(FieldEditor::kBlinkInterval);
    EXPECT_EQ(caretFills(), 1);
    // This third interval hides the caret again, so that the typing after it has something to
    // bring back.
    f.clock.advance(FieldEditor::kBlinkInterval);
    pt::typeText(*f.window, "a"); // typing shows the caret again at once
    EXPECT_EQ(caretFills(), 1);
    // A selection hides the caret and is drawn with the selection colours.
    e->setSelectedTextAttributes({Color(0, 1, 0), Color::white()});
    f.control('a');
    EXPECT_EQ(caretFills(), 0);
    pt::RecordingGraphics g;
    {
        Graphics::CurrentGuard guard(&g);
        e->drawRect(e->bounds());
    }
    auto text = g.calls(pt::DrawOp::DrawTextLayout);
    ASSERT_EQ(text.size(), 1u);
    ASSERT_EQ(text[0].formats.size(), 1u);
    // The text is the single "a", so the formatted range of the selection covers the whole line.
    EXPECT_EQ(text[0].formats[0].range, (TextRange{0, 1}));
    EXPECT_EQ(text[0].formats[0].background, Color(0, 1, 0));
    EXPECT_EQ(text[0].formats[0].foreground, Color::white());
    // No blinking once editing is over.
    f.window->makeFirstResponder(nullptr);
    f.clock.advance(0);
    // An infinite wake time means no timer is waiting, so an idle field does not keep waking the
    // program.
    EXPECT_EQ(f.clock.wakeTime(), std::numeric_limits<double>::infinity());
}

TEST(TextField, IdleFieldDrawsItsTextAndEditingHandsItToTheEditor) {
    Form f;
    f.field->setStringValue("shown");
    f.field->setTextColor(Color(0, 0, 1));
    auto draws = [&](View& v) {
        pt::RecordingGraphics g;
        Graphics::CurrentGuard guard(&g);
        v.drawRect(v.bounds());
        return g.calls(pt::DrawOp::DrawTextLayout);
    };
    auto idle = draws(*f.field);
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].text, "shown");
    EXPECT_EQ(idle[0].color, Color(0, 0, 1));
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    // While its editor is active the field draws no text itself; otherwise the same words would
    // appear twice, and the old value would show under the new.
    EXPECT_TRUE(draws(*f.field).empty());
    auto editing = draws(*f.editor());
    ASSERT_EQ(editing.size(), 1u);
    EXPECT_EQ(editing[0].text, "shown");
    EXPECT_EQ(editing[0].color, Color(0, 0, 1));
    // The editor sits over the cell's text rect and shows values set meanwhile.
    EXPECT_EQ(f.editor()->frame(), f.field->textFieldCell().titleRectForBounds(f.field->bounds()));
    // A value set by the program during editing replaces the text in the editor at once, without
    // waiting for the session to end.
    f.field->setIntValue(42);
    EXPECT_EQ(f.editor()->string(), "42");
}

TEST(TextField, LongTextIsClippedOrTruncatedAsTheModeSays) {
    Form f;
    f.field->setStringValue(std::string(60, 'm'));
    // Returns the text handed to the graphics, which may be shorter than the field's value. An
    // empty result means no text was drawn.
    auto drawn = [&] {
        pt::RecordingGraphics g;
        Graphics::CurrentGuard guard(&g);
        f.field->drawRect(f.field->bounds());
        auto calls = g.calls(pt::DrawOp::DrawTextLayout);
        return calls.empty() ? std::string() : calls[0].text;
    };
    EXPECT_EQ(drawn(), std::string(60, 'm')); // clipping, the default
    f.field->setLineBreakMode(LineBreakMode::TruncatingTail);
    std::string tail = drawn();
    // Makes sure there is something in front of the ellipsis, and keeps the subtraction in the
    // next line from going below zero.
    ASSERT_GE(tail.size(), 4u);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three.
    EXPECT_EQ(tail.substr(tail.size() - 3), "\u2026");
    EXPECT_LT(TextLayout(toUtf32(tail)).width(),
              f.field->textFieldCell().titleRectForBounds(f.field->bounds()).width() + 0.5);
}

TEST(TextField, InputMethodPreeditIsShownNotProposedAndItsCommitIs) {
    Form f;
    auto digits = std::make_shared<ThreeDigits>();
    f.field->setFormatter(digits);
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    pt::typeText(*f.window, "1");
    // Taken after the "1" has been typed, so the checks below count just what the input method
    // causes.
    int asked = digits->asked;
    TextInputEvent pre;
    pre.preedit = "\u3042";
    pre.preeditCursor = 1;
    EXPECT_TRUE(f.window->sendTextInput(pre));
    EXPECT_EQ(digits->asked, asked);
    // The composed text is kept apart as marked text. The field's string does not contain it until
    // it is committed.
    EXPECT_EQ(f.editor()->string(), "1");
    EXPECT_EQ(f.editor()->markedText(), "\u3042");
    pt::RecordingGraphics g;
    {
        Graphics::CurrentGuard guard(&g);
        f.editor()->drawRect(f.editor()->bounds());
    }
    auto text = g.calls(pt::DrawOp::DrawTextLayout);
    ASSERT_EQ(text.size(), 1u);
    // On screen the marked text is drawn in its place after the "1" and underlined, although the
    // string is still "1".
    EXPECT_EQ(text[0].text, "1\u3042");
    ASSERT_EQ(text[0].formats.size(), 1u);
    EXPECT_TRUE(text[0].formats[0].underline);
    EXPECT_EQ(text[0].formats[0].range, (TextRange{1, 1}));
    // The commit is proposed: a number field refuses it, and the pre-edit is gone.
    pt::composeText(*f.window, "", "\u3042");
    EXPECT_EQ(digits->asked, asked + 1);
    EXPECT_EQ(f.editor()->string(), "1");
    EXPECT_FALSE(f.editor()->hasMarkedText());
    // Here the commit is a digit, so "12" is accepted, and the caret ends up after it.
    pt::composeText(*f.window, "2", "2");
    EXPECT_EQ(f.editor()->string(), "12");
    EXPECT_EQ(f.editor()->selectedRange(), (TextRange{2, 0}));
    // Outside a text client nothing takes input-method text.
    f.window->makeFirstResponder(nullptr);
    EXPECT_FALSE(f.window->sendTextInput(pre));
}

TEST(TextField, QtHostAnswersAndDeliversInputMethodEvents) {
    Form f;
    ASSERT_TRUE(qt::attachHostForTesting(*f.window));
    auto idle = qt::queryQtInputMethodForTesting(*f.window);
    ASSERT_TRUE(idle);
    // No text field has the focus yet, so the host reports that input methods are off.
    EXPECT_FALSE(idle->enabled);
    f.field->setStringValue("\U0001F600a");
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    // Drops the selection made on taking the focus. Otherwise the composed text would replace the
    // emoji and the a.
    f.key(kc::kEnd, "");
    ASSERT_TRUE(qt::sendQtInputMethodForTesting(*f.window, "k", 1, ""));
    EXPECT_EQ(f.editor()->markedText(), "k");
    ASSERT_TRUE(qt::sendQtInputMethodForTesting(*f.window, "", 0, "\u00E9"));
    EXPECT_EQ(f.editor()->string(), "\U0001F600a\u00E9");
    auto state = qt::queryQtInputMethodForTesting(*f.window);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->enabled);
    EXPECT_EQ(state->surroundingText, "\U0001F600a\u00E9");
    // The editor counts the emoji as one character, which would put the caret at 3. Qt expects
    // UTF-16 units: 2 for the emoji, 1 for the a and 1 for the é.
    EXPECT_EQ(state->cursorPosition, 4); // UTF-16 units: the emoji takes two
    // The cursor rectangle is the caret's, in Qt's coordinates (y down from the top).
    Rect caret = f.editor()->caretRectForInputMethod();
    EXPECT_DOUBLE_EQ(state->cursorRect.x(), caret.x());
    // The window is 120 high, so a distance measured up from the bottom becomes 120 minus the top
    // edge of the caret.
    EXPECT_DOUBLE_EQ(state->cursorRect.y(), 120 - caret.maxY());
    // A commit replacing the character before the caret (as a composing method does).
    ASSERT_TRUE(qt::sendQtInputMethodForTesting(*f.window, "", 0, "e", -1, 1));
    // The last two arguments, −1 and 1, name one character starting one before the caret. The é is
    // removed and the e takes its place.
    EXPECT_EQ(f.editor()->string(), "\U0001F600ae");
}

// Records the modifier state each flags-changed event carries.
struct FlagsRecorder : View {
    using View::View;
    std::vector<uint64_t> flags;
    // Needed for makeFirstResponder to succeed below; modifier changes go to the view with the
    // focus.
    bool acceptsFirstResponder() const override { return true; }
    void flagsChanged(const Event& e) override { flags.push_back(e.modifierFlags); }
};

TEST(QtWindow, FlagsChangedCarriesTheStateAfterTheChange) {
    pt::ManualClock clock;
    auto window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    auto recorder = View::create<FlagsRecorder>(Rect{0, 0, 100, 100});
    window->contentView()->addSubview(recorder);
    ASSERT_TRUE(qt::attachHostForTesting(*window));
    ASSERT_TRUE(window->makeFirstResponder(recorder.get()));
    // As X11 reports them: each key event carries the state before it.
    qt::sendQtKeyForTesting(*window, true, kQtKeyAlt, 64, "", 0);
    // The state passed in has just Alt, because Super is only now going down. The event must carry
    // both, so the key itself is added to the reported state.
    qt::sendQtKeyForTesting(*window, true, kQtKeySuperL, 133, "", kQtAlt);
    // On release the reported state still includes the key being let go, so it has to be taken
    // out, which leaves Alt alone.
    qt::sendQtKeyForTesting(*window, false, kQtKeySuperL, 133, "", kQtAlt | kQtMeta);
    qt::sendQtKeyForTesting(*window, false, kQtKeyAlt, 64, "", kQtAlt);
    // Alt arrives as Option and Super as Command. Other bits are masked off, so they cannot affect
    // the comparison.
    const uint64_t mask = kEventModifierOption | kEventModifierCommand;
    ASSERT_EQ(recorder->flags.size(), 4u);
    EXPECT_EQ(recorder->flags[0] & mask, kEventModifierOption);
    EXPECT_EQ(recorder->flags[1] & mask, mask);
    EXPECT_EQ(recorder->flags[2] & mask, kEventModifierOption);
    EXPECT_EQ(recorder->flags[3] & mask, 0u);
}

TEST(TextField, TheFocusRingGoesAroundTheFieldWhileItsEditorHasTheFocus) {
    Form f;
    // A plain white ground keeps the sampled pixels free of any other colour that could be mixed
    // into the ring's.
    f.window->setBackgroundColor(Color::white());
    f.key(kc::kTab, "\t"); // the keyboard gives the focus: the ring shows
    ASSERT_NE(f.field->currentEditor(), nullptr);
    ASSERT_TRUE(f.window->isFocusVisible());
    // Compares the rendered pixel with the ring's own colour, channel by channel, allowing 0.02
    // for rounding.
    auto ringAt = [&](Point p) {
        Color c = zwtest::renderedColour(*f.window, p);
        Color ring = focusRingStyle().color;
        return std::abs(c.red - ring.red) < 0.02 && std::abs(c.green - ring.green) < 0.02 &&
               std::abs(c.blue - ring.blue) < 0.02;
    };
    // Outside the field's bounds (10..210 × 60..82), not around the editor inside them.
    EXPECT_TRUE(ringAt({8.5, 70.5}));
    // The field ends at x 210, so this point is 1.5 outside on the right, as 8.5 is on the left.
    // The last probe, 1.5 inside the left edge, must not show the ring.
    EXPECT_TRUE(ringAt({211.5, 70.5}));
    EXPECT_FALSE(ringAt({11.5, 70.5}));
}

TEST(TextField, HidingTheFieldWhileEditingStopsTheCaretUntilItIsBack) {
    Form f;
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    pt::typeText(*f.window, "ab");
    FieldEditor* e = f.editor();
    f.field->setHidden(true);
    // A hidden view cannot keep the focus, so it falls back to the window.
    EXPECT_EQ(f.window->firstResponder(), f.window.get());
    f.clock.advance(2);
    EXPECT_EQ(f.clock.wakeTime(), std::numeric_limits<double>::infinity()); // no blinking
    f.field->setHidden(false);
    pt::click(*f.window, f.at(f.field, 2));
    EXPECT_EQ(f.window->firstResponder(), e);
    // The text typed before hiding is still in the editor, although it had not been stored in the
    // field.
    EXPECT_EQ(e->string(), "ab");
    f.clock.advance(FieldEditor::kBlinkInterval);
    EXPECT_FALSE(e->isCaretOn()); // blinking again
    f.key(kc::kReturn, "\r");
    EXPECT_EQ(f.field->stringValue(), "ab");
    // The single action comes from Return. Hiding the field ran none, since the session was paused
    // and not finished.
    EXPECT_EQ(f.actions, 1);
}

TEST(TextField, RemovingTheFieldWhileEditingEndsTheSessionQuietly) {
    Form f;
    ASSERT_TRUE(f.window->makeFirstResponder(f.field.get()));
    pt::typeText(*f.window, "gone");
    // Fetched before the removal, because afterwards the field no longer has an editor to return.
    FieldEditor* e = f.editor();
    f.field->removeFromSuperview();
    EXPECT_FALSE(e->isEditing());
    EXPECT_EQ(f.window->firstResponder(), f.window.get());
    // Removal drops the unfinished text without running the action, unlike a loss of focus.
    EXPECT_EQ(f.actions, 0);
    // Gives up the test's own reference, so the typing that follows must get along without the
    // removed field.
    f.field.reset();
    pt::typeText(*f.window, "z"); // nothing to edit, nothing breaks
    EXPECT_TRUE(f.window->makeFirstResponder(f.other.get()));
    // The editor belongs to the window and not to the field, so the same one goes on to serve the
    // remaining field.
    EXPECT_EQ(f.other->currentEditor(), e);
}

} // namespace
