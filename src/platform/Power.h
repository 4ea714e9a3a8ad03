// Ending the session or changing the machine's power state.
#pragma once

#include <memory>
#include <string>

namespace platform {

enum class PowerAction { PowerOff, Reboot, Suspend, LogOut };

class PowerService {
public:
    virtual ~PowerService() = default;
    // Asks the system to carry the action out (it may ask the user or refuse); false with a
    // description in `error` when the request failed.
    virtual bool perform(PowerAction action, std::string& error) = 0;

    // The process's service: systemd-logind unless a test installed another (nullptr
    // restores it).
    static PowerService& shared();
    static void setShared(std::shared_ptr<PowerService> service);
};

// systemd-logind on the system bus (src/platform/qt/).
std::shared_ptr<PowerService> makeDefaultPowerService();

} // namespace platform
