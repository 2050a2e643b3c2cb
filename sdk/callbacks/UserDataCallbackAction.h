#pragma once
// A per-request callback for one player-data operation: its id travels to the native side as the
// request's custom callback id and comes back as "callbackId", which routes the answer here instead
// of to the general events.

#include <functional>
#include <memory>
#include <string>

#include "sdk/callbacks/ResponseRecords.h"
#include "sdk/data/PlayerDataRecords.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

struct PlayerDataUpdatedResult {
    std::string Reason;
    Helpers::PlayerData::PlayerDataUpdatedData PlayerDataUpdatedData;
};

struct UserDataErrorResult {
    VanteloErrorMessage ErrorMessage;
};

struct PlayerDataNewUniqueItemResult {
    PlayerDataNewUniqueItemInfo UniquePlayerItemInfo;
};

class UserDataCallbackAction {
public:
    // A fresh GUID in its text form ("8-4-4-4-12" lower-case hex digits).
    UserDataCallbackAction();

    const std::string CallbackId;
    std::function<void(const PlayerDataUpdatedResult&)> PlayerDataUpdatedAction;
    std::function<void(const UserDataErrorResult&)> UserDataErrorAction;
    std::function<void(const PlayerDataNewUniqueItemResult&)> PlayerDataNewUniqueItemAction;

    static std::string NewGuid();
};

using UserDataCallbackActionPtr = std::shared_ptr<UserDataCallbackAction>;

}  // namespace VanteloSDK::Base::SDK::Callbacks
