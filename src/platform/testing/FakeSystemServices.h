// Fakes of the workspace, power and alert services: they record requests and answer as the
// test says, so nothing opens, powers off or blocks.
#pragma once

#include "platform/Alert.h"
#include "platform/Power.h"
#include "platform/Workspace.h"
#include "platform/testing/ScopedFake.h"

#include <map>
#include <vector>

namespace platform::testing {

class FakeWorkspace : public WorkspaceService {
public:
    bool openURL(const std::string& url) override { return record("openURL", url); }
    bool openFile(const std::string& path) override { return record("openFile", path); }
    bool selectFile(const std::string& path) override { return record("selectFile", path); }
    std::optional<std::string> applicationPath(const std::string& identifier) override {
        auto it = applications.find(identifier);
        if (it == applications.end()) return std::nullopt;
        return it->second;
    }

    // "openURL x", "openFile x", "selectFile x" in order.
    std::vector<std::string> requests;
    std::map<std::string, std::string> applications; // identifier -> path
    bool succeed = true;

private:
    bool record(const char* what, const std::string& arg) {
        requests.push_back(std::string(what) + " " + arg);
        return succeed;
    }
};

class FakePower : public PowerService {
public:
    bool perform(PowerAction action, std::string& error) override {
        actions.push_back(action);
        if (!failure.empty()) error = failure;
        return failure.empty();
    }
    std::vector<PowerAction> actions;
    std::string failure; // non-empty: every request fails with this description
};

class FakeAlerts : public AlertService {
public:
    int runModal(const AlertRequest& request) override {
        shown.push_back(request);
        return answer;
    }
    std::vector<AlertRequest> shown;
    int answer = 0; // the button index every alert answers
};

using ScopedFakeWorkspace = ScopedFake<FakeWorkspace, WorkspaceService>;
using ScopedFakePower = ScopedFake<FakePower, PowerService>;
using ScopedFakeAlerts = ScopedFake<FakeAlerts, AlertService>;

} // namespace platform::testing
