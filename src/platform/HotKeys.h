// System-wide keyboard shortcuts: a key combination grabbed for the whole session, whose
// presses reach this application whichever application is in front.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Modifier bits of a registration (what ZWHotKeyManger's translation produces).
inline constexpr uint32_t kHotKeyCommand = 0x100; // Super
inline constexpr uint32_t kHotKeyShift = 0x200;
inline constexpr uint32_t kHotKeyOption = 0x800; // Alt
inline constexpr uint32_t kHotKeyControl = 0x1000;

// What a registration is known by: a four-character signature and a number.
struct HotKeyID {
    uint32_t signature = 0;
    uint32_t id = 0;
    friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
};

class HotKeyService {
public:
    using Handle = uint64_t;
    virtual ~HotKeyService() = default;

    // Grabs the combination (a framework virtual key code and kHotKey* bits) for the session.
    // nullopt when the system refused it (another client holds it), the key has no key on
    // this keyboard, or there is no display to grab on.
    virtual std::optional<Handle> registerHotKey(int keyCode, uint32_t modifiers, HotKeyID id) = 0;
    // Releases a grab; unknown handles are ignored.
    virtual void unregisterHotKey(Handle handle) = 0;

    // The process's service: the X11 one unless a test installed another. nullptr restores
    // the X11 one (which opens $DISPLAY on first use).
    static HotKeyService& shared();
    static void setShared(std::shared_ptr<HotKeyService> service);

    // The one handler of presses (installed by the hot-key registry); services call
    // deliverPress once per press of a registered combination, on the main thread.
    static void setPressHandler(std::function<void(HotKeyID)> handler);
    static void deliverPress(HotKeyID id);
};

// The X11 backend on $DISPLAY (src/platform/qt/).
std::shared_ptr<HotKeyService> makeDefaultHotKeyService();

} // namespace platform
