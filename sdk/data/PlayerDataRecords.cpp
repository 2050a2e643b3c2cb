#include "sdk/data/PlayerDataRecords.h"

namespace VanteloSDK::Helpers::PlayerData {

namespace {
Currency CatalogueCurrency(const GameData::VanteloCurrencyData& data) { return Currency(data); }
Item CatalogueItem(const GameData::VanteloItemData& data) { return Item(data); }
}  // namespace

PlayerCurrency::PlayerCurrency(const PlayerCurrencyData& data)
    : Currency(CatalogueCurrency(data)),
      currentBalance(data.currentBalance),
      delta(data.delta),
      overflow(data.overflow) {}

PlayerItem::PlayerItem(const PlayerItemData& data)
    : Item(CatalogueItem(data)), amount(data.amount), delta(data.delta), value(data.value), overflow(data.overflow) {}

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
    built.gachaPostion = gachaPosition;
    built.perkItems = perkItems;
    for (const auto& i : items) built.items.emplace_back(i);
    for (const auto& u : uniqueItems) built.uniqueItems.emplace_back(u);
    for (const auto& c : currencies) built.currencies.emplace_back(c);
    built.claimedContainers = claimedContainers;
    built.claimedMissions = claimedMissions;
    return built;
}

}  // namespace VanteloSDK::Helpers::PlayerData
