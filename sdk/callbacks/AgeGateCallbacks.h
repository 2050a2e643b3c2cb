#pragma once
// The age-gate result; a pass continues the start-up with the privacy step or the initialisation.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class AgeGateCallbacks {
public:
    explicit AgeGateCallbacks(CallbackHost& host) : _host(host) {}

    using AgeGateStatus = engine::Event<bool, const std::string&, bool>;  // passed, age, checkPrivacyPolicy
    AgeGateStatus OnAgeGateStatus;

    void fireAgeGateStatus(const std::string& status);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
