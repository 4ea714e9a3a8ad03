// Pointer settings on X11: the core pointer control, XInput device properties, and the
// application's double-click interval (see the header for the mapping).
#include "platform/qt/X11PointerSettings.h"

#include "platform/Geometry.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "platform/qt/X11ErrorTrap.h" // after Qt: Xlib defines macros Qt uses as names

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace platform {

// Reads and writes pointer acceleration through an X connection, and the double-click interval
// through Qt's style hints. The acceleration calls need a successful open first and return
// kPointerNotOpen otherwise; the click-time calls need only a QGuiApplication. The key selects the
// mouse, handled by the core pointer ratio, or the trackpad, handled by a libinput property on the
// devices that touchpads finds. Every call returns 0 on success, and writes to the server run
// inside an ErrorTrap so that a refusal becomes a return code.
std::shared_ptr<PointerSettingsService> makeDefaultPointerSettingsService() {
    return std::make_shared<x11::X11PointerSettings>();
}

namespace x11 {

namespace {
constexpr int kDenominator = 1000;
constexpr int kMaxNumerator = 32767; // the protocol's fields are 16-bit

// Reads at most one 32-bit unit, since only the property's existence matters: the server answers a
// missing property with type None, not with an error.
bool hasProperty(Display* dpy, int device, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ok = XIGetProperty(dpy, device, property, 0, 1, False, AnyPropertyType, &type,
                                  &format, &items, &after, &data) == Success &&
                    type != None;
    if (data) XFree(data);
    return ok;
}
} // namespace

struct X11PointerSettings::Impl {
    std::optional<std::string> displayName;
    Display* dpy = nullptr;

    // Slave pointers that are touchpads and carry the speed property.
    std::vector<int> touchpads(Atom speed) const {
        std::vector<int> out;
        // With True the atom is looked up but not created. None means the name is unknown to this
        // server, so no device can carry the property and the device query is skipped.
        const Atom tapping = XInternAtom(dpy, "libinput Tapping Enabled", True);
        if (tapping == None || speed == None) return out;
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(dpy, XIAllDevices, &count);
        if (!devices) return out;
        for (int i = 0; i < count; ++i) {
            if (devices[i].use != XISlavePointer) continue;
            if (hasProperty(dpy, devices[i].deviceid, tapping) &&
                hasProperty(dpy, devices[i].deviceid, speed))
                out.push_back(devices[i].deviceid);
        }
        XIFreeDeviceInfo(devices);
        return out;
    }
};

X11PointerSettings::X11PointerSettings(std::optional<std::string> displayName)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->displayName = std::move(displayName);
}

X11PointerSettings::~X11PointerSettings() {
    close();
}

int X11PointerSettings::open() {
    if (m_impl->dpy) return 0;
    const auto& name = m_impl->displayName;
    if (!name || name->empty()) {
        const char* env = std::getenv("DISPLAY");
        if (!env || !*env) return kPointerNotOpen;
    }
    m_impl->dpy = XOpenDisplay(name && !name->empty() ? name->c_str() : nullptr);
    return m_impl->dpy ? 0 : kPointerNotOpen;
}

// May be called repeatedly, and the destructor relies on that. Clearing the pointer also lets open
// connect again.
void X11PointerSettings::close() {
    if (m_impl->dpy) XCloseDisplay(m_impl->dpy);
    m_impl->dpy = nullptr;
}

bool X11PointerSettings::isOpen() const {
    return m_impl->dpy != nullptr;
}

int X11PointerSettings::getAcceleration(const std::string& key, double& value) {
    Display* dpy = m_impl->dpy;
    if (!dpy) return kPointerNotOpen;
    if (key == kMouseAccelerationKey) {
        int num = 0, den = 0, threshold = 0;
        XGetPointerControl(dpy, &num, &den, &threshold);
        if (den <= 0) return kPointerRefused;
        // The ratio 1/1 is acceleration 0 and 3/2 is 0.5. The check above keeps a zero denominator
        // out of the division.
        value = static_cast<double>(num) / den - 1.0;
        return 0;
    }
    if (key == kTrackpadAccelerationKey) {
        const Atom speed = XInternAtom(dpy, "libinput Accel Speed", True);
        const auto pads = m_impl->touchpads(speed);
        if (pads.empty()) return kPointerNoDevice;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom floatAtom = XInternAtom(dpy, "FLOAT", False);
        int rc = kPointerRefused;
        // The property's type, format and count are checked before four bytes are copied as a
        // float. Only the first touchpad is read, while setAcceleration writes to all of them.
        if (XIGetProperty(dpy, pads.front(), speed, 0, 1, False, floatAtom, &type, &format, &items,
                          &after, &data) == Success &&
            type == floatAtom && format == 32 && items == 1 && data) {
            float f;
            static_assert(sizeof f == 4);
            std::memcpy(&f, data, sizeof f);
            // Any client may write the property: a speed that is no number is refused.
            if (std::isfinite(f)) {
                // Maps the speed range -1 to 1 onto 0 to 3, the inverse of setAcceleration: a
                // speed of 0.5 reads as 2.25.
                value = (static_cast<double>(f) + 1.0) * 1.5;
                rc = 0;
            }
        }
        if (data) XFree(data);
        return rc;
    }
    return kPointerUnknownKey;
}

int X11PointerSettings::setAcceleration(const std::string& key, double value) {
    Display* dpy = m_impl->dpy;
    if (!dpy) return kPointerNotOpen;
    if (!std::isfinite(value)) return kPointerRefused;
    if (key == kMouseAccelerationKey) {
        int num = 1, den = 1; // off: no acceleration
        if (value >= 0) {
            // A value of 0.5 is sent as 1500/1000. The cap keeps the numerator within its 16-bit
            // field: 40 would need 41000 and is sent as 32767, a ratio of 32.767.
            num = std::min(roundToInt((1.0 + value) * kDenominator), kMaxNumerator);
            den = kDenominator;
        }
        ErrorTrap trap(dpy);
        // True and False mean that the ratio is changed and the threshold is not, so the final 0
        // has no effect.
        XChangePointerControl(dpy, True, False, num, den, 0);
        return trap.finish() == 0 ? 0 : kPointerRefused;
    }
    if (key == kTrackpadAccelerationKey) {
        const Atom speed = XInternAtom(dpy, "libinput Accel Speed", True);
        const auto pads = m_impl->touchpads(speed);
        if (pads.empty()) return kPointerNoDevice;
        // 0 gives -1, 1.5 gives 0 and 3 gives 1; larger values are clamped to 1. A negative value
        // also becomes -1, so it reads back as 0.
        float f = static_cast<float>(std::clamp(value < 0 ? -1.0 : value / 1.5 - 1.0, -1.0, 1.0));
        const Atom floatAtom = XInternAtom(dpy, "FLOAT", False);
        ErrorTrap trap(dpy);
        // One trap covers all touchpads: a single refusal makes the call report kPointerRefused,
        // though the other devices may already have changed.
        for (int pad : pads)
            XIChangeProperty(dpy, pad, speed, floatAtom, 32, PropModeReplace,
                             reinterpret_cast<unsigned char*>(&f), 1);
        return trap.finish() == 0 ? 0 : kPointerRefused;
    }
    return kPointerUnknownKey;
}

int X11PointerSettings::getClickTime(int64_t& nanoseconds) {
    // The cast also fails for a null instance, so this covers both a missing application and one
    // without a GUI.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kPointerNotOpen;
    nanoseconds =
        static_cast<int64_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) * 1000000;
    return 0;
}

int X11PointerSettings::setClickTime(int64_t nanoseconds) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kPointerNotOpen;
    if (nanoseconds <= 0) return kPointerRefused;
    // Rounds to the nearest millisecond: 1499999 ns gives 1 and 1500000 ns gives 2. Testing the
    // remainder avoids adding 500000 first, which could overflow near the top of int64_t.
    const int64_t ms = nanoseconds / 1000000 + (nanoseconds % 1000000 >= 500000 ? 1 : 0);
    // Qt takes the interval as an int, so a larger count is refused before the cast could change
    // it.
    if (ms > std::numeric_limits<int>::max()) return kPointerRefused;
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(static_cast<int>(ms));
    return 0;
}

} // namespace x11
} // namespace platform
