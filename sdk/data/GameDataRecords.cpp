#include "sdk/data/GameDataRecords.h"

namespace VanteloSDK::Helpers::GameData {

Currency::Currency(const VanteloCurrencyData& data)
    : Id(data.id),
      Name(data.name),
      Type(data.type),
      DisplayName(data.displayName),
      DisplayDescription(data.displayDescription),
      Limit(data.limit),
      imageUrl(data.imageUrl) {}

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
    Entities.reserve(data.content.size());
    for (const auto& c : data.content) Entities.push_back({c.id, c.type, c.amount, c.weight, c.position, c.imageUrl});
}

}  // namespace VanteloSDK::Helpers::GameData
