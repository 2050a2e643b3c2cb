#pragma once
// The promotion list holder. For now it only receives the list text; reading it arrives with the
// catalogue work.

#include <optional>
#include <string>

namespace VanteloSDK::Helpers::GameData {

class PromotionsHelper {
public:
    virtual ~PromotionsHelper() = default;
    // Replaces the promotion list from a JSON array of promotions (null keeps the list).
    virtual void UpdatePromotions(const std::optional<std::string>& text) { (void)text; }
};

}  // namespace VanteloSDK::Helpers::GameData
