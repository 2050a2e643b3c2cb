/*
 * Adds up experience, turns the total into a level and keeps both in the device store, along with
 * the kill and win totals. An award runs from AddToXP through CalculateLevel to CheckLevelUp,
 * which saves and then calls CheckLeveling. CheckLeveling reloads from the store, repairs bad
 * values, works out the progress ratio and raises UpdatedXP. A change to the level or total
 * therefore has to be saved before CheckLeveling runs, and the stored total has to be loaded
 * before AddToXP adds to it.
 */
#include "meta/progression/ExperienceManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "meta/progression/PlayerPrefNames.h"
#include "meta/progression/ProgressionSounds.h"
#include "meta/progression/SurvivingInstance.h"

namespace moorgame {
namespace {

using engine::Log;
using engine::Prefs;
using P = PlayerPrefNames;

// Reads a total, creating the key with 0 on first use.
bool ReadTotal(std::string_view key, int& total) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, 0);
        return false;
    }
    total = Prefs::GetInt(key, 0);
    return true;
}

}  // namespace

// CalculateLevel steps through the keys one by one and takes the last as the top level, so they
// must run without a gap and the thresholds must rise.
ExperienceManager::ExperienceManager()
    : _levels{{1, 0.0f},     {2, 72.0f},    {3, 180.0f},   {4, 360.0f},   {5, 612.0f},
              {6, 900.0f},   {7, 1260.0f},  {8, 1692.0f},  {9, 2196.0f},  {10, 2772.0f},
              {11, 3420.0f}, {12, 4140.0f}, {13, 4932.0f}, {14, 5796.0f}, {15, 6732.0f}} {}

void ExperienceManager::Awake() { ClaimInstance(_instance, *this); }

void ExperienceManager::Start() {
    if (Instance() != this) return;  // a copy on its way out
    CheckLeveling();
    const int kills = GetTotalKills();
    const int wins = GetTotalWins();
    Log::Info("Total Kills: " + std::to_string(kills) + " / Total Wins: " + std::to_string(wins));
}

float ExperienceManager::Threshold(int level) const {
    auto it = _levels.find(level);
    // 0 is also the threshold of level 1, so a caller that must tell a missing level apart asks
    // _levels.count.
    return it == _levels.end() ? 0.0f : it->second;
}

std::string ExperienceManager::GetPlayerTotalXp() const { return fmt::format("{}", _totalXP); }

int ExperienceManager::CalculateLevel(float totalXP) const {
    if (_levels.empty()) {
        Log::Error("ERROR: Something is wrong in the level calculation!");
        return 0;
    }
    const int top = _levels.rbegin()->first;
    for (int level = _levels.begin()->first; level < top; ++level) {
        if (totalXP > Threshold(top)) return top;
        // The comparison is strict, so reaching a threshold exactly gives that level: 180 is level
        // 3, and so is 200, being below the 360 of level 4.
        if (totalXP < Threshold(level + 1)) return level;
    }
    return top;
}

void ExperienceManager::AddToXP(float amount) {
    // Once added, a NaN or infinity would stay in the total and be saved with it.
    if (!std::isfinite(amount)) {
        Log::Warning("Refused an experience award that is not a finite number");
        return;
    }
    _levelXP += amount;
    _totalXP += amount;
    CheckLevelUp(CalculateLevel(_totalXP));
}

void ExperienceManager::CheckLevelUp(int level) {
    Log::Info("New Level: " + std::to_string(level) + " / Prev Level: " + std::to_string(_playerLevel));
    if (level > _playerLevel) {
        ProgressionSounds::Play("sfx_ui_unlock_l4_grob", true);
        _levelXP = 0.0f;
        _playerLevel = level;
        SaveLevelToPlayerPrefs();
        leveledUp.Raise(level);
    }
    Log::Info("NEW LEVEL:" + std::to_string(_playerLevel));
    // Level and total are both stored before CheckLeveling, which overwrites the fields from the
    // store; without this save the award would be lost.
    SaveXPToPlayerPrefs(_totalXP);
    CheckLeveling();
}

void ExperienceManager::CheckLeveling() {
    _playerLevel = LoadLevelFromPlayerPrefs();
    Log::Info("Player Level: " + std::to_string(_playerLevel));
    _totalXP = LoadXPFromPlayerPrefs();
    // The total is repaired before the level, since the level check below may derive the level
    // from it.
    if (!std::isfinite(_totalXP)) {
        // Only a damaged store holds such a total; the player keeps the start of the stored level.
        const float fallback = _levels.count(_playerLevel) ? Threshold(_playerLevel) : 0.0f;
        Log::Warning("Stored player experience is not a finite number; using " + fmt::format("{}", fallback));
        _totalXP = fallback;
        SaveXPToPlayerPrefs(_totalXP);
    }
    if (!_levels.count(_playerLevel)) {
        const int fromXP = std::max(1, CalculateLevel(_totalXP));
        Log::Warning("Stored player level " + std::to_string(_playerLevel) + " is not in the level table; using level " +
                     std::to_string(fromXP) + " from the stored experience");
        _playerLevel = fromXP;
        SaveLevelToPlayerPrefs();
    }
    const float threshold = Threshold(_playerLevel);
    _levelXP = _totalXP - threshold;

    float ratio = 0.0f;
    if (_totalXP > 0.0f) {
        if (_levels.count(_playerLevel + 1)) {
            // With a total of 200 at level 3 this is (200 - 180) / (360 - 180), about 0.11. A
            // stored level above what the total has earned gives a negative ratio, which the clamp
            // turns into 0.
            ratio = (_totalXP - threshold) / (Threshold(_playerLevel + 1) - threshold);
            ratio = std::clamp(ratio, 0.0f, 1.0f);
        } else {
            ratio = 1.0f;  // the top level is always full
        }
        levelXPRatio = ratio;
    }
    UpdatedXP.Raise(_playerLevel, ratio);
}

int ExperienceManager::GetTotalKills() {
    if (!ReadTotal(P::playerTotalKills, _totalKills)) return 0;
    return _totalKills;
}

int ExperienceManager::GetTotalWins() {
    if (!ReadTotal(P::playerTotalWins, _totalWins)) return 0;
    return _totalWins;
}

void ExperienceManager::AddToTotalKills(int amount) {
    // Starts from the stored total, not the field, which may not have been loaded yet.
    _totalKills = GetTotalKills() + amount;
    SaveTotalKillsToPlayerPrefs();
}

void ExperienceManager::AddToTotalWins(int amount) {
    _totalWins = GetTotalWins() + amount;
    SaveTotalWinsToPlayerPrefs();
}

void ExperienceManager::SaveLevelToPlayerPrefs() { Prefs::SetInt(P::playerLevel, _playerLevel); }

int ExperienceManager::LoadLevelFromPlayerPrefs() {
    // Loading also writes on a first launch, so the key exists from then on.
    if (Prefs::HasKey(P::playerLevel)) return Prefs::GetInt(P::playerLevel, 1);
    _playerLevel = 1;
    SaveLevelToPlayerPrefs();
    return 1;
}

void ExperienceManager::SaveXPToPlayerPrefs(float xp) { Prefs::SetFloat(P::PlayerExperience, xp); }

float ExperienceManager::LoadXPFromPlayerPrefs() {
    if (Prefs::HasKey(P::PlayerExperience)) return Prefs::GetFloat(P::PlayerExperience, 0.0f);
    _totalXP = 0.0f;
    SaveXPToPlayerPrefs(0.0f);
    return 0.0f;
}

void ExperienceManager::SaveTotalKillsToPlayerPrefs() { Prefs::SetInt(P::playerTotalKills, _totalKills); }

void ExperienceManager::SaveTotalWinsToPlayerPrefs() { Prefs::SetInt(P::playerTotalWins, _totalWins); }

}  // namespace moorgame
