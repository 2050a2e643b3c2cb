/*
 * Converts advert type names to enum values and back. Reading is lenient about letter case and
 * surrounding white space, while writing gives one fixed spelling, so a name read and written
 * again comes out normalised.
 */
#include "sdk/callbacks/EnumAdType.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace VanteloSDK::Base::SDK::Callbacks {

EnumAdType AdTypeFromName(std::string_view name) {
    // The parameter is unsigned char because isspace is undefined for negative char values. For
    // example "  RewardVideo " is trimmed and lowered to "rewardvideo" before the comparisons.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && isSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "rewardvideo") return EnumAdType::RewardVideo;
    if (lower == "interstitial") return EnumAdType::Interstitial;
    if (lower == "moreapps") return EnumAdType::MoreApps;
    if (lower == "banner") return EnumAdType::Banner;
    return EnumAdType::Unknown;
}

std::string_view AdTypeName(EnumAdType type) {
    switch (type) {
        case EnumAdType::RewardVideo:
            return "RewardVideo";
        case EnumAdType::Interstitial:
            return "Interstitial";
        case EnumAdType::MoreApps:
            return "MoreApps";
        case EnumAdType::Banner:
            return "Banner";
        case EnumAdType::Unknown:
            break;
    }
    // Reached for Unknown and also for a value outside the enumerators, such as one cast from an
    // int.
    return "Unknown";
}

}  // namespace VanteloSDK::Base::SDK::Callbacks
