#pragma once
// The player's mission and container progress as the native side last reported it, the progress
// records of the "MissionDataUpdated" message, and the requests that send progress changes and
// reward claims. Sending changes nothing here: the lists change only when new data arrives.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::Missions {

// The status of a mission or container (MissionDataHelper::Status). NULL_ carries an underscore
// because NULL is the C library's macro; it is written as "NULL".
enum class MissionStatus {
    NULL_ = 0,
    INACTIVE = 1,
    PENDING_ACTIVATION = 2,
    IN_PROGRESS = 3,
    PENDING_COLLECTION = 4,
    COMPLETED = 5
};

// [SECTION] wire records ------------------------------------------------------------------------

struct ContainerProgressData {
    std::string containerId;
    std::string status;
    int64_t lastCompleted = 0;
};
VANTELO_JSON_RECORD(ContainerProgressData, containerId, status, lastCompleted)

struct MissionProgressData {
    std::string missionId;
    std::string status;
    nlohmann::json progress = nlohmann::json::object();
    int64_t lastCompleted = 0;
};
VANTELO_JSON_RECORD(MissionProgressData, missionId, status, progress, lastCompleted)

// [SECTION] run-time records --------------------------------------------------------------------

struct ContainerProgress {
    std::string ContainerId;
    MissionStatus Status = MissionStatus::NULL_;
    int64_t LastCompleted = 0;
};

struct MissionProgress {
    std::string MissionId;
    MissionStatus Status = MissionStatus::NULL_;
    nlohmann::json Progress = nlohmann::json::object();
    int64_t LastCompleted = 0;
};

struct MissionDataUpdatedData {
    std::string reason;
    std::vector<ContainerProgress> containerProgress;
    std::vector<MissionProgress> missionProgress;
};

// The "MissionDataUpdated" payload: the changed entries and the full lists as text.
struct MissionDataUpdatedDataPre {
    std::string reason;
    std::vector<ContainerProgressData> containerProgress;
    std::vector<MissionProgressData> missionProgress;
    std::optional<std::string> containers;
    std::optional<std::string> missions;

    MissionDataUpdatedData Build() const;
};
VANTELO_JSON_RECORD(MissionDataUpdatedDataPre, reason, containerProgress, missionProgress, containers,
                    missions)

// Part of the merge-conflict record; passed through untouched.
struct ConflictedMissionData {
    std::vector<ContainerProgressData> containerProgress;
    std::vector<MissionProgressData> missionProgress;
};
VANTELO_JSON_RECORD(ConflictedMissionData, containerProgress, missionProgress)

// [SECTION] the holder --------------------------------------------------------------------------

class MissionDataHelper {
public:
    using Status = MissionStatus;
    // The five known texts, compared exactly; anything else (also "NULL") is NULL_.
    static Status StatusFromText(std::string_view text);
    static std::string_view StatusText(Status status);

    virtual ~MissionDataHelper() = default;

    std::vector<ContainerProgress> containerProgressList;
    std::vector<MissionProgress> missionProgressList;

    // Replaces each progress list whose text is not null and reads as a list of its records.
    virtual void UpdateMissionData(const std::optional<std::string>& containerProgressValues,
                                   const std::optional<std::string>& missionProgressValues);

    // With NULL_ the whole list; otherwise the entries with that status.
    std::vector<ContainerProgress> GetUserAllContainerProgress(Status status = Status::NULL_) const;
    std::vector<MissionProgress> GetUserAllMissionProgress(Status status = Status::NULL_) const;
    // The first entry with that id, or null (valid until the next data arrives).
    const ContainerProgress* GetContainerProgress(std::string_view containerId) const;
    const MissionProgress* GetMissionProgress(std::string_view missionId) const;

    // ---- requests to the native side ----
    void UpdateContainerAndMissionProgress(const std::vector<ContainerProgress>& containers,
                                           const std::vector<MissionProgress>& missions,
                                           const std::string& reason, const std::string& reasonDetails = "",
                                           const std::string& location = "",
                                           const std::string& transactionId = "");
    void UpdateContainerProgress(const std::vector<ContainerProgress>& containers, const std::string& reason,
                                 const std::string& reasonDetails = "", const std::string& location = "",
                                 const std::string& transactionId = "");
    void UpdateContainerProgress(const ContainerProgress& container, const std::string& reason,
                                 const std::string& reasonDetails = "", const std::string& location = "",
                                 const std::string& transactionId = "");
    void UpdateMissionProgress(const std::vector<MissionProgress>& missions, const std::string& reason,
                               const std::string& reasonDetails = "", const std::string& location = "",
                               const std::string& transactionId = "");
    void UpdateMissionProgress(const MissionProgress& mission, const std::string& reason,
                               const std::string& reasonDetails = "", const std::string& location = "",
                               const std::string& transactionId = "");
    void ClaimContainersReward(const std::vector<ContainerProgress>& containers, const std::string& reason,
                               const std::string& reasonDetails = "", const std::string& location = "",
                               const std::string& transactionId = "");
    void ClaimContainersReward(const ContainerProgress& container, const std::string& reason,
                               const std::string& reasonDetails = "", const std::string& location = "",
                               const std::string& transactionId = "");
    void ClaimMissionsReward(const std::vector<MissionProgress>& missions, const std::string& reason,
                             const std::string& reasonDetails = "", const std::string& location = "",
                             const std::string& transactionId = "");
    void ClaimMissionsReward(const MissionProgress& mission, const std::string& reason,
                             const std::string& reasonDetails = "", const std::string& location = "",
                             const std::string& transactionId = "");

    // The JSON arrays the requests send (status written as its member name).
    static std::string ContainerProgressJson(const std::vector<ContainerProgress>& containers);
    static std::string MissionProgressJson(const std::vector<MissionProgress>& missions);
};

}  // namespace VanteloSDK::Helpers::Missions
