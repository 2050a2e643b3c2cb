#pragma once
// Every key the game keeps in the device key-value store. Other code names keys through this
// table instead of spelling the strings. Two names differ from their keys: tyreType is stored
// as "tryeType" and PlayerExperience as "playerExperience"; devices already hold those keys.
// Per-kart upgrade keys are the name followed by the kart model number ("engineLevel5").

#include <string_view>

namespace moorgame {

class PlayerPrefNames {
public:
    // Saved choices
    static constexpr std::string_view playerName = "playerName";
    static constexpr std::string_view playerNameChanged = "playerNameChanged";
    static constexpr std::string_view playerKart = "playerKart";
    static constexpr std::string_view playerKartMat = "playerKartMat";
    static constexpr std::string_view tryKartModel = "tryKartModel";
    static constexpr std::string_view tryKartMatId = "tryKartMatId";
    static constexpr std::string_view tryHat = "tryHat";
    static constexpr std::string_view engineLevel = "engineLevel";
    static constexpr std::string_view tyreType = "tryeType";
    static constexpr std::string_view chasis = "chasis";
    static constexpr std::string_view flagType = "flagType";
    static constexpr std::string_view flagId = "flagId";
    static constexpr std::string_view traces = "traces";
    static constexpr std::string_view character = "character";
    static constexpr std::string_view hat = "hat";
    static constexpr std::string_view hatPosId = "hatPosId";
    static constexpr std::string_view joystickType = "joystickType";

    // Currencies and experience
    static constexpr std::string_view softCurrency = "softCurrency";
    static constexpr std::string_view hardCurrency = "hardCurrency";
    static constexpr std::string_view playerLevel = "playerLevel";
    static constexpr std::string_view PlayerExperience = "playerExperience";
    static constexpr std::string_view playerTotalKills = "playerTotalKills";
    static constexpr std::string_view playerTotalWins = "playerTotalWins";

    // Energy
    static constexpr std::string_view energy = "energy";

    // Profile
    static constexpr std::string_view profileImageIndex = "profileImageIndex";
    static constexpr std::string_view coverImageIndex = "coverImageIndex";

    // Settings
    static constexpr std::string_view settings_music = "settings_music";
    static constexpr std::string_view settings_sfx = "settings_sfx";
    static constexpr std::string_view settings_vibration = "settings_vibration";
};

}  // namespace moorgame
