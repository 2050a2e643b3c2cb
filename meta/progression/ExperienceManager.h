#pragma once
// The player's experience and level, and the all-time totals of kills and wins, kept in the
// device store. Scene-surviving. The level follows from the total experience through a fixed
// table of thresholds (levels 1 to 15); it never goes down, and one award can jump several
// levels (one leveledUp with the final level).
//
// Design decisions:
// - At the top level there is no next threshold; the progress ratio there is 1, so level bars
//   show full.
// - A stored level that the table does not have (only a damaged store holds one) is replaced by
//   the level the stored experience gives, and written back; a stored total that is not a
//   finite number is replaced by the start of the stored level.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace moorgame {

class ExperienceManager : public engine::Component {
public:
    ExperienceManager();

    static ExperienceManager* Instance() { return _instance.get(); }

    static constexpr int kTopLevel = 15;

    // The new level after an award that raised it.
    static inline engine::Event<int> leveledUp;
    // The level and the progress inside it (0..1), after every load or award.
    static inline engine::Event<int, float> UpdatedXP;

    float levelXPRatio = 0.0f;  // progress inside the current level, 0..1

    void Awake() override;
    void Start() override;

    void AddToXP(float amount);
    void AddToTotalKills(int amount);
    void AddToTotalWins(int amount);
    int GetTotalKills();
    int GetTotalWins();

    int GetPlayerLevel() const { return _playerLevel; }
    float GetLevelRatio() const { return levelXPRatio; }
    // The total as the float's shortest text ("200", "36.5"), for analytics.
    std::string GetPlayerTotalXp() const;
    float GetLevelXP() const { return _levelXP; }

    int CalculateLevel(float totalXP) const;
    void CheckLevelUp(int level);
    void CheckLeveling();

    void SaveLevelToPlayerPrefs();
    int LoadLevelFromPlayerPrefs();
    void SaveXPToPlayerPrefs(float xp);
    float LoadXPFromPlayerPrefs();
    void SaveTotalKillsToPlayerPrefs();
    void SaveTotalWinsToPlayerPrefs();

private:
    float Threshold(int level) const;

    static inline engine::Ptr<ExperienceManager> _instance;

    float _levelXP = 0.0f;  // experience earned inside the current level
    float _totalXP = 0.0f;
    int _playerLevel = 1;   // 1..15
    int _totalKills = 0;
    int _totalWins = 0;
    std::map<int, float> _levels;  // level -> total experience needed to reach it
};

}  // namespace moorgame
