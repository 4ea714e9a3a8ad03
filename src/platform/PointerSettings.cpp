// The process-wide pointer-settings service.
#include "platform/PointerSettings.h"

#include "platform/ServiceSlot.h"

namespace platform {

// Reads and replaces one process-wide service: the three functions name the same slot by service
// type and default maker, so those two arguments must stay identical in all of them.
PointerSettingsService& PointerSettingsService::shared() {
    return sharedSlot<PointerSettingsService, makeDefaultPointerSettingsService>().get();
}
std::shared_ptr<PointerSettingsService> PointerSettingsService::sharedPointer() {
    return sharedSlot<PointerSettingsService, makeDefaultPointerSettingsService>().pointer();
}
void PointerSettingsService::setShared(std::shared_ptr<PointerSettingsService> service) {
    sharedSlot<PointerSettingsService, makeDefaultPointerSettingsService>().set(std::move(service));
}

} // namespace platform
