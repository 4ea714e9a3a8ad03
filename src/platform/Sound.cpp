// The process-wide sound service.
#include "platform/Sound.h"

#include "platform/ServiceSlot.h"

namespace platform {

// Hands out the process's one sound service from a shared slot, making the default backend on
// first use.
SoundService& SoundService::shared() {
    return sharedSlot<SoundService, makeDefaultSoundService>().get();
}
void SoundService::setShared(std::shared_ptr<SoundService> service) {
    sharedSlot<SoundService, makeDefaultSoundService>().set(std::move(service));
}

} // namespace platform
