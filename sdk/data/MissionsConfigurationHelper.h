#pragma once
// The mission configuration: which containers and missions exist, with their prerequisites,
// unlocks, costs, objectives and rewards, rebuilt from the native side's two list texts.
//
// The prerequisite, unlock, property and objective dictionaries belong to the backend; they are
// passed through as received.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/json/JsonHelper.h"

namespace VanteloSDK::Helpers::Missions {

// [SECTION] wire records ------------------------------------------------------------------------

struct VanteloMissionContainerRewards {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloMissionContainerRewards, id, type, amount)

struct VanteloMissionRewards {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloMissionRewards, id, type, amount)

struct VanteloMissionActivationCost {
    int id = 0;
    std::string type;
    int amount = 0;
};
VANTELO_JSON_RECORD(VanteloMissionActivationCost, id, type, amount)

struct VanteloObjective {
    std::string type;
    nlohmann::json data = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloObjective, type, data)

struct VanteloMissionContainer {
    std::string containerId;
    std::vector<std::string> containerPrerequisites;
    std::vector<std::string> containerUnlocks;
    std::vector<VanteloMissionContainerRewards> rewards;
    nlohmann::json properties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloMissionContainer, containerId, containerPrerequisites, containerUnlocks, rewards,
                    properties)

struct VanteloMission {
    std::string missionId;
    std::string containerId;
    std::vector<std::string> missionPrerequisites;
    std::vector<std::string> missionUnlocks;
    nlohmann::json gamePrerequisites = nlohmann::json::object();
    nlohmann::json gameUnlocks = nlohmann::json::object();
    std::vector<VanteloMissionActivationCost> activationCost;
    std::vector<VanteloObjective> objectives;
    std::vector<VanteloMissionRewards> rewards;
    nlohmann::json properties = nlohmann::json::object();
};
VANTELO_JSON_RECORD(VanteloMission, missionId, containerId, missionPrerequisites, missionUnlocks,
                    gamePrerequisites, gameUnlocks, activationCost, objectives, rewards, properties)

// [SECTION] run-time records --------------------------------------------------------------------

struct ContainerRewards {
    int Id = 0;
    std::string Type;
    int Amount = 0;
};
struct MissionRewards {
    int Id = 0;
    std::string Type;
    int Amount = 0;
};
struct MissionActivationCost {
    int Id = 0;
    std::string Type;
    int Amount = 0;
};
struct Objective {
    std::string Type;
    nlohmann::json Data = nlohmann::json::object();
};

struct MissionContainer {
    std::string ContainerId;
    std::vector<std::string> ContainerPrerequisites;
    std::vector<std::string> ContainerUnlocks;
    std::vector<ContainerRewards> Rewards;
    nlohmann::json Properties = nlohmann::json::object();

    MissionContainer() = default;
    explicit MissionContainer(const VanteloMissionContainer& data);
};

struct Mission {
    std::string MissionId;
    std::string ContainerId;
    std::vector<std::string> MissionPrerequisites;
    std::vector<std::string> MissionUnlocks;
    nlohmann::json GamePrerequisites = nlohmann::json::object();
    nlohmann::json GameUnlocks = nlohmann::json::object();
    std::vector<MissionActivationCost> ActivationCost;
    std::vector<Objective> Objectives;
    std::vector<MissionRewards> Rewards;
    nlohmann::json Properties = nlohmann::json::object();

    Mission() = default;
    explicit Mission(const VanteloMission& data);
};

// [SECTION] the holder --------------------------------------------------------------------------

class MissionsConfigurationHelper {
public:
    virtual ~MissionsConfigurationHelper() = default;

    std::vector<MissionContainer> MissionContainers;
    std::vector<Mission> Missions;

    // Replaces the containers and the missions, each only when its text is not null and reads as
    // a list of its records.
    virtual void UpdateMissionConfigurationData(
        const std::optional<std::string>& containersConfigurationString,
        const std::optional<std::string>& missionsConfigurationString);

    const std::vector<MissionContainer>& GetContainersConfiguration() const { return MissionContainers; }
    // The first container / mission with that id (exact), or null; valid until the next update.
    const MissionContainer* GetMissionContainer(std::string_view containerId) const;
    const Mission* GetMissionConfiguration(std::string_view missionId) const;
    // All missions for a null id, else the missions of that container.
    std::vector<Mission> GetMissionsConfiguration(const std::optional<std::string>& containerId) const;
    // For every mission in order and every given id in order, the mission once per id its list
    // holds (a mission listing two of the ids appears twice); empty for an empty argument.
    std::vector<Mission> GetMissionsConfigurationWithPrerequisites(
        const std::vector<std::string>& missionPrerequisites) const;
    std::vector<Mission> GetMissionsConfigurationWithUnlocks(
        const std::vector<std::string>& missionUnlocks) const;
};

}  // namespace VanteloSDK::Helpers::Missions
