#pragma once
// The game-data catalogue: currencies, items (gacha boxes are items with IsGacha), bundles and
// the shop layout, rebuilt as a whole from the native side's catalogue text.
//
// Lookups return a pointer into the catalogue (null when nothing matches); it stays valid until
// the next catalogue arrives.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/data/GameDataRecords.h"

namespace VanteloSDK::Helpers::GameData {

class VanteloGameDataHelper {
public:
    using GameDataType = GameData::GameDataType;

    virtual ~VanteloGameDataHelper() = default;

    std::vector<Currency> Currencies;
    std::vector<Item> Items;
    std::vector<Bundle> Bundles;
    GameData::Shop Shop;

    // Replaces the catalogue from a VanteloGameData text. Null, or a text the reader refuses,
    // leaves the catalogue as it was.
    // True when the text was read and replaced the catalogue; otherwise the catalogue stays.
    virtual bool UpdateVanteloGameData(const std::optional<std::string>& text);

    // The first entry in catalogue order with that id, or exactly that name (case-sensitive).
    const Currency* GetCurrency(int currencyId) const;
    const Currency* GetCurrency(std::string_view name) const;
    const Item* GetItem(int itemId) const;
    const Item* GetItem(std::string_view name) const;
    const Bundle* GetBundle(int bundleId) const;
    const Bundle* GetBundle(std::string_view name) const;
    // As GetItem, over the items with IsGacha only.
    const Item* GetGacha(int gachaId) const;
    const Item* GetGacha(std::string_view name) const;
    std::vector<Item> GetAllGachas() const;

    static GameDataType GetGameDataType(std::string_view text) { return GameDataTypeFromText(text); }
};

}  // namespace VanteloSDK::Helpers::GameData
