/*
 * Pins down how the player's choices travel between memory and the preference store: which keys
 * are used, which defaults apply, and in what order values are read and written. Most tests seed
 * the store, call Create, which makes the manager wake and read it, and then compare the fields
 * with the stored values. Kart upgrades depend on the current kart, since its number is part of
 * their keys, so the kart has to be settled before they are read or written.
 */
#include "meta/progression/PlayerChoicesMaster.h"

#include <gmock/gmock.h>

#include "meta/progression/PlayerPrefNames.h"
#include "tests/meta/progression/ProgressionFixture.h"

namespace progressiontest {
namespace {

using moorgame::CustoItemSubType;
using moorgame::PlayerChoicesMaster;
using moorgame::PlayerPrefNames;
using ::testing::ElementsAre;

class PlayerChoicesTest : public ProgressionFixture {};

// Saved data is found by these exact strings, so correcting the odd "tryeType" would leave values
// already stored under it unread.
TEST(PlayerPrefNamesTest, KeysKeepTheirStoredSpelling) {
    EXPECT_EQ(PlayerPrefNames::tyreType, "tryeType");
    EXPECT_EQ(PlayerPrefNames::PlayerExperience, "playerExperience");
    EXPECT_EQ(PlayerPrefNames::flagId, "flagId");
    EXPECT_EQ(PlayerPrefNames::hatPosId, "hatPosId");
    EXPECT_EQ(PlayerPrefNames::settings_vibration, "settings_vibration");
}

TEST_F(PlayerChoicesTest, FirstLaunchReadsDefaultsAndOwnsTheStarterItems) {
    // Create without a frame is enough, because the choices are read when the manager wakes.
    Create();
    const PlayerChoicesMaster& c = choices();
    EXPECT_EQ(c.playerName, "Grob");
    EXPECT_FALSE(c.playerNameChanged);
    EXPECT_EQ(c.kartModel, 5);
    EXPECT_EQ(c.kartMatId, 0);
    EXPECT_EQ(c.character, 8);
    EXPECT_EQ(c.hat, 0);
    EXPECT_EQ(c.flagType, 0);
    EXPECT_EQ(c.flagMatId, 0);
    EXPECT_EQ(c.trails, 0);
    EXPECT_EQ(c.joystickType, 0);
    EXPECT_EQ(c.engine_level, 0);
    EXPECT_EQ(c.tyre_level, 0);
    EXPECT_EQ(c.chasis, 0);
    EXPECT_EQ(c.hatOwner, CustoItemSubType::Male01);
    EXPECT_EQ(c.tryKartModel, -1);
    EXPECT_TRUE(c.IsItemOwned(105335));
    EXPECT_TRUE(c.IsItemOwned(105305));
    // Reading writes nothing but the two ownership keys.
    EXPECT_THAT(prefs->writes, ElementsAre("105335", "105305"));
}

TEST_F(PlayerChoicesTest, OneShotOverridesAreConsumedByTheFirstRead) {
    prefs->SetInt("playerKart", 1);
    // The try keys replace the saved kart for one read. Kart 3 wins over kart 1, so the engine
    // level comes from "engineLevel3" and is 4, not 9.
    prefs->SetInt("tryKartModel", 3);
    prefs->SetInt("tryKartMatId", 2);
    prefs->SetInt("tryHat", 0);  // 0 is never applied
    prefs->SetInt("engineLevel3", 4);
    prefs->SetInt("engineLevel1", 9);
    Create();
    EXPECT_EQ(choices().kartModel, 3);
    EXPECT_EQ(choices().tryKartModel, 3);
    EXPECT_EQ(choices().kartMatId, 2);
    EXPECT_EQ(choices().engine_level, 4) << "upgrades are read for the overridden kart";
    EXPECT_EQ(choices().hat, 0);
    EXPECT_EQ(IntAt("tryKartModel"), -1);
    EXPECT_EQ(IntAt("tryKartMatId"), -1);
    // A value that was not applied is not consumed either, so it stays 0 instead of being reset to
    // -1.
    EXPECT_EQ(IntAt("tryHat"), 0);

    // The override was reset to -1 by the first read, so this one falls back to kart 1 and its
    // engine level 9.
    choices().ReadData();
    EXPECT_EQ(choices().kartModel, 1) << "without WriteData the saved kart comes back";
    EXPECT_EQ(choices().engine_level, 9);
    EXPECT_EQ(choices().tryKartModel, -1);
}

// The saved hat is read first and the override replaces it; in the opposite order the result would
// be 2.
TEST_F(PlayerChoicesTest, HatOverrideAppliesAfterTheSavedHat) {
    prefs->SetInt("hat", 2);
    prefs->SetInt("tryHat", 4);
    Create();
    EXPECT_EQ(choices().hat, 4);
    EXPECT_EQ(IntAt("tryHat"), -1);
}

TEST_F(PlayerChoicesTest, WriteDataStoresUpgradesUnderTheCurrentKartInOrder) {
    prefs->SetInt("engineLevel5", 1);
    prefs->SetInt("tryeType5", 2);
    prefs->SetInt("chasis5", 3);
    Create();
    // The upgrades were loaded for kart 5, the default. Changing only the model keeps them in
    // memory, so the write stores 1, 2 and 3 under keys ending in 2.
    choices().kartModel = 2;
    choices().hatOwnerId = 2;
    // Waking has already written the starter items' ownership keys, which would otherwise head the
    // list compared below.
    prefs->writes.clear();
    choices().WriteData();
    EXPECT_THAT(prefs->writes,
                ElementsAre("playerName", "playerKart", "playerKartMat", "engineLevel2", "tryeType2", "chasis2", "flagId",
                            "flagType", "traces", "character", "hat", "hatPosId", "joystickType"));
    EXPECT_EQ(IntAt("engineLevel2"), 1);
    EXPECT_EQ(IntAt("tryeType2"), 2);
    EXPECT_EQ(IntAt("chasis2"), 3);

    choices().ReadData();
    EXPECT_EQ(choices().kartModel, 2);
    EXPECT_EQ(choices().chasis, 3);
    // The owner is derived again from the stored id: 2 stands for Female01.
    EXPECT_EQ(choices().hatOwner, CustoItemSubType::Female01);
}

TEST_F(PlayerChoicesTest, ChangePlayerNameSavesNameAndFlag) {
    Create();
    choices().ChangePlayerName("Zed");
    EXPECT_EQ(std::get<std::string>(prefs->values.at("playerName")), "Zed");
    EXPECT_EQ(IntAt("playerNameChanged"), 1);
    // Spoils the value in memory, so the name can only come back from the store.
    choices().playerName = "x";
    choices().ReadData();
    EXPECT_EQ(choices().playerName, "Zed");
    EXPECT_TRUE(choices().playerNameChanged);
}

TEST_F(PlayerChoicesTest, OnlyTheValueOneMeansOwned) {
    Create();
    // Ownership is a stored integer under the item id written as text. Neither 2 nor 0 counts, and
    // a missing key reads as not owned.
    prefs->SetInt("200100", 2);
    prefs->SetInt("200101", 0);
    EXPECT_FALSE(choices().IsItemOwned(200100));
    EXPECT_FALSE(choices().IsItemOwned(200101));
    EXPECT_FALSE(choices().IsItemOwned(200102));
    // Buying writes 1 under the key "200102", and the very next check already sees it.
    choices().BuyItem(200102);
    EXPECT_TRUE(choices().IsItemOwned(200102));
    EXPECT_EQ(IntAt("200102"), 1);
}

TEST(HatOwnerTest, IdsMapToBodySubTypes) {
    struct Case {
        int id;
        CustoItemSubType owner;
    };
    // Only 0, 1 and 2 have a body subtype; the cases just above that range, well above it and
    // below zero all give None.
    for (Case c : {Case{0, CustoItemSubType::Male01}, Case{1, CustoItemSubType::Male02},
                   Case{2, CustoItemSubType::Female01}, Case{3, CustoItemSubType::None},
                   Case{7, CustoItemSubType::None}, Case{-1, CustoItemSubType::None}}) {
        EXPECT_EQ(PlayerChoicesMaster::getHatOwner(c.id), c.owner) << "id " << c.id;
    }
}

}  // namespace
}  // namespace progressiontest
