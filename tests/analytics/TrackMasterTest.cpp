/*
 * Drives TrackMaster through matches, quits and profile changes and compares the exact calls that
 * reach the SDK bridge. The fixture adds the SDK component and then a TrackMaster, the test calls
 * its methods, and sent() returns what the bridge recorded. Calls pile up in the bridge, so tests
 * clear them before the step they want to check. Expected lists are compared whole, so an extra,
 * missing or reordered event fails as well.
 */
#include <gtest/gtest.h>

#include "analytics/TrackMaster.h"
#include "engine/core/GameObject.h"
#include "tests/sdk/tracking/TrackedEvents.h"

namespace {

using moorgame::TrackMaster;
using Strings = std::vector<std::string>;

// Builds the text of one recorded call. The JSON goes in unescaped and is compared as a string, so
// key order and number format count: "score":-100 has no quotes, while "userExp":"120" has them.
std::string Event(const std::string& name, const std::string& json) {
    return "trackEvent(\"" + name + "\",\"" + json + "\")";
}

class TrackMasterTest : public trackingtest::TrackedEvents {
protected:
    TrackMasterTest() {
        AddSdkComponent();
        master = &engine::GameObject::Create("TrackMaster").AddComponent<TrackMaster>();
    }
    TrackMaster* master = nullptr;
};

TEST_F(TrackMasterTest, AMatchIsReportedFromStartToItsOutcome) {
    for (bool won : {true, false}) {
        // Both rounds use the same master, so the first round's four events must go before the
        // second is compared.
        bridge->calls.clear();
        master->LevelStart("Island", "3", "120", "2");
        master->LevelEnd("Island", "3", won, "180", "3");
        EXPECT_EQ(sent(), (Strings{
                              Event("levelStart", R"({"level":"Island","levelId":"3","userExp":"120","userLevel":"2"})"),
                              Event("levelComplete", R"({"level":"Island","levelId":"3","userExp":"180","userLevel":"3"})"),
                              Event("matchComplete", "{}"),
                              Event(won ? "matchWon" : "matchLost", "{}"),
                          }))
            << (won ? "won" : "lost");
        // The level and id stay set after the match has ended; the report sent on quitting relies
        // on them.
        EXPECT_EQ(master->currentLevel, "Island");
        EXPECT_EQ(master->currentLevelId, "3");
    }
}

TEST_F(TrackMasterTest, LeavingAMatchReportsItFailedAndTheManagerStaysReachable) {
    master->LevelStart("Cyber", "4", "0", "1");
    // Drops the levelStart event so that only what rageQuit sends is left.
    bridge->calls.clear();
    master->rageQuit();
    EXPECT_EQ(TrackMaster::Instance(), master);
    EXPECT_EQ(sent(), (Strings{Event("levelFailed", R"({"level":"Cyber","levelId":"4","score":-100})")}));
}

TEST_F(TrackMasterTest, EveryApplicationQuitReportsTheLastMatchStarted) {
    struct Case {
        const char* what;
        std::function<void(TrackMaster&)> before;
        Strings expected;
    };
    const Case cases[] = {
        // The level and its id go to the SDK as null values, which its JSON writes as empty text.
        {"before any match", [](TrackMaster&) {},
         {Event("levelFailed", R"({"level":"","levelId":"","score":-100})")}},
        {"during a match", [](TrackMaster& m) { m.LevelStart("Island", "3", "0", "1"); },
         {Event("levelFailed", R"({"level":"Island","levelId":"3","score":-100})")}},
        {"in the menu after a match",
         [](TrackMaster& m) {
             // A finished match does not clear the stored level, so quitting from the menu still
             // reports Island 3 as failed, even though it was won.
             m.LevelStart("Island", "3", "0", "1");
             m.LevelEnd("Island", "3", true, "50", "1");
         },
         {Event("levelFailed", R"({"level":"Island","levelId":"3","score":-100})")}},
    };
    for (const Case& c : cases) {
        // Assigning make_unique directly would build the new world while the old one still
        // existed; resetting first means the two never overlap.
        world.reset();
        world = std::make_unique<engine::World>();
        AddSdkComponent();
        // The fixture's master belonged to the world just dropped, so this loop must use only the
        // new component.
        auto& fresh = engine::GameObject::Create("TrackMaster").AddComponent<TrackMaster>();
        c.before(fresh);
        // Removes the events sent by the setup step, leaving those of the quit.
        bridge->calls.clear();
        engine::Application::Quit();
        EXPECT_EQ(sent(), c.expected) << c.what;
    }
}

TEST_F(TrackMasterTest, ProfileLevelAndTutorialEventsCarryTheGameValues) {
    master->PlayerNameChange("Ann");
    master->PlayerLevelUp("4");
    master->TutoralStarted();
    master->TutoralEnded();
    master->JStickSelected("Floating");
    // An explicit LevelFailed carries the player's experience and level, whereas the levelFailed
    // event sent on quitting carries a score of -100.
    master->LevelFailed("Island", "3", "10", "1");
    EXPECT_EQ(sent(),
              (Strings{
                  Event("objectStateChanged",
                        R"({"changedObject":"user","status":"user","reason":"name change","changedProperties":"username: Ann"})"),
                  Event("levelUp", R"({"level":"4","objectId":"player"})"),
                  Event("milestoneAchieved", R"({"name":"milestoneAchieved","iteration":1,"description":"tutorial_started"})"),
                  Event("milestoneAchieved", R"({"name":"milestoneAchieved","iteration":1,"description":"tutorial_completed"})"),
                  Event("Floating selected", "{}"),
                  Event("levelFailed", R"({"level":"Island","levelId":"3","userExp":"10","userLevel":"1"})"),
              }));
}

TEST_F(TrackMasterTest, TheManagerSurvivesSceneLoads) {
    EXPECT_TRUE(master->gameObject().scene().isPersistent());
}

}  // namespace
