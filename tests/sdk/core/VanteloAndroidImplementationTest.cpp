/*
 * Checks what VanteloAndroidImplementation sends over the native bridge and how it converts the
 * answers. The fixture installs a RecordingBridge; tests preset its answers where a result matters
 * and compare the recorded call texts. The CrashReportTest cases need no bridge, since they call
 * the static message and stack trace parsers directly. The last test joins both sides by passing a
 * log entry through HandleLog and reading the native call that results.
 */
#include <gtest/gtest.h>

#include "sdk/core/Vantelo.h"
#include "tests/sdk/core/RecordingBridge.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace VanteloSDK::Base;
using Implementations::VanteloImplementationBase;
using Implementations::VanteloAndroidImplementation;
using SDK::Callbacks::EnumAdType;
using VanteloSDK::Json::ObjectDictionary;
using Strings = std::vector<std::string>;

class AndroidImplementationTest : public ::testing::Test {
protected:
    AndroidImplementationTest() {
        // The platform and the SDK keep static state that outlives a test, so both are reset
        // before the bridge goes in and again in the destructor.
        engine::Platform::Reset();
        SDK::Vantelo::ResetForTests();
        // The fixture keeps its own pointer to the bridge, to preset answers and read calls while
        // the platform uses the same object.
        bridge = std::make_shared<sdktest::RecordingBridge>();
        engine::Platform::SetNativeBridge(bridge);
    }
    ~AndroidImplementationTest() override {
        SDK::Vantelo::ResetForTests();
        engine::Platform::Reset();
    }
    static VanteloAndroidImplementation& sdk() { return SDK::Vantelo::Instance(); }
    std::shared_ptr<sdktest::RecordingBridge> bridge;
};

TEST_F(AndroidImplementationTest, ArgumentsGoInTheNativeOrderWithTheNativeNames) {
    sdk().IsAdAvailable(EnumAdType::Interstitial);
    sdk().IsAdAvailable(EnumAdType::RewardVideo);
    sdk().IsAdAvailable(EnumAdType::MoreApps);
    sdk().RequestBannerAd(SDK::BannerPosition::BOTTOM, SDK::BannerAdSize::SMART_BANNER);
    // Here the order changes on the way: the method takes details before location, the native call
    // takes location before details. The same holds for the container and mission variant below.
    sdk().UpdateContainerProgress("[c]", "reason", "details", "location", "tx");
    sdk().UpdateContainerAndMissionProgress("[c]", "[m]", "reason", "details", "location", "tx");
    sdk().ShowMergeFailedDialog("t", "m", "retry", "data", "type");
    // These arguments keep their order, and the nullptr must arrive as a native null, not as an
    // empty string or the text "null" in quotes.
    sdk().BuyBundle(4, "r", "l", "d", "tx", nullptr, "cb");
    sdk().AddCurrencyToWallet(1, 50, "r", "l", "d", "tx", "cb");
    // The int literal has to reach the bridge as a 64-bit value, which the record shows as 3600L.
    sdk().RequestFirebaseRemoteConfig(3600);
    // A call with a list goes to a different native method, getLocalizationArgs, and the list
    // travels as one string holding a JSON array.
    sdk().GetLocalization("k", "def", std::vector<std::string>{"a", "b"});
    EXPECT_EQ(bridge->calls, (Strings{
                                 R"(isAdAvailable("interstitial"))",
                                 R"(isAdAvailable("rewardVideo"))",
                                 R"(isAdAvailable("moreApps"))",
                                 R"(requestBannerAd("BOTTOM","SMART_BANNER"))",
                                 R"(updateContainerProgress("[c]","reason","location","details","tx"))",
                                 R"(updateContainerAndMissionProgress("[c]","[m]","reason","location","details","tx"))",
                                 R"(showSyncErrorDialog("t","m","retry","data","type"))",
                                 R"(buyBundle(4,"r","l","d","tx",null,"cb"))",
                                 R"(addCurrencyToWallet(1,50,"r","l","d","tx","cb"))",
                                 "requestFirebaseRemoteConfig(3600L)",
                                 R"(getLocalizationArgs("k","def","["a","b"]"))",
                             }));
}

TEST_F(AndroidImplementationTest, ResultsAreConvertedAndJunkGivesTheFallback) {
    // The capital letter is deliberate input: "True" has to be read as true.
    bridge->answers["isAdAvailable"] = "True";
    // The value is above 2147483647, so a conversion through a 32-bit integer would change it.
    bridge->answers["getLongFirebaseRemoteConfig"] = "12345678901";
    bridge->answers["getDoubleFirebaseRemoteConfig"] = "0.25";
    // Text that is not a number gives 0, just as a missing answer for isLoggedIn gives false.
    bridge->answers["getFeatureVersionId"] = "abc";
    bridge->answers["isLoggedIn"] = std::nullopt;
    EXPECT_TRUE(sdk().IsAdAvailable(EnumAdType::Banner));
    EXPECT_EQ(sdk().GetLongFirebaseRemoteConfig("k", ""), 12345678901);
    EXPECT_DOUBLE_EQ(sdk().GetDoubleFirebaseRemoteConfig("k", ""), 0.25);
    EXPECT_EQ(sdk().GetFeaturesVersionId("f"), 0);
    EXPECT_FALSE(sdk().IsLoggedIn());
}

TEST_F(AndroidImplementationTest, ACallThatFailsTypedIsRepeatedWithoutResult) {
    // The typed call is recorded and then throws NativeCallError. The implementation repeats it
    // through CallWithoutResult and returns no value, hence two entries for one getLog.
    bridge->failsTyped.insert("getLog");
    EXPECT_EQ(sdk().getLog(), std::nullopt);
    EXPECT_EQ(bridge->calls, (Strings{"getLog()", "void getLog()"}));
}

TEST_F(AndroidImplementationTest, PrivacyValueMapsBothWays) {
    // Ads count 2 and content counts 1: (false, true) is stored as 1, (true, false) as 2 and
    // (true, true) as 3.
    sdk().SetGDPRSettings(false, false);
    sdk().SetGDPRSettings(false, true);
    sdk().SetGDPRSettings(true, false);
    sdk().SetGDPRSettings(true, true);
    EXPECT_EQ(bridge->calls, (Strings{"savePrivValue(0)", "savePrivValue(1)", "savePrivValue(2)", "savePrivValue(3)"}));

    // Anything outside 0 to 3, and a missing answer, reads as both off. The 7 matters because its
    // two low bits are set: a plain bit test would turn both settings on.
    const std::pair<std::optional<std::string>, std::pair<bool, bool>> cases[] = {
        {"-1", {false, false}}, {"0", {false, false}}, {"1", {false, true}}, {"2", {true, false}},
        {"3", {true, true}},    {"7", {false, false}}, {std::nullopt, {false, false}},
    };
    for (const auto& [stored, expected] : cases) {
        bridge->answers["getPrivValue"] = stored;
        auto settings = sdk().GetGDPRSettings();
        EXPECT_EQ(settings.at("withPersonalisedAds"), expected.first) << stored.value_or("null");
        EXPECT_EQ(settings.at("withPersonalisedContent"), expected.second) << stored.value_or("null");
    }
}

TEST_F(AndroidImplementationTest, TrackingSendsParametersAsCompactJsonAndEscapesThePlayerDataWallet) {
    sdk().TrackPrivacyPolicyChanged(true, false, "StartScreen", true);
    // With false as the last argument the acceptGDPR key is left out of the JSON, not sent as
    // false.
    sdk().TrackPrivacyPolicyChanged(false, false, "GeneralSettingsScreen", false);
    auto wallet = std::make_shared<ObjectDictionary>(ObjectDictionary{{"coins", 5}, {"name", std::string("x")}});
    ObjectDictionary parameters{{"wallet", wallet}, {"level", 3}};
    // For updatePlayerData the nested wallet is sent as a string that contains JSON, so its quotes
    // are escaped, while level stays a plain number. The change must be made on a copy, because
    // the caller's dictionary is checked afterwards.
    sdk().SendCustomEventInternal("updatePlayerData", parameters);
    // Missing parameters are sent as null, not as an empty JSON object.
    sdk().SendCustomEventInternal("levelStart", nullptr);
    EXPECT_EQ(bridge->calls,
              (Strings{
                  R"(trackEvent("privacyChanged","{"personalizedAds":true,"personalizedContents":false,"location":"StartScreen","acceptGDPR":true}"))",
                  R"(trackEvent("privacyChanged","{"personalizedAds":false,"personalizedContents":false,"location":"GeneralSettingsScreen"}"))",
                  R"(trackEvent("updatePlayerData","{"wallet":"{\"coins\":5,\"name\":\"x\"}","level":3}"))",
                  R"(trackEvent("levelStart",null))",
              }));
    // The caller's dictionary keeps its nested wallet.
    EXPECT_TRUE(std::holds_alternative<VanteloSDK::Json::ObjectDictionaryPtr>(*parameters.Find("wallet")));
}

TEST(CrashReportTest, MessagesSplitAtTheFirstColon) {
    // Both halves are trimmed and later colons stay in the reason, so " Outer : inner: detail "
    // gives "Outer" and "inner: detail". The default name "Exception" is used only when there is
    // no colon at all; a lone colon gives two empty strings.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"NullReferenceException: Object reference not set", "NullReferenceException", "Object reference not set"},
        {"no colon here", "Exception", "no colon here"},
        {" Outer : inner: detail ", "Outer", "inner: detail"},
        {":", "", ""},
    };
    for (const auto& [message, name, reason] : cases) {
        EXPECT_EQ(VanteloImplementationBase::GetMessageParts(message), std::make_pair(std::string(name), std::string(reason)))
            << message;
    }
}

TEST(CrashReportTest, StackTracesParseWithOrWithoutFileInfo) {
    using Frames = std::vector<Implementations::StackFrame>;
    const std::string withFiles =
        "Moor.KartController.Boost (System.Single amount) (at Assets/Scripts/KartController.cs:120)\n"
        "Moor.Items.Fire () (at <filename unknown>:0)\n"
        "not a frame";
    Frames frames = VanteloImplementationBase::ParseStackTraceString(withFiles);
    ASSERT_EQ(frames.size(), 1u);  // the unknown-file line has no directory separator
    // Class and method part at the last dot before the parameters, so the namespace stays with the
    // class. Directories are cut from the file name, and the line number stays text.
    EXPECT_EQ(frames[0].at("class"), "Moor.KartController");
    EXPECT_EQ(frames[0].at("method"), "Boost");
    EXPECT_EQ(frames[0].at("file"), "KartController.cs");
    EXPECT_EQ(frames[0].at("line"), "120");

    // Frames without an "(at ...)" part are accepted too; the class name then fills the file field
    // and the line is "0".
    frames = VanteloImplementationBase::ParseStackTraceString("Moor.Game.Run ()\nMoor.Game.Main (string[] args)");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].at("method"), "Main");
    EXPECT_EQ(frames[1].at("file"), "Moor.Game");
    EXPECT_EQ(frames[1].at("line"), "0");

    // The second line is a frame that parsed above, yet the result is empty because the first line
    // is none. In the trace with files, a bad last line cost only itself.
    EXPECT_TRUE(VanteloImplementationBase::ParseStackTraceString("at nothing useful\nMoor.Game.Run ()").empty());
    EXPECT_TRUE(VanteloImplementationBase::ParseStackTraceString("").empty());
    // The line has the shape of a frame, but its 5000-letter class name must not yield one.
    EXPECT_TRUE(VanteloImplementationBase::ParseStackTraceString(std::string(5000, 'a') + ".b ()").empty());

    auto unknown = VanteloImplementationBase::ParseFrameString(true, "A.B.C () (at x/<filename unknown>:7)");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->at("file"), "A.B");
    EXPECT_EQ(unknown->at("line"), "0");
}

TEST_F(AndroidImplementationTest, ExceptionLogsAreRecordedWithTheirFrames) {
    sdk().HandleLog("InvalidOperationException: bad state", "Moor.Game.Run () (at Assets/Game.cs:9)",
                  SDK::LogType::Exception);
    // A warning makes no native call, so the exception stays the only entry. Its frames travel as
    // a JSON array in one string, with the line number quoted.
    sdk().HandleLog("just a warning", "", SDK::LogType::Warning);
    EXPECT_EQ(bridge->calls,
              (Strings{R"(recordCustomException("InvalidOperationException","bad state","[{"class":"Moor.Game","method":"Run","file":"Game.cs","line":"9"}]"))"}));
}

}  // namespace
