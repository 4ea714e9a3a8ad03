// A hot-key service that grabs nothing: it records registrations, refuses combinations a
// test marks as taken, and delivers presses a test makes.
#pragma once

#include "platform/testing/ScopedFake.h"

#include "platform/HotKeys.h"

#include <map>
#include <set>
#include <utility>

namespace platform::testing {

class FakeHotKeyService : public HotKeyService {
public:
    std::optional<Handle> registerHotKey(int keyCode, uint32_t modifiers, HotKeyID id) override;
    void unregisterHotKey(Handle handle) override;

    // The system then refuses this combination, as when another application holds it.
    void refuse(int keyCode, uint32_t modifiers) { m_refused.insert({keyCode, modifiers}); }
    // A press of the combination; false when nothing is registered for it.
    bool press(int keyCode, uint32_t modifiers);

    bool isRegistered(int keyCode, uint32_t modifiers) const;
    size_t registrationCount() const { return m_registrations.size(); }
    // Every registration ever made, unregistered ones included.
    int registerCalls() const { return m_registerCalls; }

private:
    struct Registration {
        int keyCode;
        uint32_t modifiers;
        HotKeyID id;
    };
    std::map<Handle, Registration> m_registrations;
    std::set<std::pair<int, uint32_t>> m_refused;
    Handle m_next = 1;
    int m_registerCalls = 0;
};

using ScopedFakeHotKeyService = ScopedFake<FakeHotKeyService, HotKeyService>;

} // namespace platform::testing
