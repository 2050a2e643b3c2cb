// What a round sounds like through OpenAL Soft, recorded by its wave-file output: the sound
// manager plays the synthesized collection, the island round plays its music and countdown, and
// the music setting silences the music.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/SoundManager.h"
#include "content/SceneList.h"
#include "content/audio/SoundCollection.h"
#include "engine/audio/AudioSystem.h"
#include "engine/app/Input.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/WaveCapture.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

class RoundSoundRecordingTest : public testsupport::WorldFixture {
protected:
    RoundSoundRecordingTest() {
        wav = wavecapture::EnsureWaveOutput();
        Resources::Clear();
        content::RegisterAudioCollection();
    }
    ~RoundSoundRecordingTest() override {
        Resources::Clear();
        AudioSystem::SetDefaultOutput(AudioOutput::Null);
    }

    // A fresh world on the device; `play` starts the sounds once the manager has started, then
    // about half a second of real time is recorded.
    wavecapture::Recording Record(const std::function<void(SoundManager&)>& play) {
        world.reset();
        world = std::make_unique<World>();
        EXPECT_TRUE(SetUpAudio(*world, true).usingDevice());
        SoundManager& sound = GameObject::Create("Sound").AddComponent<SoundManager>();
        Step();
        play(sound);
        for (int i = 0; i < 50; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        world.reset();  // closes the device, which completes the file
        world = std::make_unique<World>();
        return wavecapture::ReadWave(wav);
    }

    // The island round on the device for `seconds` of real time, one 1/90 s frame per 1/90 s,
    // from the level build on.
    wavecapture::Recording RecordIslandRound(float seconds) {
        world.reset();
        world = std::make_unique<World>();
        Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
        EXPECT_TRUE(SetUpAudio(*world, true).usingDevice());
        world->SetBuildList(content::BuildList());
        EXPECT_TRUE(world->LoadSceneNow(3));
        const auto start = std::chrono::steady_clock::now();
        const int frames = static_cast<int>(seconds * 90.0f);
        for (int i = 1; i <= frames; ++i) {
            Step();
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000 / 90));
        }
        world.reset();
        world = std::make_unique<World>();
        Keyboard::ClearBindings();
        return wavecapture::ReadWave(wav);
    }

    std::filesystem::path wav;
};

// The first countdown beep comes 1.5 s into the round; before it, only the music can be heard.
TEST_F(RoundSoundRecordingTest, TheIslandRoundsMusicIsHeardUnlessTheSettingIsOff) {
    auto on = RecordIslandRound(1.2f);
    ASSERT_TRUE(on.ok);
    EXPECT_GT(on.frames(), size_t(on.frequency));
    EXPECT_GT(on.Rms(), 0.01);

    prefs->SetInt("settings_music", 0);
    auto off = RecordIslandRound(2.4f);
    ASSERT_TRUE(off.ok);
    const size_t split = size_t(off.frequency) * 6 / 5 * size_t(off.channels);
    ASSERT_GT(off.samples.size(), 2 * split);
    wavecapture::Recording beforeBeep = off, fromBeep = off;
    beforeBeep.samples.resize(split);
    fromBeep.samples.erase(fromBeep.samples.begin(), fromBeep.samples.begin() + split);
    EXPECT_LT(beforeBeep.Peak(), 1e-4f) << "music muted by its setting";
    EXPECT_GT(fromBeep.Peak(), 0.05f) << "the countdown beeps are effects";
}

TEST_F(RoundSoundRecordingTest, ARoundIsHeardAndTheMusicSettingSilencesOnlyTheMusic) {
    auto round = Record([](SoundManager& s) {
        s.Play("music_island", true, true);
        s.Play("sfx_countdownBeep", false, false);
        s.Play("sfx_engine", true, true);
    });
    ASSERT_TRUE(round.ok);
    EXPECT_GT(round.frames(), size_t(round.frequency / 4));
    EXPECT_GT(round.Rms(), 0.02);

    auto music = Record([](SoundManager& s) { s.Play("music_island", true, true); });
    ASSERT_TRUE(music.ok);
    EXPECT_GT(music.Rms(), 0.01);

    prefs->SetInt("settings_music", 0);
    auto musicOff = Record([](SoundManager& s) { s.Play("music_island", true, true); });
    ASSERT_TRUE(musicOff.ok);
    EXPECT_GT(musicOff.frames(), size_t(musicOff.frequency / 4));
    EXPECT_LT(musicOff.Peak(), 1e-4f);

    auto effectsOnly = Record([](SoundManager& s) {
        s.Play("music_island", true, true);
        s.Play("sfx_engine", true, true);
    });
    ASSERT_TRUE(effectsOnly.ok);
    EXPECT_GT(effectsOnly.Rms(), 0.01);
}

}  // namespace
