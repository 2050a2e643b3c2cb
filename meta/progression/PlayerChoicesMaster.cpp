/*
 * Moves the player's choices between plain fields and the device store. ReadData refills the
 * fields, other code edits them, and WriteData stores them together. Item ownership skips the
 * fields and goes straight to the store, while coins and cash are passed on to Inventory.
 */
#include "meta/progression/PlayerChoicesMaster.h"

#include "engine/core/Platform.h"
#include "meta/progression/Inventory.h"
#include "meta/progression/PlayerPrefNames.h"
#include "meta/progression/SurvivingInstance.h"

namespace moorgame {
namespace {

using engine::Prefs;
using P = PlayerPrefNames;

// The bare item number is the whole key, such as "105335", so no other stored value may use a
// plain number as its name.
std::string ItemKey(int itemId) { return std::to_string(itemId); }

std::string KartKey(std::string_view name, int kartModel) { return std::string(name) + std::to_string(kartModel); }

// Reads a one-shot override; a value of 1 or more is consumed (the key goes back to -1).
int TakeOverride(std::string_view key, int& target) {
    const int value = Prefs::GetInt(key, -1);
    // With 3 stored, target becomes 3, 3 is returned and the key is reset; the next read returns
    // -1 and leaves target alone. A stored 0 is returned but neither applied nor reset.
    if (value >= 1) {
        target = value;
        Prefs::SetInt(key, -1);
    }
    return value;
}

}  // namespace

void PlayerChoicesMaster::Awake() {
    ClaimInstance(_instance, *this);
    ReadData();
}

void PlayerChoicesMaster::ReadData() {
    playerNameChanged = Prefs::GetInt(P::playerNameChanged, 0) == 1;
    playerName = Prefs::GetString(P::playerName, "Grob");

    kartModel = Prefs::GetInt(P::playerKart, 5);
    // Repeated on every read, which is harmless because it only sets the same ownership mark to 1
    // again.
    BuyItem(kDefaultKartItemId);
    kartMatId = Prefs::GetInt(P::playerKartMat, 0);
    // Overrides must be applied before the upgrade levels are read, because those keys contain
    // kartModel: with 5 saved and 7 tried, the levels come from kart 7.
    tryKartModel = TakeOverride(P::tryKartModel, kartModel);
    tryKartMatId = TakeOverride(P::tryKartMatId, kartMatId);

    engine_level = Prefs::GetInt(KartKey(P::engineLevel, kartModel), 0);
    tyre_level = Prefs::GetInt(KartKey(P::tyreType, kartModel), 0);
    chasis = Prefs::GetInt(KartKey(P::chasis, kartModel), 0);

    flagType = Prefs::GetInt(P::flagType, 0);
    flagMatId = Prefs::GetInt(P::flagId, 0);
    trails = Prefs::GetInt(P::traces, 0);

    character = Prefs::GetInt(P::character, 8);
    BuyItem(kDefaultCharacterItemId);
    hat = Prefs::GetInt(P::hat, 0);
    hatOwnerId = Prefs::GetInt(P::hatPosId, 0);
    hatOwner = getHatOwner(hatOwnerId);
    tryHat = TakeOverride(P::tryHat, hat);

    joystickType = Prefs::GetInt(P::joystickType, 0);
}

void PlayerChoicesMaster::WriteData() {
    Prefs::SetString(P::playerName, playerName);
    // The flag only ever goes one way: a false flag leaves the store as it is.
    if (playerNameChanged) Prefs::SetInt(P::playerNameChanged, 1);
    Prefs::SetInt(P::playerKart, kartModel);
    Prefs::SetInt(P::playerKartMat, kartMatId);
    // Code that switches kartModel must first bring in that kart's three levels, or the previous
    // kart's levels are stored under the new kart's keys.
    Prefs::SetInt(KartKey(P::engineLevel, kartModel), engine_level);
    Prefs::SetInt(KartKey(P::tyreType, kartModel), tyre_level);
    Prefs::SetInt(KartKey(P::chasis, kartModel), chasis);
    Prefs::SetInt(P::flagId, flagMatId);
    Prefs::SetInt(P::flagType, flagType);
    Prefs::SetInt(P::traces, trails);
    Prefs::SetInt(P::character, character);
    Prefs::SetInt(P::hat, hat);
    // Only the id is stored; hatOwner is rebuilt from it in ReadData, so a change to hatOwner
    // alone is lost at the next read.
    Prefs::SetInt(P::hatPosId, hatOwnerId);
    Prefs::SetInt(P::joystickType, joystickType);
}

void PlayerChoicesMaster::BuyItem(int itemId) { Prefs::SetInt(ItemKey(itemId), 1); }

bool PlayerChoicesMaster::IsItemOwned(int itemId) const { return Prefs::GetInt(ItemKey(itemId), 0) == 1; }

void PlayerChoicesMaster::ChangePlayerName(std::string pName) {
    playerName = std::move(pName);
    // Set before WriteData, which stores the flag only when it is true. That call saves all the
    // other choices in memory too, not just the name.
    playerNameChanged = true;
    WriteData();
}

CustoItemSubType PlayerChoicesMaster::getHatOwner(int Id) {
    switch (Id) {
        case 0:
            return CustoItemSubType::Male01;
        case 1:
            return CustoItemSubType::Male02;
        case 2:
            return CustoItemSubType::Female01;
        default:
            return CustoItemSubType::None;
    }
}

void PlayerChoicesMaster::AddCoin(int amount) {
    // With no live Inventory the call does nothing.
    if (Inventory* inventory = Inventory::Instance()) inventory->AddCurrency(InGameCurrency::SoftCurrency, amount);
}

void PlayerChoicesMaster::addCash(int amount) {
    if (Inventory* inventory = Inventory::Instance()) inventory->AddCurrency(InGameCurrency::HardCurrency, amount);
}

}  // namespace moorgame
