// Keyboard navigation: whether controls take the keyboard focus, the key-view loop a window
// walks with Tab when the host has linked none, and how key equivalents match key events.
#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class View;

// Application-wide: whether buttons, check boxes, sliders and lists take the keyboard focus
// (become first responder on a click or by Tab, and so show the focus ring and answer
// Space and the arrows). On by default, as on Linux desktops; hosts whose skins are meant
// for the mouse only turn it off. Key equivalents (Return, Escape) work either way.
bool controlsTakeKeyboardFocus();
void setControlsTakeKeyboardFocus(bool on);

// The views under root that Tab stops at when no view links the loop itself, in reading
// order: the subviews of each view row by row from the top, left to right within a row
// (a view whose vertical middle lies within the first view of a row belongs to that row),
// each view before its own subviews. Views that cannot become key views are passed over
// but their subviews are not; hidden views and their subviews are left out; the subviews
// of a view that joins are left out too (a list with item views is one stop).
std::vector<View*> automaticKeyViewLoop(View& root);

// Along that loop from `from` (a member, a view inside one, or anything else, which starts
// at the loop's ends): the next or previous member, round the loop; nullptr when there is
// no other.
View* automaticNextKeyView(View& root, const View* from, bool forward);

// A key held with one of these is a shortcut: a control's own keys (Space on a button, the
// arrows on a slider or a list) leave it to travel on.
inline constexpr uint64_t kShortcutModifierMask =
    kEventModifierControl | kEventModifierOption | kEventModifierCommand;

// Key equivalents as buttons carry them: the characters a key types without modifiers.
// Return (also the keypad's Enter) and Escape are written as these.
inline constexpr std::string_view kKeyEquivalentReturn = "\r";
inline constexpr std::string_view kKeyEquivalentEscape = "\x1b";
// The modifiers a key equivalent compares (caps lock, the keypad and function flags are
// not part of it).
inline constexpr uint64_t kKeyEquivalentModifierMask =
    kEventModifierShift | kEventModifierControl | kEventModifierOption | kEventModifierCommand;

// Whether key down e is the key equivalent `equivalent` with exactly `modifiers` held
// (compared under kKeyEquivalentModifierMask). An empty equivalent matches nothing.
bool keyEquivalentMatches(const Event& e, std::string_view equivalent, uint64_t modifiers);

} // namespace platform
