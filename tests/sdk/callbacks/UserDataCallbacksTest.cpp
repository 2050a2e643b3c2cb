/*
 * Drives UserDataCallbacks with JSON text and checks where each message ends up. For player data,
 * errors and unique items, a message without a callbackId raises the public event, and one with an
 * id goes to the action registered under it. If the id is unknown, or its action lacks the
 * matching function, neither is called. Wallet, inventory and mission data also go to the holders
 * of the FakeCallbackHost, which record them as pairs. The fixture counts events and actions
 * separately, so a test can tell the two routes apart.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/Log.h"
#include "sdk/callbacks/UserDataCallbacks.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"

namespace {

using namespace VanteloSDK::Base::SDK::Callbacks;
using VanteloSDK::Base::SDK::VanteloErrorMessage;
using sdktest::FakeCallbackHost;
using sdktest::OptText;

// A complete item object, spliced as it stands into the larger message of the unique item test.
constexpr const char* kUniqueItem =
    R"({"id":12,"name":"hat","type":2,"uniqueId":"u-1","amount":1,"status":"new","uniqueProperties":{"colour":"red"}})";

// Events and actions have their own counts, so a message that takes the wrong route shows up in
// the other one. Both routes write lastReason and lastItemId, which therefore tell only about the
// latest message.
struct Counters {
    int updatedEvents = 0;
    int errorEvents = 0;
    int uniqueEvents = 0;
    int updatedActions = 0;
    int errorActions = 0;
    int uniqueActions = 0;
    std::string lastReason;
    int lastItemId = 0;
};

class UserDataCallbacksTest : public ::testing::Test {
protected:
    UserDataCallbacksTest() : callbacks(host) {
        // The lambdas write to n through this. That works although n is declared last, because the
        // constructor body runs after all members have been built.
        subs += callbacks.OnPlayerDataUpdated.Subscribe(
            [this](const std::string& reason, const VanteloSDK::Helpers::PlayerData::PlayerDataUpdatedData&) {
                ++n.updatedEvents;
                n.lastReason = reason;
            });
        subs += callbacks.OnUserDataError.Subscribe([this](const VanteloErrorMessage&) { ++n.errorEvents; });
        subs += callbacks.OnPlayerDataNewUniqueItem.Subscribe([this](const PlayerDataNewUniqueItemInfo& info) {
            ++n.uniqueEvents;
            n.lastItemId = info.uniquePlayerItem.Id;
        });
    }
    // Registers an action with only the requested functions set; leaving one out gives an id whose
    // action cannot take that kind of message. The caller gets the same shared pointer back and
    // reads CallbackId from it to address messages.
    UserDataCallbackActionPtr Register(bool updated, bool error, bool unique) {
        auto action = std::make_shared<UserDataCallbackAction>();
        if (updated) action->PlayerDataUpdatedAction = [this](const PlayerDataUpdatedResult& r) {
            ++n.updatedActions;
            n.lastReason = r.Reason;
        };
        if (error) action->UserDataErrorAction = [this](const UserDataErrorResult&) { ++n.errorActions; };
        if (unique) action->PlayerDataNewUniqueItemAction = [this](const PlayerDataNewUniqueItemResult& r) {
            ++n.uniqueActions;
            n.lastItemId = r.UniquePlayerItemInfo.uniquePlayerItem.Id;
        };
        callbacks.AddCustomCallback(action);
        return action;
    }

    // The order of these members matters: callbacks takes host in its constructor, and destruction
    // runs in reverse, so subs goes before callbacks, and callbacks before host.
    FakeCallbackHost host;
    UserDataCallbacks callbacks;
    engine::SubscriptionBag subs;
    Counters n;
};

TEST_F(UserDataCallbacksTest, CallbackIdsAreFreshGuidsAndRegisteringTwiceKeepsTheFirst) {
    // 8-4-4-4-12 lower-case hex digits, version 4, RFC 4122 variant.
    const auto isGuid = [](const std::string& id) {
        // The length is 32 hex digits plus four dashes. It is checked first because the code below
        // indexes fixed positions without a bounds check.
        if (id.size() != 36) return false;
        for (size_t k = 0; k < id.size(); ++k) {
            // The positions follow from the group lengths: 8, then 8+1+4 = 13, 13+1+4 = 18 and
            // 18+1+4 = 23.
            const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
            // The cast is needed because isdigit is undefined for negative char values. The
            // letters are compared by hand so that upper-case digits fail.
            if (dash ? id[k] != '-' : !(std::isdigit(static_cast<unsigned char>(id[k])) || (id[k] >= 'a' && id[k] <= 'f'))) {
                return false;
            }
        }
        // Index 14 opens the third group and holds the version. Index 19 opens the fourth; its two
        // top bits are 10 for this variant, which leaves only 8, 9, a and b.
        return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
    };
    UserDataCallbackAction a, b;
    EXPECT_TRUE(isGuid(a.CallbackId)) << a.CallbackId;
    EXPECT_NE(a.CallbackId, b.CallbackId);

    auto first = Register(true, false, false);
    // The map is keyed by CallbackId, so adding the same action again leaves one entry.
    callbacks.AddCustomCallback(first);
    EXPECT_EQ(callbacks.callbackActions.size(), 1u);
    EXPECT_EQ(callbacks.callbackActions.at(first->CallbackId), first);
}

TEST_F(UserDataCallbacksTest, PlayerDataUpdatedGoesToTheHolderThenToTheActionOrTheEvent) {
    auto withUpdate = Register(true, false, false);
    auto errorOnly = Register(false, true, false);

    // wallet and inventory are strings that contain JSON, hence the escaped quotes. The holder
    // must get the unescaped text, here {"currencies":[]}.
    callbacks.firePlayerDataUpdated(R"({"reason":"shop","wallet":"{\"currencies\":[]}","inventory":"{}"})");
    EXPECT_EQ(n.updatedEvents, 1);
    EXPECT_EQ(n.lastReason, "shop");
    ASSERT_EQ(host.playerData.updates.size(), 1u);
    EXPECT_EQ(host.playerData.updates[0].first, OptText(R"({"currencies":[]})"));

    // With a registered id the action runs in place of the event, so updatedEvents is still 1 when
    // it is checked again below.
    callbacks.firePlayerDataUpdated(R"({"reason":"bundle","callbackId":")" + withUpdate->CallbackId + R"("})");
    EXPECT_EQ(n.updatedActions, 1);
    EXPECT_EQ(n.lastReason, "bundle");
    // An id whose action lacks the update action, and an unknown id, raise nothing.
    callbacks.firePlayerDataUpdated(R"({"reason":"x","callbackId":")" + errorOnly->CallbackId + R"("})");
    callbacks.firePlayerDataUpdated(R"({"reason":"x","callbackId":"not-registered"})");
    EXPECT_EQ(n.updatedEvents, 1);
    EXPECT_EQ(n.updatedActions, 1);
    EXPECT_EQ(n.errorActions, 0);
    // Three of the four messages carry neither wallet nor inventory, yet each counts as an update.
    EXPECT_EQ(host.playerData.updates.size(), 4u);  // the holder is fed either way
}

TEST_F(UserDataCallbacksTest, UserDataErrorRoutesByCallbackId) {
    auto action = Register(false, true, false);
    // Only the error member, without outer braces, so that each message below can put its own
    // callbackId in front of it.
    const std::string error = R"("error":{"id":5,"name":"WalletNotFound","message":"No wallet data stored!"})";
    callbacks.fireUserDataError("{" + error + "}");
    callbacks.fireUserDataError(R"({"callbackId":")" + action->CallbackId + "\"," + error + "}");
    // An unknown id does not fall back to the event, so three messages give one event and one
    // action call.
    callbacks.fireUserDataError(R"({"callbackId":"other",)" + error + "}");
    EXPECT_EQ(n.errorEvents, 1);
    EXPECT_EQ(n.errorActions, 1);
}

TEST_F(UserDataCallbacksTest, NewUniqueItemIsBuiltFromTheNestedItem) {
    auto action = Register(false, false, true);
    const std::string inner = std::string(R"("newUniqueItemJSON":{"bundleId":3,"gachaId":4,"tierId":5,"reason":"gacha","uniqueItem":)") +
                              kUniqueItem + "}";
    PlayerDataNewUniqueItemInfo seen;
    // The fixture's subscriber only counts and keeps the item id; this second one keeps the whole
    // record for the field checks.
    auto s = callbacks.OnPlayerDataNewUniqueItem.Subscribe([&](const PlayerDataNewUniqueItemInfo& i) { seen = i; });
    callbacks.firePlayerDataNewUniqueItem("{" + inner + "}");
    EXPECT_EQ(seen.uniquePlayerItem.Id, 12);
    EXPECT_EQ(seen.uniquePlayerItem.uniqueId, "u-1");
    EXPECT_EQ(seen.uniquePlayerItem.uniqueProperties["colour"], "red");
    EXPECT_EQ(seen.bundleId, 3);
    EXPECT_EQ(seen.tierId, 5);
    EXPECT_EQ(seen.reason, "gacha");

    callbacks.firePlayerDataNewUniqueItem(R"({"callbackId":")" + action->CallbackId + "\"," + inner + "}");
    // The first message has no id and raises the event, the second has one and reaches only the
    // action, so each count is one.
    EXPECT_EQ(n.uniqueEvents, 1);
    EXPECT_EQ(n.uniqueActions, 1);
}

TEST_F(UserDataCallbacksTest, MalformedPayloadsAreDroppedWithOneLineAndNoChange) {
    // Each text must fail in all three handlers: broken JSON, roots that are not objects, and
    // objects with a wrong or missing field. The last one is well-formed JSON nested 500 deep,
    // whose root is an array.
    const std::vector<std::string> payloads = {
        "", "{", "[]", "null", R"({"reason":5})", R"({"items":{}})",
        std::string(500, '[') + std::string(500, ']'),
    };
    for (const auto& p : payloads) {
        // A new capture for each payload, so three entries stand for one line from each of the
        // three handlers.
        engine::LogCapture log;
        callbacks.firePlayerDataUpdated(p);
        callbacks.fireUserDataError(p);
        callbacks.firePlayerDataNewUniqueItem(p);
        EXPECT_EQ(log.Entries().size(), 3u) << p;
    }
    // Right shape outside, wrong inside.
    callbacks.firePlayerDataNewUniqueItem(R"({"newUniqueItemJSON":{"bundleId":"three","uniqueItem":{}}})");
    callbacks.firePlayerDataNewUniqueItem(R"({"newUniqueItemJSON":"text"})");
    callbacks.fireUserDataError(R"({"error":"text"})");
    // The counters never go down, so a sum of zero proves that each of them is zero.
    EXPECT_EQ(n.updatedEvents + n.errorEvents + n.uniqueEvents, 0);
    EXPECT_TRUE(host.playerData.updates.empty());
    EXPECT_TRUE(host.missionData.updates.empty());
}

TEST_F(UserDataCallbacksTest, UserDataAvailableFeedsPlayerAndMissionHolders) {
    int raised = 0;
    auto s = callbacks.OnUserDataAvailable.Subscribe([&] { ++raised; });
    callbacks.fireUserDataAvailable(R"({"wallet":"{}","inventory":"[]","missions":"[1]"})");
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(host.playerData.updates.size(), 1u);
    EXPECT_EQ(host.playerData.updates[0], std::make_pair(OptText("{}"), OptText("[]")));
    ASSERT_EQ(host.missionData.updates.size(), 1u);
    // This payload fills only the second half of the mission pair. The first stays an empty
    // optional, which is not equal to an empty string.
    EXPECT_EQ(host.missionData.updates[0], std::make_pair(OptText(), OptText("[1]")));
}

TEST_F(UserDataCallbacksTest, MergeFailedTakesEachFieldOnlyWhenPresent) {
    std::vector<std::pair<OptText, OptText>> seen;
    auto s = callbacks.OnUserDataMergeFailed.Subscribe(
        [&](const OptText& data, const OptText& type) { seen.emplace_back(data, type); });
    callbacks.fireUserDataMergeFailed(R"({"mergeType":"remote"})");
    // An explicit null counts as a missing field: the event is still raised, with an empty
    // optional for the type.
    callbacks.fireUserDataMergeFailed(R"({"mergeData":"d","mergeType":null})");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(OptText(), OptText("remote")));
    EXPECT_EQ(seen[1], std::make_pair(OptText("d"), OptText()));
}

TEST_F(UserDataCallbacksTest, MissionDataUpdatedBuildsStatusesAndFeedsTheHolder) {
    // The data arrives by const reference, so the subscriber stores copies to check after the call
    // has returned.
    std::vector<VanteloSDK::Helpers::Missions::MissionDataUpdatedData> seen;
    auto s = callbacks.OnMissionDataUpdated.Subscribe(
        [&](const std::string&, const VanteloSDK::Helpers::Missions::MissionDataUpdatedData& d) { seen.push_back(d); });
    callbacks.fireMissionDataUpdated(
        R"({"reason":"progress","missionProgress":[{"missionId":"m1","status":"COMPLETED"},{"missionId":"m2","status":"odd"}],"missions":"[]"})");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].reason, "progress");
    using Status = VanteloSDK::Helpers::Missions::MissionDataHelper::Status;
    ASSERT_EQ(seen[0].missionProgress.size(), 2u);
    EXPECT_EQ(seen[0].missionProgress[0].Status, Status::COMPLETED);
    // An unknown status text such as "odd" becomes NULL_ and does not drop the entry or the
    // message, so the list keeps both missions.
    EXPECT_EQ(seen[0].missionProgress[1].Status, Status::NULL_);
    EXPECT_EQ(host.missionData.updates.at(0), std::make_pair(OptText(), OptText("[]")));
}

}  // namespace
