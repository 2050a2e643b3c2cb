/*
 * Holds player data in two parallel forms: wire records that extend the catalogue's JSON records
 * with the player's amounts, and run-time objects that extend Currency and Item with the same
 * values. An update arrives as PlayerDataUpdatedDataPre, whose Build turns its item, unique item
 * and currency records into run-time objects inside a PlayerDataUpdatedData for subscribers.
 * UniquePlayerItemDataFromItem works in the opposite direction, from a catalogue Item to a record.
 * The structs and their VANTELO_JSON_RECORD lists name the same fields and have to be changed
 * together.
 */
#pragma once
// Player-data records: what the native side sends with "UserDataAvailable" and "PlayerDataUpdated",
// and the run-time objects the update event carries.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/data/GameDataRecords.h"
#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::PlayerData {

using GameData::Currency;
using GameData::Item;

// ---- wire records ---------------------------------------------------------------------------

struct PlayerCurrencyData : GameData::VanteloCurrencyData {
    int currentBalance = 0;
    int delta = 0;
    int overflow = 0;
};
// The list spells out the inherited catalogue fields next to the three added here, so a change to
// the base record's fields concerns this list too.
VANTELO_JSON_RECORD(PlayerCurrencyData, id, name, initialValue, type, imageUrl, displayName,
                    displayDescription, limit, currentBalance, delta, overflow)

struct PlayerItemData : GameData::VanteloItemData {
    int amount = 0;
    int delta = 0;
    int value = 0;
    int overflow = 0;
};
VANTELO_JSON_RECORD(PlayerItemData, id, name, initialValue, type, reportingName, imageUrl, displayName,
                    displayDescription, isGacha, content, properties, limit, isUnique, allowDuplicates,
                    shouldReroll, duplicateReward, amount, delta, value, overflow)

struct UniquePlayerItemData : GameData::VanteloItemData {
    std::string uniqueId;
    int amount = 0;
    int delta = 0;
    std::string status;
    // Starts as an empty object because a default-constructed json value is null; a record without
    // properties is therefore written as {} and can be searched by key.
    nlohmann::json uniqueProperties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(UniquePlayerItemData, id, name, initialValue, type, reportingName, imageUrl, displayName,
                    displayDescription, isGacha, content, properties, limit, isUnique, allowDuplicates,
                    shouldReroll, duplicateReward, uniqueId, amount, delta, status, uniqueProperties)

// A new unique item's data from its catalogue item: the catalogue fields, one content entry per
// gacha entity (its kind written as the member name), no unique properties and status "NONE".
UniquePlayerItemData UniquePlayerItemDataFromItem(const Item& item);

struct WalletData {
    std::vector<PlayerCurrencyData> currencies;
    int64_t offset = 0;
    std::string logic;
};
VANTELO_JSON_RECORD(WalletData, currencies, offset, logic)

struct InventoryData {
    std::vector<PlayerItemData> items;
    std::vector<UniquePlayerItemData> uniqueItems;
    int64_t offset = 0;
    std::string logic;
};
VANTELO_JSON_RECORD(InventoryData, items, uniqueItems, offset, logic)

// The kinds a perk addition or gacha weight applies to, stored as their member names.
enum class PerkAdditionType { CURRENCY = 0, ITEM = 1 };
// Has the same members as PerkAdditionType but is a separate type, so the compiler rejects one
// where the other is expected and picks the matching PerkTypeName overload.
enum class PerkGachaWeightType { CURRENCY = 0, ITEM = 1 };
// Any value other than ITEM, even one cast from an unknown number, gives "CURRENCY". The result is
// a string literal, so the pointer stays valid and must not be freed.
inline const char* PerkTypeName(PerkAdditionType t) {
    return t == PerkAdditionType::ITEM ? "ITEM" : "CURRENCY";
}
inline const char* PerkTypeName(PerkGachaWeightType t) {
    return t == PerkGachaWeightType::ITEM ? "ITEM" : "CURRENCY";
}

struct PerkPriceReduction {
    int currencyId = 0;
    int discountValue = 0;
    PerkPriceReduction Clone() const { return *this; }
};
VANTELO_JSON_RECORD(PerkPriceReduction, currencyId, discountValue)

struct PerkAddition {
    int id = 0;
    std::string type;  // member name of PerkAdditionType
    int additionValue = 0;
    PerkAddition Clone() const { return *this; }
};
VANTELO_JSON_RECORD(PerkAddition, id, type, additionValue)

struct PerkGachaWeight {
    int id = 0;
    std::string type;  // member name of PerkGachaWeightType
    int weight = 0;
    PerkGachaWeight Clone() const { return *this; }
};
VANTELO_JSON_RECORD(PerkGachaWeight, id, type, weight)

struct PerkItem {
    std::string name;
    std::vector<PerkPriceReduction> priceReductions;
    std::vector<PerkAddition> additions;
    std::vector<PerkGachaWeight> gachaWeights;
    // Copies by value, including the three vectors and their elements, so changing the clone
    // leaves the original as it was.
    PerkItem Clone() const { return *this; }
};
VANTELO_JSON_RECORD(PerkItem, name, priceReductions, additions, gachaWeights)

// ---- run-time objects -----------------------------------------------------------------------

struct PlayerCurrency : Currency {
    int currentBalance = 0;
    int delta = 0;
    int overflow = 0;

    // Has to be declared because the constructor below would otherwise suppress the implicit
    // default one.
    PlayerCurrency() = default;
    // Being explicit, it does not let a record turn into a run-time object unnoticed; Build gets
    // its conversions through emplace_back, which calls the constructor directly.
    explicit PlayerCurrency(const PlayerCurrencyData& data);
};

struct PlayerItem : Item {
    int amount = 0;
    int delta = 0;
    int value = 0;
    int overflow = 0;

    PlayerItem() = default;
    explicit PlayerItem(const PlayerItemData& data);
};

struct UniquePlayerItem : Item {
    std::string uniqueId;
    int amount = 0;
    int delta = 0;
    std::string status;
    // Same empty-object default as in the record, so an item made without a record also holds {}
    // and not null.
    nlohmann::json uniqueProperties = nlohmann::json::object();

    UniquePlayerItem() = default;
    explicit UniquePlayerItem(const UniquePlayerItemData& data);
};

// What subscribers of the player-data update get. gachaPostion is spelled as the event spells it.
struct PlayerDataUpdatedData {
    std::string reason;
    int bundleId = 0;
    int gachaId = 0;
    int gachaPostion = 0;
    std::vector<PerkItem> perkItems;
    std::vector<PlayerItem> items;
    std::vector<UniquePlayerItem> uniqueItems;
    std::vector<PlayerCurrency> currencies;
    std::vector<std::string> claimedContainers;
    std::vector<std::string> claimedMissions;
};

// The "PlayerDataUpdated" payload.
struct PlayerDataUpdatedDataPre {
    std::string reason;
    int bundleId = 0;
    int gachaId = 0;
    int gachaPosition = 0;
    std::vector<PerkItem> perkItems;
    std::vector<PlayerItemData> items;
    std::vector<UniquePlayerItemData> uniqueItems;
    std::vector<PlayerCurrencyData> currencies;
    std::vector<std::string> claimedContainers;
    std::vector<std::string> claimedMissions;
    // JSON text carried inside the JSON payload, so it needs a parse of its own. This and
    // inventory have the parameter types of PlayerDataHelper::UpdatePlayerData, which changes
    // nothing if either is null.
    std::optional<std::string> wallet;     // the full WalletData JSON
    std::optional<std::string> inventory;  // the full InventoryData JSON
    std::optional<std::string> transactionId;
    std::optional<std::string> callbackId;

    // Copies into a new object, so the result does not depend on this payload's lifetime. The
    // wallet and inventory texts, transactionId and callbackId are not carried over; code that
    // needs them must read them from the payload.
    PlayerDataUpdatedData Build() const;
};
VANTELO_JSON_RECORD(PlayerDataUpdatedDataPre, reason, bundleId, gachaId, gachaPosition, perkItems, items,
                    uniqueItems, currencies, claimedContainers, claimedMissions, wallet, inventory,
                    transactionId, callbackId)

}  // namespace VanteloSDK::Helpers::PlayerData
