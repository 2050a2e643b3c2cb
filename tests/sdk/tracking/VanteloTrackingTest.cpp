/*
 * Builds tracking events through the fluent builders and compares the exact text that reaches the
 * native bridge. A factory call sets the event name and its first parameters, the Add calls append
 * more, and Track hands over the name with the parameters as JSON. Because whole strings are
 * compared, key order, number format and escaping are all part of the contract. The remaining
 * tests cover repeated keys, tracking one builder twice and tracking with no SDK component in the
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "sdk/tracking/VanteloTracking.h"
#include "tests/sdk/tracking/TrackedEvents.h"

namespace {

using namespace VanteloSDK::Base::Implementations::Tracking;
using T = VanteloTracking;
using Strings = std::vector<std::string>;

class VanteloTrackingTest : public trackingtest::TrackedEvents {
protected:
    // Track needs the component in the scene; without it events are dropped, as the last test
    // shows.
    VanteloTrackingTest() { AddSdkComponent(); }
};

TEST_F(VanteloTrackingTest, FactoryKeysComeFirstThenTheAddedOnesInCallOrder) {
    T::LevelStart("Island").AddLevelId("3").AddCustomParameter("userLevel", "2").Track();
    EXPECT_EQ(sent(), (Strings{R"(trackEvent("levelStart","{"level":"Island","levelId":"3","userLevel":"2"}"))"}));
}

// The event is held as a function, so it is built and sent inside the loop, after the recorded
// calls have been cleared.
struct EventCase {
    const char* what;
    std::function<void()> track;
    const char* expected;
};

// Records come out with their keys sorted: that is the SDK's JSON writer.
TEST_F(VanteloTrackingTest, EachKindOfValueReachesTheNativeSideInItsJsonForm) {
    // The wallet is a JSON text within the JSON, so its quotes arrive escaped, unlike objectUsed,
    // which is a real nested list. The entry {"coins", 40, -10, 0} gives balance 40, delta -10 and
    // type 0; the offset of 0 is added without the caller passing it.
    const EventCase cases[] = {
        {"notification opened without launch", [] { T::NotificationOpened("n7", false).Track(); },
         R"(trackEvent("notificationOpened","{"uniqueNotificationId":"n7","didLaunchApp":false,"type":"local"}"))"},
        {"wallet event bare", [] { T::WalletInventoryEvent("shop", "menu").Track(); },
         R"(trackEvent("updatePlayerData","{"reason":"shop","location":"menu","trackingOnly":true}"))"},
        {"wallet list nested with offset",
         [] { T::WalletInventoryEvent("shop", "menu").AddWallet({{"coins", 40, -10, 0}}).Track(); },
         R"(trackEvent("updatePlayerData","{"reason":"shop","location":"menu","trackingOnly":true,"wallet":"{\"currencies\":[{\"currentBalance\":40,\"delta\":-10,\"name\":\"coins\",\"type\":0}],\"offset\":0}"}"))"},
        {"ints, floats, bools, record list",
         [] {
             // The score keeps its fraction and the star count has none. The record is given as
             // id, type, count, timings but written with sorted keys.
             T::LevelComplete("Cyber")
                 .AddScore(12.5f)
                 .AddStars(3)
                 .AddCustomCreated(true)
                 .AddObjectUsed({{"laser", "weapon", 2, {4, 9}}})
                 .Track();
         },
         R"(trackEvent("levelComplete","{"level":"Cyber","score":12.5,"stars":3,"customCreated":true,"objectUsed":[{"objectCount":2,"objectId":"laser","objectTimings":[4,9],"objectType":"weapon"}]}"))"},
        {"string list as JSON", [] { T::MatchWon().AddItemType({"hat", "flag"}).Track(); },
         R"(trackEvent("matchWon","{"itemType":["hat","flag"]}"))"},
        {"no parameters", [] { T::CustomEvent("stick selected").Track(); }, R"(trackEvent("stick selected","{}"))"},
        {"longs and metrics",
         [] {
             // 9000000000 does not fit in 32 bits and must come through whole. The metric's
             // numbers are given as current, average, total, max, while the output puts maxValue
             // second. The scene name is added by the SDK, before the sub points.
             T::PerformanceStats("menu", "boot", 1500, 9000000000LL, {{PerformanceMetricEnum::FPS, 58, 59, 600, 60}})
                 .AddSubPoints({{"load", 7}})
                 .Track();
         },
         R"(trackEvent("performanceStats","{"pointInGame":"menu","previousPointInGame":"boot","timeSincePreviousStep":1500,"timeSinceStart":9000000000,"metrics":[{"name":"FPS","currentValue":58,"maxValue":60,"averageValue":59,"totalValue":600}],"currentEngineScene":"Untitled","subPoints":[{"subPointInGame":"load","subPointTime":7}]}"))"},
    };
    for (const EventCase& c : cases) {
        bridge->calls.clear();
        c.track();
        EXPECT_EQ(sent(), Strings{c.expected}) << c.what;
    }
}

TEST_F(VanteloTrackingTest, ARepeatedKeyIsRefusedAndTheEventIsNeverSent) {
    // The capture must exist before the chain, since the refusal is logged while the event is
    // being built.
    engine::LogCapture log;
    // LevelFailed has already set "level", so the custom parameter collides. The builder doesn't
    // throw; it marks itself spoiled, and Track later refuses to send.
    auto event = T::LevelFailed("Island").AddScore(1.0f).AddCustomParameter("level", "other");
    EXPECT_TRUE(event.spoiled());
    EXPECT_TRUE(log.Contains("Tracking event levelFailed: an item with the key level has already been added"));
    event.Track();
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(log.Contains("Tracking event levelFailed not sent: it was built with a repeated key"));
}

TEST_F(VanteloTrackingTest, ABuilderCanBeTrackedAgain) {
    // Track must leave the parameters in the builder, or the second call would send a different
    // text.
    auto event = T::MatchComplete().AddMatchId("m1");
    event.Track();
    event.Track();
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0], sent()[1]);
}

// The bridge is installed but no component is added, so an empty call list means the event stopped
// before the bridge.
class TrackingWithoutSdkTest : public trackingtest::TrackedEvents {};

TEST_F(TrackingWithoutSdkTest, EventsBeforeTheSdkComponentExistsAreDroppedQuietly) {
    engine::LogCapture log;
    T::LevelStart("Island").Track();
    EXPECT_TRUE(bridge->calls.empty());
    // Lines below error level are allowed here.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
