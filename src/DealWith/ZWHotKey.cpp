// One shortcut and its registration with the system's hot-key service.
#include "DealWith/ZWHotKey.h"

// Keeps one shortcut's handle in step with the hot-key service: registering stores it,
// unregistering gives it back and clears it. A change of combination unregisters first and then
// registers the new values, so a refusal there leaves the shortcut unregistered but holding the
// new combination. The flag translation tests each bit separately, so 0x120000 yields command plus
// shift.
uint32_t dd_translateModifierFlags(uint64_t flags) {
    uint32_t mask = 0;
    if (flags & 0x40000) mask |= platform::kHotKeyControl;
    if (flags & 0x100000) mask |= platform::kHotKeyCommand;
    if (flags & 0x20000) mask |= platform::kHotKeyShift;
    if (flags & 0x80000) mask |= platform::kHotKeyOption;
    return mask;
}

ZWHotKey::~ZWHotKey() {
    unRegisterKey();
}

void ZWHotKey::setIsActive(bool active) {
    m_isActive = active;
    if (!active)
        unRegisterKey();
    else if (!m_hotKeyRef)
        registerKey();
}

bool ZWHotKey::registerKey() {
    const auto mask = dd_translateModifierFlags(static_cast<uint32_t>(m_modifierFlags));
    const platform::HotKeyID id{kZWHotKeySignature, static_cast<uint32_t>(m_eventID)};
    auto ref = platform::HotKeyService::shared().registerHotKey(m_keyCode, mask, id);
    // Leaving before m_hotKeyRef is touched keeps an earlier registration in force when the new
    // one is refused.
    if (!ref) return false;
    // A second registration must not strand the first one's grab.
    if (m_hotKeyRef) platform::HotKeyService::shared().unregisterHotKey(*m_hotKeyRef);
    m_hotKeyRef = ref;
    return true;
}

bool ZWHotKey::unRegisterKey() {
    if (m_hotKeyRef) {
        platform::HotKeyService::shared().unregisterHotKey(*m_hotKeyRef);
        m_hotKeyRef.reset();
    }
    return true;
}

bool ZWHotKey::refreshHotKey() {
    unRegisterKey();
    return registerKey();
}

bool ZWHotKey::changeKeycode(int code, int flags) {
    // An unchanged combination only reports the current state; it does not retry a registration
    // that is absent.
    if (code == m_keyCode && flags == m_modifierFlags) return m_hotKeyRef.has_value();
    unRegisterKey();
    m_keyCode = code;
    m_modifierFlags = flags;
    return registerKey();
}

void ZWHotKey::doEvent() {
    if (!m_action) return;
    // A copy: the action may replace itself or drop this shortcut's last owner elsewhere.
    Action action = m_action;
    if (m_actionObject.has_value())
        action(m_actionObject);
    else
        action(std::any(this));
}
