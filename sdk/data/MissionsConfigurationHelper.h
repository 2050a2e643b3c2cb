#pragma once
// The mission configuration holder. For now it only receives the texts; reading them into
// containers and missions arrives with the missions work.

#include <optional>
#include <string>

namespace VanteloSDK::Helpers::Missions {

class MissionsConfigurationHelper {
public:
    virtual ~MissionsConfigurationHelper() = default;
    // Replaces the containers and the missions, each only when its text is not null.
    virtual void UpdateMissionConfigurationData(const std::optional<std::string>& containersConfigurationString,
                                                const std::optional<std::string>& missionsConfigurationString) {
        (void)containersConfigurationString;
        (void)missionsConfigurationString;
    }
};

}  // namespace VanteloSDK::Helpers::Missions
