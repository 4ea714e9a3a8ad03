// One system-wide keyboard shortcut: its combination, the action it runs and its
// registration with the system.
#pragma once

#include "platform/HotKeys.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>

// The signature every registration carries ("htk1" read big-endian).
inline constexpr uint32_t kZWHotKeySignature = 0x68746B31;

// Key-event modifier flags (shift, control, option, command) to the registration's mask;
// other bits (caps lock, …) are ignored.
uint32_t dd_translateModifierFlags(uint64_t flags);

class ZWHotKey {
public:
    // Called with actionObject, or with this ZWHotKey* when actionObject is empty. The target
    // is whatever the callback captures (capture a weak_ptr when it may go first).
    using Action = std::function<void(const std::any& argument)>;

    ZWHotKey() = default;
    // Ends the registration, so a dropped shortcut does not keep its keys grabbed.
    ~ZWHotKey();
    ZWHotKey(const ZWHotKey&) = delete;
    ZWHotKey& operator=(const ZWHotKey&) = delete;

    // These only store; the system sees a new combination at refreshHotKey/changeKeycode.
    int keyCode() const { return m_keyCode; } // virtual key code
    void setKeyCode(int code) { m_keyCode = code; }
    int modifierFlags() const { return m_modifierFlags; } // key-event modifier flags
    void setModifierFlags(int flags) { m_modifierFlags = flags; }
    int eventID() const { return m_eventID; }
    void setEventID(int id) { m_eventID = id; }
    const Action& action() const { return m_action; }
    void setAction(Action action) { m_action = std::move(action); }
    const std::any& actionObject() const { return m_actionObject; }
    void setActionObject(std::any object) { m_actionObject = std::move(object); }
    // The system's registration while registered; nullopt otherwise.
    const std::optional<platform::HotKeyService::Handle>& hotKeyRef() const { return m_hotKeyRef; }
    void setHotKeyRef(std::optional<platform::HotKeyService::Handle> ref) { m_hotKeyRef = ref; }

    bool isActive() const { return m_isActive; }
    // Off unregisters; on registers when not registered yet.
    void setIsActive(bool active);

    // Registers the combination under (signature, eventID); false when the system refused
    // it (hotKeyRef then stays as it was).
    bool registerKey();
    // Ends the registration if there is one; always true.
    bool unRegisterKey();
    // Unregisters and registers again; whether the new registration took.
    bool refreshHotKey();
    // Moves the shortcut to a new combination (nothing happens when it is the same one);
    // whether the shortcut is registered afterwards.
    bool changeKeycode(int code, int flags);
    // Runs the action (see Action).
    void doEvent();

private:
    int m_keyCode = 0;
    int m_modifierFlags = 0;
    int m_eventID = 0;
    Action m_action;
    std::any m_actionObject;
    std::optional<platform::HotKeyService::Handle> m_hotKeyRef;
    bool m_isActive = false;
};
