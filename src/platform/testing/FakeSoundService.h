// A sound service that plays nothing and records what was asked of it, so tests can see
// every sound that was made, played, stopped and freed (and any freed twice).
#pragma once

#include "platform/testing/ScopedFake.h"

#include "platform/Sound.h"

#include <map>
#include <vector>

namespace platform::testing {

class FakeSoundService : public SoundService {
public:
    struct SoundRecord {
        std::string path;
        float volume = 1;
        int plays = 0;
        int stops = 0;
        bool destroyed = false;
    };

    SoundID createSystemSound(const std::string& path) override;
    void playSystemSound(SoundID id) override;
    void disposeSystemSound(SoundID id) override;
    void playSoundOnce(const std::string& path) override { m_playedOnce.push_back(path); }
    std::unique_ptr<Sound> createSound(const std::string& path) override;

    // System sounds made and not yet disposed.
    size_t liveSystemSounds() const { return m_live.size(); }
    int systemSoundPlays() const { return m_systemPlays; }
    // Disposals of IDs that were not live (a double free on a real system).
    int badDisposals() const { return m_badDisposals; }
    const std::vector<std::string>& playedOnce() const { return m_playedOnce; }
    // Every stoppable sound made, in order (records outlive the sounds).
    const std::vector<std::shared_ptr<SoundRecord>>& sounds() const { return m_sounds; }

private:
    std::map<SoundID, std::string> m_live;
    SoundID m_next = 1;
    int m_systemPlays = 0;
    int m_badDisposals = 0;
    std::vector<std::string> m_playedOnce;
    std::vector<std::shared_ptr<SoundRecord>> m_sounds;
};

using ScopedFakeSoundService = ScopedFake<FakeSoundService, SoundService>;

} // namespace platform::testing
