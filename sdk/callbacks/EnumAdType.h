#pragma once
// Advert types and close reasons as the native side names them.

#include <string_view>

namespace VanteloSDK::Base::SDK::Callbacks {

enum class EnumAdType { RewardVideo = 0, Interstitial = 1, MoreApps = 2, Banner = 3, Unknown = 4 };

enum class EnumAdReason { Close = 0, Dismiss = 1, Unknown = 3 };

// Lower-cased and trimmed, then compared with "rewardvideo", "interstitial", "moreapps" and
// "banner"; anything else is Unknown.
EnumAdType AdTypeFromName(std::string_view name);
// The member name ("RewardVideo", ...).
std::string_view AdTypeName(EnumAdType type);

}  // namespace VanteloSDK::Base::SDK::Callbacks
