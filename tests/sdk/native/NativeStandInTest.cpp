#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "sdk/core/Vantelo.h"
#include "sdk/native/NativeStandIn.h"
#include "tests/support/TestDoubles.h"

namespace {

namespace fs = std::filesystem;
using VanteloSDK::Base::SDK::Vantelo;
using VanteloSDK::Native::NativeStandIn;
using VanteloSDK::Native::StandInSettings;

// Reads a file that holds one JSON document per line. A line that does not parse throws and so
// fails the test; a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Gives each test a reset Vantelo and an empty data directory. Nothing is installed yet, so a test
// has to call Install before it calls CallStandIn or relies on answers.
class NativeStandInTest : public testsupport::WorldFixture {
protected:
    NativeStandInTest() {
        // The Vantelo state is reachable from anywhere and outlives a test, so it is reset both
        // here and in the destructor.
        Vantelo::ResetForTests();
        engine::Resources::SetDataRoot(fs::path(BM_SOURCE_DIR) / "content" / "data");
        // The process id and the test name keep test programs that run at the same time out of
        // each other's files.
        dataDir = (fs::temp_directory_path() / ("standin-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string();
        // A run that was cut short may have left files under the same name, and old ids or
        // analytics lines would upset the counts below.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    ~NativeStandInTest() override {
        // The world goes first, so its objects are gone before the SDK state is reset and the
        // directory deleted.
        world.reset();
        Vantelo::ResetForTests();
        fs::remove_all(dataDir);
    }
    std::shared_ptr<NativeStandIn> Install(StandInSettings settings = {}) {
        standIn = std::make_shared<NativeStandIn>(std::move(settings), dataDir);
        engine::Platform::SetNativeBridge(standIn);
        return standIn;
    }
    // The configure function runs before EndBuild, so component fields such as
    // ageGateEnabledAndroid are set by the time the world finishes building.
    Vantelo& CreateSdk(const std::function<void(Vantelo&)>& configure = {}) {
        world->BeginBuild();
        Vantelo& sdk = engine::GameObject::Create("SDK").AddComponent<Vantelo>();
        if (configure) configure(sdk);
        world->EndBuild();
        return sdk;
    }
    std::optional<std::string> CallStandIn(std::string_view method, std::vector<engine::NativeArg> args = {}) {
        return standIn->Call(method, args);
    }

    std::string dataDir;
    std::shared_ptr<NativeStandIn> standIn;
};

TEST_F(NativeStandInTest, AHeadlessStartInitialisesRegistersAndTracksThePrivacyChoice) {
    Install();
    bool initialised = false;
    // Subscribed before the SDK object exists, so the event cannot be missed.
    auto s = Vantelo::Instance().initializationCallbacks.OnInitializationCompleted.Subscribe([&] { initialised = true; });
    CreateSdk();
    Step(3);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(standIn->initialized());
    EXPECT_EQ(standIn->deviceRegistrations(), 2);  // once inside the initialisation, once after consent
    EXPECT_EQ(standIn->registeredStore(), "GooglePlay");
    EXPECT_EQ(Vantelo::Instance().GetPrivValue(), 3);

    Vantelo::Instance().TrackPrivacyPolicyChanged(true, true, "GeneralSettingsScreen", false);
    const auto lines = ReadLines(standIn->analyticsPath());
    // The start-up's own consent writes the first line, with acceptGDPR. The explicit call writes
    // the second, with a location and without that key.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "privacyChanged");
    EXPECT_EQ(lines[0]["parameters"]["acceptGDPR"], true);
    EXPECT_EQ(lines[1]["event"], "privacyChanged");
    EXPECT_EQ(lines[1]["parameters"]["location"], "GeneralSettingsScreen");
    EXPECT_FALSE(lines[1]["parameters"].contains("acceptGDPR"));
}

TEST_F(NativeStandInTest, IdsAreMadeOnceAndAnEarlierAcceptanceIsNotAskedAgain) {
    Install();
    const auto userId = CallStandIn("getUserId");
    const auto deviceId = CallStandIn("getDeviceId");
    // This first check records an acceptance in the analytics file; the second one, after the
    // restart, must not add another.
    CallStandIn("checkPrivacyPolicy");
    ASSERT_TRUE(userId && !userId->empty());

    Install();  // the next start: a new stand-in over the same data directory
    EXPECT_EQ(CallStandIn("getUserId"), userId);
    EXPECT_EQ(CallStandIn("getDeviceId"), deviceId);
    engine::NativeMessages::Clear();
    CallStandIn("checkPrivacyPolicy");
    // The line from the first start is still there, so a count of 1 means that the second start
    // wrote nothing.
    EXPECT_EQ(ReadLines(standIn->analyticsPath()).size(), 1u);  // no second native acceptance
    EXPECT_TRUE(prefs->values.empty()) << "the game's store is not the SDK's";
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / NativeStandIn::StateFile));
}

TEST_F(NativeStandInTest, ADamagedStateFileIsMovedAsideAndTheIdsStartAfresh) {
    const fs::path state = fs::path(dataDir) / NativeStandIn::StateFile;
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before Install reads it.
    std::ofstream(state) << "{\"userId\": \"abc\""; // cut off mid-write by an older build
    Install();
    const auto userId = CallStandIn("getUserId");
    ASSERT_TRUE(userId && !userId->empty());
    // Nothing is taken over from the broken file, even though its id could still be read by eye.
    EXPECT_NE(*userId, "abc");
    EXPECT_TRUE(fs::exists(state.string() + ".corrupt"));
    // A further start must find the new id, which shows that a readable state file has been
    // written in place of the damaged one.
    Install();
    EXPECT_EQ(CallStandIn("getUserId"), userId);
}

TEST_F(NativeStandInTest, RefusedConsentStopsTheStartUp) {
    struct Case {
        const char* name;
        std::function<void(StandInSettings&)> settings;
        std::function<void(Vantelo&)> component;
    };
    // A refusal in the settings takes effect only if the question is asked. The age gate therefore
    // also needs its switch on the component, while the privacy case needs nothing there.
    const Case cases[] = {
        {"privacy refused", [](StandInSettings& s) { s.privacyAccept = false; }, {}},
        {"age gate refused", [](StandInSettings& s) { s.ageGatePass = false; },
         [](Vantelo& v) { v.ageGateEnabledAndroid = true; }},
    };
    for (const auto& c : cases) {
        // The cases share one fixture object, so the SDK state from the case before has to be
        // cleared by hand.
        Vantelo::ResetForTests();
        StandInSettings settings;
        c.settings(settings);
        Install(settings);
        Vantelo& sdk = CreateSdk(c.component);
        Step(3);
        EXPECT_FALSE(standIn->initialized()) << c.name;
        // Refused consent must also prevent the device registration, not just the final
        // initialisation.
        EXPECT_EQ(standIn->deviceRegistrations(), 0) << c.name;
        // Removes the SDK object at once, so the next case does not start with two of them in the
        // world.
        engine::DestroyImmediate(&sdk.gameObject());
    }
}

TEST_F(NativeStandInTest, AdvertsBecomeAvailableAfterTheDelayAndFinishAfterTheirLength) {
    StandInSettings settings;
    // The steps below fall on both sides of these times. The advert is missing at 0.3 s and there
    // at 0.6 s; once started, it is still running at 1.9 s and finished at 2.1 s.
    settings.adRequestDelaySeconds = 0.5f;
    settings.adLengthSeconds = 2.0f;
    settings.adFinishReason = "dismiss";
    Install(settings);
    CreateSdk();
    Step(3);
    auto& sdk = Vantelo::Instance();
    using VanteloSDK::Base::SDK::Callbacks::EnumAdType;
    std::vector<std::string> seen;
    // Holds the subscriptions together until the end of the test.
    engine::SubscriptionBag subs;
    subs += sdk.advertisementCallbacks.OnAdAvailable.Subscribe([&](EnumAdType) { seen.push_back("available"); });
    subs += sdk.advertisementCallbacks.OnAdNotAvailable.Subscribe([&](EnumAdType) { seen.push_back("not available"); });
    subs += sdk.advertisementCallbacks.OnAdStarted.Subscribe([&](EnumAdType) { seen.push_back("start"); });
    subs += sdk.advertisementCallbacks.OnAdFinished.Subscribe(
        [&](const VanteloSDK::Base::SDK::Callbacks::VanteloAdFinishedResponse& r) { seen.push_back(r.reason); });

    // Playing without an earlier request must report "not available" and start nothing.
    sdk.PlayRewardVideo("results", "coins");  // nothing requested yet
    sdk.RequestRewardVideo("results", "coins");
    StepSeconds(0.3f);
    EXPECT_FALSE(sdk.IsAdAvailable(EnumAdType::RewardVideo));
    StepSeconds(0.3f);
    EXPECT_TRUE(sdk.IsAdAvailable(EnumAdType::RewardVideo));
    sdk.PlayRewardVideo("results", "coins");
    // Starting the advert uses it up, so another one would have to be requested first.
    EXPECT_FALSE(sdk.IsAdAvailable(EnumAdType::RewardVideo));
    StepSeconds(1.9f);
    EXPECT_EQ(seen, (std::vector<std::string>{"not available", "available", "start"}));
    StepSeconds(0.2f);
    // The finish reason from the settings comes through unchanged in the response.
    EXPECT_EQ(seen.back(), "dismiss");
}

TEST_F(NativeStandInTest, EveryAnswerIsAMessageTheManagedHalfAccepts) {
    Install();
    CreateSdk();
    Step(3);
    // Starts after the SDK is running, so only messages caused by the calls below are examined.
    engine::LogCapture log;
    for (std::string_view method : NativeStandIn::MethodNames()) {
        const std::vector<engine::NativeArg> noArgs;
        (void)standIn->Call(method, noArgs);
    }
    StepSeconds(5.0f);  // delayed answers too
    EXPECT_EQ(standIn->pendingMessages(), 0u);
    // The managed half logs a message with one of these words when it refuses or cannot read an
    // answer, so their absence shows that the answers were accepted.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("dropped"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("JsonHelper"), std::string::npos) << entry.text;
    }
}

TEST_F(NativeStandInTest, ConfigurationCarriesTheConsentTextsOnlyWhenAskedFor) {
    Install();
    auto& sdk = Vantelo::Instance();
    // The pointers taken below point into this tree, so it has to stay alive until the end of the
    // test.
    auto withSdk = VanteloSDK::Json::JSONObject::Create(sdk.GetConfigAll(true).value_or(""));
    const auto* vesk = withSdk->GetField("androidSdkConfig") ? withSdk->GetField("androidSdkConfig")->GetField("vesk")
                                                              : nullptr;
    ASSERT_NE(vesk, nullptr);
    const auto* policies = vesk->GetField("privacyPolicies");
    ASSERT_NE(policies, nullptr);
    EXPECT_EQ((*policies)[0]->GetField("locale")->str, "EN");
    EXPECT_NE(vesk->GetField("ageGates"), nullptr);
    auto gameOnly = VanteloSDK::Json::JSONObject::Create(sdk.GetConfigAll(false).value_or(""));
    // Makes sure that the text was parsed, since the missing key below would prove nothing about a
    // failed read.
    EXPECT_TRUE(gameOnly->IsObject());
    EXPECT_FALSE(gameOnly->HasField("androidSdkConfig"));
}

TEST_F(NativeStandInTest, LocalizationLooksUpTheTableAndFillsArguments) {
    Install();
    auto& sdk = Vantelo::Instance();
    EXPECT_EQ(sdk.GetLocalization("menu.play", "?"), "Play");
    EXPECT_EQ(sdk.GetLocalization("no.such.key", "fallback"), "fallback");
    // Switches the table, so the same kind of lookup now gives German texts. Arguments can be
    // filled in by position, as in the first call below, or by name, as in the second.
    sdk.RequestLocalization("de", false);
    EXPECT_EQ(sdk.GetLocalization("results.coins", "?", std::vector<std::string>{"120"}), "Du hast 120 Münzen verdient");
    EXPECT_EQ(sdk.GetLocalization("hud.kills", "?", VanteloSDK::Base::Implementations::StringMap{{"kills", "3"}}),
              "3 Abschüsse");
    // Empties the queue, so the count below includes only the answer for the unknown language.
    engine::NativeMessages::Clear();
    sdk.RequestLocalization("xx", false);
    EXPECT_EQ(engine::NativeMessages::PendingCount(), 1u);  // LocalizationNotAvailable
}

TEST_F(NativeStandInTest, SocialTokensAreNeitherLoggedNorKept) {
    Install();
    engine::LogCapture log;
    // The signature and the token both contain the word SECRET, so one search finds either of them
    // in the log or in the saved preferences.
    VanteloSDK::Json::ObjectDictionary validation{{"signature", std::string("SIG-SECRET")}};
    Vantelo::Instance().UserLogin("player", "google_play_games", "TOKEN-SECRET", &validation);
    Step();
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("SECRET"), std::string::npos) << entry.text;
    for (const auto& [key, value] : prefs->values) {
        // Preferences can hold other types than text; only the strings are searched.
        const auto* text = std::get_if<std::string>(&value);
        EXPECT_TRUE(!text || text->find("SECRET") == std::string::npos) << key;
    }
}

TEST(StandInSettingsTest, FieldsAreCheckedAndErrorsNameTheFileAndField) {
    engine::LogCapture warnings;
    // An unknown key costs one warning but does not spoil the rest: the other four settings are
    // still applied.
    auto good = StandInSettings::Parse(
        R"({"ageGate":"refuse","privacy":"accept","adLengthSeconds":5,"locale":"de","adDelaySeconds":3})", "sdk.json");
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(warnings.Contains("sdk.json: unknown setting \"adDelaySeconds\" is ignored"));
    EXPECT_EQ(warnings.Entries().size(), 1u);
    EXPECT_FALSE(good->ageGatePass);
    EXPECT_FLOAT_EQ(good->adLengthSeconds, 5.0f);
    EXPECT_EQ(good->locale, "de");

    // A known setting with a wrong type or value rejects the whole text instead of falling back to
    // a default. The message names the file and, where there is one, the field.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"ageGate":true})", "sdk.json: \"ageGate\" must be \"pass\" or \"refuse\""},
        {R"({"privacyValue":9})", "sdk.json: \"privacyValue\" is out of range"},
        {R"({"adsAvailable":"yes"})", "sdk.json: \"adsAvailable\" must be true or false"},
        {R"({"configFile":"../../etc/passwd"})", "sdk.json: \"configFile\" must be a path inside content/data"},
        {R"([1,2])", "sdk.json: not a JSON object"},
        {R"({"locale":)", "sdk.json: not a JSON object"},
    };
    for (const auto& [text, message] : bad) {
        engine::LogCapture log;
        EXPECT_FALSE(StandInSettings::Parse(text, "sdk.json").has_value()) << text;
        EXPECT_TRUE(log.Contains(message)) << text;
    }
    engine::LogCapture log;
    EXPECT_EQ(NativeStandIn::ForRun("/no/such/sdk.json", "."), nullptr);
    EXPECT_TRUE(log.Contains("/no/such/sdk.json: cannot be read"));
    EXPECT_NE(NativeStandIn::ForRun("", "."), nullptr);
}

}  // namespace
