#pragma once
// Game configuration and remote-configuration notifications, and the typed configuration read.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class ConfigCallbacks {
public:
    explicit ConfigCallbacks(CallbackHost& host) : _host(host) {}

    using ConfigUpdatedEvent = engine::Event<>;
    using ConfigError = engine::Event<const VanteloErrorMessage&>;
    using FirebaseRemoteConfigUpdated = engine::Event<>;

    ConfigUpdatedEvent OnConfigUpdated;
    ConfigError OnConfigError;
    FirebaseRemoteConfigUpdated OnFirebaseRemoteConfigUpdated;

    void fireConfigUpdated();
    void fireConfigError(const std::string& errorMessage);
    void fireFirebaseRemoteConfigUpdated();

    // The native game configuration (without the SDK's own sections) read as a T.
    template <typename T>
    std::optional<T> GetConfig() {
        std::optional<std::string> text = _host.GetConfigAll(false);
        if (!text) return std::nullopt;
        return Json::JsonHelper::getObjectFromJson<T>(*text);
    }

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
