#pragma once
// The downloadable asset bundles the backend announces ("AssetBundlesAvailable"), kept in the
// order announced, and the lookups by name and type.
//
// Design decisions
// - EndDate is Unix time in milliseconds, as the native side sends its dates; a bundle is valid
//   until the platform clock's UTC time reaches it. An EndDate of 0 or below means no end (the
//   same rule as the catalogue's promotions).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/json/JsonHelper.h"
#include "sdk/services/BundleCache.h"

namespace VanteloSDK::Helpers::AssetBundles {

// One entry of the native list.
struct VanteloAssetBundle {
    std::string name;
    std::string type;
    int64_t endDate = 0;
    std::string url;
    std::string hash;  // empty when absent
    int version = 0;
};
VANTELO_JSON_RECORD(VanteloAssetBundle, name, type, endDate, url, hash, version)

struct AssetBundle {
    std::string Name;
    std::string Type;
    int64_t EndDate = 0;
    std::string Url;
    VersionHash Hash;      // all zero when the hash text is empty
    uint32_t Version = 0;  // 0 when the announced version is 0 or below

    AssetBundle() = default;
    explicit AssetBundle(const VanteloAssetBundle& record);
    bool IsValid() const;
};

class AssetBundlesHelper {
public:
    virtual ~AssetBundlesHelper() = default;

    std::vector<AssetBundle> AssetBundles;

    // Replaces the bundle list from a JSON array of bundles; text that cannot be read (one error
    // line) or a null text leaves the list as it was.
    virtual void UpdateAssetBundles(const std::optional<std::string>& assetBundlesString);

    // The first bundle of that name, valid or not; empty when there is none.
    std::optional<AssetBundle> GetAssetBundle(const std::string& name) const;
    std::vector<AssetBundle> GetAssetBundlesOfType(const std::string& type) const;
    // True when a bundle of that name is valid.
    bool HasAssetBundle(const std::string& name) const;
};

}  // namespace VanteloSDK::Helpers::AssetBundles
