#pragma once
// The running promotions, rebuilt as a whole from the native side's list text, and the questions
// the shop asks of them.

#include <optional>
#include <string>
#include <vector>

#include "sdk/data/GameDataRecords.h"

namespace VanteloSDK::Helpers::GameData {

class PromotionsHelper {
public:
    virtual ~PromotionsHelper() = default;

    std::vector<Promotion> Promotions;

    // Replaces the promotion list from a JSON array of promotions; null, or a text the reader
    // refuses, keeps the list.
    // True when the text was read and replaced the list; otherwise the list stays.
    virtual bool UpdatePromotions(const std::optional<std::string>& text);

    // The first promotion with an affected entity of that id and kind BUNDLE; validity is not checked.
    const Promotion* GetBundlePromotion(int bundleId) const;
    // Whether any promotion affects an entity of that id, whatever its kind.
    bool HasBundlePromotion(int bundleId) const;
    // A bundle entry whose bundle has a promotion; false for every other kind of entry.
    bool HasActiveEntryPromotion(const Entry& entry) const;
    bool HasActiveTabPromotion(const Tab& tab) const;
};

}  // namespace VanteloSDK::Helpers::GameData
