/*
 * Keeps two currency balances in memory and copies them to the device store after each change.
 * Start seeds missing keys, loads both balances and announces them. Adding, spending and setting
 * then follow one path: change the member, raise currencyChanged, save. The round's coins stay
 * outside that path, neither saved nor announced.
 */
#include "meta/progression/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "meta/menus/PopupManager.h"
#include "meta/progression/PlayerPrefNames.h"
#include "meta/progression/ProgressionSounds.h"
#include "meta/progression/SurvivingInstance.h"

namespace moorgame {
namespace {

using engine::Log;
using engine::Prefs;

// Every value other than SoftCurrency maps to the hard currency key, so callers must rule out
// unknown values first: saving does it through Balance, loading through IsKnown.
std::string_view KeyOf(InGameCurrency type) {
    return type == InGameCurrency::SoftCurrency ? PlayerPrefNames::softCurrency : PlayerPrefNames::hardCurrency;
}

bool IsKnown(InGameCurrency type) {
    return type == InGameCurrency::SoftCurrency || type == InGameCurrency::HardCurrency;
}

// Sums stay inside the stored 32-bit range instead of wrapping around.
int Clamp32(int64_t value) {
    // The caller adds in 64 bits, so the true sum arrives here: 2147483600 + 100 gives 2147483700,
    // which is stored as 2147483647.
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void LogBalances(std::string_view prefix, int soft, int hard) {
    Log::Info(std::string(prefix) + std::to_string(soft) + " / HC: " + std::to_string(hard));
}

}  // namespace

std::string ToString(InGameCurrency type) {
    switch (type) {
        case InGameCurrency::SoftCurrency:
            return "SoftCurrency";
        case InGameCurrency::HardCurrency:
            return "HardCurrency";
    }
    return std::to_string(static_cast<int>(type));
}

void Inventory::Awake() { ClaimInstance(_instance, *this); }

void Inventory::Start() {
    if (Instance() != this) return;  // a copy on its way out
    LogBalances("Currencies => SC: ", _playerSoftCurrency, _playerHardCurrency);
    // Seeding must come before the load, which reads a missing key as 0 and would lose the
    // starting balance. The test is for the key, not its value, so a player who has spent down to
    // 0 is not given the starting balance again.
    if (!Prefs::HasKey(PlayerPrefNames::softCurrency)) {
        SaveCurrencyToPlayerPrefs(InGameCurrency::SoftCurrency);
        Log::Info("Soft currency saved as: " + std::to_string(_playerSoftCurrency));
    }
    if (!Prefs::HasKey(PlayerPrefNames::hardCurrency)) {
        SaveCurrencyToPlayerPrefs(InGameCurrency::HardCurrency);
        Log::Info("Hard currency saved as: " + std::to_string(_playerHardCurrency));
    }
    _playerSoftCurrency = LoadCurrencyFromPlayerPrefs(InGameCurrency::SoftCurrency);
    _playerHardCurrency = LoadCurrencyFromPlayerPrefs(InGameCurrency::HardCurrency);
    LogBalances("Currencies after load from prefs => SC: ", _playerSoftCurrency, _playerHardCurrency);
    // Raised only once both balances are loaded, so a listener told about one can also read the
    // other.
    currencyChanged.Raise(InGameCurrency::SoftCurrency);
    currencyChanged.Raise(InGameCurrency::HardCurrency);
}

int* Inventory::Balance(InGameCurrency type) {
    switch (type) {
        case InGameCurrency::SoftCurrency:
            return &_playerSoftCurrency;
        case InGameCurrency::HardCurrency:
            return &_playerHardCurrency;
    }
    Log::Error("ERROR: Can't find currency type: " + ToString(type));
    return nullptr;
}

void Inventory::AddCurrency(InGameCurrency type, int amount) {
    int* balance = Balance(type);
    if (!balance) return;
    *balance = Clamp32(int64_t{*balance} + amount);
    // The event goes out before the save, so listeners should read the new balance from the
    // getters rather than from the store.
    currencyChanged.Raise(type);
    SaveCurrencyToPlayerPrefs(type);
}

bool Inventory::SpendCurrency(InGameCurrency type, int amount) {
    if (!IsKnown(type)) {
        Log::Error("ERROR: ");
        return false;
    }
    if (amount < 0) {
        // A negative price would pay the player for buying; it can only come from bad data.
        Log::Error("Refused to spend a negative amount of " + ToString(type) + ": " + std::to_string(amount));
        return false;
    }
    // The IsKnown test above guarantees a non-null pointer here.
    int& balance = *Balance(type);
    // A price equal to the balance is covered: 100 spent from 100 leaves 0.
    if (balance >= amount) {
        balance = Clamp32(int64_t{balance} - amount);
        currencyChanged.Raise(type);
        SaveCurrencyToPlayerPrefs(type);
        ProgressionSounds::Play("sfx_collect_coin", false);
        return true;
    }
    Log::Warning(type == InGameCurrency::SoftCurrency ? "WARNING: Insufficient soft currency funds."
                                                      : "WARNING: Insufficient hard currency funds.");
    notEnoughCurrency.Raise(type);
    // Without a popup manager the failure is still reported through the log, the event and the
    // returned false.
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(PopupType::Currency);
    return false;
}

void Inventory::SetCurrency(InGameCurrency type, int amount) {
    int* balance = Balance(type);
    if (!balance) return;
    *balance = amount;
    currencyChanged.Raise(type);
    SaveCurrencyToPlayerPrefs(type);
}

void Inventory::addSessionCurrency(int amount) { _inSessionCurrency = Clamp32(int64_t{_inSessionCurrency} + amount); }

void Inventory::SaveCurrencyToPlayerPrefs(InGameCurrency type) {
    // For an unknown type Balance logs the error and returns null, so nothing is written under the
    // wrong key.
    if (int* balance = Balance(type)) Prefs::SetInt(KeyOf(type), *balance);
}

// Returns the stored number without touching the balance in memory; Start does the assignment.
int Inventory::LoadCurrencyFromPlayerPrefs(InGameCurrency type) {
    if (!IsKnown(type)) {
        Log::Error("ERROR: Can't find currency type: " + ToString(type));
        return 0;
    }
    return Prefs::GetInt(KeyOf(type), 0);
}

}  // namespace moorgame
