/*
 * Turns moments of the game into VanteloTracking events, each built up step by step and sent by
 * Track(). LevelStart stores the level and its id, and ReportQuit reads them later, because a quit
 * arrives without arguments. LevelEnd and LevelFailed work from their own arguments and leave the
 * stored level alone.
 */
#include "analytics/TrackMaster.h"

#include "engine/core/GameObject.h"
#include "sdk/tracking/VanteloTracking.h"

namespace moorgame {

using VanteloSDK::Base::Implementations::Tracking::VanteloTracking;

void TrackMaster::OnAwake() {
    // Skipped during shutdown, when there is no later scene for the object to survive into.
    if (!engine::Application::isQuitting()) engine::DontDestroyOnLoad(gameObject());
}

void TrackMaster::LevelStart(const std::string& level, const std::string& levelId, const std::string& userExp,
                             const std::string& userLevel) {
    currentLevel = level;
    currentLevelId = levelId;
    _matchRunning = true;
    VanteloTracking::LevelStart(level)
        .AddLevelId(levelId)
        .AddCustomParameter("userExp", userExp)
        .AddCustomParameter("userLevel", userLevel)
        .Track();
}

// Sends three events in a fixed order: level complete, match complete, then won or lost. The first
// two go out whatever the result, so only the last one depends on won.
void TrackMaster::LevelEnd(const std::string& level, const std::string& levelId, bool won,
                           const std::string& userExp, const std::string& userLevel) {
    _matchRunning = false;
    VanteloTracking::LevelComplete(level)
        .AddLevelId(levelId)
        .AddCustomParameter("userExp", userExp)
        .AddCustomParameter("userLevel", userLevel)
        .Track();
    VanteloTracking::MatchComplete().Track();
    if (won) {
        VanteloTracking::MatchWon().Track();
    } else {
        VanteloTracking::MatchLost().Track();
    }
}

// Sends its event and changes no state: _matchRunning is cleared only by LevelEnd and ReportQuit.
void TrackMaster::LevelFailed(const std::string& level, const std::string& levelId, const std::string& userExp,
                              const std::string& userLevel) {
    VanteloTracking::LevelFailed(level)
        .AddLevelId(levelId)
        .AddCustomParameter("userExp", userExp)
        .AddCustomParameter("userLevel", userLevel)
        .Track();
}

// Does not ask whether a match is running. A rageQuit followed by closing the application
// therefore sends two events, both with the same stored level.
void TrackMaster::ReportQuit() {
    _matchRunning = false;
    // Dereferencing an empty optional is undefined, so a quit before the first LevelStart goes
    // through the call that takes a null name.
    auto event = currentLevel ? VanteloTracking::LevelFailed(*currentLevel) : VanteloTracking::BaseLevelFailed(nullptr);
    if (currentLevelId) {
        event.AddLevelId(*currentLevelId);
    } else {
        // The cast gives the null the type of a C string, so the choice of overload does not hang
        // on a bare nullptr.
        event.AddCustomParameter("levelId", static_cast<const char*>(nullptr));
    }
    event.AddScore(QuitScore).Track();
}

void TrackMaster::rageQuit() { ReportQuit(); }

void TrackMaster::OnApplicationQuit() { ReportQuit(); }

void TrackMaster::JStickSelected(const std::string& stickName) {
    VanteloTracking::CustomEvent(stickName + " selected").Track();
}

void TrackMaster::TutoralStarted() {
    VanteloTracking::MilestoneAchieved("milestoneAchieved")
        .AddIteration(1)
        .AddMilestoneDescription("tutorial_started")
        .Track();
}

void TrackMaster::TutoralEnded() {
    VanteloTracking::MilestoneAchieved("milestoneAchieved")
        .AddIteration(1)
        .AddMilestoneDescription("tutorial_completed")
        .Track();
}

void TrackMaster::PlayerLevelUp(const std::string& levelId) { VanteloTracking::LevelUp(levelId, "player").Track(); }

void TrackMaster::PlayerNameChange(const std::string& newName) {
    VanteloTracking::ObjectStateChanged("user", "user", "name change")
        .AddChangedProperties("username: " + newName)
        .Track();
}

}  // namespace moorgame
