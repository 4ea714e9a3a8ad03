// Playing a sound file, as a short alert sound or as a stoppable sound with a volume.
#pragma once

#include "platform/Sound.h"

#include <memory>
#include <optional>
#include <string>

class ZWSoundAction {
public:
    // The shared instance, created on first use.
    static ZWSoundAction& shareSoundAction();

    // Plays an existing file once as an alert sound; nothing is kept and it cannot be stopped.
    static void shoundByPath(const std::optional<std::string>& path);

    ZWSoundAction() = default;
    ~ZWSoundAction();
    ZWSoundAction(const ZWSoundAction&) = delete;
    ZWSoundAction& operator=(const ZWSoundAction&) = delete;

    // Stores the path; when the file exists plays it in the style of soundType (a sound
    // still held from an earlier call is stopped and freed first).
    void soundByPath(const std::optional<std::string>& path);
    // Stops and frees the current sound of the present style; a second call does nothing.
    void stop();

    const std::optional<std::string>& soundPath() const { return m_soundPath; }
    void setSoundPath(std::optional<std::string> path) { m_soundPath = std::move(path); }
    // 0: alert style; anything else: stoppable style with the volume.
    int soundType() const { return m_soundType; }
    void setSoundType(int type) { m_soundType = type; }
    float volume() const { return m_volume; } // 0..1
    void setVolume(float volume) { m_volume = volume; }
    // The alert sound made by the last alert-style play (0: none).
    platform::SoundService::SoundID soundID() const { return m_soundID; }
    // The stoppable sound playing, nullptr when none.
    platform::Sound* selSound() const { return m_selSound.get(); }

private:
    void disposeSystemSound();

    std::optional<std::string> m_soundPath;
    platform::SoundService::SoundID m_soundID = 0;
    int m_soundType = 0;
    std::unique_ptr<platform::Sound> m_selSound;
    float m_volume = 1.0f;
};
