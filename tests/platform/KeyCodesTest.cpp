// The key table of the Qt backend: X11 key codes and Qt keys to virtual key codes.
#include "platform/Event.h"
#include "platform/qt/QtKeyCodes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(KeyCodes, TableMapsScanCodesAndQtKeys) {
    // Qt key values as Qt numbers them (this file sees no Qt header).
    constexpr int kQtKeyA = 0x41, kQtKey1 = 0x31, kQtKey8 = 0x38, kQtKeyLeft = 0x01000012,
                  kQtKeyShift = 0x01000020;
    struct Row {
        int qtKey;
        uint32_t scanCode;
        bool keypad;
        uint16_t expected;
    } rows[] = {
        {0, 38, false, keycode::kA},       // by position
        {kQtKeyA, 0, false, keycode::kA},  // by Qt key when there is no scan code
        {kQtKeyA, 52, false, keycode::kZ}, // the position wins (another layout)
        {0, 113, false, keycode::kLeftArrow},
        {kQtKeyLeft, 0, false, keycode::kLeftArrow},
        {kQtKey1, 0, true, keycode::kKeypad1},
        {kQtKey8, 0, true, keycode::kKeypad8},
        {kQtKey8, 0, false, keycode::k8},
        {0, 62, false, keycode::kRightShift},
        {kQtKeyShift, 0, false, keycode::kShift},
        {0x12345, 0, false, keycode::kUnknown},
    };
    for (const Row& r : rows)
        EXPECT_EQ(qt::virtualKeyCode(r.qtKey, r.scanCode, r.keypad), r.expected)
            << r.qtKey << " " << r.scanCode;
    EXPECT_EQ(qt::functionKeyCharacters(keycode::kUpArrow), "\xEF\x9C\x80"); // U+F700
    EXPECT_EQ(qt::functionKeyCharacters(keycode::kDelete), "\x7f");
    EXPECT_EQ(qt::functionKeyCharacters(keycode::kA), "");
    EXPECT_TRUE(qt::isModifierKey(keycode::kCommand));
    EXPECT_FALSE(qt::isModifierKey(keycode::kSpace));
}
