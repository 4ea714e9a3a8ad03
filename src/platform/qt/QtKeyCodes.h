// The one table between Linux/Qt keys and the framework's virtual key codes (backend only).
#pragma once

#include <cstdint>
#include <string>

namespace platform::qt {

// The virtual key code of a key: from the X11 key code (a physical position, like the
// virtual codes) when the system gives one, else from the Qt key (keypad: the key is on the
// numeric keypad). keycode::kUnknown when the table has neither.
uint16_t virtualKeyCode(int qtKey, uint32_t nativeScanCode, bool keypad = false);
// The characters the classic toolkit gives keys that produce no text of their own (arrows,
// function keys, forward delete…), UTF-8; empty for other keys.
std::string functionKeyCharacters(uint16_t virtualKeyCode);
// Whether the key is a modifier (its presses are flags-changed events).
bool isModifierKey(uint16_t virtualKeyCode);

} // namespace platform::qt
