// Input events as the views receive them: mouse, tracking, scroll wheel, touchpad gestures
// and keys, with the
// modifier masks and the virtual key codes every control compares against.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <string>

namespace platform {

class Window;
class TrackingArea;

// Event types, numbered as the classic desktop toolkit numbers them (hosts compare them).
enum class EventType : int {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    MouseEntered = 8,
    MouseExited = 9,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    CursorUpdate = 17,
    Rotate = 18,
    BeginGesture = 19,
    EndGesture = 20,
    ScrollWheel = 22,
    OtherMouseDown = 25,
    OtherMouseUp = 26,
    OtherMouseDragged = 27,
    Magnify = 30,
    Swipe = 31,
};

// Modifier masks of Event::modifierFlags. On Linux: Ctrl is control, Alt is option and
// Super is command.
inline constexpr uint64_t kEventModifierCapsLock = 1ull << 16;
inline constexpr uint64_t kEventModifierShift = 1ull << 17;
inline constexpr uint64_t kEventModifierControl = 1ull << 18;
inline constexpr uint64_t kEventModifierOption = 1ull << 19;
inline constexpr uint64_t kEventModifierCommand = 1ull << 20;
inline constexpr uint64_t kEventModifierNumericPad = 1ull << 21;
inline constexpr uint64_t kEventModifierHelp = 1ull << 22;
inline constexpr uint64_t kEventModifierFunction = 1ull << 23;
// The bits above that hosts compare (the low 16 bits are device dependent).
inline constexpr uint64_t kEventModifierDeviceIndependentMask = 0xffff0000ull;

// Virtual key codes: positions on the keyboard (the ANSI layout), independent of the
// layout in use, numbered as the classic desktop toolkit numbers them.
namespace keycode {
inline constexpr uint16_t kA = 0x00, kS = 0x01, kD = 0x02, kF = 0x03, kH = 0x04, kG = 0x05,
                          kZ = 0x06, kX = 0x07, kC = 0x08, kV = 0x09, kISOSection = 0x0A, kB = 0x0B,
                          kQ = 0x0C, kW = 0x0D, kE = 0x0E, kR = 0x0F, kY = 0x10, kT = 0x11,
                          k1 = 0x12, k2 = 0x13, k3 = 0x14, k4 = 0x15, k6 = 0x16, k5 = 0x17,
                          kEqual = 0x18, k9 = 0x19, k7 = 0x1A, kMinus = 0x1B, k8 = 0x1C, k0 = 0x1D,
                          kRightBracket = 0x1E, kO = 0x1F, kU = 0x20, kLeftBracket = 0x21,
                          kI = 0x22, kP = 0x23, kReturn = 0x24, kL = 0x25, kJ = 0x26, kQuote = 0x27,
                          kK = 0x28, kSemicolon = 0x29, kBackslash = 0x2A, kComma = 0x2B,
                          kSlash = 0x2C, kN = 0x2D, kM = 0x2E, kPeriod = 0x2F, kTab = 0x30,
                          kSpace = 0x31, kGrave = 0x32, kDelete = 0x33, kEscape = 0x35,
                          kRightCommand = 0x36, kCommand = 0x37, kShift = 0x38, kCapsLock = 0x39,
                          kOption = 0x3A, kControl = 0x3B, kRightShift = 0x3C, kRightOption = 0x3D,
                          kRightControl = 0x3E, kFunction = 0x3F, kF17 = 0x40,
                          kKeypadDecimal = 0x41, kKeypadMultiply = 0x43, kKeypadPlus = 0x45,
                          kKeypadClear = 0x47, kVolumeUp = 0x48, kVolumeDown = 0x49, kMute = 0x4A,
                          kKeypadDivide = 0x4B, kKeypadEnter = 0x4C, kKeypadMinus = 0x4E,
                          kF18 = 0x4F, kF19 = 0x50, kKeypadEquals = 0x51, kKeypad0 = 0x52,
                          kKeypad1 = 0x53, kKeypad2 = 0x54, kKeypad3 = 0x55, kKeypad4 = 0x56,
                          kKeypad5 = 0x57, kKeypad6 = 0x58, kKeypad7 = 0x59, kF20 = 0x5A,
                          kKeypad8 = 0x5B, kKeypad9 = 0x5C, kF5 = 0x60, kF6 = 0x61, kF7 = 0x62,
                          kF3 = 0x63, kF8 = 0x64, kF9 = 0x65, kF11 = 0x67, kF13 = 0x69, kF16 = 0x6A,
                          kF14 = 0x6B, kF10 = 0x6D, kF12 = 0x6F, kF15 = 0x71, kHelp = 0x72,
                          kHome = 0x73, kPageUp = 0x74, kForwardDelete = 0x75, kF4 = 0x76,
                          kEnd = 0x77, kF2 = 0x78, kPageDown = 0x79, kF1 = 0x7A, kLeftArrow = 0x7B,
                          kRightArrow = 0x7C, kDownArrow = 0x7D, kUpArrow = 0x7E;
// What an event carries when the key has no virtual code.
inline constexpr uint16_t kUnknown = 0xFFFF;
} // namespace keycode

// One input event. A plain value: the window fills in clickCount, window and the tracking
// fields while it routes the event.
struct Event {
    EventType type = EventType::MouseMoved;
    // Window coordinates: origin at the bottom-left of the content area, y up.
    Point locationInWindow;
    // 1, 2, 3… for presses in quick succession near each other (counted by the window);
    // the up and the drags of a press carry its count; 0 for other events.
    int64_t clickCount = 0;
    uint64_t modifierFlags = 0;
    // 0 left, 1 right, 2 and up other buttons (for the Other… types).
    int64_t buttonNumber = 0;

    // Keys: the virtual key code, the text the key produces with and without the modifiers
    // (UTF-8), and whether it is an auto-repeat.
    uint16_t keyCode = keycode::kUnknown;
    std::string characters;
    std::string charactersIgnoringModifiers;
    bool isARepeat = false;

    // Scroll wheel: points (or lines) scrolled; positive deltaY scrolls up (content moves
    // down), positive deltaX scrolls left.
    double deltaX = 0;
    double deltaY = 0;
    bool hasPreciseScrollingDeltas = false;
    // Gestures: Magnify carries the change of scale since the previous event (0.1 is 10 %
    // larger), Rotate the change of angle in degrees. A Swipe carries its direction in
    // deltaX and deltaY (-1, 0 or 1): positive deltaX is a swipe to the left, positive
    // deltaY one upwards. Magnify and Rotate come between BeginGesture and EndGesture.
    double magnification = 0;
    double rotation = 0;

    // Seconds on the run loop's clock, when the event was handled.
    double timestamp = 0;
    // Seconds on the system's own clock when it stamped the event (the X server's time of a
    // real press), negative when it gave none. Presses are counted by this time where both
    // have it: a busy program handles two presses made a second apart one right after the
    // other, and they are no double click.
    double systemTime = -1;
    // The window the event was sent to; not owning.
    Window* window = nullptr;

    // Entered, exited and cursor-update events: the area crossed and its user info. Valid
    // only during the call that delivers the event.
    TrackingArea* trackingArea = nullptr;
    void* userData = nullptr;

    bool isMouseDown() const {
        return type == EventType::LeftMouseDown || type == EventType::RightMouseDown ||
               type == EventType::OtherMouseDown;
    }
    bool isMouseUp() const {
        return type == EventType::LeftMouseUp || type == EventType::RightMouseUp ||
               type == EventType::OtherMouseUp;
    }
    bool isMouseDragged() const {
        return type == EventType::LeftMouseDragged || type == EventType::RightMouseDragged ||
               type == EventType::OtherMouseDragged;
    }
    bool isKey() const {
        return type == EventType::KeyDown || type == EventType::KeyUp ||
               type == EventType::FlagsChanged;
    }
    bool isGesture() const {
        return type == EventType::Magnify || type == EventType::Rotate ||
               type == EventType::Swipe || type == EventType::BeginGesture ||
               type == EventType::EndGesture;
    }
};

// How far apart (seconds, and points in window coordinates along either axis) two presses
// may be and still count as one multiple click. From the system's settings through the
// backend unless overridden.
struct DoubleClickSettings {
    double interval = 0.5;
    double distance = 5;
};
DoubleClickSettings doubleClickSettings();
// Replaces the system's settings (for tests, or a host's own preference) until
// resetDoubleClickSettings().
void setDoubleClickSettings(DoubleClickSettings settings);
void resetDoubleClickSettings();

// Lines one notch of the mouse wheel scrolls: the system's setting (usually 3), 1 to 100.
// setWheelScrollLines overrides it (a host's preference, or a test) until reset (0).
int wheelScrollLines();
void setWheelScrollLines(int lines);

} // namespace platform
