// Where the workspace, power and alert services live.
#include "platform/Alert.h"
#include "platform/Power.h"
#include "platform/ServiceSlot.h"
#include "platform/Workspace.h"

namespace platform {

// Gives each of the three services a getter and a setter over a slot chosen by the service type
// and its default maker. Both must name the same sharedSlot instantiation, or set would act on
// another slot than get reads.
WorkspaceService& WorkspaceService::shared() {
    return sharedSlot<WorkspaceService, makeDefaultWorkspaceService>().get();
}
// shared() hands out a plain reference, which does not itself keep a replaced service alive.
void WorkspaceService::setShared(std::shared_ptr<WorkspaceService> s) {
    sharedSlot<WorkspaceService, makeDefaultWorkspaceService>().set(std::move(s));
}
PowerService& PowerService::shared() {
    return sharedSlot<PowerService, makeDefaultPowerService>().get();
}
void PowerService::setShared(std::shared_ptr<PowerService> s) {
    sharedSlot<PowerService, makeDefaultPowerService>().set(std::move(s));
}
AlertService& AlertService::shared() {
    return sharedSlot<AlertService, makeDefaultAlertService>().get();
}
void AlertService::setShared(std::shared_ptr<AlertService> s) {
    sharedSlot<AlertService, makeDefaultAlertService>().set(std::move(s));
}

} // namespace platform
