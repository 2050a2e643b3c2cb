// The game's sound collection as the recipe file makes it, and how bad recipe files are refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "audio/AudioData.h"
#include "content/audio/SoundCollection.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

using namespace content;

namespace {

// Loads the game's sound recipes, builds a collection from them, and checks both the result and
// the refusals. The first test looks up every entry of kNeeded in the loaded collection and in the
// parsed recipes. Clips start without samples and data() makes them on first use, so loaded() is
// asked before data() there. The warming test has the same work done in the background and
// compares it with a second collection left alone. The last test swaps the global data root for a
// temporary folder and puts it back before it ends.
struct Needed {
    const char* name;
    bool music;
    bool loops;  // played looping, so its clip must loop seamlessly
};

// Every name the game plays or stops.
const Needed kNeeded[] = {
    {"music_menu", true, true},           {"music_island", true, true},
    {"music_cyberspace", true, true},     {"sfx_countdownBeep", false, false},
    {"sfx_countdownGo", false, false},    {"sfx_engine", false, true},
    {"sfx_boost", false, false},          {"sfx_respawn", false, false},
    {"sfx_hit", false, false},            {"sfx_drop_coin", false, false},
    {"sfx_heart_collect", false, false},  {"sfx_weapon_collect", false, false},
    {"sfx_win", false, false},            {"sfx_lose", false, false},
    {"sfx_pick_upgrade", false, false},   {"sfx_throw_toiletpaper", false, false},
    {"sfx_poop_drop", false, false},      {"sfx_activate_laser", false, false},
    {"sfx_laser_impact", false, true},    {"sfx_activate_shield", false, true},
    {"sfx_megaphone_active", false, true}, {"sfx_collect_coin", false, false},
    {"sfx_ui_unlock_l4_grob", false, false}, {"sfx_ui_avatar_male", false, false},
    {"sfx_ui_avatar_female", false, false}, {"sfx_ui_btn_switch", false, false},
    {"sfx_ui_tap", false, false},
};

// An unreadable file gives nullopt at once. A parse error is recorded here with its message and
// also comes back empty, so a caller must assert the result before using it.
std::optional<SoundRecipes> GameRecipes() {
    auto text = engine::Resources::ReadDataFile(kSoundRecipesFile);
    if (!text) return std::nullopt;
    std::string error;
    auto r = ParseSoundRecipes(*text, error);
    EXPECT_TRUE(r) << error;
    return r;
}

// Root mean square as a fraction of full scale, so the 0.02 asked for below is about 655 out of
// 32768. An empty clip gives 0 rather than a division by zero, and so fails the audible check.
double Rms(const std::vector<int16_t>& pcm) {
    double sum = 0;
    for (int16_t s : pcm) sum += double(s) * s;
    return pcm.empty() ? 0 : std::sqrt(sum / pcm.size()) / 32768.0;
}

TEST(SoundCollectionTest, EverySoundTheGamePlaysIsThereAudibleAndShapedForItsUse) {
    std::string error;
    auto collection = LoadAudioCollection(error);
    ASSERT_TRUE(collection) << error;
    const auto& sounds = collection->GetCollection();
    auto recipes = GameRecipes();
    ASSERT_TRUE(recipes);

    // Taken after loading and before the loop, whose data() calls do the rendering, so a draw made
    // while rendering would show up in the comparison below.
    const auto randomBefore = engine::Random::GetState();
    for (const Needed& n : kNeeded) {
        SCOPED_TRACE(n.name);
        auto it = std::find_if(sounds.begin(), sounds.end(), [&](const AudioData& d) { return d.AudioName == n.name; });
        ASSERT_NE(it, sounds.end());
        EXPECT_EQ(it->isMusic, n.music);
        ASSERT_FALSE(it->clips.empty());
        EXPECT_GT(it->volume, 0.0f);
        // The collection and the recipes are matched by index, which relies on the collection
        // keeping the order of the file.
        const auto& recipe = recipes->sounds[size_t(it - sounds.begin())];
        for (size_t i = 0; i < it->clips.size(); ++i) {
            const engine::AudioClip& clip = *it->clips[i];
            // The first clip carries the plain name and later ones count from 2, so index 1 of
            // sfx_hit would be sfx_hit_2.
            EXPECT_EQ(clip.name(), i == 0 ? std::string(n.name) : std::string(n.name) + "_" + std::to_string(i + 1));
            EXPECT_FALSE(clip.loaded()) << "made only when first played";
            EXPECT_EQ(recipe.clips[i].loop, n.loops);
            if (n.music) {
                // Long enough not to wear thin over a two-minute round.
                EXPECT_GE(clip.length(), 14.0f);
            } else if (!n.loops) {
                // Only one-shot effects have this upper limit; looping effects skip both length
                // checks.
                EXPECT_LE(clip.length(), 2.5f);
            }
            // The first data() call renders the clip, so the loaded() check has to stay above it.
            // The length and sample count are compared with what rendering really produced.
            const auto& pcm = clip.data();
            EXPECT_EQ(int64_t(pcm.size()), clip.samples());
            EXPECT_GT(Rms(pcm), 0.02);
        }
    }
    const auto randomAfter = engine::Random::GetState();
    // The four state words are copied into vectors so that they are compared by value.
    EXPECT_EQ(std::vector<uint32_t>(randomBefore.s, randomBefore.s + 4), std::vector<uint32_t>(randomAfter.s, randomAfter.s + 4))
        << "making sounds never draws from the game's random generator";

    // The same file makes the same sound, clip for clip.
    auto again = LoadAudioCollection(error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->audioDatas[1].clips[0]->data(), sounds[1].clips[0]->data());
}

TEST(SoundCollectionTest, WarmingMakesEveryClipInTheBackgroundWithTheSameSamples) {
    std::string error;
    auto warmed = LoadAudioCollection(error);
    auto plain = LoadAudioCollection(error);
    ASSERT_TRUE(warmed && plain) << error;
    // Only one of the two collections is warmed. The other renders on demand in this thread and
    // serves as the reference.
    WarmAudioCollection(warmed);
    // A play that comes first waits for its clip and gets the finished samples.
    EXPECT_EQ(warmed->audioDatas[0].clips[0]->data(), plain->audioDatas[0].clips[0]->data());
    auto allLoaded = [&] {
        for (const auto& d : warmed->audioDatas) {
            for (const auto& c : d.clips) {
                if (!c->loaded()) return false;
            }
        }
        return true;
    };
    // Polls every 10 ms for up to 1000 rounds, about ten seconds, and leaves early once all clips
    // are there. The assertion after it asks again, so running out of time fails the test instead
    // of comparing unfinished clips.
    for (int i = 0; i < 1000 && !allLoaded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(allLoaded());
    for (size_t i = 0; i < warmed->audioDatas.size(); ++i) {
        // Compares the last clip of each sound, which for a sound with a single clip is also its
        // first.
        EXPECT_EQ(warmed->audioDatas[i].clips.back()->data(), plain->audioDatas[i].clips.back()->data())
            << warmed->audioDatas[i].AudioName;
    }
}

TEST(SoundCollectionTest, SettingsOfTheRecipeReachTheSound) {
    std::string error;
    // The first clip gives no seconds, so its length has to come from its layer, 0.5 s. The second
    // gives 2 seconds, which must win over its layer. At 16000 samples a second the rate also
    // differs from a default only if it was read from the text.
    auto recipes = ParseSoundRecipes(R"({"sampleRate": 16000, "sounds": [
        {"name": "a", "volume": 0.5, "pitch": 1.2, "randomPitch": true, "music": true,
         "clips": [{"layers": [{"from": 300, "length": 0.5}]}, {"seconds": 2, "layers": [{"wave": "noise"}]}]}]})",
                                     error);
    ASSERT_TRUE(recipes) << error;
    auto c = BuildAudioCollection(*recipes);
    ASSERT_EQ(c->audioDatas.size(), 1u);
    const AudioData& a = c->audioDatas[0];
    EXPECT_FLOAT_EQ(a.volume, 0.5f);
    EXPECT_FLOAT_EQ(a.pitch, 1.2f);
    EXPECT_TRUE(a.randomPitch);
    EXPECT_TRUE(a.isMusic);
    ASSERT_EQ(a.clips.size(), 2u);
    EXPECT_EQ(a.clips[1]->name(), "a_2");
    EXPECT_EQ(a.clips[0]->frequency(), 16000);
    EXPECT_FLOAT_EQ(a.clips[0]->length(), 0.5f) << "a clip lasts to its last layer's end";
    EXPECT_FLOAT_EQ(a.clips[1]->length(), 2.0f) << "unless it gives its length";
}

TEST(SoundCollectionTest, MalformedRecipesAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::string ok = R"({"name": "a", "clips": [{"layers": [{"from": 300}]}]})";
    // Messages are compared whole, so the path with its zero-based indices is part of what is
    // checked. Some cases pin an order or a sum: a bad sampleRate is reported ahead of the empty
    // sounds list, and start 119 with length 100 ends at 219 s, past the limit of 120.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"sounds\": ", "not a JSON object"},
        {R"({"sounds": []})", "sounds must be a non-empty list"},
        {R"({"sampleRate": 100, "sounds": []})", "sampleRate must be a whole number from 8000 to 48000"},
        {R"({"sounds": [{"clips": [{"layers": [{}]}]}]})", "sounds[0].name is missing"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"wave": "sinus"}]}]}]})",
         "sounds[0].clips[0].layers[0].wave must be one of sine, square, triangle, saw, noise"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"frm": 300}]}]}]})",
         "sounds[0].clips[0].layers[0].frm is not a known field"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"from": 20000}]}]}]})",
         "sounds[0].clips[0].layers[0].from must be a number above 0 and at most 11025"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"gain": "loud"}]}]}]})",
         "sounds[0].clips[0].layers[0].gain must be a number from 0 to 1"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"length": 500}]}]}]})",
         "sounds[0].clips[0].layers[0].length must be a number above 0 and at most 120"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"repeat": 0}]}]}]})",
         "sounds[0].clips[0].layers[0].repeat must be a whole number from 1 to 64"},
        {R"({"sounds": [{"name": "a", "clips": [{"layers": [{"start": 119, "length": 100}]}]}]})",
         "sounds[0].clips[0].layers end after 120 seconds"},
        {R"({"sounds": [{"name": "a", "clips": [{"loop": 1, "layers": [{}]}]}]})",
         "sounds[0].clips[0].loop must be true or false"},
        {R"({"sounds": [{"name": "a", "clips": [{}]}]})",
         "sounds[0].clips[0].layers or song must give the clip something to play"},
        {R"({"sounds": [{"name": "a", "clips": []}]})", "sounds[0].clips must be a non-empty list"},
        {R"({"sounds": [{"name": "a", "clips": [{"song": {"tracks": [{"drum": "cowbell", "steps": "x"}]}}]}]})",
         "sounds[0].clips[0].song.tracks[0].drum must be one of kick, snare, hat"},
        {R"({"sounds": [{"name": "a", "clips": [{"song": {"tracks": [{"steps": "C4 Q7"}]}}]}]})",
         "sounds[0].clips[0].song.tracks[0].steps: step 2 'Q7' is not a note such as C4, F#3 or Bb2"},
        {R"({"sounds": [{"name": "a", "clips": [{"song": {"bpm": 0, "tracks": [{"steps": "C4"}]}}]}]})",
         "sounds[0].clips[0].song.bpm must be a number from 20 to 300"},
        {R"({"sounds": [{"name": "a", "volume": 2, "clips": [{"layers": [{}]}]}]})", "sounds[0].volume must be a number from 0 to 1"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(ParseSoundRecipes(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    // The same valid sound twice: the second, index 1, gets the blame. Parsing it once below shows
    // that only the repeated name was at fault.
    EXPECT_FALSE(ParseSoundRecipes(R"({"sounds": [)" + ok + ", " + ok + "]}", error));
    EXPECT_EQ(error, "sounds[1].name 'a' is already used by an earlier sound");
    EXPECT_TRUE(ParseSoundRecipes(R"({"sounds": [)" + ok + "]}", error)) << error;
}

TEST(SoundCollectionTest, TheRegisteredLoaderStopsTheStartOnABadFile) {
    // Clearing before registering makes the next Load run the loader instead of handing back a
    // collection loaded earlier.
    engine::Resources::Clear();
    RegisterAudioCollection();
    auto good = engine::Resources::Load<AudioDataCollection>(AudioDataCollection::kResourcePath);
    ASSERT_TRUE(good);
    // The file may hold more sounds than kNeeded lists, but not fewer.
    EXPECT_GE(good->audioDatas.size(), std::size(kNeeded));

    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("brawlmoor-recipes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // loader reads it. The text is valid JSON; only the number given for wave is refused.
    std::ofstream(dir / kSoundRecipesFile) << R"({"sounds": [{"name": "a", "clips": [{"layers": [{"wave": 3}]}]}]})";
    const auto root = engine::Resources::dataRoot();
    engine::Resources::SetDataRoot(dir);
    engine::Resources::Clear();
    RegisterAudioCollection();
    {
        // Load is not handed a world, so the quit request has to reach the one that exists while
        // it runs. The inner block ends both the world and the log capture before the data root is
        // restored.
        engine::World world;
        engine::LogCapture log;
        EXPECT_FALSE(engine::Resources::Load<AudioDataCollection>(AudioDataCollection::kResourcePath));
        EXPECT_TRUE(log.Contains(
            "Cannot use data file audio/SoundRecipes.json: sounds[0].clips[0].layers[0].wave must be a non-empty text"));
        EXPECT_TRUE(world.quitRequested());
    }
    // The root is global, so later tests would read the bad file if it were not put back.
    engine::Resources::SetDataRoot(root);
    engine::Resources::Clear();
    std::filesystem::remove_all(dir);
}

}  // namespace
