/*
 * Announces the mission configuration and its errors to subscribers. The payload is read as a
 * record whose two texts are handed to the missions configuration holder, and only then is the
 * event raised, so a handler can read the new configuration at once. A payload that does not fit
 * changes nothing. The host must outlive this object.
 */
#pragma once
// Mission configuration notifications; the configuration texts go to the missions holder first.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class MissionsCallbacks {
public:
    explicit MissionsCallbacks(CallbackHost& host) : _host(host) {}

    using MissionConfigurationAvailable = engine::Event<>;
    using MissionConfigurationNotAvailable = engine::Event<>;
    using MissionConfigurationError = engine::Event<const VanteloErrorMessage&>;

    MissionConfigurationAvailable OnMissionConfigurationAvailable;
    MissionConfigurationNotAvailable OnMissionConfigurationNotAvailable;
    MissionConfigurationError OnMissionConfigurationError;

    void fireMissionConfigurationAvailable(const std::string& data);
    void fireMissionConfigurationNotAvailable();
    void fireMissionConfigurationError(const std::string& errorMessage);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
