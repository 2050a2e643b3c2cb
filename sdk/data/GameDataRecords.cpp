/*
 * Builds the catalogue entries from the wire records by copying them field by field, so an entry
 * keeps no reference to its record. Entity kinds are copied as text and translated to GameDataType
 * only when asked for. Image paths and promotion validity are also worked out on demand, from the
 * current native object and the platform clock.
 */
#include "sdk/data/GameDataRecords.h"

#include "engine/core/Platform.h"
#include "sdk/data/DataNative.h"

namespace VanteloSDK::Helpers::GameData {

namespace {
// The index is the numeric value of GameDataType, so both must change together. The empty text
// fills the unused value 6 and keeps "NONE" at 7.
constexpr std::string_view kTypeNames[] = {"UNKNOWN",    "CURRENCY", "ITEM", "GACHA",
                                           "UNIQUEITEM", "BUNDLE",   "",     "NONE"};

std::vector<ImageEntry> ImageEntries(const std::vector<VanteloShopImageEntry>& entries) {
    std::vector<ImageEntry> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back({e.name, e.imageUrl});
    return out;
}
}  // namespace

GameDataType GameDataTypeFromText(std::string_view text) {
    // Starts at 1 because "UNKNOWN" reaches the same result through the fallback below.
    for (int k = 1; k < 8; ++k) {
        // Without the empty check, an empty text would match slot 6 and yield a value the enum
        // does not name. "GACHA" matches at 3, while "gacha" matches nothing.
        if (!kTypeNames[k].empty() && text == kTypeNames[k]) return static_cast<GameDataType>(k);
    }
    return GameDataType::UNKNOWN;
}

std::string_view GameDataTypeName(GameDataType type) {
    const int k = static_cast<int>(type);
    // The range test must come before the lookup: a stored 9 would otherwise read past the table.
    // Both 9 and 6 give "UNKNOWN".
    return k >= 0 && k < 8 && !kTypeNames[k].empty() ? kTypeNames[k] : kTypeNames[0];
}

std::optional<std::string> ResolveImagePath(const std::string& imageUrl, int id, const char* imageType) {
    DataNative* native = DataNative::Current();
    if (!native) return std::nullopt;
    std::optional<std::string> path = native->GetImagePath(imageUrl);
    if (path) return path;
    // Reached only when no local path exists. The caller still gets null and has to ask again once
    // the image has arrived.
    native->RequestImage(imageUrl, id, imageType);
    return std::nullopt;
}

// The record's initialValue is not carried over.
Currency::Currency(const VanteloCurrencyData& data)
    : Id(data.id),
      Name(data.name),
      Type(data.type),
      DisplayName(data.displayName),
      DisplayDescription(data.displayDescription),
      Limit(data.limit),
      imageUrl(data.imageUrl) {}

// Leaves out initialValue, allowDuplicates, shouldReroll and duplicateReward; code that needs
// those must read the wire record.
Item::Item(const VanteloItemData& data)
    : Id(data.id),
      Name(data.name),
      Type(data.type),
      ReportingName(data.reportingName),
      DisplayName(data.displayName),
      DisplayDescription(data.displayDescription),
      IsGacha(data.isGacha),
      Properties(data.properties),
      Limit(data.limit),
      IsUnique(data.isUnique),
      imageUrl(data.imageUrl) {
    // The content is copied whatever isGacha says, so test IsGacha and not whether this list is
    // empty.
    Entities.reserve(data.content.size());
    for (const auto& c : data.content)
        Entities.push_back({c.id, c.type, c.amount, c.weight, c.position, c.imageUrl});
}

Bundle::Bundle(const VanteloBundleData& data)
    : Id(data.id),
      Name(data.name),
      DisplayName(data.displayName),
      DisplayDescription(data.displayDescription),
      Properties(data.properties),
      imageUrl(data.imageUrl) {
    Prices.reserve(data.prices.size());
    for (const auto& p : data.prices) Prices.push_back({p.currencyId, p.value});
    Entities.reserve(data.items.size());
    for (const auto& e : data.items) Entities.push_back({e.id, e.type, e.amount});
}

Shop::Shop(const std::vector<VanteloShopTabData>& tabs) {
    Tabs.reserve(tabs.size());
    for (const auto& t : tabs) {
        // Filled by position, so the order must follow the fields of Tab; the empty braces are
        // Entries, filled below.
        Tab tab{t.name, {}, ImageEntries(t.imageEntries), t.properties};
        tab.Entries.reserve(t.entries.size());
        for (const auto& e : t.entries) {
            tab.Entries.push_back(
                {e.id, e.type, e.label, e.position, ImageEntries(e.imageEntries), e.properties});
        }
        // Moved to avoid copying the nested lists; tab is not used afterwards.
        Tabs.push_back(std::move(tab));
    }
}

Promotion::Promotion(const VanteloPromotionData& data)
    : Id(data.id),
      Name(data.name),
      AmountPurchased(data.amountPurchased),
      MaxPurchase(data.maxPurchase),
      Label(data.label),
      StartDate(data.startDate),
      EndDate(data.endDate),
      HasSplashscreen(data.hasSplashscreen) {
    for (const auto& a : data.affectedEntities) AffectedEntities.push_back({a.id, a.type});
    for (const auto& e : data.extraEntities) ExtraEntities.push_back({e.id, e.type, e.amount});
    for (const auto& p : data.priceOverride) PriceOverride.push_back({p.id, p.type, p.amount});
    for (const auto& g : data.gameAssets)
        GameAssets.push_back({g.name, g.locale, g.position, g.type, g.value});
}

bool Promotion::IsValid() const {
    // The end is exclusive: with EndDate 1000, the promotion still passes at 999 and fails at
    // 1000.
    if (EndDate > 0 && engine::Platform::clock().UtcNow().unixMilliseconds() >= EndDate) return false;
    // With MaxPurchase 3, two purchases leave it valid and the third ends it.
    return MaxPurchase == 0 || AmountPurchased < MaxPurchase;
}

}  // namespace VanteloSDK::Helpers::GameData
