// The hot-key service on X11: key grabs on the root window of a connection of its own.
// Plain C++ header, so tests can drive it on a private X server.
#pragma once

#include "platform/HotKeys.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

class X11HotKeyService : public HotKeyService {
public:
    // Connects to the named display ("" or nullopt: $DISPLAY) on first registration; without
    // a display every registration reports failure.
    explicit X11HotKeyService(std::optional<std::string> displayName = std::nullopt);
    ~X11HotKeyService() override;

    // Grabs the combination with every Caps Lock / Num Lock state, so the locks do not
    // disable it; a grab another client holds fails the whole registration.
    std::optional<Handle> registerHotKey(int keyCode, uint32_t modifiers, HotKeyID id) override;
    void unregisterHotKey(Handle handle) override;

    // True once connected to the X server.
    bool isConnected() const;
    // Waits for the server to answer everything sent so far, then delivers the presses it
    // reported. The Qt event loop does the same whenever the connection becomes readable.
    void processPendingEvents();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Presses and releases the key with its modifiers through the XTest extension, as another
// client (a keyboard) would; false when the display or the extension is missing.
bool sendKeyWithXTest(const std::string& displayName, int keyCode, uint32_t modifiers);

} // namespace platform::x11
