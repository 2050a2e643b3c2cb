#pragma once
// What the fire operations need from the SDK's implementation object: its settings, the few
// operations the start-up chain continues with, and the data holders they feed. The
// implementation object of the SDK component implements it; tests use a fake.

#include <map>
#include <optional>
#include <string>

#include "sdk/services/DailyBonusHelper.h"

namespace VanteloSDK::Helpers::PlayerData {
class PlayerDataHelper;
}
namespace VanteloSDK::Helpers::GameData {
class VanteloGameDataHelper;
class PromotionsHelper;
}  // namespace VanteloSDK::Helpers::GameData
namespace VanteloSDK::Helpers::Missions {
class MissionsConfigurationHelper;
class MissionDataHelper;
}  // namespace VanteloSDK::Helpers::Missions
namespace VanteloSDK::Helpers::AssetBundles {
class AssetBundlesHelper;
}

namespace VanteloSDK::Base::SDK::Callbacks {

class CallbackHost {
public:
    virtual ~CallbackHost() = default;

    // ---- settings of the SDK component ----
    virtual bool CheckPrivacyPolicySetting() const = 0;  // the component's CheckPrivacyPolicy
    virtual bool UsePrivacyPolicyInGameScreen() const = 0;
    virtual bool COPPAEnabled() const = 0;
    virtual bool HasVanteloComponent() const = 0;

    // ---- operations the start-up chain and the services continue with ----
    virtual void VanteloInit(bool withPrivacyPolicy, bool coppaEnabled,
                             const std::map<std::string, std::string>* externalIds) = 0;
    virtual void CheckPrivacyPolicy() = 0;
    virtual void CheckPrivacyPolicyInGame() = 0;
    virtual void RegisterFabricExceptionHandlers() = 0;
    virtual void RegisterDevice() = 0;
    virtual std::optional<std::string> GetAllPromotions() = 0;
    virtual std::optional<std::string> GetConfigAll(bool withSdkConfig) = 0;
    // The native daily-bonus configuration built into a DailyBonus; empty when it cannot be read.
    virtual std::optional<Helpers::DailyBonuses::DailyBonus> GetDailyBonusConfig() = 0;
    // Adds a daily-bonus component to the SDK object and keeps it as the implementation's.
    virtual void AddDailyBonusHelper() = 0;
    // Starts the download of the daily-bonus screen on the SDK component.
    virtual void StartDailyBonusDownload() = 0;

    // ---- data holders ----
    virtual Helpers::PlayerData::PlayerDataHelper& GetPlayerDataObject() = 0;
    virtual Helpers::GameData::VanteloGameDataHelper& GetGameDataObject() = 0;
    virtual Helpers::GameData::PromotionsHelper& GetPromotionsObject() = 0;
    virtual Helpers::Missions::MissionsConfigurationHelper& GetMissionsConfigurationObject() = 0;
    virtual Helpers::Missions::MissionDataHelper& GetMissionDataObject() = 0;
    virtual Helpers::AssetBundles::AssetBundlesHelper& GetAssetBundlesObject() = 0;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
