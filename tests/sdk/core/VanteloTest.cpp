/*
 * Runs the Vantelo component in a test world against a RecordingBridge and checks its native calls
 * at start-up, on incoming messages and as time passes. Create applies the settings before the
 * object wakes; a test then sends native messages or steps the world and reads bridge->calls.
 * Waking can itself make calls, so tests interested in later ones clear the list first.
 */
#include <gtest/gtest.h>

#include "sdk/core/Vantelo.h"
#include "tests/sdk/core/RecordingBridge.h"
#include "tests/support/TestDoubles.h"

namespace {

using VanteloSDK::Base::SDK::Vantelo;
using VanteloSDK::Base::SDK::Callbacks::EnumAdType;
using Strings = std::vector<std::string>;

class VanteloTest : public testsupport::WorldFixture {
protected:
    VanteloTest() {
        Vantelo::ResetForTests();
        bridge = std::make_shared<sdktest::RecordingBridge>();
        engine::Platform::SetNativeBridge(bridge);
    }
    ~VanteloTest() override {
        // The world goes first, so that the components in it are gone before the static SDK state
        // is reset.
        world.reset();
        Vantelo::ResetForTests();
    }
    // Builds the SDK object in a scene build, so the settings are in place before it wakes.
    Vantelo& Create(const std::function<void(Vantelo&)>& configure = {}) {
        world->BeginBuild();
        engine::GameObject& object = engine::GameObject::Create("SDK");
        Vantelo& sdk = object.AddComponent<Vantelo>();
        if (configure) configure(sdk);
        world->EndBuild();
        return sdk;
    }
    static auto& sdk() { return Vantelo::Instance(); }

    std::shared_ptr<sdktest::RecordingBridge> bridge;
};

// One start-up variant: an empty configure keeps the defaults, and expected lists all bridge calls
// made while the object wakes, in order.
struct StartCase {
    const char* name;
    std::function<void(Vantelo&)> configure;
    Strings expected;
};

TEST_F(VanteloTest, StartUpRunsExactlyOneConsentStepOrInitialisesDirectly) {
    const std::string plugin = R"(setPluginInformation("Brawlmoor Engine","4.2.1"))";
    // The plugin information comes first whenever start-up runs. The age gate then takes
    // precedence over the privacy check, and only with both off do init and registerDevice follow
    // at once. The second init argument is COPPAEnabled.
    const StartCase cases[] = {
        {"defaults", {}, {plugin, "checkPrivacyPolicy()"}},
        {"age gate first",
         [](Vantelo& v) {
             v.ageGateEnabledAndroid = true;
             v.ShouldBlock = true;
         },
         {plugin, "checkAgeGate(true,12)"}},
        {"neither",
         [](Vantelo& v) {
             v.checkPrivacyPolicyAndroid = false;
             v.COPPAEnabled = true;
             v.AndroidStore = VanteloSDK::Base::SDK::enumAndroidStore::Amazon;
         },
         {plugin, "init(false,true)", R"(registerDevice("Amazon"))"}},
        {"package name",
         [](Vantelo& v) { v.CustomPackageName = "com.example.moor"; },
         {plugin, R"(setApplicationPackageName("com.example.moor"))", "checkPrivacyPolicy()"}},
        {"not on awake", [](Vantelo& v) { v.initializeOnAwake = false; }, {}},
    };
    for (const auto& c : cases) {
        // Clears the static state left by the previous row, so its settings cannot affect this
        // one.
        Vantelo::ResetForTests();
        bridge->calls.clear();
        Vantelo& v = Create(c.configure);
        EXPECT_EQ(bridge->calls, c.expected) << c.name;
        // Initialising renames the object to "VanteloSDK", the name native messages are addressed
        // to. An empty call list marks the row that does not initialise and keeps the old name.
        EXPECT_EQ(v.gameObject().name, c.expected.empty() ? "SDK" : "VanteloSDK") << c.name;
        engine::DestroyImmediate(&v.gameObject());
    }
}

TEST_F(VanteloTest, ExternalIdsTravelAsAJsonObjectAsTheThirdInitArgument) {
    // Waking must not initialise, because the test passes the ids to Initialize itself. With the
    // privacy check off as well, that call goes straight on to init.
    Vantelo& v = Create([](Vantelo& s) {
        s.initializeOnAwake = false;
        s.checkPrivacyPolicyAndroid = false;
    });
    const std::map<std::string, std::string> ids{{"gameUserId", "u1"}};
    v.Initialize(&ids);
    // Index 0 is setPluginInformation, so init is the second call.
    EXPECT_EQ(bridge->calls.at(1), R"(init(false,false,"{"gameUserId":"u1"}"))");
    EXPECT_EQ(sdk().ExternalIds, ids);
}

TEST_F(VanteloTest, NativePrivacyAcceptanceInitialisesAndRegistersTheDeviceTwice) {
    Create([](Vantelo& v) { v.COPPAEnabled = true; });
    bool accepted = false;
    auto s = sdk().privacyPolicyCallbacks.OnPrivacyPolicyStatus.Subscribe([&](bool a) { accepted = a; });
    bridge->calls.clear();
    engine::NativeMessages::Send("VanteloSDK", "PrivacyPolicyStatus", "True");
    Step();
    EXPECT_TRUE(accepted);
    // One registerDevice belongs to init, and the privacy callback adds the second. The first init
    // argument is true after native consent, but false after the in-game replays below.
    EXPECT_EQ(bridge->calls, (Strings{"init(true,true)", R"(registerDevice("GooglePlay"))",
                                      R"(registerDevice("GooglePlay"))"}));
}

TEST_F(VanteloTest, StoredInGameAgeGatePassIsReplayedAfterATenthOfASecond) {
    // Written before Create, as an earlier session would have left it.
    prefs->SetInt("inGameAgeGatePassed", 1);
    Create([](Vantelo& v) {
        v.ageGateEnabledAndroid = true;
        v.useAgeGateInGameScreen = true;
    });
    std::vector<std::string> seen;
    auto s = sdk().ageGateCallbacks.OnAgeGateStatus.Subscribe([&](bool passed, const std::string& age, bool check) {
        seen.push_back(std::string(passed ? "passed " : "refused ") + age + (check ? " privacy" : ""));
    });
    bridge->calls.clear();
    // Five frames of 1/90 s are about 0.056 s, short of the 0.1 s delay; the next step of 0.1 s
    // passes it.
    Step(5);
    EXPECT_TRUE(seen.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(seen, (Strings{"passed 0-12"}));
    // The second init argument is true although COPPAEnabled was not set, since initialization
    // after a passed age gate sends true there.
    EXPECT_EQ(bridge->calls, (Strings{"init(false,true)", R"(registerDevice("GooglePlay"))"}));
}

TEST_F(VanteloTest, StoredInGamePrivacyAcceptanceIsReplayedAsTrue) {
    prefs->SetInt("inGamePrivacyPolicyStatus", 1);
    Create([](Vantelo& v) { v.usePrivacyPolicyInGameScreen = true; });
    bridge->calls.clear();
    // The replay is delayed, so the world has to run before init can be seen.
    StepSeconds(0.2f);
    // In-game consent: the native side is not asked to show its own policy.
    EXPECT_EQ(bridge->calls.at(0), "init(false,false)");
}

TEST_F(VanteloTest, FrameRateIsSampledAboutFourTimesASecond) {
    Vantelo& v = Create([](Vantelo& s) { s.initializeOnAwake = false; });
    // 22 frames of 1/90 s are about 0.244 s, just under a quarter second.
    Step(22);
    EXPECT_TRUE(v.calculatedFPSList.empty());
    Step(1);  // 23 frames of 1/90 s pass the quarter second
    ASSERT_EQ(v.calculatedFPSList.size(), 1u);
    EXPECT_DOUBLE_EQ(v.calculatedFPSList[0], 90.0);
    StepSeconds(9.6f);
    // Time past each quarter second carries over: about 887 frames are 9.86 s, and 9.86 / 0.25
    // gives 39 samples. Restarting from zero at each sample would give 887 / 23, only 38. The
    // total stays below ten seconds, when the report would clear the list.
    EXPECT_EQ(v.calculatedFPSList.size(), 39u);
}

TEST_F(VanteloTest, EveryTenSecondsTheRoundedMeanIsReportedAndTheSamplesCleared) {
    Vantelo& v = Create([](Vantelo& s) { s.initializeOnAwake = false; });
    v.SetEnabled(false);  // no sampling: the test sets the samples
    // The sum is 180.4 and the mean 60.133, which is reported rounded to one decimal as 60.1.
    // Disabling the component stops the sampling but not the report.
    v.calculatedFPSList = {60.0, 59.9, 60.5};
    StepSeconds(9.9f);
    EXPECT_TRUE(bridge->calls.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(bridge->calls, (Strings{"recordFPSValue(60.1d)"}));
    EXPECT_TRUE(v.calculatedFPSList.empty());
    StepSeconds(10.0f);  // a period without samples reports nothing
    EXPECT_EQ(bridge->calls.size(), 1u);
}

TEST_F(VanteloTest, IncomingMessagesReachTheirCallbacksAndUnknownOnesAreLogged) {
    Create();
    std::vector<EnumAdType> available;
    int rewards = 0;
    auto s1 = sdk().advertisementCallbacks.OnAdAvailable.Subscribe([&](EnumAdType t) { available.push_back(t); });
    auto s2 = sdk().advertisementCallbacks.OnReward.Subscribe(
        [&](const VanteloSDK::Base::SDK::Callbacks::PushNotificationRewardResponse& r) {
            ++rewards;
            EXPECT_EQ(r.data.eventData.reward, 25);
        });
    engine::LogCapture log;
    engine::NativeMessages::Send("VanteloSDK", "AdAvailable", " RewardVideo ");
    // OnResponseReceived is an envelope whose inner name picks the handler. The spaces around "
    // NotificationReward " must be trimmed, and an unknown inner name raises none of the
    // subscribed events.
    engine::NativeMessages::Send("VanteloSDK", "OnResponseReceived",
                                 R"({"name":" NotificationReward ","data":{"eventData":{"currencyName":"coins","currencyId":1,"reward":25}}})");
    engine::NativeMessages::Send("VanteloSDK", "OnResponseReceived", R"({"name":"somethingElse"})");
    engine::NativeMessages::Send("VanteloSDK", "NoSuchMessage", "");
    Step();
    EXPECT_EQ(available, (std::vector<EnumAdType>{EnumAdType::RewardVideo}));
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("SDK message NoSuchMessage dropped: no such handler"));
}

TEST_F(VanteloTest, MonoInstanceWithoutTheComponentLogsTheMissingObject) {
    engine::LogCapture log;
    EXPECT_EQ(Vantelo::MonoInstance(), nullptr);
    EXPECT_TRUE(log.Contains("Could not find a gameobject in the scene named \"VanteloSDK\"."));
    // The shared instance can be used without a component, but RegisterDevice then sends nothing
    // to the bridge.
    sdk().RegisterDevice();
    EXPECT_TRUE(bridge->calls.empty());
}

}  // namespace
