// The process-wide sound service.
#include "platform/Sound.h"

namespace platform {

namespace {
std::shared_ptr<SoundService>& current() {
    static std::shared_ptr<SoundService> service;
    return service;
}
} // namespace

SoundService& SoundService::shared() {
    if (!current()) current() = makeDefaultSoundService();
    return *current();
}

void SoundService::setShared(std::shared_ptr<SoundService> service) {
    current() = std::move(service);
}

} // namespace platform
