// Where the workspace, power and alert services live.
#include "platform/Alert.h"
#include "platform/Power.h"
#include "platform/ServiceSlot.h"
#include "platform/Workspace.h"

namespace platform {

namespace {
template <class Service> ServiceSlot<Service>& slot();

template <> ServiceSlot<WorkspaceService>& slot() {
    static auto* s = new ServiceSlot<WorkspaceService>(
        makeDefaultWorkspaceService); // never destroyed: backends hold Qt objects
    return *s;
}
template <> ServiceSlot<PowerService>& slot() {
    static auto* s = new ServiceSlot<PowerService>(
        makeDefaultPowerService); // never destroyed: backends hold Qt objects
    return *s;
}
template <> ServiceSlot<AlertService>& slot() {
    static auto* s = new ServiceSlot<AlertService>(
        makeDefaultAlertService); // never destroyed: backends hold Qt objects
    return *s;
}
} // namespace

WorkspaceService& WorkspaceService::shared() {
    return slot<WorkspaceService>().get();
}
void WorkspaceService::setShared(std::shared_ptr<WorkspaceService> s) {
    slot<WorkspaceService>().set(std::move(s));
}
PowerService& PowerService::shared() {
    return slot<PowerService>().get();
}
void PowerService::setShared(std::shared_ptr<PowerService> s) {
    slot<PowerService>().set(std::move(s));
}
AlertService& AlertService::shared() {
    return slot<AlertService>().get();
}
void AlertService::setShared(std::shared_ptr<AlertService> s) {
    slot<AlertService>().set(std::move(s));
}

} // namespace platform
