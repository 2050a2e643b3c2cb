#pragma once
// The player's mission and container progress holder, and the progress records of the
// "MissionDataUpdated" message. For now the holder only receives the texts; reading them into the
// progress lists arrives with the missions work.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::Missions {

class MissionDataHelper {
public:
    // NULL_ carries an underscore because NULL is the C library's macro; it is written as "NULL".
    enum class Status {
        NULL_ = 0,
        INACTIVE = 1,
        PENDING_ACTIVATION = 2,
        IN_PROGRESS = 3,
        PENDING_COLLECTION = 4,
        COMPLETED = 5
    };
    // The five known texts, compared exactly; anything else (also "NULL") is NULL_.
    static Status StatusFromText(std::string_view text);
    static std::string_view StatusText(Status status);

    virtual ~MissionDataHelper() = default;
    // Replaces each progress list whose text is not null.
    virtual void UpdateMissionData(const std::optional<std::string>& containerProgressValues,
                                   const std::optional<std::string>& missionProgressValues) {
        (void)containerProgressValues;
        (void)missionProgressValues;
    }
};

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

struct ContainerProgress {
    std::string ContainerId;
    MissionDataHelper::Status Status = MissionDataHelper::Status::NULL_;
    int64_t LastCompleted = 0;
};

struct MissionProgress {
    std::string MissionId;
    MissionDataHelper::Status Status = MissionDataHelper::Status::NULL_;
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
VANTELO_JSON_RECORD(MissionDataUpdatedDataPre, reason, containerProgress, missionProgress, containers, missions)

}  // namespace VanteloSDK::Helpers::Missions
