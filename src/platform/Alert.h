// Modal alerts.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AlertRequest {
    std::string title;
    std::string informativeText;      // shown as plain text
    std::vector<std::string> buttons; // the first is the default
};

class AlertService {
public:
    virtual ~AlertService() = default;
    // Shows the alert and waits for a button; its index, or -1 when no alert can be shown
    // (no display: a headless application never blocks on an alert nobody can see).
    virtual int runModal(const AlertRequest& request) = 0;

    static AlertService& shared();
    static void setShared(std::shared_ptr<AlertService> service);
};

// Qt Widgets' message box (src/platform/qt/).
std::shared_ptr<AlertService> makeDefaultAlertService();

} // namespace platform
