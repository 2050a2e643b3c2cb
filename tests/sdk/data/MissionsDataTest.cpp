/*
 * Checks the mission configuration, the mission progress and the requests that send progress out.
 * Both helpers hold a container list and a mission list that are replaced separately from two
 * texts, so several tests mix good, bad and missing texts and look at each list alone. The request
 * test compares what reaches FakeDataNative as exact strings. The last two tests drive the same
 * helpers through callback messages and check that new lists are in place before the event and
 * that an absent part leaves old data alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/MissionsCallbacks.h"
#include "sdk/callbacks/UserDataCallbacks.h"
#include "sdk/data/MissionDataHelper.h"
#include "sdk/data/MissionsConfigurationHelper.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"
#include "tests/sdk/data/FakeDataNative.h"

namespace {

using namespace VanteloSDK::Helpers::Missions;
using Status = MissionDataHelper::Status;
using nlohmann::json;
using sdkdatatest::FakeDataNative;

constexpr const char* kContainers = R"([
  {"containerId": "week1", "containerPrerequisites": ["intro"], "containerUnlocks": ["week2"],
   "rewards": [{"id": 1, "type": "CURRENCY", "amount": 500}], "properties": {"icon": "star"}},
  {"containerId": "week2"}
])";
// The links between the ids carry the listing tests: m1 is a prerequisite of m2 and m3, m2 also of
// m3, and both m1 and m3 name m2 as an unlock.
constexpr const char* kMissions = R"([
  {"missionId": "m1", "containerId": "week1", "missionUnlocks": ["m2", "m3"],
   "gamePrerequisites": {"level": 3}, "activationCost": [{"id": 2, "type": "currency", "amount": 5}],
   "objectives": [{"type": "WIN_ROUNDS", "data": {"count": 3}}, {"type": "KILLS"}],
   "rewards": [{"id": 10, "type": "ITEM", "amount": 1}]},
  {"missionId": "m2", "containerId": "week1", "missionPrerequisites": ["m1"]},
  {"missionId": "m3", "containerId": "week2", "missionPrerequisites": ["m1", "m2"], "missionUnlocks": ["m2"]}
])";

// Keeps order and duplicates, so a comparison of ids also checks both.
std::vector<std::string> Ids(const std::vector<Mission>& missions) {
    std::vector<std::string> ids;
    for (const auto& m : missions) ids.push_back(m.MissionId);
    return ids;
}

TEST(MissionsConfigurationTest, ConfigurationIsReadWithEveryList) {
    MissionsConfigurationHelper config;
    config.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions));

    ASSERT_EQ(config.GetContainersConfiguration().size(), 2u);
    const MissionContainer* week1 = config.GetMissionContainer("week1");
    ASSERT_NE(week1, nullptr);
    EXPECT_EQ(week1->ContainerPrerequisites, std::vector<std::string>{"intro"});
    EXPECT_EQ(week1->ContainerUnlocks, std::vector<std::string>{"week2"});
    ASSERT_EQ(week1->Rewards.size(), 1u);
    EXPECT_EQ(week1->Rewards[0].Amount, 500);
    // week1 points to const, so this is the const operator[] of json, which must not be used with
    // a missing key; icon has to stay in kContainers.
    EXPECT_EQ(week1->Properties["icon"], "star");
    const MissionContainer* week2 = config.GetMissionContainer("week2");
    EXPECT_TRUE(week2->Rewards.empty());
    // A missing properties key is read as an empty object, not as json null, which would compare
    // unequal here.
    EXPECT_EQ(week2->Properties, json::object());
    EXPECT_EQ(config.GetMissionContainer("Week1"), nullptr);

    const Mission* m1 = config.GetMissionConfiguration("m1");
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->GamePrerequisites["level"], 3);
    EXPECT_EQ(m1->GameUnlocks, json::object());
    ASSERT_EQ(m1->ActivationCost.size(), 1u);
    EXPECT_EQ(m1->ActivationCost[0].Type, "currency");  // plain text, as received
    ASSERT_EQ(m1->Objectives.size(), 2u);
    EXPECT_EQ(m1->Objectives[0].Data["count"], 3);
    EXPECT_EQ(m1->Objectives[1].Data, json::object());
    EXPECT_EQ(m1->Rewards.at(0).Id, 10);
    EXPECT_TRUE(m1->MissionPrerequisites.empty());
    EXPECT_EQ(config.GetMissionConfiguration("m9"), nullptr);
}

TEST(MissionsConfigurationTest, MissionListings) {
    MissionsConfigurationHelper config;
    config.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions));
    using V = std::vector<std::string>;
    // nullopt means no filter and gives all missions in text order, whereas an unknown container
    // id gives none.
    EXPECT_EQ(Ids(config.GetMissionsConfiguration(std::nullopt)), (V{"m1", "m2", "m3"}));
    EXPECT_EQ(Ids(config.GetMissionsConfiguration(std::string("week1"))), (V{"m1", "m2"}));
    EXPECT_TRUE(config.GetMissionsConfiguration(std::string("week9")).empty());

    EXPECT_TRUE(config.GetMissionsConfigurationWithPrerequisites({}).empty());  // not all missions
    EXPECT_EQ(Ids(config.GetMissionsConfigurationWithPrerequisites({"m1"})), (V{"m2", "m3"}));
    // m3 lists both ids, so it appears once per id
    EXPECT_EQ(Ids(config.GetMissionsConfigurationWithPrerequisites({"m2", "m1"})), (V{"m2", "m3", "m3"}));
    EXPECT_EQ(Ids(config.GetMissionsConfigurationWithUnlocks({"m2"})), (V{"m1", "m3"}));
    EXPECT_TRUE(config.GetMissionsConfigurationWithUnlocks({"nothing"}).empty());
}

TEST(MissionsConfigurationTest, EachListIsReplacedOnlyByAGoodText) {
    MissionsConfigurationHelper config;
    config.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions));

    config.UpdateMissionConfigurationData(std::string(R"([{"containerId": "solo"}])"), std::nullopt);
    EXPECT_EQ(config.MissionContainers.size(), 1u);
    EXPECT_EQ(config.Missions.size(), 3u);

    // A bad container text does not hold back the mission text in the same call.
    config.UpdateMissionConfigurationData(std::string("not json"), std::string(R"([{"missionId": "x"}])"));
    EXPECT_EQ(config.MissionContainers.at(0).ContainerId, "solo");
    EXPECT_EQ(Ids(config.Missions), std::vector<std::string>{"x"});

    // The empty list is good and clears the containers. The mission entry has a number as its
    // missionId, which does not fit, so x stays.
    config.UpdateMissionConfigurationData(std::string("[]"), std::string(R"([{"missionId": 4}])"));
    EXPECT_TRUE(config.MissionContainers.empty());
    EXPECT_EQ(config.Missions.size(), 1u);
}

TEST(MissionDataTest, StatusTextsAreReadExactly) {
    // Reading is exact, and the texts here outside the five known ones end as NULL_, so an
    // unreadable status cannot be told apart from the text NULL.
    const std::pair<const char*, Status> cases[] = {
        {"INACTIVE", Status::INACTIVE},
        {"PENDING_ACTIVATION", Status::PENDING_ACTIVATION},
        {"IN_PROGRESS", Status::IN_PROGRESS},
        {"PENDING_COLLECTION", Status::PENDING_COLLECTION},
        {"COMPLETED", Status::COMPLETED},
        {"completed", Status::NULL_},
        {" COMPLETED", Status::NULL_},
        {"COMPLETED ", Status::NULL_},
        {"NULL", Status::NULL_},
        {"", Status::NULL_},
    };
    for (const auto& [text, status] : cases)
        EXPECT_EQ(MissionDataHelper::StatusFromText(text), status) << text;
    EXPECT_EQ(MissionDataHelper::StatusText(Status::NULL_), "NULL");
    EXPECT_EQ(MissionDataHelper::StatusText(Status::PENDING_COLLECTION), "PENDING_COLLECTION");
}

constexpr const char* kContainerProgress =
    R"([{"containerId": "week1", "status": "IN_PROGRESS", "lastCompleted": 1700000000000},
        {"containerId": "week2", "status": "inactive"}])";
constexpr const char* kMissionProgress =
    R"([{"missionId": "m1", "status": "COMPLETED", "progress": {"wins": 3}},
        {"missionId": "m2", "status": "IN_PROGRESS"}, {"missionId": "m3", "status": "IN_PROGRESS"}])";

TEST(MissionDataTest, ProgressListsAndLookups) {
    MissionDataHelper data;
    data.UpdateMissionData(std::string(kContainerProgress), std::string(kMissionProgress));
    ASSERT_EQ(data.containerProgressList.size(), 2u);
    // The value does not fit into 32 bits, so LastCompleted has to be a 64-bit number.
    EXPECT_EQ(data.GetContainerProgress("week1")->LastCompleted, 1700000000000);
    // The lower case inactive is not recognised, but the entry itself is kept.
    EXPECT_EQ(data.GetContainerProgress("week2")->Status, Status::NULL_);
    EXPECT_EQ(data.GetContainerProgress("week3"), nullptr);
    EXPECT_EQ(data.GetMissionProgress("m1")->Progress["wins"], 3);
    EXPECT_EQ(data.GetMissionProgress("m2")->Progress, json::object());

    // As an argument NULL_ means no filter: none of the three missions has that status, yet all
    // are returned.
    EXPECT_EQ(data.GetUserAllMissionProgress(Status::NULL_).size(), 3u);
    EXPECT_EQ(data.GetUserAllMissionProgress(Status::IN_PROGRESS).size(), 2u);
    EXPECT_TRUE(data.GetUserAllMissionProgress(Status::INACTIVE).empty());
    EXPECT_EQ(data.GetUserAllContainerProgress(Status::IN_PROGRESS).at(0).ContainerId, "week1");

    // Each list only from its own good text.
    data.UpdateMissionData(std::nullopt, std::string("[]"));
    EXPECT_EQ(data.containerProgressList.size(), 2u);
    EXPECT_TRUE(data.missionProgressList.empty());
    data.UpdateMissionData(std::string("[]"), std::string("{bad"));
    EXPECT_TRUE(data.containerProgressList.empty());
}

TEST(MissionDataTest, RequestsSendTheListsAsJsonWithLocationAfterReasonDetails) {
    FakeDataNative native;
    MissionDataHelper data;
    data.UpdateMissionData(std::string(kContainerProgress), std::string(kMissionProgress));
    const ContainerProgress container{"week1", Status::COMPLETED, 5};
    const MissionProgress mission{"m1", Status::NULL_, {{"wins", 4}}, 6};
    // Keys stand in alphabetical order, not in the order of the record's fields, because nlohmann
    // json sorts the keys of an object.
    const std::string containerJson = R"([{"containerId":"week1","lastCompleted":5,"status":"COMPLETED"}])";
    const std::string missionJson =
        R"([{"lastCompleted":6,"missionId":"m1","progress":{"wins":4},"status":"NULL"}])";

    data.UpdateContainerAndMissionProgress({container}, {mission}, "Level Complete", "details", "arena",
                                           "t-1");
    // A single record is also sent as a list, here with one element, so the receiver sees one
    // format.
    data.UpdateContainerProgress(container, "r", "d", "l", "t-2");
    data.UpdateMissionProgress(std::vector<MissionProgress>{mission, mission}, "r", "d", "l", "t-3");
    data.ClaimContainersReward(container, "r", "d", "l", "t-4");
    // The left-out arguments arrive as empty strings, which is why the expected line ends with
    // three bars in a row.
    data.ClaimMissionsReward(mission, "r");

    // Cuts the outer brackets off each one-element list and joins the two objects inside new ones,
    // giving [{...},{...}].
    const std::string twoMissions = "[" + missionJson.substr(1, missionJson.size() - 2) + "," +
                                    missionJson.substr(1, missionJson.size() - 2) + "]";
    const std::vector<std::string> expected = {
        "UpdateContainerAndMissionProgress(" + containerJson + "|" + missionJson +
            "|Level Complete|details|arena|t-1)",
        "UpdateContainerProgress(" + containerJson + "|r|d|l|t-2)",
        "UpdateMissionProgress(" + twoMissions + "|r|d|l|t-3)",
        "ClaimContainersReward(" + containerJson + "|r|d|l|t-4)",
        "ClaimMissionsReward(" + missionJson + "|r|||)",
    };
    EXPECT_EQ(native.calls, expected);
    // Sending changes nothing locally.
    EXPECT_EQ(data.GetMissionProgress("m1")->Status, Status::COMPLETED);
}

// Real holders behind the callback registry.
class RealMissionsHost : public sdktest::FakeCallbackHost {
public:
    MissionDataHelper realMissionData;
    MissionsConfigurationHelper realConfiguration;
    MissionDataHelper& GetMissionDataObject() override { return realMissionData; }
    MissionsConfigurationHelper& GetMissionsConfigurationObject() override { return realConfiguration; }
};

TEST(MissionMessagesTest, DataUpdatedRaisesTheChangedEntriesAfterTheListsAreNew) {
    RealMissionsHost host;
    VanteloSDK::Base::SDK::Callbacks::UserDataCallbacks callbacks(host);
    // Starts at 0 and can become 3 only if the new list is already stored when the handler runs,
    // which is the order this test guards.
    size_t listSizeSeen = 0;
    MissionDataUpdatedData record;
    auto sub =
        callbacks.OnMissionDataUpdated.Subscribe([&](const std::string&, const MissionDataUpdatedData& d) {
            listSizeSeen = host.realMissionData.missionProgressList.size();
            record = d;
        });
    // The payload mixes two forms: missionProgress is a nested JSON list, while containers and
    // missions are JSON texts inside strings and have to be parsed a second time.
    json payload = {{"reason", "Level Complete"},
                    {"missionProgress", json::parse(R"([{"missionId": "m2", "status": "COMPLETED"}])")},
                    {"containers", kContainerProgress},
                    {"missions", kMissionProgress}};
    callbacks.fireMissionDataUpdated(payload.dump());

    EXPECT_EQ(listSizeSeen, 3u);
    EXPECT_EQ(record.reason, "Level Complete");
    // The payload has no containerProgress key; the full containers list does not fill this field.
    EXPECT_TRUE(record.containerProgress.empty());
    ASSERT_EQ(record.missionProgress.size(), 1u);
    EXPECT_EQ(record.missionProgress[0].MissionId, "m2");
    // COMPLETED comes from missionProgress; in the full list of the same message m2 is still
    // IN_PROGRESS.
    EXPECT_EQ(record.missionProgress[0].Status, Status::COMPLETED);
}

TEST(MissionMessagesTest, ConfigurationWithoutMissionsKeepsTheMissions) {
    RealMissionsHost host;
    host.realConfiguration.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions));
    VanteloSDK::Base::SDK::Callbacks::MissionsCallbacks callbacks(host);
    // There is no missions key, and that acts like a missing text: the containers go from 2 to 1
    // and the 3 missions stay.
    json payload = {{"containers", R"([{"containerId": "season"}])"}};
    callbacks.fireMissionConfigurationAvailable(payload.dump());
    ASSERT_EQ(host.realConfiguration.MissionContainers.size(), 1u);
    EXPECT_EQ(host.realConfiguration.MissionContainers[0].ContainerId, "season");
    EXPECT_EQ(host.realConfiguration.Missions.size(), 3u);
}

}  // namespace
