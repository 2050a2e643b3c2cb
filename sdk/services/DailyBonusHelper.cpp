#include "sdk/services/DailyBonusHelper.h"

namespace VanteloSDK::Helpers::DailyBonuses {

std::optional<DailyBonuses::DailyBonus> DailyBonusHelper::DailyBonus;

DailyBonus::DailyBonus(const VanteloDailyBonus& record) : Url(record.url), Type(record.type) {
    Days.reserve(record.days.size());
    for (const auto& d : record.days) {
        DayConfig day{d.day, d.status, {}};
        for (const auto& c : d.collectibles) day.Collectibles.push_back({c.id, c.type, c.amount});
        Days.push_back(std::move(day));
    }
}

}  // namespace VanteloSDK::Helpers::DailyBonuses
