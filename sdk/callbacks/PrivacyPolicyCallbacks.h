#pragma once
// The privacy-consent result; an acceptance initialises the native side and registers the device.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class PrivacyPolicyCallbacks {
public:
    explicit PrivacyPolicyCallbacks(CallbackHost& host) : _host(host) {}

    using PrivacyPolicyStatus = engine::Event<bool>;  // accepted
    PrivacyPolicyStatus OnPrivacyPolicyStatus;

    // "true" or "false" in any letter case.
    void firePrivacyPolicyStatus(const std::string& sAccepted);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
