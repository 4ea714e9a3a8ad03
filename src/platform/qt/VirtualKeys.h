// The one table between the framework's virtual key codes and X11 key symbols. Plain C++:
// key symbols are passed as unsigned long (an X11 KeySym).
#pragma once

namespace platform::x11 {

// The key symbol of a virtual key code; 0 when the code names no key.
unsigned long keysymForVirtualKey(int keyCode);
// The virtual key code of a key symbol (letters in either case); -1 when it has none.
int virtualKeyForKeysym(unsigned long keysym);

} // namespace platform::x11
