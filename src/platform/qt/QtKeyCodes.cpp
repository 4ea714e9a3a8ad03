// The key table: virtual key code, X11 key code (evdev + 8), Qt key and, for keys without
// text, the characters events carry.
#include "platform/qt/QtKeyCodes.h"

#include "platform/Event.h"

#include <QString>
#include <Qt>

namespace platform::qt {

namespace {

namespace kc = platform::keycode;

// Translates a key event's codes into the virtual key codes and characters that platform events
// carry. One constant table serves both lookups: virtualKeyCode searches it by X11 code and then
// by Qt key, and functionKeyCharacters takes the resulting virtual code back to the text of a key
// that types none of its own. Both scan from the top and stop at the first row that fits, so row
// order is part of the behaviour. isModifierKey classifies the same virtual codes without the
// table. Nothing here keeps state, so calls may come in any order.
struct KeyRow {
    // Not unique: kHelp has a row for X11 code 118 and another for 146, and both carry the same
    // character.
    uint16_t vk;
    // The evdev code plus 8, so the A key, evdev 30, is 38. Rows that repeat a code, such as 23
    // for Tab and Backtab, agree on vk, so a scan code gives one answer whichever of them comes
    // first.
    uint32_t x11;
    // -1 fits no Qt key, which keeps a keypad row from answering for the main key with the same Qt
    // key: Key_Minus alone has to give kMinus, not kKeypadMinus.
    int qtKey;
    char32_t function; // 0: the key's own text
};

// Where two rows share a Qt key (left and right modifiers, keypad digits), the first row
// answers the Qt key alone.
constexpr KeyRow kKeys[] = {
    {kc::kA, 38, Qt::Key_A, 0},
    {kc::kS, 39, Qt::Key_S, 0},
    {kc::kD, 40, Qt::Key_D, 0},
    {kc::kF, 41, Qt::Key_F, 0},
    {kc::kH, 43, Qt::Key_H, 0},
    {kc::kG, 42, Qt::Key_G, 0},
    {kc::kZ, 52, Qt::Key_Z, 0},
    {kc::kX, 53, Qt::Key_X, 0},
    {kc::kC, 54, Qt::Key_C, 0},
    {kc::kV, 55, Qt::Key_V, 0},
    {kc::kISOSection, 94, Qt::Key_section, 0},
    {kc::kB, 56, Qt::Key_B, 0},
    {kc::kQ, 24, Qt::Key_Q, 0},
    {kc::kW, 25, Qt::Key_W, 0},
    {kc::kE, 26, Qt::Key_E, 0},
    {kc::kR, 27, Qt::Key_R, 0},
    {kc::kY, 29, Qt::Key_Y, 0},
    {kc::kT, 28, Qt::Key_T, 0},
    {kc::k1, 10, Qt::Key_1, 0},
    {kc::k2, 11, Qt::Key_2, 0},
    {kc::k3, 12, Qt::Key_3, 0},
    {kc::k4, 13, Qt::Key_4, 0},
    {kc::k6, 15, Qt::Key_6, 0},
    {kc::k5, 14, Qt::Key_5, 0},
    {kc::kEqual, 21, Qt::Key_Equal, 0},
    {kc::k9, 18, Qt::Key_9, 0},
    {kc::k7, 16, Qt::Key_7, 0},
    {kc::kMinus, 20, Qt::Key_Minus, 0},
    {kc::k8, 17, Qt::Key_8, 0},
    {kc::k0, 19, Qt::Key_0, 0},
    {kc::kRightBracket, 35, Qt::Key_BracketRight, 0},
    {kc::kO, 32, Qt::Key_O, 0},
    {kc::kU, 30, Qt::Key_U, 0},
    {kc::kLeftBracket, 34, Qt::Key_BracketLeft, 0},
    {kc::kI, 31, Qt::Key_I, 0},
    {kc::kP, 33, Qt::Key_P, 0},
    {kc::kReturn, 36, Qt::Key_Return, U'\r'},
    {kc::kL, 46, Qt::Key_L, 0},
    {kc::kJ, 44, Qt::Key_J, 0},
    {kc::kQuote, 48, Qt::Key_Apostrophe, 0},
    {kc::kK, 45, Qt::Key_K, 0},
    {kc::kSemicolon, 47, Qt::Key_Semicolon, 0},
    {kc::kBackslash, 51, Qt::Key_Backslash, 0},
    {kc::kComma, 59, Qt::Key_Comma, 0},
    {kc::kSlash, 61, Qt::Key_Slash, 0},
    {kc::kN, 57, Qt::Key_N, 0},
    {kc::kM, 58, Qt::Key_M, 0},
    {kc::kPeriod, 60, Qt::Key_Period, 0},
    {kc::kTab, 23, Qt::Key_Tab, U'\t'},
    {kc::kTab, 23, Qt::Key_Backtab, U'\x19'},
    {kc::kSpace, 65, Qt::Key_Space, 0},
    {kc::kGrave, 49, Qt::Key_QuoteLeft, 0},
    {kc::kDelete, 22, Qt::Key_Backspace, U'\x7f'},
    {kc::kEscape, 9, Qt::Key_Escape, U'\x1b'},
    {kc::kCommand, 133, Qt::Key_Meta, 0},
    {kc::kRightCommand, 134, Qt::Key_Meta, 0},
    {kc::kCommand, 133, Qt::Key_Super_L, 0},
    {kc::kRightCommand, 134, Qt::Key_Super_R, 0},
    {kc::kShift, 50, Qt::Key_Shift, 0},
    {kc::kRightShift, 62, Qt::Key_Shift, 0},
    {kc::kCapsLock, 66, Qt::Key_CapsLock, 0},
    {kc::kOption, 64, Qt::Key_Alt, 0},
    {kc::kRightOption, 108, Qt::Key_AltGr, 0},
    {kc::kControl, 37, Qt::Key_Control, 0},
    {kc::kRightControl, 105, Qt::Key_Control, 0},
    {kc::kKeypadDecimal, 91, -1, 0},
    {kc::kKeypadMultiply, 63, Qt::Key_Asterisk, 0},
    {kc::kKeypadPlus, 86, Qt::Key_Plus, 0},
    {kc::kKeypadClear, 77, Qt::Key_NumLock, U'\uF739'},
    {kc::kVolumeUp, 123, Qt::Key_VolumeUp, 0},
    {kc::kVolumeDown, 122, Qt::Key_VolumeDown, 0},
    {kc::kMute, 121, Qt::Key_VolumeMute, 0},
    {kc::kKeypadDivide, 106, -1, 0},
    {kc::kKeypadEnter, 104, Qt::Key_Enter, U'\x03'},
    {kc::kKeypadMinus, 82, -1, 0},
    {kc::kKeypadEquals, 125, -1, 0},
    {kc::kKeypad0, 90, -1, 0},
    {kc::kKeypad1, 87, -1, 0},
    {kc::kKeypad2, 88, -1, 0},
    {kc::kKeypad3, 89, -1, 0},
    {kc::kKeypad4, 83, -1, 0},
    {kc::kKeypad5, 84, -1, 0},
    {kc::kKeypad6, 85, -1, 0},
    {kc::kKeypad7, 79, -1, 0},
    {kc::kKeypad8, 80, -1, 0},
    {kc::kKeypad9, 81, -1, 0},
    {kc::kF1, 67, Qt::Key_F1, U'\uF704'},
    {kc::kF2, 68, Qt::Key_F2, U'\uF705'},
    {kc::kF3, 69, Qt::Key_F3, U'\uF706'},
    {kc::kF4, 70, Qt::Key_F4, U'\uF707'},
    {kc::kF5, 71, Qt::Key_F5, U'\uF708'},
    {kc::kF6, 72, Qt::Key_F6, U'\uF709'},
    {kc::kF7, 73, Qt::Key_F7, U'\uF70A'},
    {kc::kF8, 74, Qt::Key_F8, U'\uF70B'},
    {kc::kF9, 75, Qt::Key_F9, U'\uF70C'},
    {kc::kF10, 76, Qt::Key_F10, U'\uF70D'},
    {kc::kF11, 95, Qt::Key_F11, U'\uF70E'},
    {kc::kF12, 96, Qt::Key_F12, U'\uF70F'},
    {kc::kF13, 191, Qt::Key_F13, U'\uF710'},
    {kc::kF14, 192, Qt::Key_F14, U'\uF711'},
    {kc::kF15, 193, Qt::Key_F15, U'\uF712'},
    {kc::kF16, 194, Qt::Key_F16, U'\uF713'},
    {kc::kF17, 195, Qt::Key_F17, U'\uF714'},
    {kc::kF18, 196, Qt::Key_F18, U'\uF715'},
    {kc::kF19, 197, Qt::Key_F19, U'\uF716'},
    {kc::kF20, 198, Qt::Key_F20, U'\uF717'},
    {kc::kHelp, 118, Qt::Key_Insert, U'\uF746'},
    {kc::kHelp, 146, Qt::Key_Help, U'\uF746'},
    {kc::kHome, 110, Qt::Key_Home, U'\uF729'},
    {kc::kPageUp, 112, Qt::Key_PageUp, U'\uF72C'},
    {kc::kForwardDelete, 119, Qt::Key_Delete, U'\uF728'},
    {kc::kEnd, 115, Qt::Key_End, U'\uF72B'},
    {kc::kPageDown, 117, Qt::Key_PageDown, U'\uF72D'},
    {kc::kLeftArrow, 113, Qt::Key_Left, U'\uF702'},
    {kc::kRightArrow, 114, Qt::Key_Right, U'\uF703'},
    {kc::kDownArrow, 116, Qt::Key_Down, U'\uF701'},
    {kc::kUpArrow, 111, Qt::Key_Up, U'\uF700'},
};

} // namespace

// Tries the most specific evidence first: the physical key, then the Qt key together with the
// keypad flag, then the Qt key alone. A step that finds nothing falls through to the next.
uint16_t virtualKeyCode(int qtKey, uint32_t nativeScanCode, bool keypad) {
    // The scan code names the position whatever the layout: code 24 gives kQ even where the layout
    // makes Qt report Key_A. It also tells sides apart, as Key_Shift with 62 is kRightShift but
    // without a scan code is kShift. 0 means no scan code, and an unlisted code goes on to the Qt
    // key.
    if (nativeScanCode != 0)
        for (const KeyRow& row : kKeys)
            if (row.x11 == nativeScanCode) return row.vk;
    if (keypad) {
        // Digits 1 to 7 follow kKeypad1 consecutively, while 8 and 9 sit one code further on.
        // Key_7 gives kKeypad1 + 6, and Key_8 gives kKeypad1 + 7 + 1. Zero lies outside that run
        // and is chosen by itself.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return qtKey == Qt::Key_0 ? kc::kKeypad0
                                      : uint16_t(kc::kKeypad1 + (qtKey - Qt::Key_1) +
                                                 (qtKey >= Qt::Key_8 ? 1 : 0));
        switch (qtKey) {
        case Qt::Key_Period:
            return kc::kKeypadDecimal;
        case Qt::Key_Asterisk:
            return kc::kKeypadMultiply;
        case Qt::Key_Plus:
            return kc::kKeypadPlus;
        case Qt::Key_Minus:
            return kc::kKeypadMinus;
        case Qt::Key_Slash:
            return kc::kKeypadDivide;
        case Qt::Key_Equal:
            return kc::kKeypadEquals;
        case Qt::Key_Enter:
            return kc::kKeypadEnter;
        // Other keypad keys, such as Key_Home with Num Lock off, are left to the table and get the
        // code of their main counterpart.
        default:
            break;
        }
    }
    // Row order decides here: Key_Control finds kControl, since the left key's row precedes the
    // right one's.
    for (const KeyRow& row : kKeys)
        if (row.qtKey == qtKey) return row.vk;
    return keycode::kUnknown;
}

// Returns UTF-8, so kUpArrow's U+F700 comes back as the three bytes EF 9C 80. An empty string
// means the table holds no special character for the code, as for letters, whose text comes with
// the event.
std::string functionKeyCharacters(uint16_t vk) {
    // The length of 1 is required, because function is a single character with no terminating zero
    // after it.
    for (const KeyRow& row : kKeys)
        if (row.vk == vk && row.function) return QString::fromUcs4(&row.function, 1).toStdString();
    return {};
}

// Caps Lock counts as a modifier, but Num Lock does not: its key maps to kKeypadClear, which
// carries a character. kFunction is accepted although kKeys has no row for it. A new modifier row
// in the table must be added here too.
bool isModifierKey(uint16_t vk) {
    return vk == kc::kCommand || vk == kc::kRightCommand || vk == kc::kShift ||
           vk == kc::kRightShift || vk == kc::kCapsLock || vk == kc::kOption ||
           vk == kc::kRightOption || vk == kc::kControl || vk == kc::kRightControl ||
           vk == kc::kFunction;
}

} // namespace platform::qt
