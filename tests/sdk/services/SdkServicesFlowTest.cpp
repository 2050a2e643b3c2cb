// The services driven through the SDK component and its native bridge, as the game meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/core/Vantelo.h"
#include "sdk/services/DailyBonusHelper.h"
#include "sdk/services/LocalizationAutoTranslate.h"
#include "sdk/services/LocalizationHelper.h"
#include "tests/sdk/core/RecordingBridge.h"
#include "tests/support/TestDoubles.h"

namespace {

using VanteloSDK::Base::SDK::Vantelo;
using VanteloSDK::Helpers::DailyBonuses::DailyBonusHelper;
using namespace VanteloSDK::Helpers::Localization;
namespace fs = std::filesystem;

// The match is by substring, so a bare name such as "showDailyBonus" finds the call whatever its
// arguments are.
bool Contains(const std::vector<std::string>& calls, const std::string& part) {
    for (const auto& c : calls) {
        if (c.find(part) != std::string::npos) return true;
    }
    return false;
}

class SdkServicesFlowTest : public testsupport::WorldFixture {
protected:
    // Static SDK state is cleared first, then the data directory, bridge and web fake are
    // installed before the component is created, so that it meets them from its first call.
    SdkServicesFlowTest() {
        Vantelo::ResetForTests();
        Reset();
        // The running test's name is part of the path, so two tests of this fixture don't share
        // stored data. Whatever an interrupted run left there is removed before use.
        dataDir =
            fs::temp_directory_path() / (std::string("bm-sdkservices-") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        engine::Platform::SetDataDirectory(dataDir.string());
        bridge = std::make_shared<sdktest::RecordingBridge>();
        engine::Platform::SetNativeBridge(bridge);
        web = std::make_shared<testsupport::FakeWebRequests>();
        engine::Platform::SetWebRequests(web);
        world->BeginBuild();
        component = &engine::GameObject::Create("SDK").AddComponent<Vantelo>();
        world->EndBuild();
    }
    // The world goes first, taking the component with it, and the static handles are cleared
    // afterwards. The base destructor resets the world again, which does nothing on an empty
    // pointer.
    ~SdkServicesFlowTest() override {
        world.reset();
        Vantelo::ResetForTests();
        Reset();
        fs::remove_all(dataDir);
    }
    // These are statics that outlive a test. Without the reset, one test's bonus screen or locale
    // flag would be seen by the next.
    static void Reset() {
        DailyBonusHelper::DailyBonus.reset();
        DailyBonusHelper::VanteloDailyBonus.reset();
        DailyBonusHelper::TempVanteloDailyBonus.reset();
        LocalizationHelper::isLocalizationAvailable = false;
    }
    static auto& sdk() { return Vantelo::Instance(); }

    fs::path dataDir;
    std::shared_ptr<sdktest::RecordingBridge> bridge;
    std::shared_ptr<testsupport::FakeWebRequests> web;
    // Not owned: the game object holds the component, so the pointer is good until the world is
    // reset.
    Vantelo* component = nullptr;
};

TEST_F(SdkServicesFlowTest, AnAssetBundleBonusIsDownloadedShownAndCollected) {
    // Day 1 is collectible, which is what makes the label in DayEntry0 read "Today" further down.
    bridge->answers["getDailyBonusConfig"] =
        R"({"url":"https://bonus.example/b","type":"assetBundle","days":[{"day":1,"status":"collectible"}]})";
    web->defaultResponse.body = R"({"templates":{"DailyBonus":{"children":[
        {"name":"DayEntry0","children":[{"name":"Label","widget":"text"}]},
        {"name":"Collect","widget":"button","action":"CollectDailyBonusReward"}]}}})";
    int opened = 0, available = 0;
    auto s1 = sdk().dailyBonusCallbacks.OnDailyBonusOpen.Subscribe([&] { ++opened; });
    auto s2 = sdk().dailyBonusCallbacks.OnDailyBonusAvailable.Subscribe([&] { ++available; });

    // The availability callback and the download both start within this call, before a frame has
    // run.
    component->OnNativeMessage("DailyBonusAvailable", "assetBundle");
    EXPECT_EQ(available, 1);
    ASSERT_EQ(web->sent.size(), 1u);
    // The fake holds its answer until it is polled, so the downloaded bonus can be checked after
    // some frames but not before.
    Step(3);
    ASSERT_TRUE(DailyBonusHelper::VanteloDailyBonus);

    sdk().ShowDailyBonus();
    ASSERT_TRUE(DailyBonusHelper::TempVanteloDailyBonus);
    EXPECT_EQ(opened, 1);
    // This reference points into the temporary bonus object. It must not be used after the Collect
    // click, which clears that handle.
    engine::Transform& screen = DailyBonusHelper::TempVanteloDailyBonus->transform();
    EXPECT_EQ(screen.Find("DayEntry0/Label")->gameObject().GetComponent<engine::Text>()->text, "Today");
    EXPECT_FALSE(Contains(bridge->calls, "showDailyBonus"));

    screen.Find("Collect")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Contains(bridge->calls, "collectDailyBonus()"));
    EXPECT_FALSE(DailyBonusHelper::TempVanteloDailyBonus);
}

TEST_F(SdkServicesFlowTest, AnyOtherBonusTypeIsShownByTheNativeSide) {
    // The config has a url here too, so it is the type that rules out a download and sends the
    // show call to the bridge.
    bridge->answers["getDailyBonusConfig"] = R"({"url":"https://bonus.example/b","type":"native","days":[]})";
    component->OnNativeMessage("DailyBonusAvailable", "native");
    sdk().ShowDailyBonus();
    EXPECT_TRUE(Contains(bridge->calls, "showDailyBonus()"));
    EXPECT_TRUE(web->sent.empty());
    EXPECT_FALSE(DailyBonusHelper::TempVanteloDailyBonus);
}

TEST_F(SdkServicesFlowTest, ALocaleArrivalTranslatesTheLabelsThroughTheBridge) {
    auto& object = engine::GameObject::Create("Title");
    // The object stays inactive until text and key are both set, so the translator finds them in
    // place when it is switched on.
    object.SetActive(false);
    auto& label = object.AddComponent<engine::Text>();
    label.text = "designed";
    object.AddComponent<LocalizationAutoTranslate>().LocalizationKey = "title";
    object.SetActive(true);
    EXPECT_EQ(label.text, "designed");

    bridge->answers["getLocalization"] = "Titel";
    component->OnNativeMessage("LocalizationAvailable", R"({"locale":"de_DE","isDefaultLocale":false})");
    // Both arguments are the key; the designed text is not passed along.
    EXPECT_TRUE(Contains(bridge->calls, R"(getLocalization("title","title"))"));
    EXPECT_EQ(label.text, "Titel");

    component->OnNativeMessage("LocalizationError", R"({"errorCode":1,"errorMessage":"x"})");
    // The changed answer exposes a new lookup: if switching the object back on still translated
    // after the error, the label would read "Other".
    bridge->answers["getLocalization"] = "Other";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.text, "Titel");
}

}  // namespace
