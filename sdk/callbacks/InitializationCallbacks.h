#pragma once
// Start-up and identity notifications of the native side.

#include <string>

#include "engine/core/Event.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class InitializationCallbacks {
public:
    enum class UpdateStatus { Recommended = 0, Forced = 1 };

    using InitializationCompleted = engine::Event<>;
    using UserIdChangeRequest = engine::Event<const std::string&>;  // newUserId
    using UserIdChangeCompleted = engine::Event<>;
    using GameVersionStatus = engine::Event<UpdateStatus>;

    InitializationCompleted OnInitializationCompleted;
    UserIdChangeRequest OnUserIdChangeRequest;
    UserIdChangeCompleted OnUserIdChangeCompleted;
    GameVersionStatus OnGameVersionStatus;

    void fireInitializationCompleted(const std::string& payload = {});  // the payload is ignored
    void fireUserIdChangeRequest(const std::string& newUserId);
    void fireUserIdChangeCompleted();
    // "recommended" gives Recommended, "forced" Forced, anything else Recommended.
    void fireGameVersionStatus(const std::string& status);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
