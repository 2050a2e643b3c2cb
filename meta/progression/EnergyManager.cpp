/*
 * Holds the energy amount and keeps the device store, the menus and the regeneration timer in step
 * with it. Start loads the stored amount before it works out whether energy is full. Adding and
 * spending change the field first, then raise the events, so listeners read the new amount, and
 * save afterwards. SetEnergy does not save and leaves that to its caller.
 */
#include "meta/progression/EnergyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "meta/menus/PopupManager.h"
#include "meta/progression/PlayerPrefNames.h"
#include "meta/progression/SurvivingInstance.h"
#include "meta/progression/TimeManager.h"

namespace moorgame {
namespace {

using engine::Log;
using engine::Prefs;

void LogEnergy(int amount) { Log::Info("Energy: " + std::to_string(amount)); }

int Clamp32(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void EnergyManager::Awake() { ClaimInstance(_instance, *this); }

void EnergyManager::Start() {
    if (Instance() != this) return;  // a copy on its way out
    CheckEnergy();
    CheckEnergyInfoPanel();
}

void EnergyManager::CheckEnergy() {
    // A missing key means a first launch; a stored 0 is a real amount and is kept.
    if (Prefs::HasKey(PlayerPrefNames::energy)) {
        energy = Prefs::GetInt(PlayerPrefNames::energy, maxEnergy);
    } else {
        Prefs::SetInt(PlayerPrefNames::energy, maxEnergy);
        energy = maxEnergy;
    }
    UpdateUI.Raise();
    LogEnergy(energy);
}

void EnergyManager::CheckEnergyInfoPanel() {
    TimeManager* time = TimeManager::Instance();
    // A negative amount raises neither event and leaves the timer's flag as it was.
    if (energy >= maxEnergy) {
        EnergyMax.Raise();
        if (time) time->energyMax = true;
    } else if (energy >= 0) {
        EnergyMedium.Raise();
        if (time) time->energyMax = false;
    }
}

void EnergyManager::AddEnergy(int amount, bool limited) {
    Log::Info("Energy in ADD energy: " + std::to_string(energy));
    // Summed in 64 bits so a large award cannot overflow before it is capped. With 4 energy, a
    // maximum of 5 and 3 added, a limited add ends at 5, an unlimited one at 7.
    const int64_t sum = int64_t{energy} + amount;
    if (limited) {
        SetEnergy(Clamp32(std::min<int64_t>(sum, maxEnergy)));
    } else {
        energy = Clamp32(sum);
    }
    CheckEnergyInfoPanel();
    UpdateUI.Raise();
    TimeManager::SetLastEnergyDate(engine::Platform::clock().Now());
    Prefs::SetInt(PlayerPrefNames::energy, energy);
    LogEnergy(energy);
}

void EnergyManager::SetEnergy(int amount) {
    energy = amount;
    CheckEnergyInfoPanel();
    UpdateUI.Raise();
    LogEnergy(amount);
}

bool EnergyManager::SpendEnergy(int amount) {
    if (amount < 0) {
        // A negative price would add energy through the back door; it can only come from bad data.
        Log::Error("Refused to spend a negative amount of energy: " + std::to_string(amount));
        return false;
    }
    if (energy < amount) {
        Log::Warning("INSUFFICIENT ENERGY!");
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(PopupType::Energy);
        return false;
    }
    // Here amount lies between 0 and energy, so the result cannot drop below 0; spending 5 of 5
    // leaves 0.
    energy = Clamp32(int64_t{energy} - amount);
    CheckEnergyInfoPanel();
    UpdateUI.Raise();
    Prefs::SetInt(PlayerPrefNames::energy, energy);
    LogEnergy(energy);
    return true;
}

void EnergyManager::cheat() {
    energy = maxEnergy;
    Prefs::SetInt(PlayerPrefNames::energy, maxEnergy);
}

}  // namespace moorgame
