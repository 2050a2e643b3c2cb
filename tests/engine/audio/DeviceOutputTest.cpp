// The OpenAL Soft device, recorded through its wave-file output.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/engine/audio/WaveCapture.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Generates a 440 Hz mono tone and plays it through worlds whose audio system either holds a real
// output device or falls back to silence. Record builds a world around a device, plays in real
// time, destroys the world to finish the file and then measures the samples read back. The other
// tests ask for a device that does not exist and check the fallback and its single warning. The
// default output is static state shared between tests, so the fixture puts it back to Null.
std::shared_ptr<AudioClip> Tone(float seconds) {
    const int rate = 22050;
    std::vector<int16_t> pcm(size_t(seconds * rate));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(12000 * std::sin(2 * Mathf::PI * 440 * i / rate));
    return std::make_shared<AudioClip>("tone", rate, 1, std::move(pcm));
}

class DeviceOutputTest : public testsupport::WorldFixture {
protected:
    // Has to run before a device is opened, because the driver settings are read only once per
    // process.
    DeviceOutputTest() { wav = wavecapture::EnsureWaveOutput(); }
    ~DeviceOutputTest() override { AudioSystem::SetDefaultOutput(AudioOutput::Null); }

    // Plays a second-long tone for a quarter of a second of real time in a fresh world with the
    // device, closes the device and reads what it wrote.
    wavecapture::Recording Record(const std::function<void(AudioSource&, Transform& ears)>& setup) {
        world.reset();
        // The old world is reset first; assigning directly would construct the new world while the
        // old one and its device still existed.
        world = std::make_unique<World>();
        std::string error;
        auto device = CreateOpenALBackend(&error);
        EXPECT_TRUE(device) << error;
        if (!device) return {};
        world->AddSystem<AudioSystem>(std::move(device));
        GameObject& ears = GameObject::Create("Ears");
        ears.AddComponent<AudioListener>();
        AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
        s.SetClip(Tone(1.0f));
        // Runs before Play, so mute, volume and placement hold from the first sample.
        setup(s, ears.transform());
        s.Play();
        for (int i = 0; i < 25; ++i) {
            Step();
            // The device writes in real time while Step only advances game time, so without the
            // sleep hardly anything would be recorded. 25 rounds of at least 10 ms give about 0.25
            // s.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        world.reset();  // closes the device, which completes the file
        world = std::make_unique<World>();
        return wavecapture::ReadWave(wav);
    }

    std::filesystem::path wav;
};

TEST_F(DeviceOutputTest, RecordsWhatPlaysAndPansPlacedSoundsToTheirSide) {
    auto centred = Record([](AudioSource&, Transform&) {});
    ASSERT_TRUE(centred.ok);
    EXPECT_EQ(centred.channels, 2);
    // At 44100 Hz this asks for more than 4410 frames, well under the 11025 of a quarter second,
    // which leaves slack for a slow start.
    EXPECT_GT(centred.frames(), size_t(centred.frequency / 10));
    // The tone's own RMS is 12000 / 32768 / sqrt(2), about 0.26, so the bound tolerates some
    // silence and mixing loss.
    EXPECT_GT(centred.Rms(), 0.05);

    auto muted = Record([](AudioSource& s, Transform&) { s.mute = true; });
    ASSERT_TRUE(muted.ok);
    EXPECT_LT(muted.Peak(), 1e-4f);

    auto quietened = Record([](AudioSource& s, Transform&) { s.volume = 0.25f; });
    // Compared as a ratio, since the absolute level depends on the mix; the tolerance absorbs
    // differing amounts of silence in the two recordings.
    EXPECT_NEAR(quietened.Rms() / centred.Rms(), 0.25, 0.08);

    auto right = Record([](AudioSource& s, Transform&) {
        s.spatialBlend = 1.0f;
        s.transform().SetPosition({3, 0, 0});
    });
    // Channel 1 is the right one in a stereo WAV file.
    EXPECT_GT(right.Rms(1), 2 * right.Rms(0));

    auto behindTurned = Record([](AudioSource& s, Transform& ears) {
        s.spatialBlend = 1.0f;
        s.transform().SetPosition({3, 0, 0});
        // Half a turn puts +X on the listener's left, so the louder channel must swap although the
        // speaker has not moved.
        ears.SetEulerAngles({0, 180, 0});
    });
    EXPECT_GT(behindTurned.Rms(0), 2 * behindTurned.Rms(1));
}

TEST_F(DeviceOutputTest, ADeviceThatCannotOpenGivesOneWarningAndTheNullOutput) {
    EXPECT_EQ(AudioSystem::defaultOutput(), AudioOutput::Null);
    AudioSystem::SetDefaultOutput(AudioOutput::Device, "no such device");
    LogCapture log;
    // Nothing here adds an audio system; using a source brings one into being with the default
    // output, so that default and the log capture must be set up first.
    AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
    s.SetClip(Tone(0.2f));
    s.Play();
    s.Play();
    AudioSystem* audio = world->GetSystem<AudioSystem>();
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->usingDevice());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text,
              "No sound device could be opened (no output device named no such device); carrying on without sound");
    // The null output still keeps playback time: the 0.2 s clip is playing now and has ended after
    // 0.3 s.
    EXPECT_TRUE(s.isPlaying());
    StepSeconds(0.3f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(DeviceOutputTest, SetUpPicksTheDeviceWhenItOpensAndOtherwiseWarnsOnceForTheWholeRun) {
    {
        LogCapture log;
        AudioSystem& audio = SetUpAudio(*world, true);
        EXPECT_TRUE(audio.usingDevice());
        EXPECT_EQ(&SetUpAudio(*world, false), &audio) << "a world keeps its audio system";
        EXPECT_TRUE(log.Entries().empty());
    }
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(SetUpAudio(*world, false).usingDevice());

    // This capture spans two worlds: the failed request warns once, and the world after it must
    // get a silent system without a second warning.
    LogCapture log;
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(SetUpAudio(*world, true, "no such device").usingDevice());
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(world->System<AudioSystem>().usingDevice());
    EXPECT_EQ(log.Count("No sound device could be opened (no output device named no such device); carrying on "
                        "without sound"),
              1);
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
