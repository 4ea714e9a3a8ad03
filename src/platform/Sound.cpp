// The process-wide sound service.
#include "platform/Sound.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<SoundService>& slot() {
    static auto* s = new ServiceSlot<SoundService>(
        makeDefaultSoundService); // never destroyed: backends hold Qt objects
    return *s;
}
} // namespace

SoundService& SoundService::shared() {
    return slot().get();
}
void SoundService::setShared(std::shared_ptr<SoundService> service) {
    slot().set(std::move(service));
}

} // namespace platform
