/*
 * Checks how the asset bundle helper turns a JSON list into records and answers lookups by name
 * and type. Each test feeds text to UpdateAssetBundles and then reads the public list or the query
 * methods. Expiry is judged against the platform clock, so the fixture installs a fake one that
 * moves only when a test advances it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Platform.h"
#include "sdk/services/AssetBundlesHelper.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace VanteloSDK::Helpers::AssetBundles;

class AssetBundlesTest : public ::testing::Test {
protected:
    AssetBundlesTest() {
        engine::Platform::Reset();
        // The clock starts at 1,000,000 ms on the Unix scale, the same unit as endDate, so the end
        // dates in the tests can be read against it directly.
        clock = std::make_shared<testsupport::FakeClock>(engine::DateTime::FromUnixMilliseconds(1'000'000));
        engine::Platform::SetClock(clock);
    }
    ~AssetBundlesTest() override { engine::Platform::Reset(); }
    std::shared_ptr<testsupport::FakeClock> clock;
    AssetBundlesHelper helper;
};

TEST_F(AssetBundlesTest, ReadsRecordsInOrderWithHashAndVersionRules) {
    helper.UpdateAssetBundles(R"([
        {"name":"a","type":"skin","endDate":2000000,"url":"https://a","hash":"ff","version":3},
        {"name":"b","type":"map","endDate":0,"url":"https://b","version":-2},
        {"name":"c","type":"skin","endDate":5,"url":"https://c","hash":"","version":0}])");
    ASSERT_EQ(helper.AssetBundles.size(), 3u);
    const AssetBundle& a = helper.AssetBundles[0];
    EXPECT_EQ(a.Name, "a");
    EXPECT_EQ(a.Url, "https://a");
    EXPECT_EQ(a.EndDate, 2000000);
    EXPECT_EQ(a.Hash, VersionHash::Parse("ff"));
    EXPECT_EQ(a.Version, 3u);
    EXPECT_TRUE(helper.AssetBundles[1].Hash.isZero());  // absent hash
    EXPECT_TRUE(helper.AssetBundles[2].Hash.isZero());  // empty hash
    // Versions are unsigned here, so -2 has to come out as 0 instead of wrapping to a huge number.
    EXPECT_EQ(helper.AssetBundles[1].Version, 0u);
    EXPECT_EQ(helper.AssetBundles[2].Version, 0u);

    auto skins = helper.GetAssetBundlesOfType("skin");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0].Name, "a");
    EXPECT_EQ(skins[1].Name, "c");
    EXPECT_TRUE(helper.GetAssetBundlesOfType("Skin").empty());  // exact match
}

TEST_F(AssetBundlesTest, ANewListReplacesTheOldAndUnreadableTextKeepsIt) {
    helper.UpdateAssetBundles(R"([{"name":"a"},{"name":"b"}])");
    helper.UpdateAssetBundles(R"([{"name":"c"}])");
    ASSERT_EQ(helper.AssetBundles.size(), 1u);
    EXPECT_EQ(helper.AssetBundles[0].Name, "c");

    // Each of these is refused as a whole: broken syntax, an object where a list is expected, a
    // name that is not text, and a JSON null. An empty list is different, as it is readable and
    // clears the records.
    for (const char* bad : {"not json", R"({"name":"x"})", R"([{"name":5}])", "null"}) {
        helper.UpdateAssetBundles(std::string(bad));
        ASSERT_EQ(helper.AssetBundles.size(), 1u) << bad;
    }
    helper.UpdateAssetBundles(std::nullopt);
    EXPECT_EQ(helper.AssetBundles[0].Name, "c");
    helper.UpdateAssetBundles(std::string("[]"));
    EXPECT_TRUE(helper.AssetBundles.empty());
}

TEST_F(AssetBundlesTest, AnExpiredBundleIsStillFoundButNoLongerHeld) {
    // The end date 1,000,500 lies 500 ms after the clock's start, so advancing 0.5 s lands exactly
    // on it. A bundle is valid strictly before its end, and an end of 0 means it does not expire.
    helper.UpdateAssetBundles(R"([{"name":"x","endDate":1000500},{"name":"x","endDate":0},
                                  {"name":"y","endDate":1000500},{"name":"forever","endDate":0}])");
    EXPECT_TRUE(helper.HasAssetBundle("y"));
    clock->Advance(0.5);  // the end is reached
    EXPECT_FALSE(helper.HasAssetBundle("y"));
    ASSERT_TRUE(helper.GetAssetBundle("y"));
    EXPECT_FALSE(helper.GetAssetBundle("y")->IsValid());
    EXPECT_EQ(helper.GetAssetBundle("x")->EndDate, 1000500);  // the first of the name
    EXPECT_TRUE(helper.HasAssetBundle("x"));                  // another of the name is valid
    EXPECT_TRUE(helper.HasAssetBundle("forever"));
    EXPECT_FALSE(helper.GetAssetBundle("none"));
    EXPECT_FALSE(helper.HasAssetBundle("none"));
}

}  // namespace
