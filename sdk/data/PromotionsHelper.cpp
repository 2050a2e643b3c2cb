/*
 * Keeps the list of current promotions and answers whether a bundle, shop entry or tab is affected
 * by one. UpdatePromotions replaces the list as a whole, and the queries scan it on each call,
 * with the tab query built on the entry query and that on the bundle query.
 */
#include "sdk/data/PromotionsHelper.h"

#include <algorithm>

namespace VanteloSDK::Helpers::GameData {

bool PromotionsHelper::UpdatePromotions(const std::optional<std::string>& text) {
    if (!text) return false;
    auto list = Json::JsonHelper::getObjectFromJson<std::vector<VanteloPromotionData>>(*text);
    if (!list) return false;  // the reader logged why; the list stays
    // Cleared only after a successful parse. A valid empty array still empties the list and
    // returns true.
    Promotions.clear();
    Promotions.reserve(list->size());
    for (const auto& p : *list) Promotions.emplace_back(p);
    return true;
}

// With several matches the first in list order wins. The pointer refers into Promotions, so do not
// keep it across a successful UpdatePromotions.
const Promotion* PromotionsHelper::GetBundlePromotion(int bundleId) const {
    for (const Promotion& p : Promotions) {
        for (const AffectedEntity& e : p.AffectedEntities) {
            if (e.Id == bundleId && e.Type() == GameDataType::BUNDLE) return &p;
        }
    }
    return nullptr;
}

bool PromotionsHelper::HasBundlePromotion(int bundleId) const {
    return std::any_of(Promotions.begin(), Promotions.end(), [&](const Promotion& p) {
        return std::any_of(p.AffectedEntities.begin(), p.AffectedEntities.end(),
                           [&](const AffectedEntity& e) { return e.Id == bundleId; });
    });
}

bool PromotionsHelper::HasActiveEntryPromotion(const Entry& entry) const {
    return entry.Type() == GameDataType::BUNDLE && HasBundlePromotion(entry.Id);
}

// A tab without entries gives false.
bool PromotionsHelper::HasActiveTabPromotion(const Tab& tab) const {
    return std::any_of(tab.Entries.begin(), tab.Entries.end(),
                       [&](const Entry& e) { return HasActiveEntryPromotion(e); });
}

}  // namespace VanteloSDK::Helpers::GameData
