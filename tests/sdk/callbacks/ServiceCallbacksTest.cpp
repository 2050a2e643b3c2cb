/*
 * Feeds JSON and plain text messages to the service callback classes and checks which events,
 * stored values and host calls follow. A valid message is read, any state it affects is updated,
 * and then the subscribers are told; a malformed one must stop before all of that. Some results
 * live in static members shared by the whole process, such as the localization flag and the stored
 * daily bonus, so tests set them before relying on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/callbacks/DailyBonusCallbacks.h"
#include "sdk/callbacks/DeepLinkCallbacks.h"
#include "sdk/callbacks/ImageLoadingCallbacks.h"
#include "sdk/callbacks/LocalizationCallbacks.h"
#include "sdk/callbacks/PromotionsCallbacks.h"
#include "sdk/callbacks/ServerTimeCallbacks.h"
#include "sdk/callbacks/SocialLoginCallbacks.h"
#include "sdk/callbacks/UserDataCallbacks.h"
#include "sdk/callbacks/ConfigCallbacks.h"
#include "sdk/callbacks/GameDataCallbacks.h"
#include "sdk/services/LocalizationHelper.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"

namespace {

// Smallest record the typed configuration read can fill. Its default of 0 differs from the 1 in
// the host's reply, so a read that filled nothing would be noticed.
struct GameConfig {
    int a = 0;
};
VANTELO_JSON_RECORD(GameConfig, a)

using namespace VanteloSDK::Base::SDK::Callbacks;
using VanteloSDK::Base::SDK::VanteloErrorMessage;
using sdktest::FakeCallbackHost;
using sdktest::OptText;
using Strings = std::vector<std::string>;

TEST(PromotionsCallbacksTest, AmountBoughtRefreshesTheListBeforeTheEvent) {
    FakeCallbackHost host;
    PromotionsCallbacks promotions(host);
    // The event writes into the same list as the host, so a single comparison proves that the list
    // was fetched and stored before subscribers heard of the purchase.
    auto s = promotions.OnPromotionAmountBought.Subscribe([&](int id, int amount, bool max) {
        host.calls.push_back("event " + std::to_string(id) + " " + std::to_string(amount) + (max ? " max" : ""));
    });
    promotions.firePromotionAmountBought(R"({"promotionId":7,"amountPurchased":2,"maxAmountReached":true})");
    EXPECT_EQ(host.calls, (Strings{"GetAllPromotions", "UpdatePromotions [{\"id\":7,\"amountPurchased\":2}]",
                                   "event 7 2 max"}));

    host.calls.clear();
    // A text where the id must be a number, and then an array in place of an object. Both must be
    // dropped before the refresh, so not even GetAllPromotions may appear.
    promotions.firePromotionAmountBought(R"({"promotionId":"seven"})");
    promotions.firePromotionAmountBought("[1,2]");
    EXPECT_TRUE(host.calls.empty());
}

TEST(ServerTimeCallbacksTest, TimeIsADecimal64BitInteger) {
    ServerTimeCallbacks time;
    std::vector<int64_t> seen;
    auto s = time.OnServerTimeRequestSuccess.Subscribe([&](int64_t t) { seen.push_back(t); });
    // The first value does not fit in 32 bits. Trailing letters, an empty text, a leading space
    // and a number past the 64-bit limit of 9223372036854775807 are refused whole, not cut short
    // or clamped.
    for (const char* text : {"1766491200000", "-5", "12a", "", " 1", "99999999999999999999"}) {
        time.fireServerTimeRequestSuccess(text);
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{1766491200000, -5}));
}

TEST(SocialLoginCallbacksTest, LoginSuccessfulReadsBooleansAndOptionalIds) {
    SocialLoginCallbacks login;
    int raised = 0;
    auto s = login.OnLoginSuccessful.Subscribe(
        [&](bool reset, const OptText& provider, const OptText& id, bool guest) {
            // The payload has no social id, so the handler must get an absent value and not an
            // empty text.
            ++raised;
            EXPECT_TRUE(reset);
            EXPECT_EQ(provider, OptText("google_play_games"));
            EXPECT_EQ(id, OptText());
            EXPECT_FALSE(guest);
        });
    login.fireLoginSuccessful(R"({"resetData":true,"socialProvider":"google_play_games","isGuest":false})");
    // A number does not pass for a boolean, so this message raises nothing and the count stays at
    // 1.
    login.fireLoginSuccessful(R"({"resetData":3})");
    EXPECT_EQ(raised, 1);
}

TEST(LocalizationCallbacksTest, AvailabilityFlagFollowsTheMessages) {
    using VanteloSDK::Helpers::Localization::LocalizationHelper;
    LocalizationCallbacks localization;
    std::string locale;
    auto s = localization.OnLocalizationAvailable.Subscribe([&](const std::string& l, bool) { locale = l; });
    // A valid message sets the shared flag as well as raising the event.
    localization.fireLocalizationAvailable(R"({"locale":"de","isDefaultLocale":false})");
    EXPECT_TRUE(LocalizationHelper::isLocalizationAvailable);
    EXPECT_EQ(locale, "de");
    localization.fireLocalizationError("oops");  // malformed: the flag stays
    EXPECT_TRUE(LocalizationHelper::isLocalizationAvailable);
    // Only an error message that can be read clears the flag, which is why the broken one before
    // it had no effect.
    localization.fireLocalizationError(R"({"id":1,"name":"x","message":"y"})");
    EXPECT_FALSE(LocalizationHelper::isLocalizationAvailable);
}

TEST(DailyBonusCallbacksTest, AvailableAddsTheComponentStoresTheConfigAndStartsTheDownloadForBundles) {
    FakeCallbackHost host;
    // The host has no bonus by default; filling it here gives the callback a configuration to
    // store.
    host.dailyBonus.emplace();
    host.dailyBonus->Url = "https://bonus";
    DailyBonusCallbacks bonus(host);
    int raised = 0;
    auto s = bonus.OnDailyBonusAvailable.Subscribe([&] { ++raised; });
    // The argument decides about the download: "assetBundle" starts one after the component is
    // added and the configuration fetched, while "web" stops after those two steps.
    bonus.fireDailyBonusAvailable("assetBundle");
    EXPECT_EQ(host.calls, (Strings{"AddDailyBonusHelper", "GetDailyBonusConfig", "StartDailyBonusDownload"}));
    // The configuration ends up in a static member, where it can be read without the callback
    // object.
    ASSERT_TRUE(VanteloSDK::Helpers::DailyBonuses::DailyBonusHelper::DailyBonus.has_value());
    EXPECT_EQ(VanteloSDK::Helpers::DailyBonuses::DailyBonusHelper::DailyBonus->Url, "https://bonus");
    host.calls.clear();
    bonus.fireDailyBonusAvailable("web");
    EXPECT_EQ(host.calls, (Strings{"AddDailyBonusHelper", "GetDailyBonusConfig"}));
    // The event is raised for both kinds, with or without a download.
    EXPECT_EQ(raised, 2);
}

TEST(ImageLoadingCallbacksTest, NestedContextAndErrorAreReadFromTheirFields) {
    ImageLoadingCallbacks images;
    std::string path, url;
    // Starts at 0 so that 17 can only come from the error object inside the message.
    int failedId = 0;
    auto s1 = images.OnImageLoadSuccess.Subscribe([&](const std::string& p, const ImageContext& c) {
        path = p;
        url = c.imageUrl;
    });
    auto s2 = images.OnImageLoadFailed.Subscribe(
        [&](const ImageContext&, const VanteloErrorMessage& e) { failedId = e.id; });
    images.fireImageLoadSuccess(R"({"localPath":"/tmp/a.png","imageContext":{"imageType":"item","id":"3","imageUrl":"https://i/a.png"}})");
    // The error sits under "errorCode" and has no message text, and the context has only an id.
    // Missing inner fields do not keep the event from being raised.
    images.fireImageLoadFailed(R"({"imageContext":{"id":"3"},"errorCode":{"id":17,"name":"ImageLoadFailedError"}})");
    EXPECT_EQ(path, "/tmp/a.png");
    EXPECT_EQ(url, "https://i/a.png");
    EXPECT_EQ(failedId, 17);
}

TEST(DeepLinkCallbacksTest, DeepLinkCarriesUrlAndPayloadNode) {
    DeepLinkCallbacks links;
    std::string url, printed;
    // The payload arrives as a parsed node that may be null, so it is checked before printing.
    auto s = links.OnDeepLinkReceived.Subscribe([&](const std::string& u, const VanteloSDK::Json::JSONObjectPtr& p) {
        url = u;
        printed = p ? p->Print() : "none";
    });
    links.fireDeepLinkReceived(R"({"url":"brawlmoor://shop","payload":{"tab":"karts"}})");
    EXPECT_EQ(url, "brawlmoor://shop");
    // Printing the node gives back the inner object alone, without the url that surrounded it.
    EXPECT_EQ(printed, R"({"tab":"karts"})");
}

// Payloads read field by field: a cut-off or otherwise broken text is dropped with one line,
// even where the tree reader would make a (partly empty) object of it.
TEST(ServiceCallbacksTest, FieldByFieldPayloadsThatAreNotJsonAreDropped) {
    FakeCallbackHost host;
    DeepLinkCallbacks links;
    SocialLoginCallbacks login;
    LocalizationCallbacks localization;
    PromotionsCallbacks promotions(host);
    UserDataCallbacks userData(host);
    int raised = 0;
    auto s1 = links.OnDeepLinkReceived.Subscribe([&](const std::string&, const VanteloSDK::Json::JSONObjectPtr&) { ++raised; });
    auto s2 = login.OnLoginSuccessful.Subscribe([&](bool, const OptText&, const OptText&, bool) { ++raised; });
    auto s3 = localization.OnLocalizationAvailable.Subscribe([&](const std::string&, bool) { ++raised; });
    auto s4 = promotions.OnPromotionAmountBought.Subscribe([&](int, int, bool) { ++raised; });
    auto s5 = userData.OnUserDataMergeFailed.Subscribe([&](const OptText&, const OptText&) { ++raised; });
    // The flag is shared by the process and an earlier test may have left it true. Starting from
    // false also exposes a broken message that would set it.
    VanteloSDK::Helpers::Localization::LocalizationHelper::isLocalizationAvailable = false;
    // An object that never closes, one cut off after a complete field, a trailing comma, and a
    // surplus closing brace. The middle two hold fields that a more lenient reader could still
    // pick up.
    for (const char* text : {"{", R"({"url":"brawlmoor://shop")", R"({"locale":"de",})", R"({"a":1}})"}) {
        // A fresh capture for each text keeps the lines of one round from being counted in the
        // next.
        engine::LogCapture log;
        links.fireDeepLinkReceived(text);
        login.fireLoginSuccessful(text);
        localization.fireLocalizationAvailable(text);
        promotions.firePromotionAmountBought(text);
        userData.fireUserDataMergeFailed(text);
        // Five callbacks get the text and each logs exactly one line, so neither a silent drop nor
        // a double report passes.
        EXPECT_EQ(log.Entries().size(), 5u) << text;
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(host.calls.empty());  // no promotion refresh either
    EXPECT_FALSE(VanteloSDK::Helpers::Localization::LocalizationHelper::isLocalizationAvailable);
}

TEST(ServiceCallbacksTest, CatalogueTextReachesTheHolderOnlyWhenItIsJson) {
    FakeCallbackHost host;
    GameDataCallbacks gameData(host);
    ConfigCallbacks config(host);
    int raised = 0;
    auto s = gameData.OnVanteloGameDataAvailable.Subscribe([&] { ++raised; });
    gameData.fireVanteloGameDataAvailable(R"({"currencies":[]})");
    // The same catalogue cut off before its end. It must neither raise the event nor reach the
    // holder, so the count stays at 1 and the holder keeps a single text.
    gameData.fireVanteloGameDataAvailable(R"({"currencies":[)");
    EXPECT_EQ(raised, 1);
    // The holder receives the text exactly as it was sent, not a reprinted form of it.
    EXPECT_EQ(host.gameData.updates, (std::vector<OptText>{OptText(R"({"currencies":[]})")}));

    // The typed configuration read asks for the game's own sections only.
    std::optional<GameConfig> read = config.GetConfig<GameConfig>();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->a, 1);
    // The game data holder does not write to the shared list, so the configuration request is the
    // only line; its "false" shows that the SDK's own sections were not asked for.
    EXPECT_EQ(host.calls, (Strings{"GetConfigAll false"}));
}

}  // namespace
