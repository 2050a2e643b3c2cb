// The fire operations that continue the start-up chain: initialisation, age gate and privacy.

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "sdk/callbacks/AgeGateCallbacks.h"
#include "sdk/callbacks/FireSupport.h"
#include "sdk/callbacks/InitializationCallbacks.h"
#include "sdk/callbacks/PrivacyPolicyCallbacks.h"
#include "sdk/callbacks/ResponseRecords.h"

namespace VanteloSDK::Base::SDK::Callbacks {

// ---- InitializationCallbacks ----------------------------------------------------------------

void InitializationCallbacks::fireInitializationCompleted(const std::string&) { OnInitializationCompleted.Raise(); }

void InitializationCallbacks::fireUserIdChangeRequest(const std::string& newUserId) {
    OnUserIdChangeRequest.Raise(newUserId);
}

void InitializationCallbacks::fireUserIdChangeCompleted() { OnUserIdChangeCompleted.Raise(); }

// Only the exact text "forced" selects Forced. Any other value, including "Forced" or an empty
// string, becomes Recommended.
void InitializationCallbacks::fireGameVersionStatus(const std::string& status) {
    OnGameVersionStatus.Raise(status == "forced" ? UpdateStatus::Forced : UpdateStatus::Recommended);
}

// ---- AgeGateCallbacks -----------------------------------------------------------------------

void AgeGateCallbacks::fireAgeGateStatus(const std::string& status) {
    std::optional<AgeGateResponse> response = detail::ReadRecord<AgeGateResponse>(status);
    // Without a readable record nothing follows: no host call and no event.
    if (!response) return;
    if (response->passed) {
        // The host setting is consulted only when the response asks for the check. With passed
        // true and checkPrivacyPolicy false, control goes straight to VanteloInit.
        if (response->checkPrivacyPolicy && _host.CheckPrivacyPolicySetting()) {
            if (_host.UsePrivacyPolicyInGameScreen()) {
                _host.CheckPrivacyPolicyInGame();
            } else {
                _host.CheckPrivacyPolicy();
            }
        } else {
            _host.VanteloInit(false, true, nullptr);
        }
    }
    // Raised for a failed age gate too, and after the host calls above, so subscribers hear of the
    // result once the next step has been requested.
    OnAgeGateStatus.Raise(response->passed, response->age, response->checkPrivacyPolicy);
}

// ---- PrivacyPolicyCallbacks -----------------------------------------------------------------

void PrivacyPolicyCallbacks::firePrivacyPolicyStatus(const std::string& sAccepted) {
    std::string text = sAccepted;
    // The unsigned char parameter matters, since std::isspace is undefined for negative char
    // values.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    // base() turns the reverse iterator into the position just past the last non-space character,
    // so " True\n" ends up as "true" after lowercasing. Blank text is already empty here.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Rejected before any host call, so malformed text counts neither as consent nor as refusal.
    if (text != "true" && text != "false") {
        detail::LogDropped("PrivacyPolicyStatus", "the payload is neither \"true\" nor \"false\"");
        return;
    }
    const bool accepted = text == "true";
    if (accepted) {
        // The first argument is false when the in-game policy screen is in use and true otherwise.
        _host.VanteloInit(!_host.UsePrivacyPolicyInGameScreen(), _host.COPPAEnabled(), nullptr);
        _host.RegisterFabricExceptionHandlers();
        // VanteloInit registered the device already; the second registration is what the native
        // side has always been sent on this path.
        if (_host.HasVanteloComponent()) _host.RegisterDevice();
    }
    // Tested after the accepted branch, so consent still initialises the host when nobody is
    // subscribed.
    if (!OnPrivacyPolicyStatus.HasSubscribers()) {
        engine::Log::Info("event null");
        return;
    }
    engine::Log::Info("event fired!");
    OnPrivacyPolicyStatus.Raise(accepted);
}

}  // namespace VanteloSDK::Base::SDK::Callbacks
