#pragma once
// The daily bonus: its configuration records and the component that downloads, fills and shows
// the in-game bonus screen (for the configuration type "assetBundle").
//
// Design decisions
// - The screen comes from a bundle (see BundleCache.h) at the configuration's URL, versioned by
//   the hash of the URL text; a bundle already in the cache is loaded from there, so the template
//   is ready whether or not it had to be downloaded.
// - The screen's buttons bind to the actions "CloseDailyBonus" and "CollectDailyBonusReward".
// - Showing without a template, or with day entries missing from the screen, logs a warning and
//   skips what is missing instead of failing.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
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
    static constexpr const char* kAssetBundleType = "assetBundle";
    static constexpr const char* kTemplateName = "DailyBonus";

    // The current configuration, one per process; empty before the first announcement.
    static std::optional<DailyBonuses::DailyBonus> DailyBonus;
    // The screen template from the downloaded bundle, or empty.
    static std::optional<engine::Template> VanteloDailyBonus;
    // The copy of the template that is on screen, or null.
    static engine::Ptr<engine::GameObject> TempVanteloDailyBonus;

    // Loads the screen template of the current configuration's URL, from the cache or by
    // downloading it (over several frames). Run it on a component that lives long enough.
    static engine::Routine DownloadDailyBonusAssets();
    // Reads a bundle text and keeps its "DailyBonus" template; false when it has none.
    static bool LoadDailyBonusTemplate(const std::string& bundleText);

    // Creates the screen, fills one entry per configured day, raises the open event and shows it.
    static void ShowDailyBonus();
    // Raises the closed event and takes the screen away.
    static void CloseDailyBonus();
    // Asks the native side for today's reward and takes the screen away; the reward arrives later.
    static void CollectDailyBonusReward();
};

}  // namespace VanteloSDK::Helpers::DailyBonuses
