#pragma once
// The catalogue's wire records (as the native side sends them) and the catalogue entries built
// from them that player data refers to.
//
// Design decisions
// - Entity kinds travel as text and are kept as received (`type`); `Type()` reads them as a
//   GameDataType, so a kind this build does not know survives a round trip unchanged.
// - Every list of a catalogue entry is a value member, so an entry never holds a missing list.
// - Images are resolved through the native side at the moment they are asked for (GetImagePath).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::GameData {

// The kinds of catalogue entities. The values are stored and compared; 6 is not used.
enum class GameDataType {
    UNKNOWN = 0,
    CURRENCY = 1,
    ITEM = 2,
    GACHA = 3,
    UNIQUEITEM = 4,
    BUNDLE = 5,
    NONE = 7
};
// "CURRENCY", "ITEM", ... compared exactly (upper case, no trimming); anything else is UNKNOWN.
GameDataType GameDataTypeFromText(std::string_view text);
std::string_view GameDataTypeName(GameDataType type);

// [SECTION] wire records ------------------------------------------------------------------------

struct VanteloGachaContent {
    int id = 0;
    std::string type;
    int amount = 0;
    int weight = 0;
    int position = 0;
    std::string imageUrl;
    VanteloGachaContent Clone() const { return *this; }
};
VANTELO_JSON_RECORD(VanteloGachaContent, id, type, amount, weight, position, imageUrl)

struct VanteloCurrencyData {
    int id = 0;
    std::string name;
    int initialValue = 0;
    int type = 0;
    std::string imageUrl;
    std::string displayName;
    std::string displayDescription;
    int limit = 0;
};
VANTELO_JSON_RECORD(VanteloCurrencyData, id, name, initialValue, type, imageUrl, displayName,
                    displayDescription, limit)

struct VanteloItemData {
    int id = 0;
    std::string name;
    int initialValue = 0;
    int type = 0;
    std::string reportingName;
    std::string imageUrl;
    std::string displayName;
    std::string displayDescription;
    bool isGacha = false;
    std::vector<VanteloGachaContent> content;
    nlohmann::json properties = nlohmann::json::object();
    int limit = 0;
    bool isUnique = false;
    bool allowDuplicates = false;
    bool shouldReroll = false;
    std::optional<VanteloGachaContent> duplicateReward;
};
VANTELO_JSON_RECORD(VanteloItemData, id, name, initialValue, type, reportingName, imageUrl, displayName,
                    displayDescription, isGacha, content, properties, limit, isUnique, allowDuplicates,
                    shouldReroll, duplicateReward)

struct VanteloBundlePriceData {
    int currencyId = 0;
    int value = 0;  // the price of the bundle in that currency
};
VANTELO_JSON_RECORD(VanteloBundlePriceData, currencyId, value)

struct VanteloBundleItemData {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloBundleItemData, id, type, amount)

struct VanteloBundleData {
    int id = 0;
    std::string name;
    std::vector<VanteloBundlePriceData> prices;
    std::vector<VanteloBundleItemData> items;
    std::string imageUrl;
    std::string displayName;
    std::string displayDescription;
    nlohmann::json properties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloBundleData, id, name, prices, items, imageUrl, displayName, displayDescription,
                    properties)

struct VanteloShopImageEntry {
    std::string name;
    std::string imageUrl;
};
VANTELO_JSON_RECORD(VanteloShopImageEntry, name, imageUrl)

struct VanteloShopEntryData {
    int id = 0;
    std::string type;
    std::string label;
    int position = 0;
    std::vector<VanteloShopImageEntry> imageEntries;
    nlohmann::json properties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloShopEntryData, id, type, label, position, imageEntries, properties)

struct VanteloShopTabData {
    std::string name;
    std::vector<VanteloShopImageEntry> imageEntries;
    std::vector<VanteloShopEntryData> entries;
    nlohmann::json properties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloShopTabData, name, imageEntries, entries, properties)

// The whole catalogue; a list the backend leaves out reads as empty.
struct VanteloGameData {
    std::vector<VanteloCurrencyData> currencies;
    std::vector<VanteloItemData> items;
    std::vector<VanteloBundleData> bundles;
    std::vector<VanteloShopTabData> shop;
};
VANTELO_JSON_RECORD(VanteloGameData, currencies, items, bundles, shop)

struct VanteloPromotionAffectedEntity {
    int id = 0;
    std::string type;
};
VANTELO_JSON_RECORD(VanteloPromotionAffectedEntity, id, type)

struct VanteloPromotionExtraEntity {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloPromotionExtraEntity, id, type, amount)

struct VanteloPromotionPriceOverride {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloPromotionPriceOverride, id, type, amount)

struct VanteloPromotionGameAsset {
    std::string name;
    std::string locale;
    std::string position;
    std::string type;
    std::string value;
};
VANTELO_JSON_RECORD(VanteloPromotionGameAsset, name, locale, position, type, value)

struct VanteloPromotionData {
    int id = 0;
    std::string name;
    int amountPurchased = 0;
    int maxPurchase = 0;
    std::string label;
    int64_t startDate = 0;
    int64_t endDate = 0;
    std::vector<VanteloPromotionAffectedEntity> affectedEntities;
    std::vector<VanteloPromotionExtraEntity> extraEntities;
    std::vector<VanteloPromotionPriceOverride> priceOverride;  // the key is singular on the wire
    std::vector<VanteloPromotionGameAsset> gameAssets;
    bool hasSplashscreen = false;
};
VANTELO_JSON_RECORD(VanteloPromotionData, id, name, amountPurchased, maxPurchase, label, startDate, endDate,
                    affectedEntities, extraEntities, priceOverride, gameAssets, hasSplashscreen)

// [SECTION] catalogue entries -------------------------------------------------------------------

// Asks the native side for the local file of an image; when the image is not on the device yet it
// requests the download (the outcome arrives through the image events) and gives null.
std::optional<std::string> ResolveImagePath(const std::string& imageUrl, int id, const char* imageType);

struct GachaEntity {
    int Id = 0;
    std::string type;  // as received
    int Amount = 0;
    int Weight = 0;
    int Position = 0;
    std::string ImageUrl;
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct Currency {
    int Id = 0;
    std::string Name;
    int Type = 0;  // the backend's own category number
    std::string DisplayName;
    std::string DisplayDescription;
    int Limit = 0;
    std::string imageUrl;

    Currency() = default;
    explicit Currency(const VanteloCurrencyData& data);
    bool HasImage() const { return !imageUrl.empty(); }
    std::optional<std::string> GetImagePath() const { return ResolveImagePath(imageUrl, Id, "currency"); }
};

struct Item {
    int Id = 0;
    std::string Name;
    int Type = 0;  // the backend's own category number
    std::string ReportingName;
    std::string DisplayName;
    std::string DisplayDescription;
    bool IsGacha = false;
    std::vector<GachaEntity> Entities;  // the possible prizes of a gacha box
    nlohmann::json Properties = nlohmann::json::object();
    int Limit = 0;
    bool IsUnique = false;
    std::string imageUrl;

    Item() = default;
    explicit Item(const VanteloItemData& data);
    bool HasImage() const { return !imageUrl.empty(); }
    std::optional<std::string> GetImagePath() const { return ResolveImagePath(imageUrl, Id, "item"); }
};

struct BundlePrice {
    int CurrencyId = 0;
    int Value = 0;
};

struct BundleEntity {
    int Id = 0;
    std::string type;  // as received
    int Amount = 0;
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct Bundle {
    int Id = 0;
    std::string Name;
    std::vector<BundlePrice> Prices;
    std::vector<BundleEntity> Entities;
    std::string DisplayName;
    std::string DisplayDescription;
    nlohmann::json Properties = nlohmann::json::object();
    std::string imageUrl;

    Bundle() = default;
    explicit Bundle(const VanteloBundleData& data);
    bool HasImage() const { return !imageUrl.empty(); }
    std::optional<std::string> GetImagePath() const { return ResolveImagePath(imageUrl, Id, "bundle"); }
};

struct ImageEntry {
    std::string Name;
    std::string ImageUrl;
};

struct Entry {
    int Id = 0;
    std::string type;  // as received
    std::string Label;
    int Position = 0;
    std::vector<ImageEntry> ImageEntries;
    nlohmann::json Properties = nlohmann::json::object();
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct Tab {
    std::string Name;
    std::vector<Entry> Entries;
    std::vector<ImageEntry> ImageEntries;
    nlohmann::json Properties = nlohmann::json::object();
};

struct Shop {
    std::vector<Tab> Tabs;
    Shop() = default;
    explicit Shop(const std::vector<VanteloShopTabData>& tabs);
};

struct AffectedEntity {
    int Id = 0;
    std::string type;  // as received
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct ExtraEntity {
    int Id = 0;
    std::string type;  // as received
    int Amount = 0;
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct PriceOverride {
    int Id = 0;
    std::string type;  // as received
    int Amount = 0;
    GameDataType Type() const { return GameDataTypeFromText(type); }
};

struct GameAsset {
    std::string Name;
    std::string Locale;
    std::string Position;
    std::string Type;
    std::string Value;
};

struct Promotion {
    int Id = 0;
    std::string Name;
    int AmountPurchased = 0;
    int MaxPurchase = 0;  // 0: no limit
    std::string Label;
    int64_t StartDate = 0;  // Unix milliseconds; no check reads it
    int64_t EndDate = 0;    // Unix milliseconds; 0 or less: no end date
    bool HasSplashscreen = false;
    std::vector<AffectedEntity> AffectedEntities;
    std::vector<ExtraEntity> ExtraEntities;
    std::vector<GameData::PriceOverride> PriceOverride;
    std::vector<GameAsset> GameAssets;

    Promotion() = default;
    explicit Promotion(const VanteloPromotionData& data);
    // Not past its end date (by the platform clock), and not bought out.
    bool IsValid() const;
};

}  // namespace VanteloSDK::Helpers::GameData
