// Playing sound files: short alert-style sounds and stoppable sounds with a volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A sound that can be started, stopped and given a volume.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void setVolume(float volume) = 0; // 0..1, clamped
    virtual void play() = 0;
    virtual void stop() = 0;
};

class SoundService {
public:
    using SoundID = uint32_t; // 0: none

    virtual ~SoundService() = default;

    // An alert-style sound made from a file, kept until disposed; 0 when the file cannot be
    // made into one.
    virtual SoundID createSystemSound(const std::string& path) = 0;
    virtual void playSystemSound(SoundID id) = 0;
    // Frees the sound (stopping it); unknown IDs are ignored.
    virtual void disposeSystemSound(SoundID id) = 0;
    // Plays a file once as an alert sound that frees itself when it has played.
    virtual void playSoundOnce(const std::string& path) = 0;
    // A stoppable sound for the file; nullptr when it cannot be made.
    virtual std::unique_ptr<Sound> createSound(const std::string& path) = 0;

    // The process's service: Qt Multimedia unless a test installed another (nullptr
    // restores it).
    static SoundService& shared();
    static void setShared(std::shared_ptr<SoundService> service);
};

// The Qt Multimedia backend (src/platform/qt/).
std::shared_ptr<SoundService> makeDefaultSoundService();

} // namespace platform
