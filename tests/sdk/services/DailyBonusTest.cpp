/*
 * Exercises the daily bonus screen from download to button press, plus the bundle cache and
 * version hash it relies on. A bonus configuration is put in a static field, a JSON bundle is
 * loaded or downloaded into a template, and ShowDailyBonus makes a live copy of that template with
 * its days filled in. The configuration, template and live copy are static, so the fixture clears
 * them around each test. Web requests and native services are fakes whose records the tests
 * compare, while cache files are real ones in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/services/BundleCache.h"
#include "sdk/services/DailyBonusHelper.h"
#include "tests/sdk/services/FakeServicesNative.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace VanteloSDK::Helpers::DailyBonuses;
using VanteloSDK::Helpers::AssetBundles::BundleCache;
using VanteloSDK::Helpers::AssetBundles::VersionHash;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// A screen of seven day entries (label and three hidden images each) and the two buttons.
std::string ScreenBundle() {
    // Entries are named DayEntry0 to DayEntry6, counted from zero, while the day numbers in the
    // configuration start at 1. The inactive Hint stands before Label on purpose, so code that
    // takes the first text without looking at its active flag would write to the wrong one.
    std::string days;
    for (int i = 0; i < 7; ++i) {
        if (i) days += ",";
        days += R"({"name":"DayEntry)" + std::to_string(i) + R"(","children":[
            {"name":"Hint","widget":"text","text":"hidden","active":false},
            {"name":"Label","widget":"text","text":"?"},
            {"name":"DayImageCurrent","widget":"image","active":false},
            {"name":"DayImageNotCollected","widget":"image","active":false},
            {"name":"DayImageCollected","widget":"image","active":false}]})";
    }
    return R"({"templates":{"DailyBonus":{"name":"DailyBonus","widget":"canvas","children":[)" + days +
           R"(,{"name":"Close","widget":"button","text":"X","action":"CloseDailyBonus"},
               {"name":"Collect","widget":"button","text":"Collect","action":"CollectDailyBonusReward"}]}}})";
}

// Builds a configuration with two collected days, one collectible day and four inactive ones.
// Index 2, which is day 3, is the collectible one and so the day shown as "Today". Rewards grow by
// 10 per day, from 10 coins on day 1 to 70 on day 7.
DailyBonus SevenDays(const std::string& type = "assetBundle") {
    VanteloDailyBonus record{"https://bonus.example/screen", type, {}};
    const char* statuses[] = {"collected", "collected", "collectible", "inactive",
                              "inactive",  "inactive",  "inactive"};
    for (int i = 0; i < 7; ++i) record.days.push_back({i + 1, statuses[i], {{1, "coins", 10 * (i + 1)}}});
    return DailyBonus(record);
}

// Gives each test its own data folder, a fake web and a fake native service, and offers shortcuts
// into the live screen. The members are built before the constructor body runs, so the native fake
// is already registered when the statics are cleared.
class DailyBonusTest : public testsupport::WorldFixture {
protected:
    DailyBonusTest() {
        // The test name keeps the folders of different tests apart. Leftovers from an earlier run
        // are deleted first, because a bundle already in the cache would suppress the request that
        // the download test counts.
        dataDir = fs::temp_directory_path() /
                  ("bm-dailybonus-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Platform::SetDataDirectory(dataDir.string());
        web = std::make_shared<testsupport::FakeWebRequests>();
        engine::Platform::SetWebRequests(web);
        Reset();
    }
    ~DailyBonusTest() override {
        // The static handles are dropped here, before the base fixture is torn down, since a
        // derived destructor body runs first.
        Reset();
        fs::remove_all(dataDir);
    }
    static void Reset() {
        DailyBonusHelper::DailyBonus.reset();
        DailyBonusHelper::VanteloDailyBonus.reset();
        DailyBonusHelper::TempVanteloDailyBonus.reset();
    }
    // Valid only while a screen is shown, because it dereferences the live copy without a check.
    // Entry and Label build on it and also need the child they look for to exist, so the index
    // must be 0 to 6.
    engine::GameObject& Screen() { return *DailyBonusHelper::TempVanteloDailyBonus; }
    engine::GameObject& Entry(int i) {
        return Screen().transform().Find("DayEntry" + std::to_string(i))->gameObject();
    }
    std::string Label(int i) {
        return Entry(i).transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text;
    }
    // Joins the names of all active images with "+". Two images shown at once give text such as
    // "DayImageCurrent+DayImageCollected", which matches no expected name, so one comparison
    // proves that the right image is on and the others are off.
    std::string Shown(int i) {
        std::string shown;
        for (const char* name : {"DayImageCurrent", "DayImageNotCollected", "DayImageCollected"}) {
            if (Entry(i).transform().Find(name)->gameObject().activeSelf())
                shown += (shown.empty() ? "" : "+") + std::string(name);
        }
        return shown;
    }

    fs::path dataDir;
    std::shared_ptr<testsupport::FakeWebRequests> web;
    servicestest::FakeServicesNative native;
};

TEST_F(DailyBonusTest, SevenDaysAreLabelledAndShowTheirImage) {
    // The configuration is set before the template is loaded and shown, as the labels and images
    // come from it.
    DailyBonusHelper::DailyBonus = SevenDays();
    ASSERT_TRUE(DailyBonusHelper::LoadDailyBonusTemplate(ScreenBundle()));
    DailyBonusHelper::ShowDailyBonus();
    ASSERT_TRUE(DailyBonusHelper::TempVanteloDailyBonus);
    EXPECT_TRUE(Screen().activeInHierarchy());
    EXPECT_EQ(native.calls, Strings{"OnDailyBonusOpen"});

    const char* labels[] = {"Day 1", "Day 2", "Today", "Day 4", "Day 5", "Day 6", "Day 7"};
    const char* images[] = {"DayImageCollected",    "DayImageCollected",    "DayImageCurrent",
                            "DayImageNotCollected", "DayImageNotCollected", "DayImageNotCollected",
                            "DayImageNotCollected"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Label(i), labels[i]) << i;  // the first active label, not the hidden hint
        EXPECT_EQ(Shown(i), images[i]) << i;
    }
}

TEST_F(DailyBonusTest, ButtonsCloseWithAnEventAndCollectWithoutOne) {
    DailyBonusHelper::DailyBonus = SevenDays();
    ASSERT_TRUE(DailyBonusHelper::LoadDailyBonusTemplate(ScreenBundle()));

    DailyBonusHelper::ShowDailyBonus();
    engine::GameObject* first = &Screen();
    // Invoking the click event directly runs the action bound to the button by its "action" name
    // in the bundle, without simulating any pointer input.
    first->transform().Find("Close")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(DailyBonusHelper::TempVanteloDailyBonus);
    EXPECT_EQ(native.calls, (Strings{"OnDailyBonusOpen", "OnDailyBonusClosed"}));

    native.calls.clear();
    DailyBonusHelper::ShowDailyBonus();
    // A tracking pointer is used this time, because it turns false once its object is destroyed
    // and can therefore be tested after the frame step. The static handle is already empty right
    // after the click.
    engine::Ptr<engine::GameObject> second = &Screen();
    second->transform().Find("Collect")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(DailyBonusHelper::TempVanteloDailyBonus);
    EXPECT_EQ(native.calls,
              (Strings{"OnDailyBonusOpen", "collectDailyBonus"}));  // the reward event comes later
    Step();
    EXPECT_FALSE(second);  // gone by the end of the frame
}

TEST_F(DailyBonusTest, DownloadStoresTheBundleAndALaterRunLoadsItFromTheCache) {
    DailyBonusHelper::DailyBonus = SevenDays();
    web->defaultResponse.body = ScreenBundle();
    // Coroutines need a component to run on, so a helper is added to an object even though the
    // download function itself is static.
    auto& host = engine::GameObject::Create("SDK").AddComponent<DailyBonusHelper>();
    host.StartCoroutine(DailyBonusHelper::DownloadDailyBonusAssets());
    // The request goes out as soon as the coroutine starts, before any frame step. The template
    // appears only after the frames below have let the response arrive.
    ASSERT_EQ(web->sent.size(), 1u);
    EXPECT_EQ(web->sent[0].method, "GET");
    EXPECT_EQ(web->sent[0].url, "https://bonus.example/screen");
    EXPECT_FALSE(DailyBonusHelper::VanteloDailyBonus);
    Step(3);
    EXPECT_TRUE(DailyBonusHelper::VanteloDailyBonus);
    // The URL serves as the source of both the cache name and the version. It is not a hex number,
    // so Parse digests its text, and the same URL gives the same version on a later run.
    const VersionHash version = VersionHash::Parse("https://bonus.example/screen");
    EXPECT_TRUE(BundleCache::IsCached("https://bonus.example/screen", version));
    // The walk covers the whole data folder and accepts just the bundles folder and files directly
    // inside it, so a stray temporary file or a nested folder would fail the test.
    for (const auto& file : fs::recursive_directory_iterator(dataDir)) {
        EXPECT_TRUE(file.path().parent_path() == dataDir / "bundles" || file.path() == dataDir / "bundles");
    }

    // Next run: the bundle is in the cache, so no request, and the screen is ready at once.
    Reset();
    // Clearing the statics while keeping the data folder and the fake web imitates a restart. The
    // request count stays at 1, and the template is there without a single frame step.
    DailyBonusHelper::DailyBonus = SevenDays();
    host.StartCoroutine(DailyBonusHelper::DownloadDailyBonusAssets());
    EXPECT_EQ(web->sent.size(), 1u);
    EXPECT_TRUE(DailyBonusHelper::VanteloDailyBonus);

    // A damaged cache file is fetched again instead of leaving the bonus without a screen.
    for (const auto& file : fs::directory_iterator(dataDir / "bundles")) {
        // The first line carries the correct version, so the file fails on its cut-off JSON and
        // not on a version mismatch. The temporary stream closes at the end of the statement,
        // which puts the text on disk before the next download reads it.
        std::ofstream(file.path(), std::ios::trunc) << version.ToString() << "\n{\"templ";
    }
    Reset();
    DailyBonusHelper::DailyBonus = SevenDays();
    host.StartCoroutine(DailyBonusHelper::DownloadDailyBonusAssets());
    EXPECT_EQ(web->sent.size(), 2u);
    Step(3);
    EXPECT_TRUE(DailyBonusHelper::VanteloDailyBonus);
}

TEST_F(DailyBonusTest, AFailedOrRefusedDownloadLeavesNoScreen) {
    auto& host = engine::GameObject::Create("SDK").AddComponent<DailyBonusHelper>();
    web->defaultResponse = {404, false, true, "Not Found", "<html>"};
    DailyBonusHelper::DailyBonus = SevenDays();
    host.StartCoroutine(DailyBonusHelper::DownloadDailyBonusAssets());
    Step(3);
    EXPECT_FALSE(DailyBonusHelper::VanteloDailyBonus);
    // An error page must not be stored, or later runs would find it in the cache. The folder may
    // be absent or exist empty.
    EXPECT_FALSE(fs::exists(dataDir / "bundles") && !fs::is_empty(dataDir / "bundles"));

    // Only http and https are fetched.
    for (const char* url : {"file:///etc/passwd", "../../x", ""}) {
        // The count below stays at 1, the request that got the 404. No frame step is needed, since
        // an accepted URL would have been sent as soon as its coroutine started.
        DailyBonusHelper::DailyBonus->Url = url;
        host.StartCoroutine(DailyBonusHelper::DownloadDailyBonusAssets());
    }
    EXPECT_EQ(web->sent.size(), 1u);

    DailyBonusHelper::ShowDailyBonus();  // nothing to copy: nothing shown, no event
    EXPECT_FALSE(DailyBonusHelper::TempVanteloDailyBonus);
    EXPECT_TRUE(native.calls.empty());
}

TEST_F(DailyBonusTest, MissingDayEntriesAndBadBundlesAreSkipped) {
    auto config = SevenDays();
    // The extra days have indexes 7 and 8, for which the screen has no DayEntry7 or DayEntry8.
    // They are passed over, and the entries that do exist are still filled in.
    config.Days.resize(9);  // two more days than the screen has entries
    DailyBonusHelper::DailyBonus = config;
    ASSERT_TRUE(DailyBonusHelper::LoadDailyBonusTemplate(ScreenBundle()));
    DailyBonusHelper::ShowDailyBonus();
    EXPECT_EQ(Label(2), "Today");
    EXPECT_TRUE(Screen().activeInHierarchy());

    for (const char* text : {"", "not json", "[]", R"({"templates":{}})", R"({"templates":{"Other":{}}})"}) {
        // Loading reports failure for empty text, broken JSON, the wrong top-level type, no
        // templates, and a template under another name. A failed load leaves the earlier template
        // in place.
        EXPECT_FALSE(DailyBonusHelper::LoadDailyBonusTemplate(text)) << text;
    }
    EXPECT_TRUE(DailyBonusHelper::VanteloDailyBonus);  // the loaded screen stays
}

TEST(BundleCacheTest, OutsideNamesNeverLeaveTheBundleFolder) {
    using VanteloSDK::Helpers::AssetBundles::IsSafeFileName;
    const std::pair<const char*, bool> cases[] = {
        {"screen", true}, {"daily.bonus-2", true}, {"", false},     {".", false},
        {"..", false},    {"../x", false},         {"a/b", false},  {"a\\b", false},
        {"/etc", false},  {"C:x", false},          {"a\nb", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(IsSafeFileName(name), safe) << name;
    // Length is limited as well: 129 letters are refused although each letter is allowed.
    EXPECT_FALSE(IsSafeFileName(std::string(129, 'a')));

    engine::Platform::SetDataDirectory("/tmp/bm-bundles");
    // A refused name yields an empty path, which callers have to check for before using it as a
    // file.
    EXPECT_TRUE(BundleCache::FileOf("../secret").empty());
    EXPECT_EQ(BundleCache::FileOf("x"), fs::path("/tmp/bm-bundles/bundles/x.bundle"));
    // A URL becomes a hex digest: no part of its text reaches the path.
    const std::string name = BundleCache::NameOfUrl("https://a/../../etc/passwd");
    // A hash of 128 bits is written as 32 hex digits.
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    // This test has no fixture, so it puts the platform's global settings back itself.
    engine::Platform::Reset();
}

TEST(VersionHashTest, ParsesHexDigestsOtherTextAndLeavesEmptyZero) {
    EXPECT_TRUE(VersionHash::Parse("").isZero());
    // Short hex text is read as a number and padded on the left with zeros to 32 digits.
    // Upper-case digits are accepted too, but are written back in lower case.
    EXPECT_EQ(VersionHash::Parse("ff").ToString(), "000000000000000000000000000000ff");
    EXPECT_EQ(VersionHash::Parse("0123456789abcdefFEDCBA9876543210").ToString(),
              "0123456789abcdeffedcba9876543210");
    const VersionHash a = VersionHash::Parse("https://a"), b = VersionHash::Parse("https://b");
    EXPECT_FALSE(a.isZero());
    EXPECT_FALSE(a == b);
    // Equal text must give an equal hash, because cached bundles are matched by this value.
    EXPECT_EQ(a, VersionHash::Parse("https://a"));
}

}  // namespace
