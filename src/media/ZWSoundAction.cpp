// Sound playback on the platform's sound service.
#include "media/ZWSoundAction.h"

#include <filesystem>

namespace {
// Plays sound files through the platform's sound service in one of two styles picked by
// m_soundType. Style 0 holds a service ID that has to be disposed, while other values hold an
// owned sound object. Both ways of playing check the path with fileExists first and silently skip
// a missing file.
bool fileExists(const std::optional<std::string>& path) {
    if (!path || path->empty()) return false;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::exists(*path, ec);
}
} // namespace

ZWSoundAction& ZWSoundAction::shareSoundAction() {
    static ZWSoundAction* shared = new ZWSoundAction;
    return *shared;
}

void ZWSoundAction::shoundByPath(const std::optional<std::string>& path) {
    if (fileExists(path)) platform::SoundService::shared().playSoundOnce(*path);
}

// Releases both styles, since changing the type between plays can leave one of each held.
ZWSoundAction::~ZWSoundAction() {
    disposeSystemSound();
    if (m_selSound) m_selSound->stop();
}

void ZWSoundAction::disposeSystemSound() {
    if (m_soundID == 0) return;
    platform::SoundService::shared().disposeSystemSound(m_soundID);
    m_soundID = 0;
}

void ZWSoundAction::soundByPath(const std::optional<std::string>& path) {
    // The path is stored even when the file is missing; a sound already playing then carries on.
    m_soundPath = path;
    if (!fileExists(path)) return;
    auto& service = platform::SoundService::shared();
    if (m_soundType == 0) {
        // The sound of the previous play is freed here rather than kept for ever.
        disposeSystemSound();
        m_soundID = service.createSystemSound(*path);
        if (m_soundID != 0) service.playSystemSound(m_soundID);
    } else {
        if (m_selSound) {
            m_selSound->stop();
            m_selSound.reset();
        }
        m_selSound = service.createSound(*path);
        if (m_selSound) {
            m_selSound->setVolume(m_volume);
            m_selSound->play();
        }
    }
}

void ZWSoundAction::stop() {
    if (m_soundType == 0) {
        disposeSystemSound();
    } else if (m_selSound) {
        m_selSound->stop();
        m_selSound.reset();
    }
}
