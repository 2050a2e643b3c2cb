#pragma once
// The daily bonus: its configuration records and the component that will show the bonus screen.
// For now the component only keeps the announced configuration; the screen arrives with the
// daily-bonus work.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::DailyBonuses {

// The native "getDailyBonusConfig" answer.
struct VanteloDailyBonus {
    struct DayConfig {
        struct Collectible {
            int id = 0;
            std::string type;
            int amount = 0;
        };
        int day = 0;
        std::string status;  // "collectible", "inactive" or "collected"
        std::vector<Collectible> collectibles;
    };
    std::string url;
    std::string type;
    std::vector<DayConfig> days;
};
VANTELO_JSON_RECORD(VanteloDailyBonus::DayConfig::Collectible, id, type, amount)
VANTELO_JSON_RECORD(VanteloDailyBonus::DayConfig, day, status, collectibles)
VANTELO_JSON_RECORD(VanteloDailyBonus, url, type, days)

// The configuration built from it, in the same order.
struct DailyBonus {
    struct Collectible {
        int Id = 0;
        std::string Type;
        int Amount = 0;
    };
    struct DayConfig {
        int Day = 0;
        std::string Status;
        std::vector<Collectible> Collectibles;
    };
    std::string Url;
    std::string Type;
    std::vector<DayConfig> Days;

    DailyBonus() = default;
    explicit DailyBonus(const VanteloDailyBonus& record);
};

class DailyBonusHelper : public engine::Component {
public:
    // The current configuration, one per process; empty before the first announcement.
    static std::optional<DailyBonuses::DailyBonus> DailyBonus;
};

}  // namespace VanteloSDK::Helpers::DailyBonuses
