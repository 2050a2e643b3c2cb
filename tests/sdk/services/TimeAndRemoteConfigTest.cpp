/*
 * Checks the time helper against a fake platform clock and the remote config helper against a fake
 * native side. The config tests follow a call from the helper to the text the fake records, and a
 * value from the fake's string table back through the typed getters. Dictionaries are the longest
 * path, since a text value is parsed as JSON and each member takes a C++ type of its own. The last
 * test leaves the fake out to pin down the fallback values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Platform.h"
#include "sdk/services/FirebaseRemoteConfigHelper.h"
#include "sdk/services/TimeHelper.h"
#include "tests/sdk/services/FakeServicesNative.h"
#include "tests/support/TestDoubles.h"

namespace {

using VanteloSDK::Helpers::RemoteConfig::FirebaseRemoteConfigHelper;
using VanteloSDK::Helpers::Time::TimeHelper;
using Strings = std::vector<std::string>;

TEST(TimeHelperTest, FormatTimePadsEachPartAndClampsNegatives) {
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, giving "01:02:05". Hours are not wrapped
    // into days and may outgrow two digits, as 360000 seconds gives "100:00:00".
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {-5, "00:00:00"},   {3725, "01:02:05"},
        {36000, "10:00:00"}, {360000, "100:00:00"}, {3599, "00:59:59"}, {86399, "23:59:59"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeHelper::FormatTime(seconds), text) << seconds;
}

TEST(TimeHelperTest, UnixTimeAndTimestampComeFromThePlatformClock) {
    auto clock =
        std::make_shared<testsupport::FakeClock>(engine::DateTime::FromUnixMilliseconds(1766491200999));
    engine::Platform::SetClock(clock);
    EXPECT_EQ(TimeHelper::GetUnixTime(), 1766491200);  // truncated, not rounded
    EXPECT_EQ(TimeHelper::GetTimestamp(), 1766491200999);
    // There is no fixture here to restore the platform, so the fake clock would otherwise stay
    // installed for later tests.
    engine::Platform::Reset();
}

TEST(FirebaseRemoteConfigHelperTest, CallsGoToTheNativeSideWithKeyAndNamespace) {
    // The fake is not passed to the helper; having it alive in the test is enough for calls to
    // reach it.
    servicestest::FakeServicesNative native;
    native.strings["name"] = "kart";
    FirebaseRemoteConfigHelper config;
    config.RequestRemoteConfig(3600);
    EXPECT_TRUE(config.GetBoolean("on", "ns"));
    EXPECT_DOUBLE_EQ(config.GetDouble("d"), 0.5);
    EXPECT_EQ(config.GetLong("l", "ns"), 12345678901);
    EXPECT_EQ(config.GetString("name"), "kart");
    EXPECT_EQ(config.GetString("unknown"), "");
    // Calls without a namespace are recorded with an empty one, hence the trailing space in
    // "getDouble d ".
    EXPECT_EQ(native.calls, (Strings{"requestFirebaseRemoteConfig 3600", "getBoolean on ns", "getDouble d ",
                                     "getLong l ns", "getString name ", "getString unknown "}));
}

TEST(FirebaseRemoteConfigHelperTest, DefaultsAreWrittenAsOneJsonObject) {
    servicestest::FakeServicesNative native;
    FirebaseRemoteConfigHelper config;
    // The keys go in as speed, name, on and come out sorted, and the quote inside a"b must be
    // escaped.
    config.SetDefaults({{"speed", 2}, {"name", std::string("a\"b")}, {"on", true}});
    EXPECT_EQ(native.calls,
              (Strings{R"(setFirebaseRemoteConfigDefaults {"name":"a\"b","on":true,"speed":2})"}));
}

TEST(FirebaseRemoteConfigHelperTest, DictionaryReadsTheTextValueAsAJsonObject) {
    servicestest::FakeServicesNative native;
    // 12345678901 is above 2147483647, the largest 32-bit int, so it has to arrive as int64_t
    // while 3 stays an int.
    native.strings["cfg"] = R"({"n":3,"big":12345678901,"f":0.5,"s":"x","b":false,"o":{"k":1},"a":[1,2]})";
    native.strings["plain"] = "not json";
    native.strings["list"] = "[1,2]";
    FirebaseRemoteConfigHelper config;

    VanteloSDK::Json::ObjectDictionary dict = config.GetDictionary("cfg");
    // std::get throws when the variant holds another type, so these lines check the chosen type as
    // well as the value.
    EXPECT_EQ(std::get<int>(*dict.Find("n")), 3);
    EXPECT_EQ(std::get<int64_t>(*dict.Find("big")), 12345678901);
    EXPECT_FLOAT_EQ(std::get<float>(*dict.Find("f")), 0.5f);
    EXPECT_EQ(std::get<std::string>(*dict.Find("s")), "x");
    EXPECT_FALSE(std::get<bool>(*dict.Find("b")));
    auto nested = std::get<VanteloSDK::Json::ObjectDictionaryPtr>(*dict.Find("o"));
    EXPECT_EQ(std::get<int>(*nested->Find("k")), 1);
    // A nested object becomes a dictionary, but a list stays a JSON object and is compared by its
    // printed form.
    EXPECT_EQ(std::get<VanteloSDK::Json::JSONObjectPtr>(*dict.Find("a"))->Print(), "[1,2]");

    // A key the native side does not know, a plain text value and a list all give an empty dictionary.
    for (const char* key : {"unknown", "plain", "list"})
        EXPECT_TRUE(config.GetDictionary(key).Empty()) << key;
}

TEST(FirebaseRemoteConfigHelperTest, WithoutAnImplementationGettersGiveDefaults) {
    FirebaseRemoteConfigHelper config;
    // A request with nobody to receive it must simply return.
    config.RequestRemoteConfig(1);
    EXPECT_FALSE(config.GetBoolean("on"));
    EXPECT_EQ(config.GetLong("l"), 0);
    EXPECT_EQ(config.GetString("s"), "");
    EXPECT_TRUE(config.GetDictionary("d").Empty());
}

}  // namespace
