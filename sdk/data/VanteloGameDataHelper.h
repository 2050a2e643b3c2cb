#pragma once
// The game-data catalogue holder. For now it only receives the catalogue text; reading it into
// currencies, items, bundles and the shop arrives with the catalogue work.

#include <optional>
#include <string>

namespace VanteloSDK::Helpers::GameData {

class VanteloGameDataHelper {
public:
    virtual ~VanteloGameDataHelper() = default;
    // Replaces the catalogue from a VanteloGameData text (null does nothing).
    virtual void UpdateVanteloGameData(const std::optional<std::string>& text) { (void)text; }
};

}  // namespace VanteloSDK::Helpers::GameData
