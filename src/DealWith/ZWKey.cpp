// The key table and its lookups (a binary search over rows sorted by code).
#include "DealWith/ZWKey.h"

#include <algorithm>
#include <iterator>

namespace {

// Answers questions about virtual key codes from one constant table. The code lookups go through
// find, a binary search that yields a null pointer for a code without a row, and each of them
// turns that null into nullopt or false. The search depends on the rows ascending by code, which
// is checked while compiling. The text lives in string literals and is copied into std::string on
// the way out, so callers own what they receive.
struct Row {
    int code;
    const char* keyStr;
    const char* descriptStr;
    bool isModify;
};

// One row per code, in ascending order of code.
constexpr Row kRows[] = {
    {-1, "Unkown", "Unkown", true},
    {0, "A", "A", false},
    {1, "S", "S", false},
    {2, "D", "D", false},
    {3, "F", "F", false},
    {4, "H", "H", false},
    {5, "G", "G", false},
    {6, "Z", "Z", false},
    {7, "X", "X", false},
    {8, "C", "C", false},
    {9, "V", "V", false},
    {10, "Section", "Section", true},
    {11, "B", "B", false},
    {12, "Q", "Q", false},
    {13, "W", "W", false},
    {14, "E", "E", false},
    {15, "R", "R", false},
    {16, "Y", "Y", false},
    {17, "T", "T", false},
    {18, "1", "1", false},
    {19, "2", "2", false},
    {20, "3", "3", false},
    {21, "4", "4", false},
    {22, "6", "6", false},
    {23, "5", "5", false},
    {24, "Equal", "=", false},
    {25, "9", "9", false},
    {26, "7", "7", false},
    {27, "Minus", "-", false},
    {28, "8", "8", false},
    {29, "0", "0", false},
    {30, "RightBracket", "]", false},
    {31, "O", "O", false},
    {32, "U", "U", false},
    {33, "LeftBracket", "[", false},
    {34, "I", "I", false},
    {35, "P", "P", false},
    {36, "Return", "↩", false},
    {37, "L", "L", false},
    {38, "J", "J", false},
    {39, "Quote", "'", false},
    {40, "K", "K", false},
    {41, "Semicolon", ";", false},
    {42, "Backslash", "\\", false},
    {43, "Comma", ",", false},
    {44, "Slash", "/", false},
    {45, "N", "N", false},
    {46, "M", "M", false},
    {47, "Period", ".", false},
    {48, "Tab", "⇥", true},
    {49, "Space", "Space", false},
    {50, "Grave", "`", false},
    {51, "Delete", "⌫", true},
    {53, "Escapse", "⎋", false},
    {55, "Command", "⌘", true},
    {56, "Shift", "⇧", true},
    {57, "CapsLock", "CapsLock", true},
    {58, "Option", "⌥", true},
    {59, "Control", "⌂", true},
    {60, "RightShift", "⇧", true},
    {61, "RightOption", "⌥", true},
    {62, "RightControl", "⌂", true},
    {63, "Function", "Function", true},
    {64, "F17", "F17", true},
    {65, "KeypadDecimal", "Decimal", false},
    {67, "KeypadMultiply", "*", false},
    {69, "KeypadPlus", "+", false},
    {71, "KeypadClear", "Clear", false},
    {72, "VolumeUp", "VolumeUp", true},
    {73, "VolumeDown", "VolumeDown", true},
    {74, "Mute", "Mute", true},
    {75, "KeypadDivide", "/", false},
    {76, "KeypadEnter", "⌅", false},
    {78, "KeypadMinus", "-", false},
    {79, "F18", "F18", false},
    {80, "F19", "F19", false},
    {81, "KeypadEquals", "=", false},
    {82, "Keypad0", "0", false},
    {83, "Keypad1", "1", false},
    {84, "Keypad2", "2", false},
    {85, "Keypad3", "3", false},
    {86, "Keypad4", "4", false},
    {87, "Keypad5", "5", false},
    {88, "Keypad6", "6", false},
    {89, "Keypad7", "7", false},
    {90, "F20", "F20", false},
    {91, "Keypad8", "8", false},
    {92, "Keypad9", "9", false},
    {93, "Yen", "¥", false},
    {94, "Underscore", "_", false},
    {95, "KeypadComma", ",", false},
    {96, "F5", "F5", false},
    {97, "F6", "F6", false},
    {98, "F7", "F7", false},
    {99, "F3", "F3", false},
    {100, "F8", "F8", false},
    {101, "F9", "F9", false},
    {102, "Eisu", "Eisu", true},
    {103, "F11", "F11", false},
    {104, "Kana", "Kana", true},
    {105, "F13", "F13", false},
    {106, "F16", "F16", false},
    {107, "F14", "F14", false},
    {109, "F10", "F10", false},
    {111, "F12", "F12", false},
    {113, "F15", "F15", false},
    {114, "Help", "≟", true},
    {115, "Home", "↖", true},
    {116, "PageUp", "⇞", true},
    {117, "ForwardDelete", "⌦", true},
    {118, "F4", "F4", false},
    {119, "End", "↘", true},
    {120, "F2", "F2", false},
    {121, "PageDown", "⇟", true},
    {122, "F1", "F1", false},
    {123, "LeftArrow", "←", false},
    {124, "RightArrow", "→", false},
    {125, "DownArrow", "↓", false},
    {126, "UpArrow", "↑", false},
    {255, "", "", true},
};

// Stops the build when a row is inserted out of order, which would otherwise make the binary
// search miss rows without any sign. Two rows with the same code still pass, because neither is
// less than the other; find would then return the first of them.
static_assert(std::is_sorted(std::begin(kRows), std::end(kRows),
                             [](const Row& a, const Row& b) { return a.code < b.code; }));

const Row* find(int code) {
    // lower_bound gives the first row whose code is not below the one sought. Code 52 has no row,
    // so it lands on 53 and the equality test turns that into null. A code of 300 reaches the end,
    // which must not be read, so the end test has to come first.
    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                               [](const Row& r, int c) { return r.code < c; });
    return it != std::end(kRows) && it->code == code ? it : nullptr;
}

} // namespace

std::optional<ZWKeyInfo> ZWKey::getKeyInfo(int code) {
    const Row* r = find(code);
    if (!r) return std::nullopt;
    // The fields are filled by position, so their order here must follow the declaration order in
    // ZWKeyInfo.
    return ZWKeyInfo{r->code, r->keyStr, r->descriptStr, r->isModify};
}

std::optional<std::string> ZWKey::getStrByKeycode(int code) {
    const Row* r = find(code);
    // The optional is spelled out because a const char* and nullopt have no common type for the
    // conditional. Names tell apart keys that show the same text: 24 is Equal and 81 is
    // KeypadEquals.
    return r ? std::optional<std::string>(r->keyStr) : std::nullopt;
}

// The shown text cannot be mapped back to a code, since several rows share one: 24 and 81 both
// give "=", and 56 and 60 both give the shift glyph.
std::optional<std::string> ZWKey::getDesStrByKeycode(int code) {
    const Row* r = find(code);
    return r ? std::optional<std::string>(r->descriptStr) : std::nullopt;
}

bool ZWKey::isModifyKey(int code) {
    const Row* r = find(code);
    // The null test guards the read and makes an unlisted code such as 52 false, so false does not
    // prove that the code is known. Code -1 has a row of its own and gives true.
    return r && r->isModify;
}

int ZWKey::rowCount() {
    // Counts rows, not the span of codes: the -1 row is included and gaps such as 52 and 54 are
    // not.
    return int(std::size(kRows));
}
