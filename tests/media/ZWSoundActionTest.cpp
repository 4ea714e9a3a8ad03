// Sound playback over the fake sound service: what is made, played, stopped and freed.
#include "media/ZWSoundAction.h"

#include "platform/testing/FakeSoundService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class ZWSoundActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("zw-sound-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "a.wav") << "RIFF";
        std::ofstream(dir / "b.wav") << "RIFF";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }

    platform::testing::ScopedFakeSoundService fake;
    std::filesystem::path dir;
};

TEST_F(ZWSoundActionTest, AlertStyleFreesThePreviousSoundAndStopsOnce) {
    ZWSoundAction s;
    s.soundByPath(path("a.wav"));
    s.soundByPath(path("b.wav"));
    EXPECT_EQ(fake->systemSoundPlays(), 2);
    EXPECT_EQ(fake->liveSystemSounds(), 1u); // the first one was freed, not leaked
    s.stop();
    s.stop(); // a second stop frees nothing twice
    EXPECT_EQ(fake->liveSystemSounds(), 0u);
    EXPECT_EQ(fake->badDisposals(), 0);
    EXPECT_EQ(s.soundID(), 0u);
}

TEST_F(ZWSoundActionTest, MissingFileOnlyStoresThePath) {
    ZWSoundAction s;
    s.soundByPath(path("missing.wav"));
    EXPECT_EQ(s.soundPath(), path("missing.wav"));
    s.setSoundType(1);
    s.soundByPath(std::nullopt);
    EXPECT_EQ(s.soundPath(), std::nullopt);
    EXPECT_EQ(fake->systemSoundPlays(), 0);
    EXPECT_TRUE(fake->sounds().empty());
}

TEST_F(ZWSoundActionTest, StoppableStyleStopsTheSoundPlayingBeforeTheNextStarts) {
    ZWSoundAction s;
    s.setSoundType(1);
    s.setVolume(0.25f);
    s.soundByPath(path("a.wav"));
    s.soundByPath(path("b.wav"));
    ASSERT_EQ(fake->sounds().size(), 2u);
    const auto& first = *fake->sounds()[0];
    const auto& second = *fake->sounds()[1];
    EXPECT_EQ(first.stops, 1);
    EXPECT_TRUE(first.destroyed);
    EXPECT_EQ(second.plays, 1);
    EXPECT_FLOAT_EQ(second.volume, 0.25f);
    s.stop();
    s.stop();
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(s.selSound(), nullptr);
}

TEST_F(ZWSoundActionTest, OneShotPlaysOnlyExistingFiles) {
    ZWSoundAction::shoundByPath(path("a.wav"));
    ZWSoundAction::shoundByPath(path("missing.wav"));
    ZWSoundAction::shoundByPath(std::nullopt);
    EXPECT_EQ(fake->playedOnce(), std::vector<std::string>{path("a.wav")});
}

} // namespace
