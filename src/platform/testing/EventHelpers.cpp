// Scripted input through the window's dispatcher.
#include "platform/testing/EventHelpers.h"

#include "platform/RunLoop.h"
#include "platform/TextInputClient.h"
#include "platform/TextLayout.h"
#include "platform/Window.h"

#include <algorithm>

namespace platform::testing {

namespace {

// Builds input events and hands them to a Window. Mouse helpers end in send, wheel and swipe in
// sendDeltas, pinch and twist in gesture, and keys in sendKey; each of these fills one Event,
// stamps it with the main run loop's current time and passes it to sendEvent, while composeText
// goes through sendTextInput. Nothing is remembered between calls, so a test that sends a lone
// press must send the matching release itself. For the right-button types send also sets
// buttonNumber to 1; other types keep the Event's default.
void send(Window& w, EventType type, Point at, uint64_t modifiers) {
    Event e;
    e.type = type;
    e.locationInWindow = at;
    e.modifierFlags = modifiers;
    e.timestamp = RunLoop::main().now();
    if (type == EventType::RightMouseDown || type == EventType::RightMouseUp ||
        type == EventType::RightMouseDragged)
        e.buttonNumber = 1;
    w.sendEvent(e);
}

void sendKey(Window& w, EventType type, uint16_t keyCode, const std::string& characters,
             uint64_t modifiers, const std::string& ignoring) {
    Event e;
    e.type = type;
    e.keyCode = keyCode;
    e.characters = characters;
    // An empty `ignoring` means "same as characters", which is how keyDown and keyUp use it by
    // passing {}.
    e.charactersIgnoringModifiers = ignoring.empty() ? characters : ignoring;
    e.modifierFlags = modifiers;
    e.timestamp = RunLoop::main().now();
    e.locationInWindow = w.mouseLocationOutsideOfEventStream();
    w.sendEvent(e);
}

using PointerHelper = void (*)(Window&, Point, uint64_t);

// Press at `from`, `steps` evenly spaced drags to `to`, release there, through the helpers
// of one coordinate space.
void dragThrough(Window& w, Point from, Point to, int steps, uint64_t m, PointerHelper down,
                 PointerHelper dragged, PointerHelper up) {
    // Zero or negative counts become 1, which keeps the division below defined and guarantees one
    // drag event that reaches `to`.
    steps = std::max(1, steps);
    down(w, from, m);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 leaves out a drag at `from` and makes the last t exactly 1: from x 0 to
        // 100 in 4 steps the drags land on 25, 50, 75 and 100, and the release repeats 100.
        double t = double(i) / steps;
        dragged(w, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, m);
    }
    up(w, to, m);
}

} // namespace

void mouseDown(Window& w, Point at, uint64_t m) {
    send(w, EventType::LeftMouseDown, at, m);
}
void mouseDragged(Window& w, Point at, uint64_t m) {
    send(w, EventType::LeftMouseDragged, at, m);
}
void mouseUp(Window& w, Point at, uint64_t m) {
    send(w, EventType::LeftMouseUp, at, m);
}
void rightMouseDown(Window& w, Point at, uint64_t m) {
    send(w, EventType::RightMouseDown, at, m);
}
void rightMouseUp(Window& w, Point at, uint64_t m) {
    send(w, EventType::RightMouseUp, at, m);
}

void click(Window& w, Point at, uint64_t m) {
    mouseDown(w, at, m);
    mouseUp(w, at, m);
}

void doubleClick(Window& w, Point at, uint64_t m) {
    click(w, at, m);
    click(w, at, m);
}

void rightClick(Window& w, Point at, uint64_t m) {
    rightMouseDown(w, at, m);
    rightMouseUp(w, at, m);
}

void drag(Window& w, Point from, Point to, int steps, uint64_t m) {
    dragThrough(w, from, to, steps, m, mouseDown, mouseDragged, mouseUp);
}

void mouseDownAtScreen(Window& w, Point screen, uint64_t m) {
    mouseDown(w, w.convertPointFromScreen(screen), m);
}
void mouseDraggedAtScreen(Window& w, Point screen, uint64_t m) {
    mouseDragged(w, w.convertPointFromScreen(screen), m);
}
void mouseUpAtScreen(Window& w, Point screen, uint64_t m) {
    mouseUp(w, w.convertPointFromScreen(screen), m);
}

void dragAtScreen(Window& w, Point from, Point to, int steps, uint64_t m) {
    // Passing the screen helpers makes each event convert its point when it is sent, not once up
    // front. If the window's origin moves from x 100 to 110 during the drag, screen x 300 becomes
    // 200 before the move and 190 after it.
    dragThrough(w, from, to, steps, m, mouseDownAtScreen, mouseDraggedAtScreen, mouseUpAtScreen);
}

void movePointer(Window& w, Point to, uint64_t m) {
    send(w, EventType::MouseMoved, to, m);
}

namespace {
// An event that carries deltas at a point: the wheel's lines, a swipe's direction.
void sendDeltas(Window& w, EventType type, Point at, double dx, double dy, uint64_t m) {
    Event e;
    e.type = type;
    e.locationInWindow = at;
    e.deltaX = dx;
    e.deltaY = dy;
    e.modifierFlags = m;
    e.timestamp = RunLoop::main().now();
    w.sendEvent(e);
}
} // namespace

void scroll(Window& w, Point at, double dx, double dy, uint64_t m) {
    sendDeltas(w, EventType::ScrollWheel, at, dx, dy, m);
}

void gesture(Window& w, EventType type, Point at, double value, uint64_t m) {
    Event e;
    e.type = type;
    e.locationInWindow = at;
    e.modifierFlags = m;
    e.timestamp = RunLoop::main().now();
    // Other types drop `value`: pinch and twist pass 0 for the begin and end events, and a Swipe
    // sent from here has no deltas set, unlike one sent by swipe().
    if (type == EventType::Magnify) e.magnification = value;
    if (type == EventType::Rotate) e.rotation = value;
    w.sendEvent(e);
}

void pinch(Window& w, Point at, const std::vector<double>& magnifications, uint64_t m) {
    // The begin and end events go out even when the list is empty. Steps are passed on as given,
    // not summed: {0.1, 0.1} sends 0.1 twice, not 0.1 and then 0.2.
    gesture(w, EventType::BeginGesture, at, 0, m);
    for (double step : magnifications)
        gesture(w, EventType::Magnify, at, step, m);
    gesture(w, EventType::EndGesture, at, 0, m);
}

void twist(Window& w, Point at, const std::vector<double>& degrees, uint64_t m) {
    gesture(w, EventType::BeginGesture, at, 0, m);
    for (double step : degrees)
        gesture(w, EventType::Rotate, at, step, m);
    gesture(w, EventType::EndGesture, at, 0, m);
}

void swipe(Window& w, Point at, double dx, double dy, uint64_t m) {
    sendDeltas(w, EventType::Swipe, at, dx, dy, m);
}

void typeKey(Window& w, uint16_t keyCode, const std::string& characters, uint64_t m,
             const std::string& ignoring) {
    sendKey(w, EventType::KeyDown, keyCode, characters, m, ignoring);
    sendKey(w, EventType::KeyUp, keyCode, characters, m, ignoring);
}

void keyDown(Window& w, uint16_t keyCode, const std::string& characters, uint64_t m) {
    sendKey(w, EventType::KeyDown, keyCode, characters, m, {});
}

void keyUp(Window& w, uint16_t keyCode, const std::string& characters, uint64_t m) {
    sendKey(w, EventType::KeyUp, keyCode, characters, m, {});
}

// Tries letters, then digits, then the sign table, and falls back to kUnknown. `shift` may be
// null; otherwise it is written on every path.
uint16_t keyCodeForCharacter(char32_t c, bool* shift) {
    namespace kc = keycode;
    // Indexed by distance from 'a' or 'A', so the order must stay alphabetical: 'c' gives index 2,
    // kC.
    static constexpr uint16_t kLetters[26] = {
        kc::kA, kc::kB, kc::kC, kc::kD, kc::kE, kc::kF, kc::kG, kc::kH, kc::kI,
        kc::kJ, kc::kK, kc::kL, kc::kM, kc::kN, kc::kO, kc::kP, kc::kQ, kc::kR,
        kc::kS, kc::kT, kc::kU, kc::kV, kc::kW, kc::kX, kc::kY, kc::kZ};
    static constexpr uint16_t kDigits[10] = {kc::k0, kc::k1, kc::k2, kc::k3, kc::k4,
                                             kc::k5, kc::k6, kc::k7, kc::k8, kc::k9};
    // Unshifted and shifted signs of the US layout, key by key.
    struct Sign {
        char32_t plain, shifted;
        uint16_t code;
    };
    // The digit rows serve their shifted signs, since plain digits return before this table is
    // searched: '!' finds k1 with shift, '1' comes from kDigits.
    static constexpr Sign kSigns[] = {
        {U'-', U'_', kc::kMinus},       {U'=', U'+', kc::kEqual},
        {U'[', U'{', kc::kLeftBracket}, {U']', U'}', kc::kRightBracket},
        {U'\\', U'|', kc::kBackslash},  {U';', U':', kc::kSemicolon},
        {U'\'', U'"', kc::kQuote},      {U',', U'<', kc::kComma},
        {U'.', U'>', kc::kPeriod},      {U'/', U'?', kc::kSlash},
        {U'`', U'~', kc::kGrave},       {U' ', U' ', kc::kSpace},
        {U'1', U'!', kc::k1},           {U'2', U'@', kc::k2},
        {U'3', U'#', kc::k3},           {U'4', U'$', kc::k4},
        {U'5', U'%', kc::k5},           {U'6', U'^', kc::k6},
        {U'7', U'&', kc::k7},           {U'8', U'*', kc::k8},
        {U'9', U'(', kc::k9},           {U'0', U')', kc::k0},
    };
    // Cleared first, so a caller's old value can't survive the paths that need no shift or find no
    // key.
    if (shift) *shift = false;
    if (c >= U'a' && c <= U'z') return kLetters[c - U'a'];
    if (c >= U'A' && c <= U'Z') {
        if (shift) *shift = true;
        return kLetters[c - U'A'];
    }
    if (c >= U'0' && c <= U'9') return kDigits[c - U'0'];
    for (const Sign& s : kSigns) {
        // Testing the plain sign first matters for space, whose two columns are equal: it matches
        // here and reports no shift.
        if (c == s.plain) return s.code;
        if (c == s.shifted) {
            if (shift) *shift = true;
            return s.code;
        }
    }
    return kc::kUnknown;
}

void typeText(Window& w, const std::string& text) {
    // Decoding to code points first gives one key press per code point rather than per byte: "é"
    // as U+00E9 is two bytes but one press, sent with kUnknown and its text intact.
    for (char32_t c : toUtf32(text)) {
        bool shift = false;
        uint16_t code = keyCodeForCharacter(c, &shift);
        std::string ch = toUtf8(std::u32string(1, c));
        // A capital keeps its case in both strings: 'A' is sent as kA with shift, and
        // charactersIgnoringModifiers is "A" too, because no separate value is passed.
        typeKey(w, code, ch, shift ? kEventModifierShift : 0);
    }
}

void composeText(Window& w, const std::string& preedit, const std::string& commit) {
    TextInputEvent show;
    show.preedit = preedit;
    // The caret counts code points, not bytes: for "né" with U+00E9 it is 2, though the UTF-8
    // string has 3 bytes.
    show.preeditCursor = toUtf32(preedit).size();
    // With an empty preedit only the commit event is sent, as when text arrives without composing.
    if (!preedit.empty()) w.sendTextInput(show);
    TextInputEvent done;
    done.commit = commit;
    w.sendTextInput(done);
}

} // namespace platform::testing
