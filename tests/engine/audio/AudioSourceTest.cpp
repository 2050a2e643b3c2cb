// Playback as the audio system tracks it (the same with or without a sound device), the mixer,
// and how a source's volume is resolved.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Steps a world frame by frame and checks what the audio system makes of its sources: whether they
// play, their position, their resolved volume and the calls that reach the backend. The fixture
// tests count time in frames of this length, which has to match the frame the fixture steps by.
// Clip and mixer tests need no world. For the backend tests, RecordingBackend replaces sound
// output and notes each call in a BackendLog, which the test reads after Play, Pause or Step.
constexpr float kFrame = 1.0f / 90.0f;

// One channel of silence, since only the length matters here: 0.5 seconds at 1000 Hz is 500 zero
// samples.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds, int frequency = 1000) {
    return std::make_shared<AudioClip>(name, frequency, 1, std::vector<int16_t>(size_t(seconds * frequency), 0));
}

class AudioSourceTest : public testsupport::WorldFixture {
protected:
    AudioSource& NewSource(std::shared_ptr<AudioClip> clip, const std::string& name = "Speaker") {
        AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.SetClip(std::move(clip));
        return s;
    }
    AudioSystem& audio() { return world->System<AudioSystem>(); }
    // Rounds to the nearest frame, because a float quotient can land just under the whole number:
    // 0.5 seconds must give 45, not 44.
    int Frames(float seconds) { return int(std::lround(seconds / kFrame)); }
};

TEST_F(AudioSourceTest, NonLoopingSourceStopsOnceItsLengthScaledByPitchHasPassed) {
    struct Case {
        float length, pitch, heardFor;
    };
    for (Case c : {Case{0.5f, 1.0f, 0.5f}, Case{0.5f, 2.0f, 0.25f}, Case{0.2f, 0.5f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        AudioSource& s = NewSource(Clip("beep", c.length));
        s.pitch = c.pitch;
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        // Brackets the end from both sides. A clip of 0.2 seconds at pitch 0.5 is heard for 0.4
        // seconds, or 36 frames, so it must still play after 34 and be finished after 37.
        Step(Frames(c.heardFor) - 2);
        EXPECT_TRUE(s.isPlaying());
        Step(3);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(audio().activeSourceCount(), 0);
    }
}

TEST_F(AudioSourceTest, PlaybackRunsOnUnscaledTimeAndLoopsWrapTheirPosition) {
    // Game time stands still at scale 0, so any progress below must come from unscaled time.
    Time::SetTimeScale(0.0f);
    AudioSource& once = NewSource(Clip("once", 0.3f));
    AudioSource& looped = NewSource(Clip("loop", 0.3f));
    looped.loop = true;
    once.Play();
    looped.Play();
    Step(Frames(1.0f));
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // After one second the 0.3 second loop has wrapped three times and stands near 0.1; two frames
    // of slack allow for stepping.
    EXPECT_NEAR(looped.time(), std::fmod(1.0f, 0.3f), 2 * kFrame);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndOnlyAPausedSourceResumes) {
    AudioSource& s = NewSource(Clip("music", 2.0f));
    s.UnPause();  // stopped: stays stopped
    EXPECT_FALSE(s.isPlaying());

    s.Play();
    // 45 frames put the position at 0.5 seconds, well inside the two-second clip.
    Step(45);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    float held = s.time();
    Step(300);  // far past the clip's end
    EXPECT_TRUE(s.isPaused());
    EXPECT_FLOAT_EQ(s.time(), held);

    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // Nine frames are 0.1 seconds. The position goes on from where it was held, so the 300 paused
    // frames must not count.
    Step(9);
    EXPECT_NEAR(s.time(), held + 0.1f, 1e-4);

    s.Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // Play also gets a paused source going again, not just UnPause.
    s.Pause();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ThingsThatEndPlayback) {
    LogCapture log;
    AudioSource& swapped = NewSource(Clip("a", 5.0f));
    swapped.Play();
    swapped.SetClip(Clip("b", 5.0f));
    EXPECT_FALSE(swapped.isPlaying()) << "a new clip stops the source";
    swapped.SetClip(swapped.clip());

    AudioSource& noClip = NewSource(nullptr);
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());

    AudioSource& deactivated = NewSource(Clip("c", 5.0f));
    deactivated.Play();
    deactivated.gameObject().SetActive(false);
    EXPECT_FALSE(deactivated.isPlaying());
    // Playing on an inactive object is refused with a log line. Deactivating it logs no such line,
    // so the count is exactly 1.
    deactivated.Play();
    EXPECT_FALSE(deactivated.isPlaying());
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 1);

    AudioSource& destroyed = NewSource(Clip("d", 5.0f));
    destroyed.Play();
    // A count of 1 also shows that the sources stopped earlier in this test have left the active
    // list.
    EXPECT_EQ(audio().activeSourceCount(), 1);
    Destroy(destroyed.gameObject());
    Step();
    EXPECT_EQ(audio().activeSourceCount(), 0);
}

// The length comes from the declared 50 frames at 100 Hz, without running the generator. Two
// channels make 100 samples; the generator returns 10, so index 9 is the last real value and 10
// the first zero. Repeated data() calls must not generate again.
TEST(AudioClipTest, LazyClipKnowsItsLengthAndGeneratesItsSamplesOnce) {
    int calls = 0;
    AudioClip clip("tune", 100, 2, 50, [&] {
        ++calls;
        return std::vector<int16_t>(10, 7);  // short: padded with silence
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_FALSE(clip.loaded());
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(clip.data().size(), 100u);
    EXPECT_EQ(clip.data()[9], 7);
    EXPECT_EQ(clip.data()[10], 0);
    EXPECT_TRUE(clip.loaded());
    EXPECT_EQ(calls, 1);
}

TEST(AudioMixerTest, GroupsAreFoundByNameOrPath) {
    AudioMixer mixer;
    auto sfx = mixer.AddGroup("SFX");
    auto collision = mixer.AddGroup("Collision", sfx);
    auto music = mixer.AddGroup("Music");
    EXPECT_EQ(collision->path(), "Master/SFX/Collision");

    using Groups = std::vector<std::shared_ptr<AudioMixerGroup>>;
    EXPECT_EQ(mixer.FindMatchingGroups("Collision"), Groups{collision});
    // A path finds the group itself and the groups below it.
    EXPECT_EQ(mixer.FindMatchingGroups("Master/SFX"), (Groups{sfx, collision}));
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Music"), Groups{music});
    // Paths match by whole names: "Master/SF" begins the text "Master/SFX" but names no group.
    EXPECT_TRUE(mixer.FindMatchingGroups("Master/SF").empty());
    EXPECT_TRUE(mixer.FindMatchingGroups("Pickup").empty());
    EXPECT_TRUE(mixer.FindMatchingGroups("").empty());
}

TEST(AudioMixerTest, ExposedParametersDriveGroupVolumesInDecibels) {
    AudioMixer mixer;
    auto sfx = mixer.AddGroup("SFX");
    mixer.ExposeParameter("MasterVolume", mixer.master());
    // Starts at a value that no parameter has, to show that a failed GetFloat leaves it untouched.
    float db = 1;
    EXPECT_FALSE(mixer.SetFloat("Nope", 3));
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    EXPECT_EQ(db, 1);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
    // Decibels add up along the chain: -14 here and -6 on the master make -20, and 10^(-20 / 20)
    // is a gain of 0.1.
    sfx->SetVolumeDb(-14.0f);
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", db));
    EXPECT_FLOAT_EQ(db, -6.0f);
    EXPECT_NEAR(sfx->gain(), 0.1f, 1e-4);  // -20 dB down the chain

    // Values below the floor are raised to kMinDb, and there the gain is exactly 0 rather than
    // merely tiny.
    mixer.SetFloat("MasterVolume", -200.0f);
    mixer.GetFloat("MasterVolume", db);
    EXPECT_FLOAT_EQ(db, AudioMixerGroup::kMinDb);
    EXPECT_EQ(sfx->gain(), 0.0f);
}

TEST_F(AudioSourceTest, HeardVolumeCombinesMuteMixerAndDistance) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->ExposeParameter("MasterVolume", mixer->master());
    auto quiet = mixer->AddGroup("Quiet");
    quiet->SetVolumeDb(-20.0f);
    // The main mixer's master also applies to sources without a group, which the "no group" case
    // relies on.
    audio().SetMainMixer(mixer);
    // The listener stays at the origin, so a source at (0, 0, distance) is exactly that far away.
    GameObject::Create("Ears").AddComponent<AudioListener>();

    struct Case {
        const char* what;
        float volume;
        bool mute;
        bool quietGroup;
        float masterDb;
        // The placed part fades as minDistance / distance, at most 1, and blend mixes it with full
        // volume. At 10 m with a minimum of 2 that is 0.2; at blend 0.5 it is 0.5 * 1 + 0.5 * 0.2
        // = 0.6.
        float blend, distance, minDistance;
        float heard;
    };
    const Case cases[] = {
        {"plain", 1, false, false, 0, 0, 0, 1, 1.0f},
        {"half volume", 0.5f, false, false, 0, 0, 0, 1, 0.5f},
        {"muted", 1, true, false, 0, 0, 0, 1, 0.0f},
        {"through a -20 dB group", 1, false, true, 0, 0, 0, 1, 0.1f},
        {"no group, master at -20 dB", 1, false, false, -20, 0, 0, 1, 0.1f},
        {"placed 10 m away, full volume within 2 m", 1, false, false, 0, 1, 10, 2, 0.2f},
        {"half placed 10 m away", 1, false, false, 0, 0.5f, 10, 2, 0.6f},
        {"placed inside the minimum distance", 1, false, false, 0, 1, 1, 2, 1.0f},
        {"2D ignores distance", 1, false, false, 0, 0, 10, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& s = NewSource(Clip("x", 1));
        s.volume = c.volume;
        s.mute = c.mute;
        if (c.quietGroup) s.outputAudioMixerGroup = quiet;
        // Set for every case, because the mixer is shared and the -20 dB of one case would
        // otherwise carry into the next.
        mixer->SetFloat("MasterVolume", c.masterDb);
        s.spatialBlend = c.blend;
        s.minDistance = c.minDistance;
        s.transform().SetPosition({0, 0, c.distance});
        // The gain is worked out from the source's current settings, so nothing has to be played
        // or stepped first.
        EXPECT_NEAR(audio().EffectiveGain(s), c.heard, 1e-4);
    }
}

// ----- What the backend is told ---------------------------------------------------------------

struct BackendLog {
    int voicesFree = 8;
    int starts = 0, releases = 0, pauses = 0, resumes = 0, updates = 0;
    VoiceParams last;
};

class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(BackendLog& log) : _log(log) {}
    std::string_view name() const override { return "recording"; }
    bool isDevice() const override { return false; }
    // The number of voices left doubles as the handle, so the first of eight is 7; -1 means that
    // none is free.
    int AcquireVoice() override { return _log.voicesFree > 0 ? --_log.voicesFree : -1; }
    void ReleaseVoice(int) override {
        ++_log.releases;
        ++_log.voicesFree;
    }
    void Start(int, const std::shared_ptr<const AudioClip>&, double, const VoiceParams& p) override {
        ++_log.starts;
        _log.last = p;
    }
    void Pause(int) override { ++_log.pauses; }
    void Resume(int) override { ++_log.resumes; }
    void Update(int, const VoiceParams& p) override {
        // Start and Update both overwrite the last parameters, so a test sees the most recent ones
        // whichever call brought them.
        ++_log.updates;
        _log.last = p;
    }

private:
    BackendLog& _log;
};

TEST_F(AudioSourceTest, BackendVoicesFollowPlaybackAndSeeTheSoundFromTheListener) {
    BackendLog log;
    world->AddSystem<AudioSystem>(std::make_unique<RecordingBackend>(log));
    GameObject& ears = GameObject::Create("Ears");
    ears.AddComponent<AudioListener>();

    AudioSource& s = NewSource(Clip("zap", 0.5f));
    s.spatialBlend = 1.0f;
    s.transform().SetPosition({5, 0, 0});
    s.Play();
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.voicesFree, 7);
    EXPECT_NEAR(log.last.direction.x, 1.0f, 1e-4);  // on the right

    ears.transform().SetEulerAngles({0, 180, 0});  // turned around: now on the left
    // The listener's turn reaches the backend through the next frame's update, not at the moment
    // of turning.
    Step();
    EXPECT_NEAR(log.last.direction.x, -1.0f, 1e-4);

    // Pausing keeps the voice: the single release counted at the end belongs to the finished clip.
    s.Pause();
    s.UnPause();
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(log.resumes, 1);

    // 60 frames are 0.67 seconds, past the end of the 0.5 second clip. Finishing gives the voice
    // back, from 7 free to 8.
    Step(60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.releases, 1);
    EXPECT_EQ(log.voicesFree, 8);
}

TEST_F(AudioSourceTest, WithoutAFreeVoiceASourcePlaysSilentlyAndWarnsOnce) {
    BackendLog log;
    // With nothing free, the first request for a voice already gets -1.
    log.voicesFree = 0;
    world->AddSystem<AudioSystem>(std::make_unique<RecordingBackend>(log));
    LogCapture capture;
    AudioSource& a = NewSource(Clip("a", 0.2f));
    AudioSource& b = NewSource(Clip("b", 0.2f));
    a.Play();
    b.Play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(log.starts, 0);
    // Both sources go without a voice, yet the warning appears once, not once per source.
    EXPECT_EQ(capture.Count("Out of sound voices; some sounds play silently"), 1);
    // 30 frames are 0.33 seconds, longer than the 0.2 second clip: the position advances and
    // playback ends even without a voice.
    Step(30);
    EXPECT_FALSE(a.isPlaying());
    // No voice was acquired, so none may be released.
    EXPECT_EQ(log.releases, 0);
}

}  // namespace
