// The process-wide pointer-settings service.
#include "platform/PointerSettings.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<PointerSettingsService>& slot() {
    static auto* s = new ServiceSlot<PointerSettingsService>(
        makeDefaultPointerSettingsService); // never destroyed: backends hold Qt objects
    return *s;
}
} // namespace

PointerSettingsService& PointerSettingsService::shared() {
    return slot().get();
}
std::shared_ptr<PointerSettingsService> PointerSettingsService::sharedPointer() {
    return slot().pointer();
}
void PointerSettingsService::setShared(std::shared_ptr<PointerSettingsService> service) {
    slot().set(std::move(service));
}

} // namespace platform
