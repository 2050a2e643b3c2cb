/*
 * Holds the current list of asset bundles, rebuilt from JSON, and answers lookups by name or type.
 * Expiry is tested against the engine clock at the time of asking, and only HasAssetBundle applies
 * it; the two getters also return expired bundles.
 */
#include "sdk/services/AssetBundlesHelper.h"

#include "engine/core/Platform.h"

namespace VanteloSDK::Helpers::AssetBundles {

AssetBundle::AssetBundle(const VanteloAssetBundle& record)
    : Name(record.name),
      Type(record.type),
      EndDate(record.endDate),
      Url(record.url),
      Hash(VersionHash::Parse(record.hash)),
      Version(record.version > 0 ? static_cast<uint32_t>(record.version) : 0u) {}

bool AssetBundle::IsValid() const {
    // Zero or less means no end date. Otherwise it is in Unix milliseconds, and the bundle is
    // already invalid at that exact millisecond.
    if (EndDate <= 0) return true;
    return engine::Platform::clock().UtcNow().unixMilliseconds() < EndDate;
}

void AssetBundlesHelper::UpdateAssetBundles(const std::optional<std::string>& assetBundlesString) {
    if (!assetBundlesString) return;
    auto records = Json::JsonHelper::getObjectFromJson<std::vector<VanteloAssetBundle>>(*assetBundlesString);
    // Missing or unreadable input keeps the previous list, while a parsed empty list clears it.
    if (!records) return;
    std::vector<AssetBundle> bundles;
    bundles.reserve(records->size());
    for (const auto& record : *records) bundles.emplace_back(record);
    AssetBundles = std::move(bundles);
}

std::optional<AssetBundle> AssetBundlesHelper::GetAssetBundle(const std::string& name) const {
    for (const auto& bundle : AssetBundles) {
        if (bundle.Name == name) return bundle;
    }
    return std::nullopt;
}

std::vector<AssetBundle> AssetBundlesHelper::GetAssetBundlesOfType(const std::string& type) const {
    std::vector<AssetBundle> out;
    for (const auto& bundle : AssetBundles) {
        if (bundle.Type == type) out.push_back(bundle);
    }
    return out;
}

bool AssetBundlesHelper::HasAssetBundle(const std::string& name) const {
    for (const auto& bundle : AssetBundles) {
        // An expired match does not end the search, since a later entry may share the name.
        if (bundle.Name == name && bundle.IsValid()) return true;
    }
    return false;
}

}  // namespace VanteloSDK::Helpers::AssetBundles
