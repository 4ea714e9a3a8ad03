// The base of views and windows: the event hooks and the responder chain they travel.
#pragma once

#include "platform/Event.h"

namespace platform {

// An event a responder does not handle goes to its nextResponder: a view's superview, …,
// the window. Every hook's default passes the event on.
class Responder {
public:
    virtual ~Responder() = default;

    // Not owning. Views answer their superview (the window for the content view) unless
    // one was set.
    virtual Responder* nextResponder() const { return m_nextResponder; }
    void setNextResponder(Responder* next) { m_nextResponder = next; }

    // Mouse: locations are in Event::locationInWindow (window coordinates, y up).
    virtual void mouseDown(const Event& e) { pass(&Responder::mouseDown, e); }
    virtual void mouseDragged(const Event& e) { pass(&Responder::mouseDragged, e); }
    virtual void mouseUp(const Event& e) { pass(&Responder::mouseUp, e); }
    virtual void rightMouseDown(const Event& e) { pass(&Responder::rightMouseDown, e); }
    virtual void rightMouseDragged(const Event& e) { pass(&Responder::rightMouseDragged, e); }
    virtual void rightMouseUp(const Event& e) { pass(&Responder::rightMouseUp, e); }
    virtual void otherMouseDown(const Event& e) { pass(&Responder::otherMouseDown, e); }
    virtual void otherMouseDragged(const Event& e) { pass(&Responder::otherMouseDragged, e); }
    virtual void otherMouseUp(const Event& e) { pass(&Responder::otherMouseUp, e); }
    virtual void mouseMoved(const Event& e) { pass(&Responder::mouseMoved, e); }
    // Tracking areas report to their owner only; these do not travel the chain.
    virtual void mouseEntered(const Event& e) {}
    virtual void mouseExited(const Event& e) {}
    virtual void cursorUpdate(const Event& e) {}
    virtual void scrollWheel(const Event& e) { pass(&Responder::scrollWheel, e); }
    // Touchpad gestures, at the pointer's place (Event.h says what each carries).
    virtual void magnifyWithEvent(const Event& e) { pass(&Responder::magnifyWithEvent, e); }
    virtual void rotateWithEvent(const Event& e) { pass(&Responder::rotateWithEvent, e); }
    virtual void swipeWithEvent(const Event& e) { pass(&Responder::swipeWithEvent, e); }
    virtual void beginGestureWithEvent(const Event& e) {
        pass(&Responder::beginGestureWithEvent, e);
    }
    virtual void endGestureWithEvent(const Event& e) { pass(&Responder::endGestureWithEvent, e); }

    // Keys go to the window's first responder first.
    virtual void keyDown(const Event& e) { pass(&Responder::keyDown, e); }
    virtual void keyUp(const Event& e) { pass(&Responder::keyUp, e); }
    virtual void flagsChanged(const Event& e) { pass(&Responder::flagsChanged, e); }

    // First responder: a responder that accepts can be made the window's first responder;
    // become/resign may refuse (return false) and the change does not happen.
    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }
    // While true for the first responder, every key event goes straight to it: no key
    // equivalents, no Tab navigation (a field recording a shortcut).
    virtual bool capturesKeyEvents() const { return false; }

protected:
    Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

private:
    void pass(void (Responder::*hook)(const Event&), const Event& e) {
        if (Responder* next = nextResponder()) (next->*hook)(e);
    }

    Responder* m_nextResponder = nullptr;
};

} // namespace platform
