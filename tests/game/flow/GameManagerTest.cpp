/*
 * Checks how the manager links the countdown to the match. When the countdown reports that it is
 * done, the manager takes the player's name, starts the match timer and then raises its own round
 * event. The objects find each other in the world, so the tests just create them and step.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "tests/support/TestDoubles.h"

namespace moorgame {
namespace {

class GameManagerTest : public testsupport::WorldFixture {};

TEST_F(GameManagerTest, CountdownDoneStartsTheTimerAndTakesThePlayersName) {
    // The name has to be stored before the choices are read from the preferences below.
    prefs->SetString("playerName", "Mira");
    auto& choices = engine::GameObject::Create("Choices").AddComponent<PlayerChoicesMaster>();
    choices.ReadData();
    auto& timer = engine::GameObject::Create("MatchTimer").AddComponent<MatchTimer>();
    auto& manager = engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    int started = 0;
    auto sub = GameManager::roundStarted.Subscribe([&] {
        ++started;
        EXPECT_TRUE(timer.matchTimerStarted);  // raised last
    });

    // Gives the manager a frame to start up before the event is raised by hand.
    Step();
    EXPECT_FALSE(timer.matchTimerStarted);
    Countdown::countdownDone.Raise();
    EXPECT_TRUE(timer.matchTimerStarted);
    EXPECT_EQ(manager.playerName, "Mira");
    EXPECT_EQ(started, 1);
}

TEST_F(GameManagerTest, DestroyedManagerIsNoLongerCalledByTheCountdown) {
    auto& timer = engine::GameObject::Create("MatchTimer").AddComponent<MatchTimer>();
    auto& managerObject = engine::GameObject::Create("GameManager");
    managerObject.AddComponent<GameManager>();
    int started = 0;
    auto sub = GameManager::roundStarted.Subscribe([&] { ++started; });
    engine::Destroy(managerObject);
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // The event is static and outlives the manager, so a subscription left behind would call a
    // destroyed object.
    Countdown::countdownDone.Raise();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(timer.matchTimerStarted);
}

}  // namespace
}  // namespace moorgame
