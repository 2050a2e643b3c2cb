/*
 * Feeds raw text messages to the advertisement, initialization, age gate and privacy policy
 * callback objects and checks what comes out. Tests that expect events subscribe lambdas that
 * append to local vectors, call a fire method and compare the vectors straight after it returns.
 * The age gate and privacy objects also act on a FakeCallbackHost: its flags are set before
 * firing, and its calls list keeps the host calls in order.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/callbacks/AdvertisementCallbacks.h"
#include "sdk/callbacks/AgeGateCallbacks.h"
#include "sdk/callbacks/EnumAdType.h"
#include "sdk/callbacks/InitializationCallbacks.h"
#include "sdk/callbacks/PrivacyPolicyCallbacks.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"

namespace {

using namespace VanteloSDK::Base::SDK::Callbacks;
using sdktest::FakeCallbackHost;
using Strings = std::vector<std::string>;

TEST(EnumAdTypeTest, NamesMapAfterTrimmingAndLowerCasing) {
    // Only surrounding white space and letter case are forgiven. A space inside the name, a
    // different word such as "rewardedVideo" and the empty string all give Unknown.
    const std::pair<const char*, EnumAdType> cases[] = {
        {" RewardVideo ", EnumAdType::RewardVideo}, {"rewardvideo", EnumAdType::RewardVideo},
        {"INTERSTITIAL", EnumAdType::Interstitial}, {"\tMoreApps\n", EnumAdType::MoreApps},
        {"banner", EnumAdType::Banner},             {"reward video", EnumAdType::Unknown},
        {"", EnumAdType::Unknown},                  {"rewardedVideo", EnumAdType::Unknown},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(AdTypeFromName(name), expected) << '"' << name << '"';
}

TEST(AdvertisementCallbacksTest, AdAvailableReportsTheMappedTypeAndAdFinishedTheRecord) {
    AdvertisementCallbacks ads;
    std::vector<EnumAdType> available;
    auto s1 = ads.OnAdAvailable.Subscribe([&](EnumAdType t) { available.push_back(t); });
    ads.fireAdAvailable(" RewardVideo ");
    // An unmapped name still raises the event, with Unknown, so subscribers must be ready for that
    // value.
    ads.fireAdAvailable("popup");
    EXPECT_EQ(available, (std::vector<EnumAdType>{EnumAdType::RewardVideo, EnumAdType::Unknown}));

    std::vector<VanteloAdFinishedResponse> finished;
    auto s2 = ads.OnAdFinished.Subscribe([&](const VanteloAdFinishedResponse& r) { finished.push_back(r); });
    ads.fireAdFinished(
        R"({"type":"rewardVideo","reason":"close","reward":{"currencyName":"coins","currencyId":"1","reward":50},"network":"adMob"})");
    // The capture starts after the valid message, so the entries counted below can only come from
    // the two bad ones.
    engine::LogCapture log;
    ads.fireAdFinished(R"({"type":5})");
    ads.fireAdFinished("not json");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].reason, "close");
    // The assertion ends the test when the optional is empty, because the next check dereferences
    // it.
    ASSERT_TRUE(finished[0].reward.has_value());
    EXPECT_EQ(finished[0].reward->reward, 50);
    EXPECT_EQ(log.Entries().size(), 2u);  // one line per dropped message
}

TEST(InitializationCallbacksTest, GameVersionStatusIsForcedOnlyForForced) {
    InitializationCallbacks init;
    std::vector<InitializationCallbacks::UpdateStatus> seen;
    auto s = init.OnGameVersionStatus.Subscribe([&](InitializationCallbacks::UpdateStatus u) { seen.push_back(u); });
    // Unlike ad type names, this text is compared case-sensitively: "Forced" falls back to
    // Recommended, as does the empty string, and each of the four texts raises an event.
    for (const char* text : {"recommended", "forced", "Forced", ""}) init.fireGameVersionStatus(text);
    using U = InitializationCallbacks::UpdateStatus;
    EXPECT_EQ(seen, (std::vector<U>{U::Recommended, U::Forced, U::Recommended, U::Recommended}));
}

// One age gate message with the host flags it meets, the host calls it must cause in order, and
// whether OnAgeGateStatus is raised.
struct AgeGateCase {
    const char* payload;
    bool checkPrivacySetting;
    bool inGamePrivacy;
    Strings expectedCalls;
    bool raised;
};

TEST(AgeGateCallbacksTest, APassContinuesWithPrivacyOrInitialisationBeforeTheEvent) {
    // After a pass, the policy check needs both the payload and the host setting to ask for it,
    // and inGamePrivacy then picks the in-game variant; if either is false, VanteloInit runs
    // instead. Its second argument is true although host.coppa is not set here. A refusal raises
    // the event without a host call, and a malformed payload does neither.
    const AgeGateCase cases[] = {
        {R"({"passed":true,"age":"16+","checkPrivacyPolicy":false})", true, false, {"VanteloInit false true"}, true},
        {R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})", true, false, {"CheckPrivacyPolicy"}, true},
        {R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})", true, true, {"CheckPrivacyPolicyInGame"}, true},
        {R"({"passed":true,"age":"16+","checkPrivacyPolicy":true})", false, false, {"VanteloInit false true"}, true},
        {R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})", true, false, {}, true},
        {R"({"passed":"yes"})", true, false, {}, false},
        {R"([true])", true, false, {}, false},
        {"", true, false, {}, false},
    };
    for (const auto& c : cases) {
        FakeCallbackHost host;
        host.checkPrivacyPolicy = c.checkPrivacySetting;
        host.inGamePrivacy = c.inGamePrivacy;
        AgeGateCallbacks gate(host);
        Strings order;
        auto s = gate.OnAgeGateStatus.Subscribe([&](bool passed, const std::string& age, bool) {
            order.push_back("event " + std::string(passed ? "passed " : "refused ") + age);
        });
        gate.fireAgeGateStatus(c.payload);
        EXPECT_EQ(host.calls, c.expectedCalls) << c.payload;
        EXPECT_EQ(order.size(), c.raised ? 1u : 0u) << c.payload;
    }
}

TEST(PrivacyPolicyCallbacksTest, AcceptanceInitialisesRegistersTwiceAndRaises) {
    FakeCallbackHost host;
    host.coppa = true;
    PrivacyPolicyCallbacks privacy(host);
    std::vector<bool> seen;
    auto s = privacy.OnPrivacyPolicyStatus.Subscribe([&](bool a) { seen.push_back(a); });

    engine::LogCapture log;
    privacy.firePrivacyPolicyStatus("True");
    // The first VanteloInit argument is the opposite of inGamePrivacy, so it turns false in the
    // second half; the second argument follows host.coppa.
    EXPECT_EQ(host.calls, (Strings{"VanteloInit true true", "RegisterFabricExceptionHandlers", "RegisterDevice"}));
    EXPECT_TRUE(log.Contains("event fired!"));

    host.calls.clear();
    host.inGamePrivacy = true;
    privacy.firePrivacyPolicyStatus("true");
    EXPECT_EQ(host.calls.front(), "VanteloInit false true");

    host.calls.clear();
    privacy.firePrivacyPolicyStatus("FALSE");
    // "FALSE" is a refusal in any letter case and raises false, while "maybe" is neither answer
    // and raises nothing, so four messages leave three entries in seen.
    privacy.firePrivacyPolicyStatus("maybe");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(PrivacyPolicyCallbacksTest, WithoutSubscribersItLogsEventNull) {
    FakeCallbackHost host;
    // Without the component RegisterDevice drops out of the host calls, but initialization and the
    // exception handler registration still run.
    host.hasComponent = false;
    PrivacyPolicyCallbacks privacy(host);
    engine::LogCapture log;
    privacy.firePrivacyPolicyStatus("true");
    EXPECT_TRUE(log.Contains("event null"));
    EXPECT_EQ(host.calls, (Strings{"VanteloInit true false", "RegisterFabricExceptionHandlers"}));
}

}  // namespace
