/*
 * Converts mission and container progress between JSON records, whose status is text, and run-time
 * records, whose status is an enum. Incoming text is parsed, converted and stored in the two
 * public lists, which the lookup methods then read. Outgoing requests go the other way: the
 * caller's records become JSON arrays and are handed to the registered native side, or dropped
 * with a warning when there is none. Both directions share one status table, so a status survives
 * the trip only if it is listed there.
 */
#include "sdk/data/MissionDataHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/data/DataNative.h"

namespace VanteloSDK::Helpers::Missions {

namespace {
// The position of each text is the numeric value of its MissionStatus member, so IN_PROGRESS sits
// at index 3. The table and the enum must change together, along with the bound 6 used by both
// lookups below.
constexpr std::string_view kStatusTexts[] = {"NULL",        "INACTIVE",           "PENDING_ACTIVATION",
                                             "IN_PROGRESS", "PENDING_COLLECTION", "COMPLETED"};

// The braces fill the record by position, so this order must follow the field order of
// ContainerProgress. An entry whose status text is unknown is kept with NULL_, not dropped.
ContainerProgress FromData(const ContainerProgressData& c) {
    return {c.containerId, MissionDataHelper::StatusFromText(c.status), c.lastCompleted};
}
MissionProgress FromData(const MissionProgressData& m) {
    return {m.missionId, MissionDataHelper::StatusFromText(m.status), m.progress, m.lastCompleted};
}

// The result points into the caller's vector, so clearing or refilling that vector leaves it
// dangling. With duplicate ids the earliest entry wins, and an empty list gives null.
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

template <typename T>
std::vector<T> WithStatus(const std::vector<T>& list, MissionStatus status) {
    // NULL_ doubles as "no filter", so asking for it returns entries of every status, not just
    // those whose status is NULL_. Either way the caller gets copies in list order, which outlive
    // the next update.
    if (status == MissionStatus::NULL_) return list;
    std::vector<T> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [&](const T& e) { return e.Status == status; });
    return out;
}

// Looks the native side up anew for each request instead of caching it. The requests return void,
// so this log line is the only sign a caller gets that nothing was sent.
DataNative* NativeFor(std::string_view request) {
    DataNative* native = DataNative::Current();
    if (!native)
        engine::Log::Warning("Mission request " + std::string(request) + " dropped: the SDK is not set up");
    return native;
}
}  // namespace

MissionDataHelper::Status MissionDataHelper::StatusFromText(std::string_view text) {
    // Index 0 is left out because the fallback gives NULL_ for it anyway. "COMPLETED" matches at k
    // = 5, while "completed" matches nothing and becomes NULL_.
    for (int k = 1; k < 6; ++k) {
        if (text == kStatusTexts[k]) return static_cast<Status>(k);
    }
    return Status::NULL_;
}

std::string_view MissionDataHelper::StatusText(Status status) {
    const int k = static_cast<int>(status);
    // An enum variable can hold a number that has no member, so the range is checked first: 7
    // gives "NULL" instead of reading past the table. The returned view refers to a string literal
    // and so never dangles.
    return k >= 0 && k < 6 ? kStatusTexts[k] : kStatusTexts[0];
}

// Carries over the reason and the changed entries only. The containers and missions texts have no
// place in the result, so a caller that wants the full lists must take them from this record.
MissionDataUpdatedData MissionDataUpdatedDataPre::Build() const {
    MissionDataUpdatedData built;
    built.reason = reason;
    for (const auto& c : containerProgress) built.containerProgress.push_back(FromData(c));
    for (const auto& m : missionProgress) built.missionProgress.push_back(FromData(m));
    return built;
}

// ---- receiving -----------------------------------------------------------------------------------

void MissionDataHelper::UpdateMissionData(const std::optional<std::string>& containerProgressValues,
                                          const std::optional<std::string>& missionProgressValues) {
    // The two lists are independent: a bad missions text does not hold back good containers.
    if (containerProgressValues) {
        // Parsing has to succeed before the old list is cleared, so unreadable text leaves the
        // previous entries in place. A text that reads as an empty list does clear it.
        if (auto list = Json::JsonHelper::getObjectFromJson<std::vector<ContainerProgressData>>(
                *containerProgressValues)) {
            containerProgressList.clear();
            for (const auto& c : *list) containerProgressList.push_back(FromData(c));
        }
    }
    if (missionProgressValues) {
        if (auto list = Json::JsonHelper::getObjectFromJson<std::vector<MissionProgressData>>(
                *missionProgressValues)) {
            // Clearing makes this a full replacement, not a merge: with "daily" and "weekly"
            // stored and only "weekly" received, "daily" is gone.
            missionProgressList.clear();
            for (const auto& m : *list) missionProgressList.push_back(FromData(m));
        }
    }
}

std::vector<ContainerProgress> MissionDataHelper::GetUserAllContainerProgress(Status status) const {
    return WithStatus(containerProgressList, status);
}
std::vector<MissionProgress> MissionDataHelper::GetUserAllMissionProgress(Status status) const {
    return WithStatus(missionProgressList, status);
}
const ContainerProgress* MissionDataHelper::GetContainerProgress(std::string_view containerId) const {
    return FindFirst(containerProgressList,
                     [&](const ContainerProgress& c) { return c.ContainerId == containerId; });
}
const MissionProgress* MissionDataHelper::GetMissionProgress(std::string_view missionId) const {
    return FindFirst(missionProgressList, [&](const MissionProgress& m) { return m.MissionId == missionId; });
}

// ---- sending -------------------------------------------------------------------------------------

std::string MissionDataHelper::ContainerProgressJson(const std::vector<ContainerProgress>& containers) {
    std::vector<ContainerProgressData> list;
    list.reserve(containers.size());
    // The status goes out as text again. An entry that arrived with an unknown status leaves as
    // "NULL", since its original text was not kept.
    for (const auto& c : containers)
        list.push_back({c.ContainerId, std::string(StatusText(c.Status)), c.LastCompleted});
    return Json::JsonHelper::getJSONFromObject(list);
}

std::string MissionDataHelper::MissionProgressJson(const std::vector<MissionProgress>& missions) {
    std::vector<MissionProgressData> list;
    list.reserve(missions.size());
    for (const auto& m : missions) {
        // Filled by position, so progress must stay between status and lastCompleted as in
        // MissionProgressData.
        list.push_back({m.MissionId, std::string(StatusText(m.Status)), m.Progress, m.LastCompleted});
    }
    return Json::JsonHelper::getJSONFromObject(list);
}

void MissionDataHelper::UpdateContainerAndMissionProgress(const std::vector<ContainerProgress>& containers,
                                                          const std::vector<MissionProgress>& missions,
                                                          const std::string& reason,
                                                          const std::string& reasonDetails,
                                                          const std::string& location,
                                                          const std::string& transactionId) {
    // Both lists travel in one native call under one reason and one transaction id. The JSON is
    // built inside the branch, so a dropped request costs no conversion.
    if (DataNative* native = NativeFor("updateContainerAndMissionProgress")) {
        native->UpdateContainerAndMissionProgress(ContainerProgressJson(containers),
                                                  MissionProgressJson(missions), reason, reasonDetails,
                                                  location, transactionId);
    }
}

void MissionDataHelper::UpdateContainerProgress(const std::vector<ContainerProgress>& containers,
                                                const std::string& reason, const std::string& reasonDetails,
                                                const std::string& location,
                                                const std::string& transactionId) {
    if (DataNative* native = NativeFor("updateContainerProgress")) {
        native->UpdateContainerProgress(ContainerProgressJson(containers), reason, reasonDetails, location,
                                        transactionId);
    }
}
void MissionDataHelper::UpdateContainerProgress(const ContainerProgress& container, const std::string& reason,
                                                const std::string& reasonDetails, const std::string& location,
                                                const std::string& transactionId) {
    // Naming the vector type selects the list overload, so the single-record form shares its
    // native check and its JSON format.
    UpdateContainerProgress(std::vector<ContainerProgress>{container}, reason, reasonDetails, location,
                            transactionId);
}

void MissionDataHelper::UpdateMissionProgress(const std::vector<MissionProgress>& missions,
                                              const std::string& reason, const std::string& reasonDetails,
                                              const std::string& location, const std::string& transactionId) {
    if (DataNative* native = NativeFor("updateMissionProgress")) {
        native->UpdateMissionProgress(MissionProgressJson(missions), reason, reasonDetails, location,
                                      transactionId);
    }
}
void MissionDataHelper::UpdateMissionProgress(const MissionProgress& mission, const std::string& reason,
                                              const std::string& reasonDetails, const std::string& location,
                                              const std::string& transactionId) {
    UpdateMissionProgress(std::vector<MissionProgress>{mission}, reason, reasonDetails, location,
                          transactionId);
}

void MissionDataHelper::ClaimContainersReward(const std::vector<ContainerProgress>& containers,
                                              const std::string& reason, const std::string& reasonDetails,
                                              const std::string& location, const std::string& transactionId) {
    if (DataNative* native = NativeFor("claimContainersReward")) {
        // The whole record is sent, with status and lastCompleted as the caller filled them in;
        // they are not looked up in the stored list.
        native->ClaimContainersReward(ContainerProgressJson(containers), reason, reasonDetails, location,
                                      transactionId);
    }
}
void MissionDataHelper::ClaimContainersReward(const ContainerProgress& container, const std::string& reason,
                                              const std::string& reasonDetails, const std::string& location,
                                              const std::string& transactionId) {
    ClaimContainersReward(std::vector<ContainerProgress>{container}, reason, reasonDetails, location,
                          transactionId);
}

void MissionDataHelper::ClaimMissionsReward(const std::vector<MissionProgress>& missions,
                                            const std::string& reason, const std::string& reasonDetails,
                                            const std::string& location, const std::string& transactionId) {
    if (DataNative* native = NativeFor("claimMissionsReward")) {
        native->ClaimMissionsReward(MissionProgressJson(missions), reason, reasonDetails, location,
                                    transactionId);
    }
}
void MissionDataHelper::ClaimMissionsReward(const MissionProgress& mission, const std::string& reason,
                                            const std::string& reasonDetails, const std::string& location,
                                            const std::string& transactionId) {
    // A single claim reaches the native side as an array of one, the same form as a batch.
    ClaimMissionsReward(std::vector<MissionProgress>{mission}, reason, reasonDetails, location,
                        transactionId);
}

}  // namespace VanteloSDK::Helpers::Missions
