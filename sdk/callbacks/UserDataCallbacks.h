/*
 * Receives player data, game state and mission notifications as text and hands them out either as
 * general events or to a single request's action. Fire methods parse their payload where it has
 * structure, update the host's data objects where it carries new state, and only then notify.
 * Player data answers that name a callback id are looked up in the registry instead of being
 * broadcast, so AddCustomCallback has to run before the answer is fired.
 */
#pragma once
// Player data, game state and mission progress notifications, and the registry of per-request
// callbacks that player-data operations use.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/callbacks/ResponseRecords.h"
#include "sdk/callbacks/UserDataCallbackAction.h"
#include "sdk/data/MissionDataHelper.h"
#include "sdk/data/PlayerDataRecords.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class UserDataCallbacks {
public:
    // The host is held by reference and not owned, so it must outlive this object.
    explicit UserDataCallbacks(CallbackHost& host) : _host(host) {}

    using UserDataAvailable = engine::Event<>;
    using UserDataMergeSuccessful = engine::Event<>;
    // localDataMergeData, remoteDataMergeData
    using UserDataMergeConflict = engine::Event<const MergeConflictData&, const MergeConflictData&>;
    // mergeData, mergeType (each empty when the payload lacks it)
    using UserDataMergeFailed = engine::Event<const std::optional<std::string>&, const std::optional<std::string>&>;
    using UserDataHandleMerge = engine::Event<const std::string&>;  // mergeType
    using UserDataSyncError = engine::Event<>;
    using UserDataLockError = engine::Event<>;
    using UserDataError = engine::Event<const VanteloErrorMessage&>;
    using PlayerDataUpdated = engine::Event<const std::string&, const Helpers::PlayerData::PlayerDataUpdatedData&>;
    using PlayerDataNewUniqueItem = engine::Event<const PlayerDataNewUniqueItemInfo&>;
    using PlayerDataEmptyGacha = engine::Event<>;
    using GameStateUpdated = engine::Event<const std::string&>;  // access
    using OtherUsersGameStateDataLoaded = engine::Event<const OtherUsersGameStateData&>;
    using MissionDataUpdated = engine::Event<const std::string&, const Helpers::Missions::MissionDataUpdatedData&>;

    // Raised only after the payload was read and the host's player and mission data were updated;
    // the same holds for the merge-successful event below.
    UserDataAvailable OnUserDataAvailable;
    UserDataMergeSuccessful OnUserDataMergeSuccessful;
    UserDataMergeConflict OnUserDataMergeConflict;
    UserDataMergeFailed OnUserDataMergeFailed;
    UserDataHandleMerge OnUserDataHandleMerge;
    UserDataSyncError OnUserDataSyncError;
    UserDataLockError OnUserDataLockError;
    // Sees only errors that carry no callback id or an empty one; the rest belong to the request's
    // own action.
    UserDataError OnUserDataError;
    // The first argument repeats the reason held in the second, so a handler can use either.
    PlayerDataUpdated OnPlayerDataUpdated;
    PlayerDataNewUniqueItem OnPlayerDataNewUniqueItem;
    PlayerDataEmptyGacha OnPlayerDataEmptyGacha;
    GameStateUpdated OnGameStateUpdated;
    // Raised by fireOtherUsersGameStateLoaded, whose name lacks the word "Data".
    OtherUsersGameStateDataLoaded OnOtherUsersGameStateDataLoaded;
    MissionDataUpdated OnMissionDataUpdated;

    // Per-request callbacks by id; entries are never removed.
    std::map<std::string, UserDataCallbackActionPtr> callbackActions;
    // Adds the action unless its id is already registered.
    void AddCustomCallback(const UserDataCallbackActionPtr& action);

    void fireUserDataAvailable(const std::string& data);
    void fireUserDataMergeSuccessful(const std::string& data);
    void fireUserDataMergeConflict(const std::string& data);
    void fireUserDataMergeFailed(const std::string& data);
    // The merge type is forwarded as received, with no parsing or validation; the access text of
    // fireGameStateUpdated is treated the same way.
    void fireUserDataHandleMerge(const std::string& mergeType);
    void fireUserDataSyncError();
    void fireUserDataLockError();
    void fireUserDataError(const std::string& sErrorMessage);
    void firePlayerDataUpdated(const std::string& data);
    void firePlayerDataNewUniqueItem(const std::string& uniquePlayerItemJSON);
    void firePlayerDataEmptyGacha();
    void fireGameStateUpdated(const std::string& access);
    void fireOtherUsersGameStateLoaded(const std::string& data);
    void fireMissionDataUpdated(const std::string& data);

private:
    // The registered action for a callback id, or null.
    UserDataCallbackAction* FindAction(const std::string& callbackId) const;
    // The wallet, inventory and mission texts of "UserDataAvailable" and "UserDataMergeSuccessful".
    bool UpdateUserData(const std::string& data);

    // A reference member cannot be reseated, so objects of this class are not assignable.
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
