/*
 * Checks the progression managers as they run together in the game: the object that carries them
 * outlives scene loads, their sounds reach the sound manager, and their settings are parsed
 * strictly and drive energy regeneration. The scene test builds the managers from scene builders,
 * while the other tests that need them go through Launch. Settings, saved values and resources
 * have to be in place before the managers are created, because they are picked up during the
 * launch.
 */
#include <gmock/gmock.h>

#include "audio/AudioData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "tests/meta/progression/ProgressionFixture.h"

namespace progressiontest {
namespace {

using moorgame::InGameCurrency;
using moorgame::ProgressionSettings;

// Two scenes that each carry the managers' object, as every scene of the game does.
class SceneLoadTest : public ProgressionFixture {
protected:
    // The builder runs at each scene load and reads settings through the captured fixture, so both
    // scenes ask for managers with the same values. Positions in the list are the indices used for
    // loading: 0 is Menu, 1 is Arena.
    SceneLoadTest() {
        auto build = [this](engine::Scene&) {
            moorgame::AddProgressionManagers(engine::GameObject::Create("PersistentManagers"), settings);
        };
        world->SetBuildList({{"Menu", build}, {"Arena", build}});
    }
};

TEST_F(SceneLoadTest, LaterCopiesDestroyThemselvesAndTheFirstKeepsItsState) {
    world->LoadSceneNow(0);
    // One frame lets the first copy finish its start, so its own start-up events and log lines are
    // over before anything is counted below.
    Step();
    moorgame::Inventory* first = moorgame::Inventory::Instance();
    moorgame::TimeManager* firstTimer = moorgame::TimeManager::Instance();
    ASSERT_NE(first, nullptr);
    first->addSessionCurrency(15);
    // Takes energy from 5 to 4, below the maximum, so the regeneration countdown has something to
    // count for.
    energy().SpendEnergy(1);
    // Ten seconds is far short of the 300-second step, so no energy comes back and the value stays
    // at 4.
    StepSeconds(10.0f);
    const float left = timer().energyTimeValue;

    int changes = 0;
    // Subscribed only after the first copy has started and its currency was changed; whatever is
    // counted from here on would come from the second copy.
    auto sub = moorgame::Inventory::currencyChanged.Subscribe([&](InGameCurrency) { ++changes; });
    engine::LogCapture log;
    engine::SceneManager::LoadScene(1);
    // The requested load is carried out during these frames, which also give the second copy time
    // to wake and destroy itself.
    Step(3);

    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Arena");
    EXPECT_EQ(moorgame::Inventory::Instance(), first);
    EXPECT_EQ(moorgame::TimeManager::Instance(), firstTimer);
    // The Instance checks alone would pass with a spare component still alive in the scene, so the
    // live components are counted too.
    EXPECT_EQ(engine::FindObjectsOfType<moorgame::Inventory>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<moorgame::TimeManager>().size(), 1u);
    EXPECT_EQ(first->getSessionCurrency(), 15);
    EXPECT_EQ(energy().GetEnergy(), 4);
    EXPECT_LT(timer().energyTimeValue, left) << "regeneration keeps counting across the load";
    EXPECT_GT(timer().energyTimeValue, left - 1.0f) << "and the copy did not count as well";
    EXPECT_EQ(changes, 0) << "the copy must not start up";
    EXPECT_FALSE(log.ContainsSubstring("Currencies =>"));
    EXPECT_FALSE(log.ContainsSubstring("Player Level:"));
}

TEST_F(ProgressionFixture, SoundsPlayOnTheSoundManager) {
    moorgame::ProgressionSounds::SetPlayer(nullptr);  // the game's routing, not the recorder
    auto collection = std::make_shared<AudioDataCollection>();
    for (const char* name : {"sfx_collect_coin", "sfx_ui_unlock_l4_grob"}) {
        AudioData sound;
        sound.AudioName = name;
        sound.clips.push_back(std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<int16_t>(2000, 0)));
        collection->audioDatas.push_back(sound);
    }
    // The collection is registered before the sound manager exists, so it can be found whenever
    // that manager looks for it.
    engine::Resources::Register<AudioDataCollection>(AudioDataCollection::kResourcePath, collection);
    SoundManager& sound = engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    Launch();

    // The launch starts with 100 soft currency, so spending 10 succeeds and asks for the coin
    // sound.
    ASSERT_TRUE(inventory().SpendCurrency(InGameCurrency::SoftCurrency, 10));
    EXPECT_TRUE(sound.CheckDuplicateClip("sfx_collect_coin"));
    // Must be false before the experience is added; otherwise the later true could come from the
    // clip merely being registered.
    EXPECT_FALSE(sound.CheckDuplicateClip("sfx_ui_unlock_l4_grob"));
    xp().AddToXP(100.0f);
    EXPECT_TRUE(sound.CheckDuplicateClip("sfx_ui_unlock_l4_grob"));
    // The resource registry is shared by the whole process, so the collection is removed before
    // other tests run.
    engine::Resources::Clear();
}

TEST(ProgressionSettingsTest, ParsesTheGameDataFile) {
    std::string error;
    auto settings = ProgressionSettings::Load(error);
    ASSERT_TRUE(settings) << error;
    // Only lower bounds are checked, so the values in the data file can be tuned without touching
    // this test.
    EXPECT_GE(settings->maxEnergy, 1);
    EXPECT_GT(settings->energyStepSeconds, 0.0f);
}

TEST(ProgressionSettingsTest, MalformedTextNamesTheField) {
    // Each text breaks one thing: a root that is no object, a missing field, a negative amount, a
    // string where a number belongs, and a step of zero. The second entry is the word the error
    // must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"startingHardCurrency\": 1, \"maxEnergy\": 5, \"energyStepSeconds\": 300}", "startingSoftCurrency"},
        {"{\"startingSoftCurrency\": -1, \"startingHardCurrency\": 1, \"maxEnergy\": 5, \"energyStepSeconds\": 300}",
         "startingSoftCurrency"},
        {"{\"startingSoftCurrency\": 1, \"startingHardCurrency\": 1, \"maxEnergy\": \"5\", \"energyStepSeconds\": 300}",
         "maxEnergy"},
        {"{\"startingSoftCurrency\": 1, \"startingHardCurrency\": 1, \"maxEnergy\": 5, \"energyStepSeconds\": 0}",
         "energyStepSeconds"},
    };
    for (auto [text, field] : cases) {
        std::string error;
        EXPECT_FALSE(ProgressionSettings::Parse(text, error)) << text;
        EXPECT_THAT(error, ::testing::HasSubstr(field)) << text;
    }
    // A complete text is accepted, which shows that the rejections above come from the broken
    // field and not from the general shape.
    std::string error;
    auto ok = ProgressionSettings::Parse(
        "{\"startingSoftCurrency\": 1, \"startingHardCurrency\": 2, \"maxEnergy\": 6, \"energyStepSeconds\": 120}", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->startingHardCurrency, 2);
    EXPECT_EQ(ok->maxEnergy, 6);
    EXPECT_EQ(ok->energyStepSeconds, 120.0f);
}

TEST_F(ProgressionFixture, ConfiguredStepDrivesRunningAndOfflineRegeneration) {
    settings.energyStepSeconds = 120.0f;
    prefs->SetInt("energy", 0);
    // The saved date lies 300 seconds back; 300 / 120 gives 2 whole steps, so energy goes from 0
    // to 2. The 60 seconds left over do not shorten the next countdown, which begins near 120.
    prefs->SetString("LastEnergyDate", clock->now.AddMinutes(-5).ToGeneralString("en-US"));
    Launch();
    EXPECT_EQ(energy().GetEnergy(), 2) << "five minutes hold two whole two-minute steps";
    EXPECT_NEAR(timer().energyTimeValue, 120.0f, 0.05f) << "the countdown starts from the configured step";
}

}  // namespace
}  // namespace progressiontest
