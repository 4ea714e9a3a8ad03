// Scripted input for tests: clicks, drags, pointer motion, scrolling and keys at points in
// window coordinates, sent through Window::sendEvent and stamped with the run loop's clock
// (a testing::ManualClock in tests), so click counting and tracking run as for real input.
#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Window;
}

namespace platform::testing {

// Single events. `at`: window coordinates (origin bottom-left of the content, y up).
void mouseDown(Window& w, Point at, uint64_t modifiers = 0);
void mouseDragged(Window& w, Point at, uint64_t modifiers = 0);
void mouseUp(Window& w, Point at, uint64_t modifiers = 0);
void rightMouseDown(Window& w, Point at, uint64_t modifiers = 0);
void rightMouseUp(Window& w, Point at, uint64_t modifiers = 0);

// The same at screen points (y up): each event's window location is the point minus the
// window's frame origin at the time it is sent, as the pointer stays put on the screen
// while the window moves under it.
void mouseDownAtScreen(Window& w, Point screen, uint64_t modifiers = 0);
void mouseDraggedAtScreen(Window& w, Point screen, uint64_t modifiers = 0);
void mouseUpAtScreen(Window& w, Point screen, uint64_t modifiers = 0);
// Press at `from`, `steps` drags evenly spaced to `to` (at least one), release at `to`,
// all in screen coordinates.
void dragAtScreen(Window& w, Point from, Point to, int steps = 4, uint64_t modifiers = 0);

// Down and up at the same point and time.
void click(Window& w, Point at, uint64_t modifiers = 0);
// Two clicks at the same point and time: the second press counts 2 through the window's
// own counting.
void doubleClick(Window& w, Point at, uint64_t modifiers = 0);
void rightClick(Window& w, Point at, uint64_t modifiers = 0);
// Press at `from`, `steps` drags evenly spaced to `to` (at least one), release at `to`.
void drag(Window& w, Point from, Point to, int steps = 4, uint64_t modifiers = 0);
// Pointer motion with no button held.
void movePointer(Window& w, Point to, uint64_t modifiers = 0);
// The scroll wheel (lines; positive dy scrolls up) at a point.
void scroll(Window& w, Point at, double dx, double dy, uint64_t modifiers = 0);
// Touchpad gestures at a point, as the system sends them: a pinch is BeginGesture, one
// Magnify event per step (the change of scale since the previous one, 0.1 for 10 %
// larger), EndGesture; a twist the same with Rotate steps in degrees. A swipe is a single
// event; dx, dy as Event::deltaX/deltaY (1, 0 is a swipe to the left).
void pinch(Window& w, Point at, const std::vector<double>& magnifications, uint64_t modifiers = 0);
void twist(Window& w, Point at, const std::vector<double>& degrees, uint64_t modifiers = 0);
void swipe(Window& w, Point at, double dx, double dy, uint64_t modifiers = 0);
// One gesture event of the given type (Magnify, Rotate, Swipe, BeginGesture or EndGesture)
// carrying value as its magnification or rotation.
void gesture(Window& w, EventType type, Point at, double value = 0, uint64_t modifiers = 0);
// Key down and key up. `characters` is what the key types (with modifiers applied);
// charactersIgnoringModifiers gets the same unless given.
void typeKey(Window& w, uint16_t keyCode, const std::string& characters, uint64_t modifiers = 0,
             const std::string& charactersIgnoringModifiers = {});
void keyDown(Window& w, uint16_t keyCode, const std::string& characters, uint64_t modifiers = 0);
void keyUp(Window& w, uint16_t keyCode, const std::string& characters, uint64_t modifiers = 0);
// Types text key by key (UTF-8): each character as a key down and up with that character,
// the virtual code of its key on a US layout (shift for capitals and shifted signs), or
// keycode::kUnknown for characters no key of that layout types.
void typeText(Window& w, const std::string& text);
// The virtual code typeText uses for a character, and whether it needs shift.
uint16_t keyCodeForCharacter(char32_t c, bool* shift = nullptr);
// An input method composing: shows preedit (its caret at its end), then commits commit
// (an empty commit only ends the pre-edit), through Window::sendTextInput.
void composeText(Window& w, const std::string& preedit, const std::string& commit);

} // namespace platform::testing
