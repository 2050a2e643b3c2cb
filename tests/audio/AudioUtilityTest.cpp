// Positional one-shot effects, mixer groups and the master volume.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioManager.h"
#include "audio/AudioUtility.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// A silent mono clip at 1000 samples a second, so its length follows from the sample count: 0.3 s
// is 300 samples.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

class AudioUtilityTest : public testsupport::WorldFixture {
protected:
    // Called by the tests that need a manager instead of running in the fixture, because one test
    // checks what happens without any.
    AudioManager& Manager() {
        AudioManager& m = GameObject::Create("AudioManager").AddComponent<AudioManager>();
        return m;
    }
};

TEST_F(AudioUtilityTest, MasterVolumeRoundTripsThroughDecibels) {
    AudioManager& manager = Manager();
    struct Case {
        float set, db, got;
    };
    // The stored value is 20 * log10(volume): 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero,
    // negative and NaN volumes all land on the floor of -60 dB, which reads back as 10^(-60/20) =
    // 0.001, not as 0.
    for (Case c : {Case{1.0f, 0.0f, 1.0f}, Case{0.5f, -6.0206f, 0.5f}, Case{0.1f, -20.0f, 0.1f},
                   Case{0.0f, -60.0f, 0.001f}, Case{-3.0f, -60.0f, 0.001f}, Case{NAN, -60.0f, 0.001f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.set);
        AudioUtility::SetMasterVolume(c.set);
        float db = 99;
        ASSERT_TRUE(manager.mixer->GetFloat("MasterVolume", db));
        EXPECT_NEAR(db, c.db, 1e-3);
        EXPECT_NEAR(AudioUtility::GetMasterVolume(), c.got, 1e-5);
    }
    // Every source without a group of its own hears the master volume.
    AudioUtility::SetMasterVolume(0.5f);
    AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
    EXPECT_NEAR(world->System<AudioSystem>().EffectiveGain(s), 0.5f, 1e-4);
}

TEST_F(AudioUtilityTest, OneShotPlaysAtItsPlaceThroughItsGroupAndGoesWhenItEnds) {
    AudioManager& manager = Manager();
    auto pickup = manager.mixer->FindMatchingGroups("Pickup").front();
    pickup->SetVolumeDb(-20.0f);
    AudioSource* s = AudioUtility::CreateSFX(Clip("sfx_collect_coin", 0.3f), {4, 0, 2},
                                             AudioUtility::AudioGroups::Pickup, 0.8f, 3.0f);
    ASSERT_TRUE(s);
    // The handle turns false once the source is destroyed; the raw pointer would dangle and must
    // not be used after the clip's end.
    Ptr<AudioSource> handle(s);
    // The object is named after its clip, with SFX_ in front.
    GameObject* obj = GameObject::Find("SFX_sfx_collect_coin");
    ASSERT_EQ(obj, &s->gameObject());
    EXPECT_EQ(obj->transform().position(), Vector3(4, 0, 2));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->outputAudioMixerGroup, pickup);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.8f);
    EXPECT_FLOAT_EQ(s->minDistance, 3.0f);

    // The clip lasts 0.3 s, so the first step ends inside it at 0.2 s and the second lies past it
    // at 0.4 s.
    StepSeconds(0.2f);
    EXPECT_TRUE(handle);
    StepSeconds(0.2f);
    EXPECT_FALSE(handle) << "destroyed once the clip ended";
    EXPECT_EQ(GameObject::Find("SFX_sfx_collect_coin"), nullptr);
}

TEST_F(AudioUtilityTest, EveryGroupIsFoundAndAMissingOneIsWarnedAbout) {
    AudioManager& manager = Manager();
    using G = AudioUtility::AudioGroups;
    for (G g : {G::Collision, G::Pickup, G::HUDVictory, G::HUDObjective}) {
        auto group = AudioUtility::GetAudioGroup(g);
        ASSERT_TRUE(group);
        // Ties the enum to the mixer: GroupName must return the very name that the mixer's group
        // carries.
        EXPECT_EQ(group->name(), AudioUtility::GroupName(g));
    }

    // Groups are looked up in the manager's current mixer at each call, so swapping it here takes
    // effect at once.
    manager.mixer = std::make_shared<AudioMixer>();  // a mixer without the game's groups
    LogCapture log;
    EXPECT_EQ(AudioUtility::GetAudioGroup(G::HUDVictory), nullptr);
    EXPECT_TRUE(log.Contains("Didn't find audio group for HUDVictory"));
    // The effect still plays, straight to the master group.
    AudioSource* s = AudioUtility::CreateSFX(Clip("boom", 0.1f), {}, G::HUDVictory, 0, 1);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    // A missing group leaves the output null and does not stop the effect from being created.
    EXPECT_EQ(s->outputAudioMixerGroup, nullptr);
}

TEST_F(AudioUtilityTest, WithoutAManagerEffectsStillEndAndTheVolumeIsLeftAlone) {
    LogCapture log;
    // With no manager there is no mixer to hold the value, so the call changes nothing and reading
    // gives full volume, 1.
    AudioUtility::SetMasterVolume(0.2f);
    EXPECT_FLOAT_EQ(AudioUtility::GetMasterVolume(), 1.0f);
    AudioSource* s = AudioUtility::CreateSFX(Clip("thud", 0.1f), {}, AudioUtility::AudioGroups::Collision, 1, 1);
    ASSERT_TRUE(s);
    Ptr<AudioSource> handle(s);
    StepSeconds(0.2f);
    EXPECT_FALSE(handle);
    // A null clip yields a null source, so callers have to check the result.
    EXPECT_EQ(AudioUtility::CreateSFX(nullptr, {}, AudioUtility::AudioGroups::Collision, 1, 1), nullptr);
}

}  // namespace
