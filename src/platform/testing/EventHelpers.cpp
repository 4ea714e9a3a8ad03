// Scripted input through the window's dispatcher.
#include "platform/testing/EventHelpers.h"

#include "platform/RunLoop.h"
#include "platform/Window.h"

#include <algorithm>

namespace platform::testing {

namespace {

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
    e.charactersIgnoringModifiers = ignoring.empty() ? characters : ignoring;
    e.modifierFlags = modifiers;
    e.timestamp = RunLoop::main().now();
    e.locationInWindow = w.mouseLocationOutsideOfEventStream();
    w.sendEvent(e);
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
    steps = std::max(1, steps);
    mouseDown(w, from, m);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        mouseDragged(w, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, m);
    }
    mouseUp(w, to, m);
}

void movePointer(Window& w, Point to, uint64_t m) {
    send(w, EventType::MouseMoved, to, m);
}

void scroll(Window& w, Point at, double dx, double dy, uint64_t m) {
    Event e;
    e.type = EventType::ScrollWheel;
    e.locationInWindow = at;
    e.deltaX = dx;
    e.deltaY = dy;
    e.modifierFlags = m;
    e.timestamp = RunLoop::main().now();
    w.sendEvent(e);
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

} // namespace platform::testing
