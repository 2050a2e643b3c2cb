#pragma once
// The catalogue's wire records (as the native side sends them) and the catalogue entries built
// from them that player data refers to.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::GameData {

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
VANTELO_JSON_RECORD(VanteloCurrencyData, id, name, initialValue, type, imageUrl, displayName, displayDescription,
                    limit)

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

// ---- catalogue entries ----------------------------------------------------------------------

struct GachaEntity {
    int Id = 0;
    std::string Type;
    int Amount = 0;
    int Weight = 0;
    int Position = 0;
    std::string ImageUrl;
};

struct Currency {
    int Id = 0;
    std::string Name;
    int Type = 0;
    std::string DisplayName;
    std::string DisplayDescription;
    int Limit = 0;
    std::string imageUrl;

    Currency() = default;
    explicit Currency(const VanteloCurrencyData& data);
};

struct Item {
    int Id = 0;
    std::string Name;
    int Type = 0;
    std::string ReportingName;
    std::string DisplayName;
    std::string DisplayDescription;
    bool IsGacha = false;
    std::vector<GachaEntity> Entities;
    nlohmann::json Properties = nlohmann::json::object();
    int Limit = 0;
    bool IsUnique = false;
    std::string imageUrl;

    Item() = default;
    explicit Item(const VanteloItemData& data);
};

}  // namespace VanteloSDK::Helpers::GameData
