/*
 * Turns the native side's daily-bonus messages into events. An announced bonus first goes through
 * the host, which adds the component, supplies the configuration and may start a download, so
 * handlers run after that work. The other messages only raise their event, with the error text
 * parsed into a record first. The host is held by reference and must outlive this object.
 */
#pragma once
// Daily-bonus notifications; an announced bonus gets its component and configuration first.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class DailyBonusCallbacks {
public:
    explicit DailyBonusCallbacks(CallbackHost& host) : _host(host) {}

    using DailyBonusOpen = engine::Event<>;
    using DailyBonusAvailable = engine::Event<>;
    using DailyBonusNotAvailable = engine::Event<>;
    using DailyBonusClosed = engine::Event<>;
    using DailyBonusReward = engine::Event<const std::string&>;  // rewardList, as received
    using DailyBonusError = engine::Event<const VanteloErrorMessage&>;

    DailyBonusOpen OnDailyBonusOpen;
    DailyBonusAvailable OnDailyBonusAvailable;
    DailyBonusNotAvailable OnDailyBonusNotAvailable;
    DailyBonusClosed OnDailyBonusClosed;
    DailyBonusReward OnDailyBonusReward;
    DailyBonusError OnDailyBonusError;

    void fireDailyBonusOpen();
    void fireDailyBonusAvailable(const std::string& type);
    void fireDailyBonusNotAvailable();
    void fireDailyBonusClosed();
    // The list is passed on as the text received, with no JSON check, so a handler has to parse it
    // and cope with malformed text.
    void fireDailyBonusReward(const std::string& rewardList);
    void fireDailyBonusError(const std::string& errorMessage);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
