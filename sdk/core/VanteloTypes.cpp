/*
 * Turns the banner and store enums into the text that the native side receives. The returned views
 * point at string literals, so they stay valid for the whole run.
 */
#include "sdk/core/VanteloTypes.h"

namespace VanteloSDK::Base::SDK {

std::string_view MemberName(BannerPosition value) {
    switch (value) {
        case BannerPosition::TOP:
            return "TOP";
        case BannerPosition::BOTTOM:
            return "BOTTOM";
        case BannerPosition::NULL_:
            break;
    }
    // Reached by NULL_ and by a number outside the enum, so the function returns text for any
    // input.
    return "NULL";
}

std::string_view MemberName(BannerAdSize value) {
    switch (value) {
        case BannerAdSize::BANNER:
            return "BANNER";
        case BannerAdSize::LEADERBOARD:
            return "LEADERBOARD";
        case BannerAdSize::FULL_BANNER:
            return "FULL_BANNER";
        case BannerAdSize::LARGE_BANNER:
            return "LARGE_BANNER";
        case BannerAdSize::SMART_BANNER:
            return "SMART_BANNER";
        case BannerAdSize::MEDIUM_RECTANGLE:
            return "MEDIUM_RECTANGLE";
        case BannerAdSize::NULL_:
            break;
    }
    return "NULL";
}

std::string_view MemberName(enumAndroidStore value) {
    // Anything other than Amazon, even an out-of-range number, becomes "GooglePlay".
    return value == enumAndroidStore::Amazon ? "Amazon" : "GooglePlay";
}

}  // namespace VanteloSDK::Base::SDK
