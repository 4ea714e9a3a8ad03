// The field editor: the session with its owner, editing by keys, mouse and input methods,
// the proposal of every change, undo, the clipboards, the caret's blink and drawing.
#include "platform/FieldEditor.h"

#include "platform/Cursor.h"
#include "platform/Graphics.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr uint64_t kModifierMask =
    kEventModifierShift | kEventModifierControl | kEventModifierOption | kEventModifierCommand;

// Characters a key may type: no control characters, no function-key characters.
bool isTypable(const std::u32string& text) {
    // The loop below would pass an empty string, so a key without characters is turned away here
    // and keyDown hands it to View.
    if (text.empty()) return false;
    for (char32_t c : text)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0xF700 && c <= 0xF8FF))
            return false;
    return true;
}

// Line breaks become spaces: the editor holds one line.
std::u32string oneLine(std::u32string text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The CR of a CR LF pair is dropped and the LF makes the space, so "a\r\nb" becomes "a b"
        // with one space, not two.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;
        if (c == U'\r' || c == U'\n' || c == 0x2028 || c == 0x2029 || c == 0x85) c = U' ';
        out.push_back(c);
    }
    return out;
}

} // namespace

SelectedTextAttributes FieldEditor::defaultSelectedTextAttributes() {
    return {Color(0.70, 0.84, 1.0), std::nullopt};
}

FieldEditor::FieldEditor() : View(Rect{}) {
    setHidden(true);
}

FieldEditor::~FieldEditor() {
    // Once the editor is gone the blink callback returns early without invalidating its timer, so
    // the repeating timers have to be stopped here.
    stopTimers();
}

// ---- Session ------------------------------------------------------------------------

bool FieldEditor::beginEditing(View& owner, FieldEditorDelegate* delegate, Rect frame,
                               std::string text, TextRange selection) {
    Window* window = owner.window();
    if (!window) return false;
    // A running session has to end first. If its delegate refuses, that session stays as it is and
    // the new one never starts.
    if (isEditing() && !endEditing()) return false;
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    // Out of the last owner first: leaving a window ends a session.
    removeFromSuperview();
    // Set after the removal above: viewDidMoveToWindow, reached through it, clears the delegate
    // and owner of a session it finds running.
    m_delegate = delegate;
    m_owner = owner.weak_from_this();
    // The starting text goes in without a proposal. The delegate's begin calls wait for the first
    // change, which propose detects by this flag.
    m_began = false;
    m_undo.clear();
    m_redo.clear();
    m_typingRun = false;
    m_preedit.clear();
    m_scroll = 0;
    m_text = toUtf32(text);
    m_layoutDirty = true;
    setFrame(frame);
    owner.addSubview(keep);
    setHidden(false);
    setSelectedRange(selection);
    // select returns early when the requested range equals the one left from the last session, so
    // the redraw is asked for here as well.
    setNeedsDisplay();
    if (window->firstResponder() == this) return true;
    // When the focus can't be moved here, abortEditing takes the session down without asking or
    // telling the delegate.
    if (!window->makeFirstResponder(this)) {
        abortEditing();
        return false;
    }
    return true;
}

bool FieldEditor::endEditing(TextMovement movement) {
    if (!isEditing()) return true;
    Window* window = this->window();
    if (window && window->firstResponder() == this) {
        // With the focus here, the end runs through the window: giving up the focus calls
        // resignFirstResponder, which asks the delegate and tears down. That call takes no
        // argument, so the movement travels in this field, and it goes back to Other afterwards so
        // a later plain loss of focus isn't reported as a Tab or Return.
        m_endingMovement = movement;
        bool ended = window->makeFirstResponder(nullptr);
        m_endingMovement = TextMovement::Other;
        return ended;
    }
    if (!m_delegate->textShouldEndEditing(*this)) return false;
    // teardown clears both the delegate and the owner, so they are copied before it. The delegate
    // is a raw pointer and is told of the end only while the owner is still alive.
    FieldEditorDelegate* delegate = m_delegate;
    auto owner = m_owner.lock();
    teardown();
    if (owner) delegate->textDidEndEditing(*this, movement);
    return true;
}

void FieldEditor::abortEditing() {
    if (!isEditing()) return;
    // Read before teardown, which takes the editor out of its window.
    Window* window = this->window();
    teardown();
    // The session is already over at this point, so resignFirstResponder agrees at once and the
    // delegate is not asked.
    if (window && window->firstResponder() == this) window->makeFirstResponder(nullptr);
}

void FieldEditor::teardown() {
    // The superview may hold the last reference, so this one keeps the editor alive until the
    // removal at the end has returned.
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    // Cleared before the removal, so that viewDidMoveToWindow finds no session left to end.
    m_delegate = nullptr;
    m_owner.reset();
    m_preedit.clear();
    m_dragging = false;
    stopTimers();
    setHidden(true);
    removeFromSuperview();
}

bool FieldEditor::becomeFirstResponder() {
    // Outside a session the editor refuses the focus. Within one, gaining it restarts the blink,
    // whose timer stops itself when the focus is elsewhere.
    if (!isEditing()) return false;
    restartBlink();
    return true;
}

bool FieldEditor::resignFirstResponder() {
    if (!isEditing()) return true;
    // A refusal by the delegate keeps the focus, and the session with it, in the editor.
    if (!m_delegate->textShouldEndEditing(*this)) return false;
    FieldEditorDelegate* delegate = m_delegate;
    auto owner = m_owner.lock();
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    TextMovement movement = m_endingMovement;
    teardown();
    if (owner) delegate->textDidEndEditing(*this, movement);
    return true;
}

void FieldEditor::viewDidMoveToWindow() {
    // Taken out of its window with its owner: the session is over, nobody to tell.
    if (!window() && isEditing()) {
        // The same clearing as in teardown, but without removeFromSuperview: the editor may stay a
        // subview of the owner it left with, and beginEditing takes it out before the next
        // session.
        m_delegate = nullptr;
        m_owner.reset();
        m_preedit.clear();
        stopTimers();
        setHidden(true);
    }
}

void FieldEditor::setFrameSize(Size size) {
    View::setFrameSize(size);
    // A new width changes how much text fits, so the scroll offset has to be worked out again.
    ensureCaretVisible();
}

// ---- Text and selection -------------------------------------------------------------

void FieldEditor::setString(const std::string& text) {
    m_text = toUtf32(text);
    m_preedit.clear();
    // Snapshots hold whole texts from before this replacement, so both histories go. The delegate
    // is not consulted, unlike for changes that pass through propose.
    m_undo.clear();
    m_redo.clear();
    m_typingRun = false;
    // Marks the layout stale before select uses it to snap the caret. A caret at 7 in a text cut
    // to 4 characters ends at 4.
    textChanged();
    select(std::min(m_anchor, m_text.size()), std::min(m_caret, m_text.size()));
}

TextRange FieldEditor::selectedRange() const {
    // The anchor lies after the caret when a selection was extended leftwards: anchor 5 and caret
    // 2 give location 2, length 3.
    size_t a = std::min(m_anchor, m_caret), b = std::max(m_anchor, m_caret);
    return {a, b - a};
}

void FieldEditor::setSelectedRange(TextRange range) {
    size_t start = std::min(range.location, m_text.size());
    // The length is limited by what remains after start instead of adding first, so a huge length
    // can't overflow: location 3 with the largest length in a 5-character text ends at 5.
    size_t end = start + std::min(range.length, m_text.size() - start);
    select(start, end);
}

void FieldEditor::select(size_t anchor, size_t caret) {
    // Snapped to caret positions of the committed text (never inside a grapheme).
    TextLayout& l = const_cast<TextLayout&>(layout());
    auto snap = [&](size_t i) {
        i = std::min(i, m_text.size());
        if (!m_preedit.empty()) return i; // the layout shows the pre-edit: keep as given
        return l.caretPositionAtOrBefore(i);
    };
    anchor = snap(anchor);
    caret = snap(caret);
    // An unchanged selection returns here, which keeps a typing run going and leaves the blink
    // alone.
    if (anchor == m_anchor && caret == m_caret) return;
    m_anchor = anchor;
    m_caret = caret;
    // Moving the caret ends the typing run, so the next typed character starts a new undo step.
    m_typingRun = false;
    caretMoved();
}

std::u32string FieldEditor::selectedText() const {
    TextRange r = selectedRange();
    return m_text.substr(r.location, r.length);
}

// ---- Appearance ---------------------------------------------------------------------

void FieldEditor::setFont(Font font) {
    if (font == m_layout.font()) return;
    m_layout.setFont(std::move(font));
    m_layoutDirty = true;
    textChanged();
}

void FieldEditor::setTextColor(std::optional<Color> color) {
    if (color == m_textColor) return;
    m_textColor = color;
    setNeedsDisplay();
}

void FieldEditor::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    // Neither the layout nor the scroll offset depends on the alignment; textOriginX reads it at
    // the next drawing.
    m_alignment = alignment;
    setNeedsDisplay();
}

void FieldEditor::setInsertionPointColor(Color color) {
    if (color == m_insertionPointColor) return;
    m_insertionPointColor = color;
    setNeedsDisplay();
}

void FieldEditor::setSelectedTextAttributes(SelectedTextAttributes attributes) {
    if (attributes == m_selectedAttributes) return;
    m_selectedAttributes = std::move(attributes);
    setNeedsDisplay();
}

// ---- Proposals and undo -------------------------------------------------------------

bool FieldEditor::propose(std::u32string text, size_t anchor, size_t caret, Change kind) {
    // Typing, deleting, pasting, input method commits, undo and redo all pass through here. The
    // delegate may refuse or rewrite the change, then the old state is recorded, the new one
    // stored and the delegate told. False means that text, selection and histories were not
    // changed by this call.
    if (!m_editable) return false;
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    anchor = std::min(anchor, text.size());
    caret = std::min(caret, text.size());
    if (m_delegate) {
        auto owner = m_owner.lock();
        // A dead owner means the raw delegate pointer can't be relied on, so the change is
        // refused. The lock also keeps the owner alive through the calls below.
        if (!owner) return false;
        // Asked again on each attempt until a change goes through, since m_began stays false after
        // a refusal.
        if (!m_began && !m_delegate->textShouldBeginEditing(*this)) return false;
        std::string proposed = toUtf8(text);
        size_t lo = std::min(anchor, caret), hi = std::max(anchor, caret);
        TextRange selection{lo, hi - lo};
        if (!m_delegate->textShouldChange(*this, proposed, selection, toUtf8(m_text),
                                          selectedRange()))
            return false;
        if (!isEditing()) return false; // the delegate ended the session
        std::u32string rewritten = toUtf32(proposed);
        // The delegate may have altered proposed and selection in place. Rewritten text passes
        // through oneLine again and the selection is clamped to it: "abc" with the caret at 3,
        // rewritten to "ab", puts the caret at 2.
        if (rewritten != text) {
            text = oneLine(std::move(rewritten));
            size_t start = std::min(selection.location, text.size());
            anchor = start;
            caret = start + std::min(selection.length, text.size() - start);
        } else if (selection != TextRange{lo, hi - lo}) {
            // Only the selection was altered. When neither was, anchor and caret keep their order,
            // so a backward selection stays backward.
            size_t start = std::min(selection.location, text.size());
            anchor = start;
            caret = start + std::min(selection.length, text.size() - start);
        }
    }
    // Taken after the delegate has agreed, so a refused change leaves no undo step.
    Snapshot before{m_text, m_anchor, m_caret};
    switch (kind) {
    case Change::Typing:
        // Only the first change of a run saves a snapshot. Typing "abc" into an empty text records
        // the empty text once, and one undo removes all three letters.
        if (!m_typingRun) m_undo.push_back(std::move(before));
        m_redo.clear();
        break;
    case Change::Other:
        m_undo.push_back(std::move(before));
        m_redo.clear();
        break;
    case Change::Undo:
        // The present state moves to the other history. Undo and redo leave m_redo uncleared,
        // unlike a fresh edit, so the remaining steps can still be walked.
        m_redo.push_back(std::move(before));
        break;
    case Change::Redo:
        m_undo.push_back(std::move(before));
        break;
    }
    m_text = std::move(text);
    m_anchor = anchor;
    m_caret = caret;
    textChanged();
    caretMoved();
    m_typingRun = kind == Change::Typing;
    if (m_delegate) {
        // The begin notice comes after the first change is stored and before the notice of that
        // change. The delegate is checked again below because this call may end the session.
        if (!m_began) {
            m_began = true;
            m_delegate->textDidBeginEditing(*this);
        }
        if (m_delegate) m_delegate->textDidChange(*this);
    }
    return true;
}

void FieldEditor::replaceSelection(const std::u32string& with, Change kind) {
    TextRange r = selectedRange();
    std::u32string text = m_text.substr(0, r.location) + with + m_text.substr(r.end());
    // The caret lands after the inserted text: replacing location 1, length 3 of "hello" with "x"
    // gives "hxo" and caret 2.
    size_t caret = r.location + with.size();
    propose(std::move(text), caret, caret, kind);
}

void FieldEditor::undo() {
    if (m_undo.empty()) return;
    Snapshot target = m_undo.back();
    // Undo is a proposal like any other. If the delegate refuses, the step stays on the stack and
    // can be tried again.
    if (propose(target.text, target.anchor, target.caret, Change::Undo)) {
        m_undo.pop_back();
        m_typingRun = false;
    }
}

void FieldEditor::redo() {
    if (m_redo.empty()) return;
    Snapshot target = m_redo.back();
    if (propose(target.text, target.anchor, target.caret, Change::Redo)) {
        m_redo.pop_back();
        m_typingRun = false;
    }
}

// ---- Editing actions ----------------------------------------------------------------

void FieldEditor::insertText(const std::string& text) {
    std::u32string typed = oneLine(toUtf32(text));
    // Nothing typed means nothing replaced; otherwise an empty string would delete the selection.
    if (typed.empty()) return;
    replaceSelection(typed, Change::Typing);
}

void FieldEditor::deleteTo(size_t to) {
    // A selection takes precedence and the target is ignored, so every delete command removes just
    // the selected text.
    if (selectedRange().length > 0) {
        replaceSelection({}, Change::Other);
        return;
    }
    // The target may lie on either side of the caret. In "abcd" with the caret at 3, deleting to 1
    // leaves "ad" with the caret at 1.
    size_t a = std::min(to, m_caret), b = std::max(to, m_caret);
    // A target equal to the caret, as at an end of the text, makes no proposal and no undo step.
    if (a == b) return;
    std::u32string text = m_text.substr(0, a) + m_text.substr(b);
    propose(std::move(text), a, a, Change::Other);
}

void FieldEditor::deleteBackward() {
    deleteTo(layout().previousCaretPosition(m_caret));
}
void FieldEditor::deleteForward() {
    deleteTo(layout().nextCaretPosition(m_caret));
}
void FieldEditor::deleteWordBackward() {
    deleteTo(layout().previousWordStart(m_caret));
}
void FieldEditor::deleteWordForward() {
    deleteTo(layout().nextWordEnd(m_caret));
}

void FieldEditor::moveTo(size_t index, bool extend) {
    // Extending keeps the anchor and moves the caret alone; otherwise both go to index and the
    // selection is empty.
    select(extend ? m_anchor : index, index);
    if (extend) publishPrimarySelection();
}

void FieldEditor::moveLeft(bool extend) {
    TextRange r = selectedRange();
    // Without extending, a selection collapses to its near edge instead of stepping on: with
    // characters 2 to 5 selected, Left goes to 2 and Right, in moveRight, to 5.
    if (!extend && r.length > 0) return moveTo(r.location, false);
    moveTo(layout().previousCaretPosition(m_caret), extend);
}
void FieldEditor::moveRight(bool extend) {
    TextRange r = selectedRange();
    if (!extend && r.length > 0) return moveTo(r.end(), false);
    moveTo(layout().nextCaretPosition(m_caret), extend);
}
void FieldEditor::moveWordLeft(bool extend) {
    // Word moves don't collapse a selection first; they measure from the caret, wherever it lies
    // in the selection.
    moveTo(layout().previousWordStart(m_caret), extend);
}
void FieldEditor::moveWordRight(bool extend) {
    moveTo(layout().nextWordEnd(m_caret), extend);
}
void FieldEditor::moveToBeginning(bool extend) {
    moveTo(0, extend);
}
void FieldEditor::moveToEnd(bool extend) {
    moveTo(m_text.size(), extend);
}

void FieldEditor::selectAll() {
    select(0, m_text.size());
    publishPrimarySelection();
}

void FieldEditor::copy() {
    // With nothing selected the clipboard keeps its content.
    if (selectedRange().length == 0) return;
    auto pasteboard = Pasteboard::general();
    pasteboard->clearContents();
    pasteboard->setString(toUtf8(selectedText()));
}

void FieldEditor::cut() {
    if (selectedRange().length == 0 || !m_editable) return;
    // Copied first, because propose replaces the text and the selection it is read from.
    std::u32string taken = selectedText();
    TextRange r = selectedRange();
    std::u32string text = m_text.substr(0, r.location) + m_text.substr(r.end());
    // The clipboard changes only when the cut stands.
    if (propose(std::move(text), r.location, r.location, Change::Other)) {
        auto pasteboard = Pasteboard::general();
        pasteboard->clearContents();
        pasteboard->setString(toUtf8(taken));
    }
}

void FieldEditor::paste() {
    auto text = Pasteboard::general()->string();
    if (!text || text->empty()) return;
    // Change::Other makes each paste an undo step of its own, apart from the typing around it.
    replaceSelection(oneLine(toUtf32(*text)), Change::Other);
}

void FieldEditor::publishPrimarySelection() {
    // An empty selection leaves the primary selection as it was, so clicking into the field
    // doesn't lose text waiting for a middle-button paste.
    if (selectedRange().length == 0) return;
    auto selection = Pasteboard::selection();
    selection->clearContents();
    selection->setString(toUtf8(selectedText()));
}

// ---- Input methods ------------------------------------------------------------------

void FieldEditor::insertText(const std::string& text, std::optional<TextRange> replacement) {
    // The commit replaces the pre-edit: the pre-edit was never part of the text.
    m_preedit.clear();
    m_preeditCursor = 0;
    m_layoutDirty = true;
    std::u32string commit = oneLine(toUtf32(text));
    TextRange r = selectedRange();
    // A range given by the input method takes the place of the selection, clamped to the committed
    // text.
    if (replacement) {
        size_t start = std::min(replacement->location, m_text.size());
        r = {start, std::min(replacement->length, m_text.size() - start)};
    }
    // Nothing to insert or remove, as when a composition is abandoned: the display is refreshed
    // without the pre-edit and the delegate isn't asked.
    if (commit.empty() && r.length == 0) {
        textChanged();
        return;
    }
    std::u32string next = m_text.substr(0, r.location) + commit + m_text.substr(r.end());
    size_t caret = r.location + commit.size();
    // The pre-edit is already gone, so a refused commit still needs the layout rebuilt to show the
    // committed text alone.
    if (!propose(std::move(next), caret, caret, Change::Other)) textChanged();
}

void FieldEditor::setMarkedText(const std::string& text, size_t cursor) {
    if (!isEditing()) return;
    // The pre-edit lives beside m_text, so composing makes no proposal and no undo step; layout()
    // merely shows it in place of the selection until insertText commits.
    m_preedit = oneLine(toUtf32(text));
    m_preeditCursor = std::min(cursor, m_preedit.size());
    m_typingRun = false;
    textChanged();
    caretMoved();
}

Rect FieldEditor::caretRectForInputMethod() const {
    return convertRectToView(caretRect(), nullptr);
}

// ---- Layout -------------------------------------------------------------------------

const TextLayout& FieldEditor::layout() const {
    // Rebuilt on first use after a change, so several changes in a row cost one layout. Code that
    // alters the text or pre-edit has to set this flag before anything measures.
    if (m_layoutDirty) {
        if (m_preedit.empty()) {
            m_layout.setText(m_text);
        } else {
            TextRange r = selectedRange();
            // The pre-edit stands in for the selected text: "abcd" with "bc" selected and the
            // pre-edit "XYZ" is laid out as "aXYZd".
            m_layout.setText(m_text.substr(0, r.location) + m_preedit + m_text.substr(r.end()));
        }
        m_layoutDirty = false;
    }
    return m_layout;
}

size_t FieldEditor::displayCaret() const {
    if (m_preedit.empty()) return m_caret;
    // An index into the displayed text, not the committed one: selection start 1 and pre-edit
    // cursor 2 give 3.
    return selectedRange().location + m_preeditCursor;
}

double FieldEditor::textOriginX() const {
    const TextLayout& l = layout();
    double free = bounds().width() - l.width();
    // Text as wide as the view or wider ignores the alignment and is placed by the scroll offset
    // alone.
    if (free <= 0) return -m_scroll;
    switch (m_alignment) {
    case TextAlignment::Center:
        return std::floor(free / 2);
    case TextAlignment::Right:
        return free - 1; // room for the caret after the last character
    default:
        return 0;
    }
}

double FieldEditor::xForIndex(size_t index) const {
    return textOriginX() + layout().caretX(index);
}

size_t FieldEditor::indexAtPoint(Point p) const {
    size_t i = layout().indexAtX(p.x - textOriginX());
    if (m_preedit.empty()) return i;
    // Inside the pre-edit counts as its start in the committed text.
    TextRange r = selectedRange();
    if (i <= r.location) return i;
    if (i < r.location + m_preedit.size()) return r.location;
    // Past the pre-edit, its length is taken off and the hidden selection's added back. With
    // "aXYZd" shown for "abcd", index 4 before the "d" becomes 4 - 3 + 2 = 3, which is before the
    // "d" in the committed text.
    return std::min(i - m_preedit.size() + r.length, m_text.size());
}

Rect FieldEditor::caretRect() const {
    double x = std::floor(xForIndex(displayCaret()));
    double h = layout().height();
    // A layout without a usable height falls back to the view's, so the caret stays visible.
    if (!(h > 0)) h = bounds().height();
    return {x, 0, 1, h};
}

void FieldEditor::ensureCaretVisible() {
    const TextLayout& l = layout();
    const double width = bounds().width();
    double previous = m_scroll;
    if (l.width() <= width || !(width > 0)) {
        m_scroll = 0;
    } else {
        double x = l.caretX(displayCaret());
        // Moves the offset just far enough to bring the caret inside, keeping the last point of
        // the width for the caret itself. With width 100 and the caret at the end of a 250-point
        // text, the offset becomes 250 - 100 + 1 = 151.
        if (x - m_scroll < 0) m_scroll = x;
        if (x - m_scroll > width - 1) m_scroll = x - width + 1;
        // After a deletion this pulls the text back so no gap stays at the right: at 180 points
        // the offset is at most 81. The upper bound exceeds 1 here because text that fits was
        // handled above.
        m_scroll = std::clamp(m_scroll, 0.0, l.width() - width + 1);
    }
    if (m_scroll != previous) setNeedsDisplay();
}

void FieldEditor::textChanged() {
    // Has to come first: ensureCaretVisible measures with the layout and would otherwise use the
    // old text.
    m_layoutDirty = true;
    ensureCaretVisible();
    setNeedsDisplay();
    if (Window* w = window()) w->textInputStateChanged();
}

void FieldEditor::caretMoved() {
    ensureCaretVisible();
    restartBlink();
    setNeedsDisplay();
    if (Window* w = window()) w->textInputStateChanged();
}

// ---- Caret blink and autoscroll -----------------------------------------------------

void FieldEditor::restartBlink() {
    // The caret is solid after every move and the interval starts afresh, so it stays visible
    // while the user types or moves.
    m_caretOn = true;
    if (!isEditing()) return;
    // The old timer has to go, or two of them would toggle the same flag.
    if (m_blinkTimer) m_blinkTimer->invalidate();
    // A weak reference, so that a scheduled timer doesn't keep the editor alive.
    std::weak_ptr<View> weak = weak_from_this();
    m_blinkTimer = RunLoop::main().scheduleTimer(kBlinkInterval, true, [weak](Timer& timer) {
        auto self = std::static_pointer_cast<FieldEditor>(weak.lock());
        if (!self) return;
        // The focus went elsewhere without a word (a hidden owner): stop until it is back.
        Window* w = self->window();
        if (!w || w->firstResponder() != self.get()) {
            self->m_caretOn = true;
            timer.invalidate();
            return;
        }
        self->m_caretOn = !self->m_caretOn;
        self->setNeedsDisplayInRect(self->caretRect());
    });
}

void FieldEditor::stopTimers() {
    if (m_blinkTimer) m_blinkTimer->invalidate();
    m_blinkTimer.reset();
    if (m_autoscrollTimer) m_autoscrollTimer->invalidate();
    m_autoscrollTimer.reset();
    // mouseDragged starts a timer only when the direction changes, so a value left over here would
    // stop the next drag past the same edge from scrolling.
    m_autoscrollDirection = 0;
}

void FieldEditor::autoscrollStep() {
    if (!m_dragging || m_autoscrollDirection == 0) return;
    size_t next = m_autoscrollDirection < 0 ? layout().previousCaretPosition(m_caret)
                                            : layout().nextCaretPosition(m_caret);
    // Moves the caret by one position; the scrolling follows from select, through caretMoved and
    // ensureCaretVisible. Where there is no further position, select finds nothing changed.
    select(m_anchor, next);
}

// ---- Events -------------------------------------------------------------------------

void FieldEditor::endWithMovement(TextMovement movement) {
    // Window and owner are taken now, since ending the session clears the owner and removes the
    // editor from the window.
    Window* window = this->window();
    auto owner = m_owner.lock();
    if (!window || !owner) return;
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    if (!endEditing(movement)) return;
    // After a plain end the window itself holds the focus. Anything else means a callback has
    // moved the focus or the owner meanwhile, and that choice is left alone.
    if (owner->window() != window || window->firstResponder() != window) return;
    switch (movement) {
    case TextMovement::Return:
        // The field keeps the focus with its text selected, ready for the next entry.
        window->makeFirstResponder(owner.get());
        break;
    case TextMovement::Tab:
        if (View* next = owner->nextValidKeyView()) window->makeFirstResponder(next);
        break;
    case TextMovement::Backtab:
        if (View* previous = owner->previousValidKeyView()) window->makeFirstResponder(previous);
        break;
    default:
        break;
    }
}

void FieldEditor::keyDown(const Event& e) {
    if (!isEditing()) return View::keyDown(e);
    auto keep = std::static_pointer_cast<FieldEditor>(shared_from_this());
    // The delegate sees each key before the editor does, and true ends the handling. It may end
    // the session or drop the editor, hence the reference held above.
    if (auto owner = m_owner.lock(); owner && m_delegate->textDoCommand(*this, e)) return;
    const uint64_t mods = e.modifierFlags & kModifierMask;
    const bool shift = mods & kEventModifierShift;
    const bool control = mods & kEventModifierControl;
    const bool command = mods & kEventModifierCommand;
    switch (e.keyCode) {
    case keycode::kLeftArrow:
        return control ? moveWordLeft(shift) : moveLeft(shift);
    case keycode::kRightArrow:
        return control ? moveWordRight(shift) : moveRight(shift);
    case keycode::kHome:
    case keycode::kUpArrow:
        // With a single line there is nothing above or below, so Up and Down act as Home and End.
        return moveToBeginning(shift);
    case keycode::kEnd:
    case keycode::kDownArrow:
        return moveToEnd(shift);
    case keycode::kDelete:
        return control ? deleteWordBackward() : deleteBackward();
    case keycode::kForwardDelete:
        // Shift with Forward Delete cuts; with Control held too, it deletes a word instead.
        if (shift && !control) return cut();
        return control ? deleteWordForward() : deleteForward();
    case keycode::kHelp: // Insert on PC keyboards
        if (control && !shift) return copy();
        if (shift && !control) return paste();
        break;
    case keycode::kReturn:
    case keycode::kKeypadEnter:
        return endWithMovement(TextMovement::Return);
    case keycode::kTab:
        return endWithMovement(shift ? TextMovement::Backtab : TextMovement::Tab);
    default:
        break;
    }
    // Control together with Option or Command matches neither this block nor the typing one below,
    // so such keys go on to View.
    if (control && !command && !(mods & kEventModifierOption)) {
        std::string key = e.charactersIgnoringModifiers;
        // Shift or Caps Lock may deliver a capital, so Control+Shift+Z arrives as "Z" and still
        // has to match "z" to redo.
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (key == "a") return selectAll();
        if (key == "c") return copy();
        if (key == "x") return cut();
        if (key == "v") return paste();
        if (key == "z") return shift ? redo() : undo();
        if (key == "y") return redo();
        return View::keyDown(e);
    }
    // Option alone is let through, because some layouts type characters with it; e.characters
    // already has the modifiers applied.
    if (!control && !command) {
        std::u32string typed = toUtf32(e.characters);
        if (isTypable(typed)) {
            // A refused key beeps in some toolkits; here it only leaves the text alone.
            replaceSelection(typed, Change::Typing);
            return;
        }
    }
    View::keyDown(e);
}

void FieldEditor::mouseDown(const Event& e) {
    if (!isEditing()) return View::mouseDown(e);
    Point p = locationOf(e);
    size_t i = indexAtPoint(p);
    m_dragging = true;
    m_dragUnit = 1;
    if (e.clickCount >= 3) {
        m_dragOrigin = {0, m_text.size()};
        select(0, m_text.size());
        return;
    }
    if (e.clickCount == 2) {
        // The index refers to the committed text, while layout() may be showing a pre-edit, so
        // words are looked up in a layout of m_text alone.
        TextLayout words(m_text, font());
        m_dragOrigin = words.wordRangeAt(i);
        m_dragUnit = 2;
        select(m_dragOrigin.location, m_dragOrigin.end());
        return;
    }
    if (e.modifierFlags & kEventModifierShift) {
        // Extends from the far end of the selection.
        TextRange r = selectedRange();
        // With 3 to 7 selected, a click at 1 anchors at 7 and a click at 9 anchors at 3, so the
        // old selection stays covered. A click within it keeps the present anchor.
        size_t anchor = i < r.location ? r.end() : i > r.end() ? r.location : m_anchor;
        m_dragOrigin = {anchor, 0};
        select(anchor, i);
        return;
    }
    m_dragOrigin = {i, 0};
    select(i, i);
}

void FieldEditor::mouseDragged(const Event& e) {
    if (!m_dragging) return View::mouseDragged(e);
    Point p = locationOf(e);
    size_t i = indexAtPoint(p);
    if (m_dragUnit == 2) {
        TextLayout words(m_text, font());
        TextRange w = words.wordRangeAt(i);
        // The word first clicked stays selected in both directions by switching the anchor to its
        // far side. From a word at 4 to 7, dragging back to one at 0 to 3 selects from 7 to 0;
        // dragging on to one at 8 to 13 selects 4 to 13.
        if (i < m_dragOrigin.location)
            select(m_dragOrigin.end(), w.location);
        else
            select(m_dragOrigin.location, std::max(w.end(), m_dragOrigin.end()));
    } else {
        select(m_dragOrigin.location, i);
    }
    // Past an edge, the text scrolls on its own while the button is held.
    int direction = p.x < 0 ? -1 : p.x > bounds().width() ? 1 : 0;
    // Further drag events past the same edge leave the timer running; restarting it each time
    // would hold the scrolling off while the mouse moves.
    if (direction != m_autoscrollDirection) {
        m_autoscrollDirection = direction;
        if (m_autoscrollTimer) m_autoscrollTimer->invalidate();
        m_autoscrollTimer.reset();
        if (direction != 0) {
            std::weak_ptr<View> weak = weak_from_this();
            m_autoscrollTimer =
                RunLoop::main().scheduleTimer(kAutoscrollInterval, true, [weak](Timer&) {
                    if (auto self = std::static_pointer_cast<FieldEditor>(weak.lock()))
                        self->autoscrollStep();
                });
        }
    }
}

void FieldEditor::mouseUp(const Event& e) {
    if (!m_dragging) return View::mouseUp(e);
    m_dragging = false;
    m_autoscrollDirection = 0;
    if (m_autoscrollTimer) m_autoscrollTimer->invalidate();
    m_autoscrollTimer.reset();
    // Published once at release instead of on every drag event; this also covers selections made
    // by double and triple clicks.
    publishPrimarySelection();
}

void FieldEditor::otherMouseDown(const Event& e) {
    if (!isEditing() || e.buttonNumber != 2) return View::otherMouseDown(e);
    // The middle button pastes the primary selection where it is pressed.
    auto text = Pasteboard::selection()->string();
    size_t i = indexAtPoint(locationOf(e));
    // Collapses the selection first, so the paste is inserted at the press and doesn't replace
    // selected text. The caret moves even when there is nothing to paste.
    select(i, i);
    if (text && !text->empty()) replaceSelection(oneLine(toUtf32(*text)), Change::Other);
}

void FieldEditor::resetCursorRects() {
    if (isEditing()) addCursorRect(visibleRect(), Cursor::iBeam());
}

// ---- Drawing ------------------------------------------------------------------------

void FieldEditor::drawRect(Rect) {
    Graphics* g = Graphics::current();
    if (!g) return;
    const TextLayout& l = layout();
    std::vector<TextFormatRange> formats;
    TextRange r = selectedRange();
    // While a pre-edit is shown the selected text isn't in the layout, so the selection's colors
    // would fall on the wrong characters; the pre-edit gets its own format instead.
    if (!m_preedit.empty()) {
        formats.push_back({{r.location, m_preedit.size()}, std::nullopt, std::nullopt, true});
    } else if (r.length > 0) {
        formats.push_back(
            {r, m_selectedAttributes.foreground, m_selectedAttributes.background, false});
    }
    g->saveState();
    // Scrolled text reaches past both edges of the view and has to be cut off there.
    g->clipToRect(bounds());
    g->drawTextLayout(l, {textOriginX(), 0}, m_textColor, formats);
    Window* w = window();
    // The caret gives way to a selection, except while composing, when the selected text is
    // hidden. It also needs the key window and the focus, so an inactive window shows none.
    const bool showCaret = m_caretOn && isEditing() && (r.length == 0 || !m_preedit.empty()) && w &&
                           w->isKeyWindow() && w->firstResponder() == this;
    if (showCaret) {
        g->setFillColor(m_insertionPointColor);
        g->fillRect(caretRect(), CompositingOperation::SourceOver);
    }
    g->restoreState();
}

} // namespace platform
