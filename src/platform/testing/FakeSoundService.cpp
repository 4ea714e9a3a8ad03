// The test kit's silent sound service.
#include "platform/testing/FakeSoundService.h"

#include <algorithm>

namespace platform::testing {

namespace {
// Records sound requests instead of playing them. Each stoppable sound shares its SoundRecord with
// the service's list, so its volume, plays, stops and destruction stay readable after the sound is
// gone. System sounds are tracked separately, by ID.
class FakeSound final : public Sound {
public:
    explicit FakeSound(std::shared_ptr<FakeSoundService::SoundRecord> r) : m_r(std::move(r)) {}
    ~FakeSound() override { m_r->destroyed = true; }
    void setVolume(float v) override { m_r->volume = std::clamp(v, 0.0f, 1.0f); }
    void play() override { ++m_r->plays; }
    void stop() override { ++m_r->stops; }

private:
    std::shared_ptr<FakeSoundService::SoundRecord> m_r;
};
} // namespace

SoundService::SoundID FakeSoundService::createSystemSound(const std::string& path) {
    const SoundID id = m_next++;
    m_live[id] = path;
    return id;
}

void FakeSoundService::playSystemSound(SoundID id) {
    // Plays of unknown or disposed IDs are ignored and not counted.
    if (m_live.count(id)) ++m_systemPlays;
}

void FakeSoundService::disposeSystemSound(SoundID id) {
    // erase returns 0 for an ID that isn't live, so a second disposal is counted here.
    if (!m_live.erase(id)) ++m_badDisposals;
}

std::unique_ptr<Sound> FakeSoundService::createSound(const std::string& path) {
    auto record = std::make_shared<SoundRecord>();
    record->path = path;
    m_sounds.push_back(record);
    return std::make_unique<FakeSound>(record);
}

} // namespace platform::testing
