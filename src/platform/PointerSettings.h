// The session's pointer settings: tracking, scrolling and trackpad speeds under their
// parameter keys, and the double-click interval.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Parameter keys.
inline constexpr const char* kMouseAccelerationKey = "HIDMouseAcceleration";
inline constexpr const char* kScrollAccelerationKey = "HIDMouseScrollAcceleration";
inline constexpr const char* kTrackpadAccelerationKey = "HIDTrackpadAcceleration";
inline constexpr const char* kClickTimeKey = "HIDClickTime";

// Result codes (0 is success).
enum PointerSettingsError : int {
    kPointerNotOpen = 1,    // no connection (open() failed or was not called)
    kPointerUnknownKey = 2, // a key this system has no setting for
    kPointerNoDevice = 3,   // no device carries the setting
    kPointerRefused = 4,    // the system refused the value
};

class PointerSettingsService {
public:
    virtual ~PointerSettingsService() = default;

    // Connects to the session's settings; 0 or an error code.
    virtual int open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Accelerations as doubles: 0 slowest, larger faster, -1 acceleration off.
    virtual int getAcceleration(const std::string& key, double& value) = 0;
    virtual int setAcceleration(const std::string& key, double value) = 0;
    // The double-click interval in nanoseconds (works without open()).
    virtual int getClickTime(int64_t& nanoseconds) = 0;
    virtual int setClickTime(int64_t nanoseconds) = 0;

    // The process's service: the X11 one unless a test installed another (nullptr restores).
    static PointerSettingsService& shared();
    static std::shared_ptr<PointerSettingsService> sharedPointer();
    static void setShared(std::shared_ptr<PointerSettingsService> service);
};

// The X11 backend on $DISPLAY (src/platform/qt/).
std::shared_ptr<PointerSettingsService> makeDefaultPointerSettingsService();

} // namespace platform
