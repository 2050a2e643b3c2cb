// The sound manager on a small collection of silent clips with known lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "audio/AudioUtility.h"
#include "audio/SoundManager.h"
#include "audio/TapPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Silent mono clip at 1000 samples a second; the tests count on these lengths to know when a sound
// has ended.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

// Builds one collection entry. With clips = 2, "sfx_hit" gets clips named "sfx_hit" and
// "sfx_hit_2", so code that matched a clip's name against the sound's name would miss the second.
AudioData Sound(const std::string& name, float seconds, bool music = false, int clips = 1) {
    AudioData d;
    d.AudioName = name;
    d.isMusic = music;
    // Alternatives after the first carry their own names, as authored clips do.
    for (int i = 0; i < clips; ++i) d.clips.push_back(Clip(i ? name + "_" + std::to_string(i + 1) : name, seconds));
    return d;
}

class SoundManagerTest : public testsupport::WorldFixture {
protected:
    // Registers the collection before any manager exists, because the manager takes its sounds
    // from that resource path when it starts. Lengths are chosen for the tests: the tap is over
    // after 0.1 s, while the music outlasts every check.
    SoundManagerTest() {
        auto c = std::make_shared<AudioDataCollection>();
        c->audioDatas = {Sound("music_menu", 10, true), Sound("sfx_engine", 1), Sound("sfx_throw_toiletpaper", 0.5f),
                         Sound("sfx_hit", 1, false, 2), Sound("sfx_ui_tap", 0.1f),
                         Sound("music_island", 10, true, 2)};
        AudioData boost = Sound("sfx_boost", 1);
        boost.randomPitch = true;
        c->audioDatas.push_back(boost);
        AudioData quiet = Sound("sfx_drop_coin", 1);
        quiet.volume = 0.4f;
        quiet.pitch = 1.5f;
        c->audioDatas.push_back(quiet);
        collection = c;
        Resources::Register<AudioDataCollection>(AudioDataCollection::kResourcePath, c);
    }
    // The resource registry is reached statically and outlives the fixture, so the collection is
    // removed for the next test.
    ~SoundManagerTest() override { Resources::Clear(); }

    // Adds the manager and runs one frame so that it starts up. Stored settings and changes to the
    // collection must be in place before this call.
    SoundManager& Start() {
        SoundManager& m = GameObject::Create("Sound").AddComponent<SoundManager>();
        Step();
        return m;
    }
    // Tells whether the source's current clip is one of the sound's alternatives, comparing the
    // clip objects and not their names. The name must exist in AudioDict, since the lookup result
    // is used without a check. A source with no clip gives false.
    static bool Holds(const SoundManager& m, const AudioSource& s, std::string_view name) {
        const auto& clips = m.AudioDict.find(name)->second->clips;
        return s.clip() && std::find(clips.begin(), clips.end(), s.clip()) != clips.end();
    }
    // Sources of the pool now playing one of the sound's clips.
    static int Playing(const SoundManager& m, std::string_view name) {
        int n = 0;
        for (const auto& s : m.sources) n += s && s->isPlaying() && Holds(m, *s, name);
        return n;
    }
    // Returns the first pool source whose clip belongs to the sound, playing or not, so it also
    // finds stopped and muted ones. With several copies of a sound, the later ones are never
    // returned.
    static AudioSource* SourceOf(const SoundManager& m, std::string_view name) {
        for (const auto& s : m.sources) {
            if (s && Holds(m, *s, name)) return s.get();
        }
        return nullptr;
    }

    // Kept so that a test can add entries before it calls Start.
    std::shared_ptr<AudioDataCollection> collection;
};

TEST_F(SoundManagerTest, SettingsStartOnAndAreStoredWhenToggled) {
    SoundManager& m = Start();
    // The fallback of -1 shows that 1 was really written at start and is not just a default on
    // reading.
    EXPECT_EQ(prefs->GetInt("settings_music", -1), 1);
    EXPECT_EQ(prefs->GetInt("settings_sfx", -1), 1);
    EXPECT_FALSE(m.mutedMusic);
    EXPECT_FALSE(m.mutedSFX);
    EXPECT_EQ(SoundManager::Instance(), &m);

    m.Play("music_menu", true, true);
    m.Play("sfx_engine", true, true);
    // Each call flips the channel, stores the opposite of the muted flag (0 when muted) and
    // updates the sources already playing. Music sources are left alone.
    m.SetSoundMute();
    EXPECT_TRUE(m.mutedSFX);
    EXPECT_EQ(prefs->GetInt("settings_sfx", -1), 0);
    EXPECT_TRUE(SourceOf(m, "sfx_engine")->mute);
    EXPECT_FALSE(SourceOf(m, "music_menu")->mute);
    m.SetSoundMute();
    EXPECT_EQ(prefs->GetInt("settings_sfx", -1), 1);
    EXPECT_FALSE(SourceOf(m, "sfx_engine")->mute);
}

TEST_F(SoundManagerTest, StoredMusicOffStartsTheMenuMusicMutedUntilToggledOn) {
    // Has to come before Start, which reads the setting.
    prefs->SetInt("settings_music", 0);
    SoundManager& m = Start();
    EXPECT_TRUE(m.mutedMusic);
    EXPECT_FALSE(m.mutedSFX);

    m.Play("music_menu", true, true);
    m.Play("sfx_hit", false, true);
    AudioSource* music = SourceOf(m, "music_menu");
    ASSERT_TRUE(music);
    // Muted music still runs silently, so switching the channel on only has to lift the mute and
    // need not start the sound again.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(SourceOf(m, "sfx_hit")->mute);

    LogCapture log;
    m.SetMusicMute();
    EXPECT_FALSE(m.mutedMusic);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(prefs->GetInt("settings_music", -1), 1);
    EXPECT_TRUE(log.Contains("Music PlayerPrefs: 1 / mutedMusic? = false"));
    m.SetMusicMute();
    EXPECT_TRUE(log.Contains("Music PlayerPrefs: 0 / mutedMusic? = true"));
    EXPECT_TRUE(music->mute);
}

TEST_F(SoundManagerTest, UniquePlaysDoNotDoubleUpButOrdinaryPlaysDo) {
    SoundManager& m = Start();
    // The second argument makes the sound loop, the third refuses a play while the same sound is
    // already running.
    m.Play("sfx_engine", true, true);
    m.Play("sfx_engine", true, true);
    EXPECT_EQ(Playing(m, "sfx_engine"), 1);
    StepSeconds(3);  // looping, far past its length
    EXPECT_EQ(Playing(m, "sfx_engine"), 1);

    m.Play("sfx_throw_toiletpaper", false, false);
    Step();
    m.Play("sfx_throw_toiletpaper", false, false);
    EXPECT_EQ(Playing(m, "sfx_throw_toiletpaper"), 2);
    // 0.6 s is past the end of both 0.5 s throws, while the looping engine goes on.
    StepSeconds(0.6f);
    EXPECT_EQ(Playing(m, "sfx_throw_toiletpaper"), 0);
    EXPECT_EQ(Playing(m, "sfx_engine"), 1);
}

TEST_F(SoundManagerTest, AlternativeClipsWithTheirOwnNamesStillCountAsTheirSound) {
    SoundManager& m = Start();
    // Each play may draw either clip. If only the drawn clip were compared, twenty tries would
    // almost surely start a second source.
    for (int i = 0; i < 20; ++i) m.Play("sfx_hit", false, true);
    EXPECT_EQ(Playing(m, "sfx_hit"), 1) << "unique whichever clip was drawn";

    AudioSource* music = nullptr;  // the music playing its second clip
    // Repeats until the second clip happens to be drawn. The Stop is needed because a unique play
    // is refused while the music still runs, which would keep the first draw for good.
    for (int i = 0; i < 20 && !music; ++i) {
        m.Stop("music_island");
        m.Play("music_island", true, true);
        for (const auto& s : m.sources) {
            if (s->isPlaying() && s->clip()->name() == "music_island_2") music = s.get();
        }
    }
    ASSERT_TRUE(music);
    m.SetMusicMute();
    EXPECT_TRUE(music->mute) << "the music channel knows the clip by its sound";
    EXPECT_FALSE(SourceOf(m, "sfx_hit")->mute);
}

TEST_F(SoundManagerTest, PauseHoldsBackTheOneShotPlayButNotTheUncheckedOne) {
    SoundManager& m = Start();
    m.Play("music_menu", true, true);
    // Pausing makes isPlaying false on the sources, so while paused Playing counts only those
    // started since.
    m.PauseSources();
    EXPECT_TRUE(m.paused);
    EXPECT_FALSE(SourceOf(m, "music_menu")->isPlaying());

    // The form with the name alone checks the pause; the form with a bool on the next play does
    // not, and starts at once.
    m.Play("sfx_hit");
    EXPECT_EQ(Playing(m, "sfx_hit"), 0);
    m.Play("sfx_throw_toiletpaper", false);
    EXPECT_EQ(Playing(m, "sfx_throw_toiletpaper"), 1);

    m.ResumeSources();
    EXPECT_FALSE(m.paused);
    EXPECT_EQ(Playing(m, "sfx_throw_toiletpaper"), 1);
    // Plays during the pause took fresh sources, so the paused music comes back.
    EXPECT_EQ(Playing(m, "music_menu"), 1);
    // The play refused during the pause was dropped, not queued, so resuming does not bring it
    // back.
    EXPECT_EQ(Playing(m, "sfx_hit"), 0);
    m.ResumeSources();  // not paused: nothing happens

    // No time is stepped from here to the end of the test, so the 1 s hit cannot run out by itself
    // and only pause and stop decide the counts.
    m.Play("sfx_hit");
    EXPECT_EQ(Playing(m, "sfx_hit"), 1);

    // A sound stopped while paused stays stopped.
    m.PauseSources();
    m.Stop("music_menu");
    m.ResumeSources();
    EXPECT_EQ(Playing(m, "music_menu"), 0);
    EXPECT_EQ(Playing(m, "sfx_hit"), 1) << "the others come back";
    m.PauseSources();
    m.StopAll();
    m.ResumeSources();
    EXPECT_EQ(Playing(m, "sfx_hit") + Playing(m, "sfx_throw_toiletpaper"), 0);
}

TEST_F(SoundManagerTest, OneShotPlayOfAMutedChannelPlaysNothing) {
    // Stored before Start, so the effects channel is muted from the first play.
    prefs->SetInt("settings_sfx", 0);
    SoundManager& m = Start();
    m.Play("sfx_hit");
    EXPECT_EQ(Playing(m, "sfx_hit"), 0);
    m.Play("sfx_hit", false, false);  // the general play starts it muted instead
    EXPECT_EQ(Playing(m, "sfx_hit"), 1);
    EXPECT_TRUE(SourceOf(m, "sfx_hit")->mute);
}

TEST_F(SoundManagerTest, IdleSourcesAreReusedAndThePoolGrowsOnlyWhenAllPlay) {
    SoundManager& m = Start();
    // Three plays that are not unique take three sources, and the tap takes a fourth.
    m.Play("sfx_engine", true, false);
    m.Play("sfx_engine", true, false);
    m.Play("sfx_engine", true, false);
    m.Play("sfx_ui_tap", false, false);
    ASSERT_EQ(m.sources.size(), 4u);
    StepSeconds(0.2f);  // the tap ends; three loops play on
    EXPECT_EQ(Playing(m, "sfx_engine"), 3);

    // Must be fetched before the next play, because reuse gives this source another clip and the
    // lookup by tap would then find nothing.
    AudioSource* idle = SourceOf(m, "sfx_ui_tap");
    m.Play("sfx_hit", false, false);
    EXPECT_EQ(m.sources.size(), 4u);
    EXPECT_TRUE(Holds(m, *idle, "sfx_hit"));
    // Reuse has to set the loop flag anew, or a source that once looped would repeat a one-shot
    // sound.
    EXPECT_FALSE(idle->loop);

    // The three loops and the 1 s hit keep all four sources busy, so a fifth is added.
    m.Play("sfx_drop_coin", false, false);
    EXPECT_EQ(m.sources.size(), 5u);
    // Pool sources are components on the manager's own object, so the two counts agree.
    EXPECT_EQ(m.gameObject().GetComponents<AudioSource>().size(), 5u);
}

TEST_F(SoundManagerTest, StopEndsASoundWhicheverOfItsClipsPlays) {
    SoundManager& m = Start();
    const AudioData& hit = *m.AudioDict.at("sfx_hit");
    m.Play("sfx_engine", true, true);
    std::set<AudioClip*> stopped;
    for (int i = 0; i < 20; ++i) {
        // The stopped source is idle and gets reused in the next round, so a single source holds
        // the hit and SourceOf finds the one just started.
        m.Play("sfx_hit", false, false);
        AudioSource* s = SourceOf(m, "sfx_hit");
        ASSERT_TRUE(s && s->isPlaying());
        m.Stop("sfx_hit");
        EXPECT_FALSE(s->isPlaying());
        // Stopping keeps the clip on the source, so it can still be read here.
        stopped.insert(s->clip().get());
    }
    // Both alternatives must have been drawn and stopped at least once in the twenty rounds.
    EXPECT_EQ(stopped, (std::set<AudioClip*>{hit.clips[0].get(), hit.clips[1].get()}));
    EXPECT_EQ(Playing(m, "sfx_engine"), 1);

    m.Play("sfx_hit", false, false);
    m.StopAll();
    EXPECT_EQ(Playing(m, "sfx_engine") + Playing(m, "sfx_hit"), 0);
}

TEST_F(SoundManagerTest, ThrottledPlayFiresOnceItsTimeHasGatheredWithOneSharedTimer) {
    SoundManager& m = Start();
    std::vector<int> fired;
    for (int frame = 1; frame <= 90; ++frame) {  // 1/90 s frames: 0.25 s gathers in 23
        Step();
        m.Play("sfx_ui_tap", 0.25f);
        // The timer is exactly zero after a call that fired and above zero after one that did not.
        if (m.timer == 0.0f) {
            fired.push_back(frame);
            // The tap lasts 0.1 s and the gap is over 0.25 s, so the previous tap has always
            // ended.
            EXPECT_EQ(Playing(m, "sfx_ui_tap"), 1);
        }
    }
    // 0.25 s is 22.5 frames, so frame 23 is the first to reach it. The timer goes back to zero
    // without keeping the extra half frame, so the plays stay 23 frames apart; the next would be
    // at 92, after the loop.
    EXPECT_EQ(fired, (std::vector<int>{23, 46, 69}));

    m.timer = 0.0f;
    Step();
    // 0.015 s is 1.35 frames of 1/90 s, so two frames are needed.
    m.Play("sfx_ui_tap", 0.015f);  // one frame gathered: not yet
    EXPECT_GT(m.timer, 0.0f);
    Step();
    m.Play("sfx_hit", 0.015f);  // the same timer, whatever the name: now
    EXPECT_EQ(m.timer, 0.0f);
    EXPECT_EQ(Playing(m, "sfx_hit"), 1);
}

TEST_F(SoundManagerTest, EachPlayUsesTheSoundsVolumeAndPitch) {
    SoundManager& m = Start();
    m.Play("sfx_drop_coin", false, false);
    AudioSource* coin = SourceOf(m, "sfx_drop_coin");
    EXPECT_FLOAT_EQ(coin->volume, 0.4f);
    EXPECT_FLOAT_EQ(coin->pitch, 1.5f);
    // Both start outside the expected pitch range, on the wrong side, so the first play replaces
    // them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 50; ++i) {
        m.Play("sfx_boost", false, false);
        AudioSource* s = SourceOf(m, "sfx_boost");
        lo = std::min(lo, s->pitch);
        hi = std::max(hi, s->pitch);
        // Frees the source for the next round. Otherwise the pool would grow and SourceOf would
        // keep returning the first source with its old pitch.
        m.Stop("sfx_boost");
    }
    EXPECT_GE(lo, 0.9f);
    EXPECT_LE(hi, 1.3f);
    // A random pitch is drawn for every play: fifty draws between 0.9 and 1.3 must spread over
    // more than half of that 0.4 range.
    EXPECT_GT(hi - lo, 0.2f);
}

TEST_F(SoundManagerTest, SetMuteSilencesEverySourceAndBothChannels) {
    SoundManager& m = Start();
    m.Play("music_menu", true, true);
    m.Play("sfx_engine", true, true);
    m.SetMute(true);
    EXPECT_TRUE(m.mutedMusic && m.mutedSFX);
    for (const auto& s : m.sources) EXPECT_TRUE(s->mute);
    m.Play("sfx_hit", false, false);
    // This source started after the mute, so its silence comes from the channel flag and not from
    // the pass over existing sources.
    EXPECT_TRUE(SourceOf(m, "sfx_hit")->mute);
    // Acts only on the music sources that exist now. The flag stays set, so it no longer matches
    // what the sources do.
    m.SetMuteMusic(false);
    EXPECT_FALSE(SourceOf(m, "music_menu")->mute);
    EXPECT_TRUE(SourceOf(m, "sfx_engine")->mute);
    EXPECT_TRUE(m.mutedMusic) << "the channel flag is left as it was";
    EXPECT_EQ(prefs->GetInt("settings_music", -1), 1) << "nothing is stored";
}

TEST_F(SoundManagerTest, DestroySourcesDropsTheIdleOnesAndClearForgetsThePool) {
    SoundManager& m = Start();
    m.Play("sfx_engine", true, true);
    m.Play("sfx_ui_tap", false, false);
    // Lets the 0.1 s tap end so that it is idle, while the looping engine keeps its source.
    StepSeconds(0.2f);
    LogCapture log;
    m.DestroySources();
    EXPECT_TRUE(log.Contains("Destroying: sfx_ui_tap"));
    // The pool shrinks at once; the object's components are counted only after a frame has passed.
    EXPECT_EQ(m.sources.size(), 1u);
    Step();
    EXPECT_EQ(m.gameObject().GetComponents<AudioSource>().size(), 1u);

    m.StopAll();
    // Only the list is emptied, so the old source is no longer reused. The next play adds a second
    // component beside it, even though the first one is idle.
    m.ClearAllSources();
    EXPECT_TRUE(m.sources.empty());
    EXPECT_EQ(m.gameObject().GetComponents<AudioSource>().size(), 1u) << "the sources stay on the object";
    m.Play("sfx_hit", false, false);
    EXPECT_EQ(m.sources.size(), 1u);
    EXPECT_EQ(m.gameObject().GetComponents<AudioSource>().size(), 2u);
}

TEST_F(SoundManagerTest, ContentErrorsAreLoggedAndChangeNothing) {
    // This entry is not marked as music, unlike the first, so IsMusic returning true below proves
    // which of the two was kept.
    AudioData again = Sound("music_menu", 1, false);  // a second entry of a name: the first counts
    collection->audioDatas.push_back(again);
    // Opened before Start, because the duplicate is reported while the manager reads the
    // collection.
    LogCapture log;
    SoundManager& m = Start();
    EXPECT_TRUE(log.Contains("Sound listed twice in the collection: music_menu"));
    EXPECT_TRUE(m.IsMusic("music_menu"));
    EXPECT_FALSE(m.IsMusic("sfx_hit"));
    EXPECT_FALSE(m.IsMusic("no_such_sound"));

    m.Play("no_such_sound", false, false);
    m.Play("no_such_sound");
    m.Stop("no_such_sound");
    // Both forms of Play and Stop each report the unknown name once, and no source is taken from
    // or added to the pool. IsMusic above logs nothing for it.
    EXPECT_EQ(log.Count("Sound not found: no_such_sound"), 3);
    EXPECT_TRUE(m.sources.empty());
}

TEST_F(SoundManagerTest, OneManagerLivesAcrossScenesAndLaterCopiesRemoveThemselves) {
    SoundManager& m = Start();
    EXPECT_TRUE(m.gameObject().scene().isPersistent());
    // It brings the mixer, so the master volume reaches its sources.
    ASSERT_TRUE(m.gameObject().GetComponent<AudioManager>());
    AudioUtility::SetMasterVolume(0.5f);
    m.Play("sfx_hit", false, false);
    // The effect's own volume is left at its default, so the gain of 0.5 comes from the master
    // volume alone.
    EXPECT_NEAR(world->System<AudioSystem>().EffectiveGain(*SourceOf(m, "sfx_hit")), 0.5f, 1e-4);

    GameObject& copy = GameObject::Create("Sound (copy)");
    copy.AddComponent<SoundManager>();
    // The copy takes its whole object with it, not just the component, and the first manager stays
    // the instance.
    Step();
    EXPECT_EQ(GameObject::Find("Sound (copy)"), nullptr);
    EXPECT_EQ(SoundManager::Instance(), &m);
}

TEST_F(SoundManagerTest, AButtonsClickPlaysTheTapSoundOnceAtATime) {
    SoundManager& m = Start();
    GameObject& obj = GameObject::Create("Button");
    Button& button = obj.AddComponent<Button>();
    obj.AddComponent<TapPlayer>();
    Step();  // the tap player wires itself to the click when it starts
    button.onClick.Invoke();
    // No time passes between the two clicks, so the first tap is still running and the second is
    // refused as a unique play.
    button.onClick.Invoke();
    EXPECT_EQ(Playing(m, "sfx_ui_tap"), 1);
    EXPECT_FALSE(SourceOf(m, "sfx_ui_tap")->loop);
    // Past the 0.1 s length of the tap, so the direct call below may play it again.
    StepSeconds(0.2f);
    obj.GetComponent<TapPlayer>()->playTap();
    EXPECT_EQ(Playing(m, "sfx_ui_tap"), 1);
}

}  // namespace
