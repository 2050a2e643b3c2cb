#pragma once
// Small constant tables of the SDK: partner keys, advert networks and login networks.

namespace VanteloSDK::Base::SDK {

// Partner keys of AddExternalId / RemoveExternalId and of the externalIds given to Initialize.
struct ExternalPartners {
    static constexpr const char* GameUserId = "gameUserId";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* FacebookUserId = "facebookUserId";
    static constexpr const char* FacebookAppId = "facebookAppId";
    static constexpr const char* PlatformGameServices =
        "google_play_games";  // the Android game-services account
    static constexpr const char* GameCenter = "game_center";
    static constexpr const char* AdMob = "adMob";
    static constexpr const char* AppsFlyer = "appsFlyer";
    static constexpr const char* DeltaDNA = "deltaDNA";
    static constexpr const char* Helpshift = "helpshift";
    static constexpr const char* Adjust = "adjust";
    static constexpr const char* Steam = "steam";
    static constexpr const char* AppleSignIn = "appleSignIn";
    static constexpr const char* Firebase = "firebase";
    static constexpr const char* GameAnalytics = "gameAnalytics";
};

struct AdNetworks {
    static constexpr const char* AdMob = "adMob";
};

struct SocialLoginNetworks {
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* PlatformGameServices = "google_play_games";
    static constexpr const char* GameCenter = "game_center";
};

}  // namespace VanteloSDK::Base::SDK
