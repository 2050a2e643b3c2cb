#pragma once
// The tracking-permission status; no Android message raises it, the in-game privacy screens listen.

#include "engine/core/Event.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class ATTrackingCallbacks {
public:
    enum class ATTPermissionStatusEnum { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    using ATTPermissionStatus = engine::Event<ATTPermissionStatusEnum>;
    ATTPermissionStatus OnATTPermissionStatus;

    // The last status raised.
    ATTPermissionStatusEnum currentStatus = ATTPermissionStatusEnum::NotDetermined;

    void fireATTPermissionStatus(ATTPermissionStatusEnum status);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
