#pragma once
// The holder of the announced asset bundles. For now it only receives the list text; reading it
// arrives with the asset-bundle work.

#include <optional>
#include <string>

namespace VanteloSDK::Helpers::AssetBundles {

class AssetBundlesHelper {
public:
    virtual ~AssetBundlesHelper() = default;
    // Replaces the bundle list from a JSON array of bundles.
    virtual void UpdateAssetBundles(const std::optional<std::string>& assetBundlesString) {
        (void)assetBundlesString;
    }
};

}  // namespace VanteloSDK::Helpers::AssetBundles
