#pragma once
// TrackMaster: the one place where game code reports analytics. Each operation builds the SDK's
// events (VanteloTracking), fills in the game's values and sends them; nothing is sent while the
// SDK component is missing.
//
// Design decisions
// - The object survives scene loads, so the level of the running match is still known when the
//   player leaves it.
// - Every quit (leaving a match from its settings with rageQuit, or the application quitting, also
//   from the menus) reports "levelFailed" with the level of the last match started in this run;
//   before any match that level and its id are null.
// - rageQuit does not mark the manager as quitting: the application goes on, and the next match
//   must still find its TrackMaster.

#include <optional>
#include <string>

#include "game/flow/Singleton.h"

namespace moorgame {

class TrackMaster : public Singleton<TrackMaster> {
public:
    // The score of a match abandoned by quitting.
    static constexpr float QuitScore = -100.0f;

    // The level name and id passed to the last LevelStart; empty before the first match of the
    // run, and never cleared.
    std::optional<std::string> currentLevel;
    std::optional<std::string> currentLevelId;

    void LevelStart(const std::string& level, const std::string& levelId, const std::string& userExp,
                    const std::string& userLevel);
    void LevelEnd(const std::string& level, const std::string& levelId, bool won, const std::string& userExp,
                  const std::string& userLevel);
    void LevelFailed(const std::string& level, const std::string& levelId, const std::string& userExp,
                     const std::string& userLevel);
    // The player left the running match from its settings.
    void rageQuit();
    void JStickSelected(const std::string& stickName);
    void TutoralStarted();
    void TutoralEnded();
    // The player's level after a payout, sent on every payout.
    void PlayerLevelUp(const std::string& levelId);
    void PlayerNameChange(const std::string& newName);

    // True from LevelStart until LevelEnd.
    bool matchRunning() const { return _matchRunning; }

    void OnApplicationQuit() override;

protected:
    void OnAwake() override;

private:
    void ReportQuit();

    bool _matchRunning = false;
};

}  // namespace moorgame
