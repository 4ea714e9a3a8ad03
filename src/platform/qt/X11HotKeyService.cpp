// Hot keys on X11. The service opens its own connection (so it works whatever platform Qt
// runs on) and watches its socket with a QSocketNotifier on the main thread's event loop.
#include "platform/qt/X11HotKeyService.h"

#include "platform/DebugLog.h"

#include "platform/qt/QtKeyCodes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/qt/X11ErrorTrap.h" // after Qt: Xlib defines macros Qt uses as names

#include <cstdlib>
#include <vector>

namespace platform {

// Turns key grabs on the X root window into calls of HotKeyService::deliverPress. Registration
// connects when needed, finds the Num Lock bit, grabs the key once per lock state and records the
// grab only after the server has accepted it. Key events reach drain from the socket notifier,
// from a queued call or from processPendingEvents, and are matched by key code and modifiers with
// the lock bits masked out. Grab requests are sent without waiting for an answer, so their errors
// are collected by an ErrorTrap.
std::shared_ptr<HotKeyService> makeDefaultHotKeyService() {
    return std::make_shared<x11::X11HotKeyService>();
}

namespace x11 {

namespace {

// The X11 key code at the virtual key code's position, through the key table's own mapping
// (X11 key codes are positions too); 0 when the table has none.
KeyCode x11KeyCode(int virtualKey) {
    if (virtualKey < 0 || virtualKey >= 0xFFFF) return 0;
    // X key codes run from 8 to 255, which leaves 0 free to mean no key. The lowest matching code
    // wins.
    for (unsigned k = 8; k < 256; ++k)
        if (platform::qt::virtualKeyCode(0, k) == virtualKey) return static_cast<KeyCode>(k);
    return 0;
}

constexpr unsigned kModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// Bits outside these four are dropped, so two requests that differ only in other bits count as the
// same combination in registerHotKey.
unsigned xModifiers(uint32_t modifiers) {
    unsigned m = 0;
    if (modifiers & kHotKeyShift) m |= ShiftMask;
    if (modifiers & kHotKeyControl) m |= ControlMask;
    if (modifiers & kHotKeyOption) m |= Mod1Mask;
    if (modifiers & kHotKeyCommand) m |= Mod4Mask;
    return m;
}

// The modifier bit Num Lock sits on in this server's modifier map (usually Mod2).
unsigned numLockMask(Display* dpy) {
    unsigned mask = 0;
    KeyCode numLock = XKeysymToKeycode(dpy, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(dpy);
    if (!map) return 0;
    // Unused slots of the map hold 0, so a missing Num Lock key must not be searched for: it would
    // match an empty slot. The map has one row per modifier bit; a key found in row 4 gives 1 << 4
    // = 16, which is Mod2Mask.
    if (numLock != 0) {
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (map->modifiermap[mod * map->max_keypermod + k] == numLock) mask = 1u << mod;
    }
    XFreeModifiermap(map);
    return mask;
}

} // namespace

struct X11HotKeyService::Impl {
    // One accepted registration. The modifiers are stored without lock bits, and no two entries
    // share both key code and modifiers, so drain can stop at the first match.
    struct Grab {
        Handle handle;
        KeyCode keycode;
        unsigned modifiers;
        HotKeyID id;
        bool down = false;
    };

    std::optional<std::string> displayName;
    Display* dpy = nullptr;
    Window root = 0;
    // Read once on connecting, so ungrab walks the same lock variants that registerHotKey grabbed.
    unsigned numLock = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<Grab> grabs;
    Handle nextHandle = 1;

    bool connect() {
        if (dpy) return true;
        // A null name makes XOpenDisplay use $DISPLAY, which is why the variable is checked only
        // in that case. After a failure dpy stays null and the next registration tries again.
        const char* name = displayName && !displayName->empty() ? displayName->c_str() : nullptr;
        if (!name) {
            const char* env = std::getenv("DISPLAY");
            if (!env || !*env) {
                ZW_PLATFORM_DEBUG("hot key not registered: no X11 display ($DISPLAY is not set)");
                return false;
            }
        }
        dpy = XOpenDisplay(name);
        if (!dpy) {
            ZW_PLATFORM_DEBUG(std::string("hot key not registered: cannot open the X11 display ") +
                              XDisplayName(name));
            return false;
        }
        root = DefaultRootWindow(dpy);
        numLock = numLockMask(dpy);
        // Held keys then repeat presses without releases in between, so a press is one press.
        Bool supported = False;
        XkbSetDetectableAutoRepeat(dpy, True, &supported);
        // Without an application object there is no notifier, and presses are delivered only
        // through processPendingEvents.
        if (QCoreApplication::instance()) {
            notifier =
                std::make_unique<QSocketNotifier>(ConnectionNumber(dpy), QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                             [this] { drain(); });
        }
        return true;
    }

    // A grab matches the exact modifier state, so each lock combination needs its own. With Num
    // Lock on Mod2 and Shift requested, the grabbed masks are 1, 3, 17 and 19; without a Num Lock
    // bit only the first two.
    std::vector<unsigned> lockVariants() const {
        std::vector<unsigned> v{0, LockMask};
        if (numLock && numLock != LockMask) {
            v.push_back(numLock);
            v.push_back(numLock | LockMask);
        }
        return v;
    }

    void ungrab(KeyCode keycode, unsigned modifiers) {
        for (unsigned lock : lockVariants())
            XUngrabKey(dpy, keycode, modifiers | lock, root);
    }

    // Xlib may have read events into its queue while waiting for a reply; the socket is then
    // quiet, so hand them out from the event loop soon.
    void drainLater() {
        if (!notifier || XQLength(dpy) == 0) return;
        // Queued rather than called directly, so no press is delivered before registerHotKey or
        // unregisterHotKey has returned to its caller.
        QMetaObject::invokeMethod(
            notifier.get(), [this] { drain(); }, Qt::QueuedConnection);
    }

    void drain() {
        if (!dpy) return;
        // XNextEvent blocks on an empty queue, so XPending has to report an event first.
        while (XPending(dpy) > 0) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type != KeyPress && event.type != KeyRelease) continue;
            // Drops Caps Lock, Num Lock and the pointer button bits, which the stored modifiers
            // never contain.
            const unsigned state = event.xkey.state & kModifierMask;
            const auto keycode = static_cast<KeyCode>(event.xkey.keycode);
            for (Grab& g : grabs) {
                if (g.keycode != keycode || g.modifiers != state) continue;
                if (event.type == KeyRelease) {
                    g.down = false;
                } else if (!g.down) {
                    g.down = true;
                    const HotKeyID id = g.id;
                    HotKeyService::deliverPress(id); // may unregister: g is not used after
                }
                // Leaving the loop here is required: the callback may have added or erased grabs,
                // which invalidates the iteration over the vector.
                break;
            }
        }
    }
};

X11HotKeyService::X11HotKeyService(std::optional<std::string> displayName)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->displayName = std::move(displayName);
}

X11HotKeyService::~X11HotKeyService() {
    if (!m_impl->dpy) return;
    // The notifier watches the connection's socket, so it goes before XCloseDisplay closes that
    // socket.
    m_impl->notifier.reset();
    for (const auto& g : m_impl->grabs)
        m_impl->ungrab(g.keycode, g.modifiers);
    XCloseDisplay(m_impl->dpy);
}

bool X11HotKeyService::isConnected() const {
    return m_impl->dpy != nullptr;
}

std::optional<HotKeyService::Handle>
X11HotKeyService::registerHotKey(int keyCode, uint32_t modifiers, HotKeyID id) {
    Impl& d = *m_impl;
    if (!d.connect()) return std::nullopt;
    const KeyCode keycode = x11KeyCode(keyCode);
    if (keycode == 0) {
        ZW_PLATFORM_DEBUG("hot key not registered: key code " + std::to_string(keyCode) +
                          " has no key on this keyboard");
        return std::nullopt;
    }
    const unsigned mods = xModifiers(modifiers);
    // The server reports BadAccess only for another client's grab; a repeated grab from this
    // connection would succeed silently, so duplicates have to be found here.
    for (const auto& g : d.grabs)
        if (g.keycode == keycode && g.modifiers == mods) { // one owner each
            ZW_PLATFORM_DEBUG("hot key not registered: this application already holds key code " +
                              std::to_string(keyCode) + " with these modifiers");
            return std::nullopt;
        }

    ErrorTrap trap(d.dpy);
    for (unsigned lock : d.lockVariants())
        XGrabKey(d.dpy, keycode, mods | lock, d.root, False, GrabModeAsync, GrabModeAsync);
    // finish waits for the replies, so a refusal of any one variant shows up here. The code is
    // copied into error before the cleanup trap resets the shared variable.
    if (const int error = trap.finish(); error != 0) {
        ZW_PLATFORM_DEBUG("hot key not registered: the X server refused key code " +
                          std::to_string(keyCode) +
                          (error == BadAccess ? std::string(" (taken by another client)")
                                              : " (X error " + std::to_string(error) + ")"));
        // Refused (usually BadAccess: another client has it); drop the variants we did get.
        ErrorTrap cleanup(d.dpy);
        d.ungrab(keycode, mods);
        cleanup.finish();
        d.drainLater();
        return std::nullopt;
    }
    const Handle handle = d.nextHandle++;
    d.grabs.push_back({handle, keycode, mods, id});
    d.drainLater();
    return handle;
}

void X11HotKeyService::unregisterHotKey(Handle handle) {
    Impl& d = *m_impl;
    for (auto it = d.grabs.begin(); it != d.grabs.end(); ++it) {
        if (it->handle != handle) continue;
        // Copied because erase invalidates the iterator. With the entry gone first, events still
        // queued for this key no longer find a match in drain. An unknown handle changes nothing.
        const KeyCode keycode = it->keycode;
        const unsigned mods = it->modifiers;
        d.grabs.erase(it);
        ErrorTrap trap(d.dpy);
        d.ungrab(keycode, mods);
        trap.finish();
        d.drainLater();
        return;
    }
}

void X11HotKeyService::processPendingEvents() {
    if (!m_impl->dpy) return;
    // False keeps the events in the queue; True would discard the very presses drain is about to
    // deliver.
    XSync(m_impl->dpy, False);
    m_impl->drain();
}

bool sendKeyWithXTest(const std::string& displayName, int keyCode, uint32_t modifiers) {
    Display* dpy = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!dpy) return false;
    int eventBase, errorBase, major, minor;
    bool ok = XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor);
    const KeyCode key = x11KeyCode(keyCode);
    ok = ok && key != 0;
    std::vector<KeyCode> mods;
    const std::pair<uint32_t, KeySym> modifierKeys[] = {{kHotKeyShift, XK_Shift_L},
                                                        {kHotKeyControl, XK_Control_L},
                                                        {kHotKeyOption, XK_Alt_L},
                                                        {kHotKeyCommand, XK_Super_L}};
    // A modifier without a key code clears ok, and nothing is sent unless everything was found, so
    // no modifier is left pressed by a partial sequence.
    for (const auto& [bit, sym] : modifierKeys) {
        if (!(modifiers & bit)) continue;
        const KeyCode code = XKeysymToKeycode(dpy, sym);
        ok = ok && code != 0;
        mods.push_back(code);
    }
    if (ok) {
        // Modifiers go down in table order and up in reverse: for Shift and Control that is Shift
        // down, Control down, key down, key up, Control up, Shift up.
        for (KeyCode m : mods)
            XTestFakeKeyEvent(dpy, m, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it)
            XTestFakeKeyEvent(dpy, *it, False, CurrentTime);
        // Makes the server process the whole sequence before the connection is closed.
        XSync(dpy, False);
    }
    XCloseDisplay(dpy);
    return ok;
}

} // namespace x11
} // namespace platform
