/*
 * Stands in for the SDK behind the callback classes, so a test can fire a callback and see what it
 * asked for. Operations append a line to one shared list, and the holders keep the texts they are
 * fed. Two of the holders write to that shared list as well, which lets a test check the order of
 * a fetch, an update and an event. Answers come from public fields that a test sets before firing.
 */
#pragma once
// A callback host that records what the fire operations ask of the SDK, with holders that record
// what they are fed.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/CallbackHost.h"
#include "sdk/data/MissionDataHelper.h"
#include "sdk/data/MissionsConfigurationHelper.h"
#include "sdk/data/PlayerDataHelper.h"
#include "sdk/data/PromotionsHelper.h"
#include "sdk/data/VanteloGameDataHelper.h"
#include "sdk/services/AssetBundlesHelper.h"

namespace sdktest {

using namespace VanteloSDK;
using OptText = std::optional<std::string>;

// Keeps the two texts of each update in argument order instead of handling them. The log pointer
// may stay null, so the holder also works without a host; with one, the update takes its place
// among the host's calls.
struct RecordingPlayerData : Helpers::PlayerData::PlayerDataHelper {
    std::vector<std::string>* log = nullptr;
    std::vector<std::pair<OptText, OptText>> updates;
    void UpdatePlayerData(const OptText& w, const OptText& i) override {
        updates.emplace_back(w, i);
        if (log) log->push_back("UpdatePlayerData");
    }
};
// Has no link to the shared list, so mission updates are seen only in updates and not in the
// host's calls.
struct RecordingMissionData : Helpers::Missions::MissionDataHelper {
    std::vector<std::pair<OptText, OptText>> updates;
    void UpdateMissionData(const OptText& c, const OptText& m) override { updates.emplace_back(c, m); }
};
struct RecordingMissionsConfiguration : Helpers::Missions::MissionsConfigurationHelper {
    std::vector<std::pair<OptText, OptText>> updates;
    void UpdateMissionConfigurationData(const OptText& c, const OptText& m) override { updates.emplace_back(c, m); }
};
// Reports success whatever the text is, so a caller that checks the result goes on. The log line
// includes the text, with "null" for an absent one, so that an absent text differs from an empty
// one.
struct RecordingPromotions : Helpers::GameData::PromotionsHelper {
    std::vector<std::string>* log = nullptr;
    std::vector<OptText> updates;
    bool UpdatePromotions(const OptText& t) override {
        updates.push_back(t);
        if (log) log->push_back("UpdatePromotions " + t.value_or("null"));
        return true;
    }
};
// Accepts each text as it comes and leaves no line in the host's calls; a test has to look at
// updates to see that it was reached.
struct RecordingGameData : Helpers::GameData::VanteloGameDataHelper {
    std::vector<OptText> updates;
    bool UpdateVanteloGameData(const OptText& t) override {
        updates.push_back(t);
        return true;
    }
};
struct RecordingAssetBundles : Helpers::AssetBundles::AssetBundlesHelper {
    std::vector<OptText> updates;
    void UpdateAssetBundles(const OptText& t) override { updates.push_back(t); }
};

class FakeCallbackHost : public Base::SDK::Callbacks::CallbackHost {
public:
    // Both holders point at this host's own list, so their lines fall between the host's in the
    // order things happened. Holders without a log pointer are left out of that order.
    FakeCallbackHost() {
        playerData.log = &calls;
        promotions.log = &calls;
    }

    bool checkPrivacyPolicy = true;
    bool inGamePrivacy = false;
    bool coppa = false;
    bool hasComponent = true;
    // The default reply holds one promotion, and its exact text turns up again in the
    // "UpdatePromotions" line when it is passed on.
    OptText allPromotions = std::string("[{\"id\":7,\"amountPurchased\":2}]");
    // Empty unless a test fills it, in which case GetDailyBonusConfig hands it out.
    std::optional<Helpers::DailyBonuses::DailyBonus> dailyBonus;
    std::vector<std::string> calls;

    // The four setting queries leave no line in calls, so exact comparisons of the list are not
    // disturbed by how often a setting is read.
    bool CheckPrivacyPolicySetting() const override { return checkPrivacyPolicy; }
    bool UsePrivacyPolicyInGameScreen() const override { return inGamePrivacy; }
    bool COPPAEnabled() const override { return coppa; }
    bool HasVanteloComponent() const override { return hasComponent; }
    // The line reads like "VanteloInit true false ids". The last word only tells that a map was
    // passed; its contents are not recorded.
    void VanteloInit(bool withPrivacyPolicy, bool coppaEnabled, const std::map<std::string, std::string>* ids) override {
        calls.push_back(std::string("VanteloInit ") + (withPrivacyPolicy ? "true" : "false") + " " +
                        (coppaEnabled ? "true" : "false") + (ids ? " ids" : ""));
    }
    void CheckPrivacyPolicy() override { calls.push_back("CheckPrivacyPolicy"); }
    void CheckPrivacyPolicyInGame() override { calls.push_back("CheckPrivacyPolicyInGame"); }
    void RegisterFabricExceptionHandlers() override { calls.push_back("RegisterFabricExceptionHandlers"); }
    void RegisterDevice() override { calls.push_back("RegisterDevice"); }
    OptText GetAllPromotions() override {
        calls.push_back("GetAllPromotions");
        return allPromotions;
    }
    // The reply is the same for both values of the flag, so the recorded line is the only place
    // where the flag shows.
    OptText GetConfigAll(bool withSdkConfig) override {
        calls.push_back(std::string("GetConfigAll ") + (withSdkConfig ? "true" : "false"));
        return std::string("{\"a\":1}");
    }
    std::optional<Helpers::DailyBonuses::DailyBonus> GetDailyBonusConfig() override {
        calls.push_back("GetDailyBonusConfig");
        return dailyBonus;
    }
    void AddDailyBonusHelper() override { calls.push_back("AddDailyBonusHelper"); }
    void StartDailyBonusDownload() override { calls.push_back("StartDailyBonusDownload"); }

    // The holder getters return the host's own members and record nothing, so the references hold
    // only while the host lives.
    Helpers::PlayerData::PlayerDataHelper& GetPlayerDataObject() override { return playerData; }
    Helpers::GameData::VanteloGameDataHelper& GetGameDataObject() override { return gameData; }
    Helpers::GameData::PromotionsHelper& GetPromotionsObject() override { return promotions; }
    Helpers::Missions::MissionsConfigurationHelper& GetMissionsConfigurationObject() override {
        return missionsConfiguration;
    }
    Helpers::Missions::MissionDataHelper& GetMissionDataObject() override { return missionData; }
    Helpers::AssetBundles::AssetBundlesHelper& GetAssetBundlesObject() override { return assetBundles; }

    RecordingPlayerData playerData;
    RecordingGameData gameData;
    RecordingPromotions promotions;
    RecordingMissionsConfiguration missionsConfiguration;
    RecordingMissionData missionData;
    RecordingAssetBundles assetBundles;
};

}  // namespace sdktest
