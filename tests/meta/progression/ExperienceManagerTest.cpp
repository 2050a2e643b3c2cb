/*
 * Checks how a total of experience becomes a level and a ratio within that level, and what is
 * saved and announced on the way. Tests put values in the store, build the objects, and then let
 * an award or a direct check work out the level again. A valid stored level is never lowered, and
 * one award raises a single level-up however many levels it crosses.
 */
#include "meta/progression/ExperienceManager.h"

#include <gmock/gmock.h>

#include <utility>

#include "tests/meta/progression/ProgressionFixture.h"

namespace progressiontest {
namespace {

using moorgame::ExperienceManager;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pair;

class ExperienceTest : public ProgressionFixture {
protected:
    void Listen() {
        subs += ExperienceManager::leveledUp.Subscribe([this](int level) { levelUps.push_back(level); });
        subs += ExperienceManager::UpdatedXP.Subscribe(
            [this](int level, float ratio) { updates.emplace_back(level, ratio); });
    }
    engine::SubscriptionBag subs;
    std::vector<int> levelUps;
    std::vector<std::pair<int, float>> updates;
};

TEST_F(ExperienceTest, FirstLaunchWritesLevelExperienceAndTotals) {
    Listen();
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(IntAt("playerLevel"), 1);
    EXPECT_EQ(std::get<float>(prefs->values.at("playerExperience")), 0.0f);
    EXPECT_EQ(IntAt("playerTotalKills"), 0);
    EXPECT_EQ(IntAt("playerTotalWins"), 0);
    EXPECT_THAT(updates, ElementsAre(Pair(1, 0.0f)));
    EXPECT_TRUE(log.Contains("Player Level: 1"));
    EXPECT_TRUE(log.Contains("Total Kills: 0 / Total Wins: 0"));
}

TEST_F(ExperienceTest, LevelTableBoundaries) {
    Create();
    // A threshold belongs to the level it opens: 72 is already level 2, while 179.9 is not yet
    // level 3. Totals from 6732 up stay at 15, the top level, and a negative total counts as level
    // 1.
    const std::pair<float, int> cases[] = {{0.0f, 1},     {71.0f, 1},    {72.0f, 2},     {179.9f, 2},  {180.0f, 3},
                                           {6731.0f, 14}, {6732.0f, 15}, {10000.0f, 15}, {-5.0f, 1}};
    for (auto [total, level] : cases) EXPECT_EQ(xp().CalculateLevel(total), level) << "total " << total;
}

TEST_F(ExperienceTest, RatioInsideTheLevel) {
    struct Case {
        float total;
        int level;
        float ratio;
    };
    // The ratio is the part of the level's span already covered: 36 / 72 = 0.5, and (126 - 72) /
    // (180 - 72) = 0.5. The top level has no next threshold, so it reads 1.
    for (Case c : {Case{36.0f, 1, 0.5f}, Case{126.0f, 2, 0.5f}, Case{6732.0f, 15, 1.0f}, Case{9000.0f, 15, 1.0f}}) {
        prefs->SetInt("playerLevel", c.level);
        prefs->SetFloat("playerExperience", c.total);
        Create();
        xp().CheckLeveling();
        EXPECT_EQ(xp().GetPlayerLevel(), c.level);
        EXPECT_THAT(xp().GetLevelRatio(), FloatEq(c.ratio)) << "total " << c.total;
        // The old world has to be gone before the next is built. A plain assignment would
        // construct the new one while the old still exists.
        world.reset();
        world = std::make_unique<engine::World>();
    }
}

TEST_F(ExperienceTest, ZeroTotalRaisesRatioZeroButKeepsThePreviousField) {
    Launch();
    Listen();
    // A value other than 0 is needed to tell a field left alone from one set to 0.
    xp().levelXPRatio = 0.25f;
    xp().CheckLeveling();
    EXPECT_THAT(updates, ElementsAre(Pair(1, 0.0f)));
    EXPECT_EQ(xp().levelXPRatio, 0.25f);
}

TEST_F(ExperienceTest, OneAwardJumpingTwoLevelsRaisesOneLevelUp) {
    Launch();
    Listen();
    // 200 passes both 72 and 180, yet listeners hear only of level 3, not of 2 and then 3.
    xp().AddToXP(200.0f);
    EXPECT_THAT(levelUps, ElementsAre(3));
    EXPECT_EQ(IntAt("playerLevel"), 3);
    EXPECT_EQ(std::get<float>(prefs->values.at("playerExperience")), 200.0f);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].first, 3);
    // Level 3 runs from 180 to 360, so 20 of its 180 points are covered.
    EXPECT_THAT(updates[0].second, FloatEq(20.0f / 180.0f));
    EXPECT_THAT(sounds, ElementsAre("sfx_ui_unlock_l4_grob"));
    EXPECT_EQ(xp().GetPlayerTotalXp(), "200");

    // Within the level: experience is saved, no level-up, no sound.
    xp().AddToXP(0.5f);
    EXPECT_THAT(levelUps, ElementsAre(3));
    EXPECT_EQ(xp().GetPlayerTotalXp(), "200.5");
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ExperienceTest, LevelNeverGoesDown) {
    prefs->SetInt("playerLevel", 4);
    prefs->SetFloat("playerExperience", 100.0f);  // below level 4's threshold
    Launch();
    Listen();
    // A total of 101 alone would mean level 2, but the stored level 4 stands.
    xp().AddToXP(1.0f);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(IntAt("playerLevel"), 4);
    EXPECT_EQ(xp().GetPlayerLevel(), 4);
}

TEST_F(ExperienceTest, BadInputLeavesStateAlone) {
    // The unknown level is replaced by the one the total gives, 200 being level 3, and that is
    // saved back.
    prefs->SetInt("playerLevel", 40);  // not in the table: a damaged store
    prefs->SetFloat("playerExperience", 200.0f);
    Launch();
    EXPECT_EQ(xp().GetPlayerLevel(), 3);
    EXPECT_EQ(IntAt("playerLevel"), 3);
    // A NaN added to the total would make it NaN for good, so the award must be dropped before it
    // reaches memory or the store.
    xp().AddToXP(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(xp().GetPlayerTotalXp(), "200");
    EXPECT_EQ(std::get<float>(prefs->values.at("playerExperience")), 200.0f);
}

TEST_F(ExperienceTest, NonFiniteStoredTotalRestartsAtTheStoredLevel) {
    prefs->SetInt("playerLevel", 4);
    // Infinity lies above every threshold and would count as the top level. The total is set to
    // the start of stored level 4 instead, 360, and the award below makes it 370.
    prefs->SetFloat("playerExperience", std::numeric_limits<float>::infinity());
    Launch();
    Listen();
    EXPECT_EQ(xp().GetPlayerTotalXp(), "360");
    EXPECT_EQ(std::get<float>(prefs->values.at("playerExperience")), 360.0f);
    xp().AddToXP(10.0f);
    EXPECT_TRUE(levelUps.empty()) << "a damaged total must not jump to the top level";
    EXPECT_EQ(xp().GetPlayerLevel(), 4);
    EXPECT_EQ(xp().GetPlayerTotalXp(), "370");
}

TEST_F(ExperienceTest, TotalsOfKillsAndWins) {
    Create();
    EXPECT_EQ(xp().GetTotalWins(), 0);
    EXPECT_EQ(IntAt("playerTotalWins"), 0) << "reading a fresh total creates the key";
    // Written straight to the store after the manager exists, so the sum of 10 shows that adding
    // starts from the stored number and not from one kept in memory.
    prefs->SetInt("playerTotalKills", 7);
    xp().AddToTotalKills(3);
    xp().AddToTotalWins(1);
    EXPECT_EQ(IntAt("playerTotalKills"), 10);
    EXPECT_EQ(IntAt("playerTotalWins"), 1);
    EXPECT_EQ(xp().GetTotalKills(), 10);
}

}  // namespace
}  // namespace progressiontest
