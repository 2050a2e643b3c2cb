#include "sdk/data/MissionDataHelper.h"

namespace VanteloSDK::Helpers::Missions {

namespace {
constexpr std::string_view kStatusTexts[] = {"NULL",        "INACTIVE",           "PENDING_ACTIVATION",
                                             "IN_PROGRESS", "PENDING_COLLECTION", "COMPLETED"};
}  // namespace

MissionDataHelper::Status MissionDataHelper::StatusFromText(std::string_view text) {
    for (int k = 1; k < 6; ++k) {
        if (text == kStatusTexts[k]) return static_cast<Status>(k);
    }
    return Status::NULL_;
}

std::string_view MissionDataHelper::StatusText(Status status) {
    const int k = static_cast<int>(status);
    return k >= 0 && k < 6 ? kStatusTexts[k] : kStatusTexts[0];
}

MissionDataUpdatedData MissionDataUpdatedDataPre::Build() const {
    MissionDataUpdatedData built;
    built.reason = reason;
    for (const auto& c : containerProgress) {
        built.containerProgress.push_back(
            {c.containerId, MissionDataHelper::StatusFromText(c.status), c.lastCompleted});
    }
    for (const auto& m : missionProgress) {
        built.missionProgress.push_back(
            {m.missionId, MissionDataHelper::StatusFromText(m.status), m.progress, m.lastCompleted});
    }
    return built;
}

}  // namespace VanteloSDK::Helpers::Missions
