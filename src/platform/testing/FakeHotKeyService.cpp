// The test kit's stand-in for the system's hot-key grabs.
#include "platform/testing/FakeHotKeyService.h"

namespace platform::testing {

// Keeps hot-key registrations in a map and lets a test press them. A combination is turned down
// when it was marked refused or is already registered, so press finds at most one match.
std::optional<HotKeyService::Handle>
FakeHotKeyService::registerHotKey(int keyCode, uint32_t modifiers, HotKeyID id) {
    if (m_refused.count({keyCode, modifiers})) return std::nullopt;
    for (const auto& [h, r] : m_registrations)
        if (r.keyCode == keyCode && r.modifiers == modifiers) return std::nullopt;
    // Counted after both checks, so rejected attempts don't show in registerCalls().
    ++m_registerCalls;
    const Handle handle = m_next++;
    m_registrations[handle] = {keyCode, modifiers, id};
    return handle;
}

void FakeHotKeyService::unregisterHotKey(Handle handle) {
    m_registrations.erase(handle);
}

bool FakeHotKeyService::press(int keyCode, uint32_t modifiers) {
    for (const auto& [h, r] : m_registrations) {
        if (r.keyCode == keyCode && r.modifiers == modifiers) {
            // Copied before delivery because a handler may unregister this key, which would
            // destroy the entry `r` refers to.
            const HotKeyID id = r.id;
            deliverPress(id);
            return true;
        }
    }
    return false;
}

bool FakeHotKeyService::isRegistered(int keyCode, uint32_t modifiers) const {
    for (const auto& [h, r] : m_registrations)
        if (r.keyCode == keyCode && r.modifiers == modifiers) return true;
    return false;
}

} // namespace platform::testing
