/*
 * Parses deep-link and reward-token messages and raises one event for each that fits; a message
 * that does not fit is logged and dropped. No host is needed, because nothing is stored or started
 * here. The three reward-token messages share the RewardResponse record, and each event carries
 * only part of it.
 */
#pragma once
// Deep links and reward tokens.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/callbacks/ResponseRecords.h"
#include "sdk/json/JSONObject.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class DeepLinkCallbacks {
public:
    using DeepLinkReceived = engine::Event<const std::string&, const Json::JSONObjectPtr&>;  // url, payload
    // token, reward, rewardType
    using RewardTokenReceived =
        engine::Event<const std::string&, const std::vector<RewardObject>&, const std::string&>;
    using RewardTokenClaimed = engine::Event<const std::vector<RewardObject>&, const std::string&>;
    // rewardType, error (empty when the payload has none)
    using RewardTokenClaimFailed = engine::Event<const std::string&, const std::optional<VanteloErrorMessage>&>;

    DeepLinkReceived OnDeepLinkReceived;
    RewardTokenReceived OnRewardTokenReceived;
    // The token is not among the arguments, so a handler cannot tell from this event alone which
    // token was claimed.
    RewardTokenClaimed OnRewardTokenClaimed;
    RewardTokenClaimFailed OnRewardTokenClaimFailed;

    void fireDeepLinkReceived(const std::string& data);
    void fireRewardTokenReceived(const std::string& data);
    void fireRewardTokenClaimed(const std::string& data);
    void fireRewardTokenClaimFailed(const std::string& data);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
