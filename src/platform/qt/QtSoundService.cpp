// Sounds on Qt Multimedia: alert-style sounds are QSoundEffects (uncompressed WAV, low
// latency), stoppable sounds a QMediaPlayer with its own audio output (any format the
// media backend decodes).
#include "platform/Sound.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

// A sound that can be stopped, with its own player and output, so volume and stop affect no other
// sound.
class QtSound final : public Sound {
public:
    explicit QtSound(const std::string& path) {
        m_player.setAudioOutput(&m_output);
        m_player.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    void setVolume(float volume) override {
        // clamp would let NaN through, so NaN is taken as full volume. Other values are held to 0
        // to 1: 1.5 plays at 1.
        m_output.setVolume(std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f));
    }
    void play() override { m_player.play(); }
    void stop() override { m_player.stop(); }

private:
    // Declared before the player so that it is destroyed after it: the player uses this output
    // until its own end.
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

class QtSoundService final : public SoundService {
public:
    SoundID createSystemSound(const std::string& path) override {
        // 0 means that no sound was made. A file that fails to load still gets an id, since
        // loading goes on after the return.
        if (!QCoreApplication::instance()) return 0;
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        const SoundID id = m_next++;
        // Skips 0 when the counter wraps, because 0 stands for failure.
        if (m_next == 0) m_next = 1;
        m_effects[id] = std::move(effect);
        return id;
    }
    void playSystemSound(SoundID id) override {
        auto it = m_effects.find(id);
        if (it != m_effects.end()) it->second->play(); // plays once loaded when still loading
    }
    void disposeSystemSound(SoundID id) override { m_effects.erase(id); }
    void playSoundOnce(const std::string& path) override {
        if (!QCoreApplication::instance()) return;
        // Nothing else holds this object, so the two handlers below must free it. They use
        // deleteLater because they run inside the effect's own signals, where a direct delete
        // would destroy the sender.
        auto* effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        // Freed once it has played, or when it cannot be loaded.
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            // The signal comes at the start of playing too, hence the test.
            if (!effect->isPlaying()) effect->deleteLater();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error) effect->deleteLater();
        });
        // Started only after both handlers are connected, so that no change of state is missed.
        effect->play();
    }
    std::unique_ptr<Sound> createSound(const std::string& path) override {
        if (!QCoreApplication::instance()) return nullptr;
        return std::make_unique<QtSound>(path);
    }

private:
    std::map<SoundID, std::unique_ptr<QSoundEffect>> m_effects;
    SoundID m_next = 1;
};

} // namespace

std::shared_ptr<SoundService> makeDefaultSoundService() {
    return std::make_shared<QtSoundService>();
}

} // namespace platform
