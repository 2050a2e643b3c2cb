/*
 * Converts player-data records to run-time objects, and a catalogue item to a unique-item record.
 * The constructors build the Item or Currency base from the record's catalogue part, then copy the
 * player's own values beside it. Build runs these constructors for a whole update and leaves the
 * payload it reads unchanged.
 */
#include "sdk/data/PlayerDataRecords.h"

namespace VanteloSDK::Helpers::PlayerData {

namespace {
// Takes the base record by reference, so a PlayerCurrencyData can be passed directly and only its
// catalogue fields reach Currency.
Currency CatalogueCurrency(const GameData::VanteloCurrencyData& data) { return Currency(data); }
Item CatalogueItem(const GameData::VanteloItemData& data) { return Item(data); }
}  // namespace

UniquePlayerItemData UniquePlayerItemDataFromItem(const Item& item) {
    UniquePlayerItemData data;
    data.id = item.Id;
    data.name = item.Name;
    data.type = item.Type;
    data.imageUrl = item.imageUrl;
    data.displayName = item.DisplayName;
    data.displayDescription = item.DisplayDescription;
    data.isGacha = item.IsGacha;
    data.properties = item.Properties;
    data.limit = item.Limit;
    data.isUnique = item.IsUnique;
    data.content.reserve(item.Entities.size());
    for (const auto& e : item.Entities) {
        // The braces fill the content record by position, so their order must follow that record's
        // field order. The entity's type becomes text here.
        data.content.push_back({e.Id, std::string(GameData::GameDataTypeName(e.Type())), e.Amount, e.Weight,
                                e.Position, e.ImageUrl});
    }
    data.status = "NONE";
    return data;
}

PlayerCurrency::PlayerCurrency(const PlayerCurrencyData& data)
    : Currency(CatalogueCurrency(data)),
      currentBalance(data.currentBalance),
      delta(data.delta),
      overflow(data.overflow) {}

PlayerItem::PlayerItem(const PlayerItemData& data)
    : Item(CatalogueItem(data)),
      amount(data.amount),
      delta(data.delta),
      value(data.value),
      overflow(data.overflow) {}

UniquePlayerItem::UniquePlayerItem(const UniquePlayerItemData& data)
    : Item(CatalogueItem(data)),
      uniqueId(data.uniqueId),
      amount(data.amount),
      delta(data.delta),
      status(data.status),
      uniqueProperties(data.uniqueProperties) {}

PlayerDataUpdatedData PlayerDataUpdatedDataPre::Build() const {
    PlayerDataUpdatedData built;
    built.reason = reason;
    built.bundleId = bundleId;
    built.gachaId = gachaId;
    // The spelling differs between the two structs: gachaPosition 3 in the payload arrives as
    // gachaPostion 3.
    built.gachaPostion = gachaPosition;
    built.perkItems = perkItems;
    // The three loops keep payload order, and an empty list stays empty.
    for (const auto& i : items) built.items.emplace_back(i);
    for (const auto& u : uniqueItems) built.uniqueItems.emplace_back(u);
    for (const auto& c : currencies) built.currencies.emplace_back(c);
    built.claimedContainers = claimedContainers;
    built.claimedMissions = claimedMissions;
    return built;
}

}  // namespace VanteloSDK::Helpers::PlayerData
