/*
 * Declares the advert events that game code listens to, each paired with a fire method for the
 * side that reports it.
 */
#pragma once
// Advert notifications: availability, start and finish of adverts, parental gate and
// push-notification rewards.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/EnumAdType.h"
#include "sdk/callbacks/ResponseRecords.h"

namespace VanteloSDK::Base::SDK::Callbacks {

// The events belong to the object, not the class, so listeners must subscribe on the same instance
// whose fire methods are called.
class AdvertisementCallbacks {
public:
    using AdsInitializedEvent = engine::Event<>;
    using AdStartedEvent = engine::Event<EnumAdType>;
    using AdAvailableEvent = engine::Event<EnumAdType>;
    using AdNotAvailableEvent = engine::Event<EnumAdType>;
    using AdFinishedEvent = engine::Event<const VanteloAdFinishedResponse&>;
    using OpenParentalGateEvent = engine::Event<>;
    using RewardEvent = engine::Event<const PushNotificationRewardResponse&>;

    AdsInitializedEvent OnAdsInitialized;
    AdStartedEvent OnAdStarted;
    AdAvailableEvent OnAdAvailable;
    AdNotAvailableEvent OnAdNotAvailable;
    // The record is passed by reference; a listener that needs it after the call should copy it.
    AdFinishedEvent OnAdFinished;
    OpenParentalGateEvent OnOpenParentalGate;
    RewardEvent OnReward;

    void fireAdsInitialized();
    // Takes the advert type as text, while listeners of OnAdStarted receive an EnumAdType.
    void fireAdStart(const std::string& adType);
    void fireAdAvailable(const std::string& adType);
    void fireAdNotAvailable(const std::string& adType);
    void fireAdFinished(const std::string& response);
    void fireOpenParentalGate();
    void fireOnRewardEvent(const PushNotificationRewardResponse& rewardResponse);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
