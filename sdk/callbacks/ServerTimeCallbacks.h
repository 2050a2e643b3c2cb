#pragma once
// The server time answer.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class ServerTimeCallbacks {
public:
    using ServerTimeRequestSuccess = engine::Event<int64_t>;  // time
    using ServerTimeRequestFailed = engine::Event<const VanteloErrorMessage&>;

    ServerTimeRequestSuccess OnServerTimeRequestSuccess;
    ServerTimeRequestFailed OnServerTimeRequestFailed;

    // The payload is the time as a decimal 64-bit integer.
    void fireServerTimeRequestSuccess(const std::string& time);
    void fireServerTimeRequestFailed(const std::string& errorMessage);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
