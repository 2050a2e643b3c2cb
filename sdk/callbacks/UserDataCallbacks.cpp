/*
 * Turns text payloads about player data, game state and missions into typed records, pushes them
 * into the host's data objects and then notifies listeners. Errors, player data updates and new
 * unique items may name a callback id; such an answer goes to the action registered under it, and
 * otherwise the general event is raised. An action therefore has to be registered before its
 * answer arrives. A payload that cannot be read ends the operation without an event.
 */
#include "sdk/callbacks/UserDataCallbacks.h"

#include "sdk/callbacks/FireSupport.h"
#include "sdk/data/PlayerDataHelper.h"

namespace VanteloSDK::Base::SDK::Callbacks {

using detail::ObjectPayload;
using detail::ReadRecord;
using Helpers::PlayerData::PlayerDataUpdatedDataPre;
using Helpers::PlayerData::UniquePlayerItem;
using Helpers::PlayerData::UniquePlayerItemData;

namespace {
// An empty id is what the native side echoes for a request made without a callback.
bool HasCallbackId(const std::optional<std::string>& id) { return id && !id->empty(); }
}  // namespace

// A null action is ignored, as its id is needed for the key. CallbackId is const, so the key and
// the action's id cannot drift apart.
void UserDataCallbacks::AddCustomCallback(const UserDataCallbackActionPtr& action) {
    if (!action) return;
    callbackActions.emplace(action->CallbackId, action);  // keeps an existing entry
}

// The raw pointer is borrowed: the map's shared_ptr keeps the action alive while its entry exists.
UserDataCallbackAction* UserDataCallbacks::FindAction(const std::string& callbackId) const {
    auto it = callbackActions.find(callbackId);
    return it == callbackActions.end() ? nullptr : it->second.get();
}

// One record feeds two host objects: wallet and inventory go to player data, containers and
// missions to mission data. A false result means neither was touched, and callers then skip their
// event.
bool UserDataCallbacks::UpdateUserData(const std::string& data) {
    auto record = ReadRecord<UserAvailableData>(data);
    if (!record) return false;
    _host.GetPlayerDataObject().UpdatePlayerData(record->wallet, record->inventory);
    _host.GetMissionDataObject().UpdateMissionData(record->containers, record->missions);
    return true;
}

void UserDataCallbacks::fireUserDataAvailable(const std::string& data) {
    if (UpdateUserData(data)) OnUserDataAvailable.Raise();
}

void UserDataCallbacks::fireUserDataMergeSuccessful(const std::string& data) {
    if (UpdateUserData(data)) OnUserDataMergeSuccessful.Raise();
}

void UserDataCallbacks::fireUserDataMergeConflict(const std::string& data) {
    // Both sides of the conflict are passed on for the subscriber to compare; no host data is
    // changed here.
    if (auto conflict = ReadRecord<MergeConflict>(data)) {
        OnUserDataMergeConflict.Raise(conflict->localData, conflict->remoteData);
    }
}

void UserDataCallbacks::fireUserDataMergeFailed(const std::string& data) {
    ObjectPayload payload("UserDataMergeFailed", data);
    const std::optional<std::string> mergeData = payload.Text("mergeData");
    const std::optional<std::string> mergeType = payload.Text("mergeType");
    // Checked once after both reads, so a failure in either one suppresses the event, while a
    // merely absent field still goes out as an empty optional.
    if (!payload.ok()) return;
    OnUserDataMergeFailed.Raise(mergeData, mergeType);
}

void UserDataCallbacks::fireUserDataHandleMerge(const std::string& mergeType) { OnUserDataHandleMerge.Raise(mergeType); }
void UserDataCallbacks::fireUserDataSyncError() { OnUserDataSyncError.Raise(); }
void UserDataCallbacks::fireUserDataLockError() { OnUserDataLockError.Raise(); }

void UserDataCallbacks::fireUserDataError(const std::string& sErrorMessage) {
    ObjectPayload payload("UserDataError", sErrorMessage);
    const std::optional<std::string> callbackId = payload.Text("callbackId");
    // The nested error is taken as text because ReadError below parses it from a string.
    const std::optional<std::string> errorText = payload.Printed("error");
    if (!payload.ok()) return;
    if (!errorText) return detail::LogDropped("UserDataError", "\"error\" is missing");
    std::optional<VanteloErrorMessage> error = detail::ReadError(*errorText);
    if (!error) return;
    // A non-empty id commits the answer to the per-request route. If the id is unknown or its
    // action has no error handler, the general event is still not raised.
    if (HasCallbackId(callbackId)) {
        UserDataCallbackAction* action = FindAction(*callbackId);
        if (action && action->UserDataErrorAction) action->UserDataErrorAction(UserDataErrorResult{*error});
        return;
    }
    OnUserDataError.Raise(*error);
}

void UserDataCallbacks::firePlayerDataUpdated(const std::string& data) {
    std::optional<PlayerDataUpdatedDataPre> pre = ReadRecord<PlayerDataUpdatedDataPre>(data);
    if (!pre) return;
    Helpers::PlayerData::PlayerDataUpdatedData built = pre->Build();
    // Runs before either route, so the host's player data has been given the new wallet and
    // inventory by the time a handler is called, even for an answer whose id matches no action.
    _host.GetPlayerDataObject().UpdatePlayerData(pre->wallet, pre->inventory);
    if (HasCallbackId(pre->callbackId)) {
        UserDataCallbackAction* action = FindAction(*pre->callbackId);
        if (action && action->PlayerDataUpdatedAction) {
            action->PlayerDataUpdatedAction(PlayerDataUpdatedResult{built.reason, built});
        }
        // Keeps a targeted answer away from the general subscribers. A missing id or "" skips this
        // block and reaches the event below.
        return;
    }
    OnPlayerDataUpdated.Raise(built.reason, built);
}

void UserDataCallbacks::firePlayerDataNewUniqueItem(const std::string& uniquePlayerItemJSON) {
    ObjectPayload payload("PlayerDataNewUniqueItem", uniquePlayerItemJSON);
    const std::optional<std::string> callbackId = payload.Text("callbackId");
    Json::JSONObjectPtr innerObject = payload.Object("newUniqueItemJSON");
    if (!payload.ok()) return;
    // The ids, reason and item live one level down, in the inner object, whereas callbackId was
    // read from the outer one.
    ObjectPayload inner("PlayerDataNewUniqueItem", innerObject);
    PlayerDataNewUniqueItemInfo info;
    info.bundleId = inner.Int("bundleId");
    info.gachaId = inner.Int("gachaId");
    info.tierId = inner.Int("tierId");
    // A missing reason becomes an empty string, unlike a missing "uniqueItem", which drops the
    // whole notification.
    info.reason = inner.Text("reason").value_or("");
    const std::optional<std::string> itemText = inner.Printed("uniqueItem");
    if (!inner.ok()) return;
    if (!itemText) return detail::LogDropped("PlayerDataNewUniqueItem", "\"uniqueItem\" is missing");
    // The item is parsed as a record of its own, then converted to the UniquePlayerItem that
    // handlers receive.
    std::optional<UniquePlayerItemData> item = ReadRecord<UniquePlayerItemData>(*itemText);
    if (!item) return;
    info.uniquePlayerItem = UniquePlayerItem(*item);
    if (HasCallbackId(callbackId)) {
        UserDataCallbackAction* action = FindAction(*callbackId);
        if (action && action->PlayerDataNewUniqueItemAction) {
            action->PlayerDataNewUniqueItemAction(PlayerDataNewUniqueItemResult{info});
        }
        // Reached even when no handler ran, so an id without a matching action ends here quietly.
        return;
    }
    OnPlayerDataNewUniqueItem.Raise(info);
}

void UserDataCallbacks::firePlayerDataEmptyGacha() { OnPlayerDataEmptyGacha.Raise(); }
void UserDataCallbacks::fireGameStateUpdated(const std::string& access) { OnGameStateUpdated.Raise(access); }

void UserDataCallbacks::fireOtherUsersGameStateLoaded(const std::string& data) {
    if (auto record = ReadRecord<OtherUsersGameStateData>(data)) OnOtherUsersGameStateDataLoaded.Raise(*record);
}

void UserDataCallbacks::fireMissionDataUpdated(const std::string& data) {
    auto pre = ReadRecord<Helpers::Missions::MissionDataUpdatedDataPre>(data);
    if (!pre) return;
    Helpers::Missions::MissionDataUpdatedData built = pre->Build();
    // Mission data goes to the host first, so subscribers are told after the update call. There is
    // no callback id on this path; the event is the sole outlet.
    _host.GetMissionDataObject().UpdateMissionData(pre->containers, pre->missions);
    OnMissionDataUpdated.Raise(built.reason, built);
}

}  // namespace VanteloSDK::Base::SDK::Callbacks
