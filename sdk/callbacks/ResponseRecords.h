/*
 * Defines the plain records that the fire operations read from JSON text and hand to subscribers.
 * Each struct is followed by a list of its fields, which ties the members to JSON keys, so
 * renaming a member also changes the key. Some fields hold JSON text or raw JSON values, which
 * leaves their parsing to whoever uses them.
 */
#pragma once
// The records the SDK's events carry, read from the native side's JSON (keys are field names).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/data/PlayerDataRecords.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

struct AdvertisementRewardData {
    std::string currencyName;
    std::string currencyId;
    int reward = 0;
};
// A member added to a struct has to be added to its list as well, or it keeps its default value
// after reading.
VANTELO_JSON_RECORD(AdvertisementRewardData, currencyName, currencyId, reward)

struct VanteloAdFinishedResponse {
    std::string type;    // advert type name
    std::string reason;  // close reason ("close", "dismiss")
    // Optional, so that no reward can be told apart from a reward of 0.
    std::optional<AdvertisementRewardData> reward;
    std::string network;
};
VANTELO_JSON_RECORD(VanteloAdFinishedResponse, type, reason, reward, network)

// The generic incoming record of "OnResponseReceived".
struct VanteloResponse {
    std::string name;
    std::string type;
    std::string action;
    std::string message;
};
VANTELO_JSON_RECORD(VanteloResponse, name, type, action, message)

struct PushNotificationRewardResponse : VanteloResponse {
    struct EventData {
        std::string currencyName;
        // An int here, while AdvertisementRewardData keeps its currencyId as text, so the two
        // cannot be compared without a conversion.
        int currencyId = 0;
        int reward = 0;
    };
    struct Data {
        EventData eventData;
    };
    Data data;
};
// The lists run from the innermost record outwards, since each outer record contains the one
// before it. The response's own list repeats the four inherited fields, so a field added to
// VanteloResponse must be added there too.
VANTELO_JSON_RECORD(PushNotificationRewardResponse::EventData, currencyName, currencyId, reward)
VANTELO_JSON_RECORD(PushNotificationRewardResponse::Data, eventData)
VANTELO_JSON_RECORD(PushNotificationRewardResponse, name, type, action, message, data)

struct AgeGateResponse {
    bool passed = false;
    std::string age;
    bool checkPrivacyPolicy = false;
};
VANTELO_JSON_RECORD(AgeGateResponse, passed, age, checkPrivacyPolicy)

struct RewardObject {
    int id = 0;
    std::string externalId;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(RewardObject, id, externalId, type, amount)

struct RewardResponse {
    std::string token;
    std::vector<RewardObject> reward;
    std::string rewardType;
    // Handed on as an optional by the claim-failed event; the other two reward-token events do not
    // pass it on.
    std::optional<VanteloErrorMessage> error;
};
VANTELO_JSON_RECORD(RewardResponse, token, reward, rewardType, error)

struct ImageContext {
    std::string imageType;
    std::string id;
    std::string imageUrl;
};
VANTELO_JSON_RECORD(ImageContext, imageType, id, imageUrl)

// The native side's user data, passed through to subscribers unchanged.
struct MergeConflictData {
    // A raw JSON value accepts any shape and starts as null, so a handler should check the type
    // before it looks inside.
    nlohmann::json playerData;
    nlohmann::json gameState;
    nlohmann::json missionData;
    nlohmann::json metaData;
};
VANTELO_JSON_RECORD(MergeConflictData, playerData, gameState, missionData, metaData)

struct MergeConflict {
    MergeConflictData localData;
    MergeConflictData remoteData;
};
VANTELO_JSON_RECORD(MergeConflict, localData, remoteData)

struct OtherUsersGameStateData {
    std::map<std::string, std::string> data;  // user id to game state
    std::string provider;
};
VANTELO_JSON_RECORD(OtherUsersGameStateData, data, provider)

// Each field holds JSON text of its own.
struct UserAvailableData {
    // The value is a string that contains JSON, as in {"wallet":"{\"a\":1}"}. After reading,
    // wallet holds the text {"a":1}, which needs a second parse.
    std::optional<std::string> wallet;
    std::optional<std::string> inventory;
    std::optional<std::string> containers;
    std::optional<std::string> missions;
};
VANTELO_JSON_RECORD(UserAvailableData, wallet, inventory, containers, missions)

struct MissionAvailableData {
    // Both texts go to the missions configuration holder as they are, either of them possibly
    // empty.
    std::optional<std::string> containers;
    std::optional<std::string> missions;
};
VANTELO_JSON_RECORD(MissionAvailableData, containers, missions)

struct TieredEventProgress {
    int tieredEventId = 0;
    int currentTierId = 0;
    int previousAmount = 0;
    int currentAmount = 0;
    bool completed = false;
    std::vector<int> completedTiers;
    std::vector<int> claimableTiers;
};
VANTELO_JSON_RECORD(TieredEventProgress, tieredEventId, currentTierId, previousAmount, currentAmount, completed,
                    completedTiers, claimableTiers)

struct PlayerDataNewUniqueItemInfo {
    // Unlike the records above, this struct has no field list after it.
    Helpers::PlayerData::UniquePlayerItem uniquePlayerItem;
    int bundleId = 0;
    int gachaId = 0;
    int tierId = 0;
    std::string reason;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
