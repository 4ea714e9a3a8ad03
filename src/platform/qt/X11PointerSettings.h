// Pointer settings on X11 (plain C++ header, so tests can use a private X server).
//
// How the values map:
// - mouse acceleration a: the core pointer's acceleration factor is 1 + a (kept as a
//   fraction over 1000; the threshold is left alone); -1 (off) sets the factor to 1, which
//   reads back as 0.
// - trackpad acceleration a: the "libinput Accel Speed" property (-1..1) of every touchpad
//   (devices with "libinput Tapping Enabled"): speed = a / 1.5 - 1, so 0 is the slowest,
//   1.5 the default and 3 the fastest; -1 (off) is the slowest.
// - scrolling speed: X11 has no session-wide setting for it; kPointerUnknownKey.
// - double-click interval: the application's double-click interval (Qt's style hints, in
//   whole milliseconds, which the platform's click counting uses); the desktop's own
//   setting belongs to its settings daemon and is not changed.
#pragma once

#include "platform/PointerSettings.h"

#include <optional>

namespace platform::x11 {

class X11PointerSettings : public PointerSettingsService {
public:
    // nullopt or "": $DISPLAY.
    explicit X11PointerSettings(std::optional<std::string> displayName = std::nullopt);
    ~X11PointerSettings() override;

    int open() override;
    void close() override;
    bool isOpen() const override;
    int getAcceleration(const std::string& key, double& value) override;
    int setAcceleration(const std::string& key, double value) override;
    int getClickTime(int64_t& nanoseconds) override;
    int setClickTime(int64_t nanoseconds) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform::x11
