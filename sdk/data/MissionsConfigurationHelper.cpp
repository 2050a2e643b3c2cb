/*
 * Turns the two configuration texts into run-time containers and missions and answers queries on
 * them. An update parses each text into wire records, and the record constructors copy those into
 * the stored lists. Lookups by id return pointers into these lists, while the mission listings
 * return copies that stay valid after the next update.
 */
#include "sdk/data/MissionsConfigurationHelper.h"

#include <algorithm>

namespace VanteloSDK::Helpers::Missions {

namespace {
// Serves the three record pairs that share the layout id, type, amount. The output is filled by
// position, so a reordered or added field in one of them has to be matched here.
template <typename Out, typename In>
std::vector<Out> Convert(const std::vector<In>& list) {
    std::vector<Out> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back({e.id, e.type, e.amount});
    return out;
}

template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    return it == list.end() ? nullptr : &*it;
}

std::vector<Mission> MissionsListing(const std::vector<Mission>& missions,
                                     const std::vector<std::string>& ids,
                                     std::vector<std::string> Mission::*list) {
    std::vector<Mission> out;
    for (const Mission& m : missions) {
        const std::vector<std::string>& held = m.*list;
        for (const std::string& id : ids) {
            // There is no break after a match, so a mission is added once per matching id. An id
            // given twice in the argument counts twice, but an id repeated in the mission's own
            // list counts once, because find stops at the first hit.
            if (std::find(held.begin(), held.end(), id) != held.end()) out.push_back(m);
        }
    }
    return out;
}
}  // namespace

MissionContainer::MissionContainer(const VanteloMissionContainer& data)
    : ContainerId(data.containerId),
      ContainerPrerequisites(data.containerPrerequisites),
      ContainerUnlocks(data.containerUnlocks),
      Rewards(Convert<ContainerRewards>(data.rewards)),
      Properties(data.properties) {}

Mission::Mission(const VanteloMission& data)
    : MissionId(data.missionId),
      ContainerId(data.containerId),
      MissionPrerequisites(data.missionPrerequisites),
      MissionUnlocks(data.missionUnlocks),
      GamePrerequisites(data.gamePrerequisites),
      GameUnlocks(data.gameUnlocks),
      ActivationCost(Convert<MissionActivationCost>(data.activationCost)),
      Rewards(Convert<MissionRewards>(data.rewards)),
      Properties(data.properties) {
    // Objectives hold a type and a JSON value instead of id, type and amount, so Convert does not
    // fit them.
    Objectives.reserve(data.objectives.size());
    for (const auto& o : data.objectives) Objectives.push_back({o.type, o.data});
}

void MissionsConfigurationHelper::UpdateMissionConfigurationData(
    const std::optional<std::string>& containersConfigurationString,
    const std::optional<std::string>& missionsConfigurationString) {
    // Each list on its own: a bad missions text does not hold back good containers.
    if (containersConfigurationString) {
        if (auto list = Json::JsonHelper::getObjectFromJson<std::vector<VanteloMissionContainer>>(
                *containersConfigurationString)) {
            // Reached only after a successful parse, so unreadable text keeps the previous
            // containers. The new list replaces the old one entirely.
            MissionContainers.clear();
            for (const auto& c : *list) MissionContainers.emplace_back(c);
        }
    }
    if (missionsConfigurationString) {
        if (auto list = Json::JsonHelper::getObjectFromJson<std::vector<VanteloMission>>(
                *missionsConfigurationString)) {
            Missions.clear();
            for (const auto& m : *list) Missions.emplace_back(m);
        }
    }
}

const MissionContainer* MissionsConfigurationHelper::GetMissionContainer(std::string_view containerId) const {
    return FindFirst(MissionContainers,
                     [&](const MissionContainer& c) { return c.ContainerId == containerId; });
}

const Mission* MissionsConfigurationHelper::GetMissionConfiguration(std::string_view missionId) const {
    return FindFirst(Missions, [&](const Mission& m) { return m.MissionId == missionId; });
}

std::vector<Mission> MissionsConfigurationHelper::GetMissionsConfiguration(
    const std::optional<std::string>& containerId) const {
    // Only a missing id means "no filter". An empty string is an ordinary id here and selects the
    // missions whose ContainerId is empty.
    if (!containerId) return Missions;
    std::vector<Mission> out;
    std::copy_if(Missions.begin(), Missions.end(), std::back_inserter(out),
                 [&](const Mission& m) { return m.ContainerId == *containerId; });
    return out;
}

std::vector<Mission> MissionsConfigurationHelper::GetMissionsConfigurationWithPrerequisites(
    const std::vector<std::string>& missionPrerequisites) const {
    return MissionsListing(Missions, missionPrerequisites, &Mission::MissionPrerequisites);
}

std::vector<Mission> MissionsConfigurationHelper::GetMissionsConfigurationWithUnlocks(
    const std::vector<std::string>& missionUnlocks) const {
    return MissionsListing(Missions, missionUnlocks, &Mission::MissionUnlocks);
}

}  // namespace VanteloSDK::Helpers::Missions
