/*
 * Checks how JSON text becomes catalogue and promotion records, which entry a lookup picks, and
 * what stays in place when a text is refused. Most tests feed kCatalogue or kPromotions to a
 * helper and then read its lists or use its lookups, so the counts, ids and positions in those
 * texts are tied to the expectations. The image test adds FakeDataNative to see the requests that
 * go out. The last test puts the same helpers behind the callback objects and counts the events
 * raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "sdk/callbacks/GameDataCallbacks.h"
#include "sdk/callbacks/PromotionsCallbacks.h"
#include "sdk/data/PromotionsHelper.h"
#include "sdk/data/VanteloGameDataHelper.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"
#include "tests/sdk/data/FakeDataNative.h"
#include "tests/support/TestDoubles.h"

namespace {

using namespace VanteloSDK::Helpers::GameData;
using sdkdatatest::FakeDataNative;

// Order matters: the plain item with id 5 stands before the gacha box with the same id and name,
// and tests read entries by index. Currency 2 and item 8 carry only an id, so the reader must
// accept entries whose other fields are missing.
constexpr const char* kCatalogue = R"({
  "currencies": [{"id": 1, "name": "Coins", "initialValue": 100, "type": 2, "imageUrl": "u/coins", "limit": 9999},
                 {"id": 2}],
  "items": [
    {"id": 5, "name": "Box", "type": 7, "reportingName": "box_r", "properties": {"a": 1}, "limit": 3},
    {"id": 5, "name": "Box", "isGacha": true, "imageUrl": "u/box",
     "content": [{"id": 1, "type": "CURRENCY", "amount": 10, "weight": 4, "position": 1, "imageUrl": "u/c"},
                 {"id": 9, "type": "currency"}]},
    {"id": 6, "name": "Chest", "isGacha": true},
    {"id": 8}
  ],
  "bundles": [{"id": 30, "name": "Starter", "imageUrl": "u/starter",
               "prices": [{"currencyId": 2, "value": 50}, {"currencyId": 1, "value": 900}],
               "items": [{"id": 1, "type": "CURRENCY", "amount": 500}, {"id": 6, "type": "GACHA", "amount": 1}]}],
  "shop": [{"name": "Deals", "imageEntries": [{"name": "banner", "imageUrl": "u/banner"}],
            "entries": [{"id": 30, "type": "BUNDLE", "label": "Best", "position": 2,
                         "imageEntries": [{"name": "icon", "imageUrl": "u/icon"}]},
                        {"id": 5, "type": "ITEM"}]},
           {"name": "Gems"}]
})";

TEST(GameDataCatalogueTest, CatalogueIsBuiltInOrderFromItsText) {
    VanteloGameDataHelper catalogue;
    catalogue.UpdateVanteloGameData(std::string(kCatalogue));

    // Sizes are checked with ASSERT because it ends the test on failure; after a failed EXPECT the
    // indexing below would read past the end.
    ASSERT_EQ(catalogue.Currencies.size(), 2u);
    EXPECT_EQ(catalogue.Currencies[0].Type, 2);
    EXPECT_EQ(catalogue.Currencies[0].Limit, 9999);
    ASSERT_EQ(catalogue.Items.size(), 4u);
    EXPECT_EQ(catalogue.Items[0].ReportingName, "box_r");
    EXPECT_EQ(catalogue.Items[0].Properties["a"], 1);
    const std::vector<GachaEntity>& prizes = catalogue.Items[1].Entities;
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].Type(), GameDataType::CURRENCY);
    EXPECT_EQ(prizes[0].Weight, 4);
    EXPECT_EQ(prizes[0].ImageUrl, "u/c");
    EXPECT_EQ(prizes[1].Type(), GameDataType::UNKNOWN);  // kinds are upper case only

    ASSERT_EQ(catalogue.Bundles.size(), 1u);
    const Bundle& starter = catalogue.Bundles[0];
    ASSERT_EQ(starter.Prices.size(), 2u);
    // Prices keep the order of the text and are not sorted by currency: currency 2 with 50 comes
    // first, so index 1 holds currency 1 with 900.
    EXPECT_EQ(starter.Prices[1].CurrencyId, 1);
    EXPECT_EQ(starter.Prices[1].Value, 900);
    ASSERT_EQ(starter.Entities.size(), 2u);
    EXPECT_EQ(starter.Entities[1].Type(), GameDataType::GACHA);

    ASSERT_EQ(catalogue.Shop.Tabs.size(), 2u);
    const Tab& deals = catalogue.Shop.Tabs[0];
    EXPECT_EQ(deals.ImageEntries.at(0).ImageUrl, "u/banner");
    ASSERT_EQ(deals.Entries.size(), 2u);
    EXPECT_EQ(deals.Entries[0].Label, "Best");
    EXPECT_EQ(deals.Entries[0].Position, 2);
    EXPECT_EQ(deals.Entries[0].Type(), GameDataType::BUNDLE);
    EXPECT_EQ(deals.Entries[0].ImageEntries.at(0).Name, "icon");
    // The Gems tab has no entries key; the tab is still kept, with an empty list.
    EXPECT_TRUE(catalogue.Shop.Tabs[1].Entries.empty());
}

TEST(GameDataCatalogueTest, LookupsTakeTheFirstExactMatch) {
    VanteloGameDataHelper catalogue;
    EXPECT_EQ(catalogue.GetCurrency(1), nullptr);  // an empty catalogue finds nothing
    EXPECT_EQ(catalogue.GetGacha("Box"), nullptr);
    EXPECT_TRUE(catalogue.GetAllGachas().empty());

    catalogue.UpdateVanteloGameData(std::string(kCatalogue));
    // An item and a gacha box share id 5 and a name: GetItem takes the first, GetGacha the box.
    ASSERT_NE(catalogue.GetItem(5), nullptr);
    EXPECT_FALSE(catalogue.GetItem(5)->IsGacha);
    EXPECT_FALSE(catalogue.GetItem("Box")->IsGacha);
    ASSERT_NE(catalogue.GetGacha(5), nullptr);
    EXPECT_EQ(catalogue.GetGacha(5)->imageUrl, "u/box");
    EXPECT_TRUE(catalogue.GetGacha("Box")->IsGacha);
    EXPECT_EQ(catalogue.GetGacha(8), nullptr);  // a plain item is no gacha box

    EXPECT_EQ(catalogue.GetCurrency("Coins")->Id, 1);
    // Names are compared with case, and further down the trailing space in the bundle name shows
    // that nothing is trimmed.
    EXPECT_EQ(catalogue.GetCurrency("coins"), nullptr);
    EXPECT_EQ(catalogue.GetCurrency(""), nullptr);  // entries without a name are never found by name
    EXPECT_EQ(catalogue.GetItem(""), nullptr);
    EXPECT_EQ(catalogue.GetBundle(30)->Name, "Starter");
    EXPECT_EQ(catalogue.GetBundle("Starter "), nullptr);
}

TEST(GameDataCatalogueTest, NewCatalogueReplacesEveryListButABadOneChangesNothing) {
    VanteloGameDataHelper catalogue;
    catalogue.UpdateVanteloGameData(std::string(kCatalogue));
    // The three texts fail at different depths: the first is not JSON, the second has an object
    // where a list belongs, and the third has a list whose entry carries an id of the wrong type.
    for (const char* bad : {"not json", R"({"items": {"id": 1}})", R"({"currencies": [{"id": "one"}]})"}) {
        catalogue.UpdateVanteloGameData(std::string(bad));
    }
    catalogue.UpdateVanteloGameData(std::nullopt);
    EXPECT_EQ(catalogue.Items.size(), 4u);
    EXPECT_EQ(catalogue.Bundles.size(), 1u);

    // This text is good but names only currencies. Lists it leaves out are emptied, so Items goes
    // from 4 to 0, and the old currency 1 can no longer be found.
    catalogue.UpdateVanteloGameData(std::string(R"({"currencies": [{"id": 3, "name": "Stars"}]})"));
    ASSERT_EQ(catalogue.Currencies.size(), 1u);
    EXPECT_EQ(catalogue.GetCurrency(1), nullptr);
    EXPECT_TRUE(catalogue.Items.empty());
    EXPECT_TRUE(catalogue.Bundles.empty());  // not left as it was
    EXPECT_TRUE(catalogue.Shop.Tabs.empty());
}

TEST(GameDataCatalogueTest, TypeTextsAreReadExactly) {
    // Reading neither trims nor changes case. NONE is a known kind of its own, while a text that
    // is not recognised gives UNKNOWN, just as the text UNKNOWN does.
    const std::pair<const char*, GameDataType> cases[] = {
        {"CURRENCY", GameDataType::CURRENCY}, {"ITEM", GameDataType::ITEM},
        {"GACHA", GameDataType::GACHA},       {"UNIQUEITEM", GameDataType::UNIQUEITEM},
        {"BUNDLE", GameDataType::BUNDLE},     {"NONE", GameDataType::NONE},
        {"bundle", GameDataType::UNKNOWN},    {" ITEM", GameDataType::UNKNOWN},
        {"ITEM ", GameDataType::UNKNOWN},     {"", GameDataType::UNKNOWN},
        {"UNKNOWN", GameDataType::UNKNOWN},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(VanteloGameDataHelper::GetGameDataType(text), type) << text;
    // Pins the numeric value, so inserting or moving enum entries before NONE makes this fail.
    EXPECT_EQ(static_cast<int>(GameDataType::NONE), 7);
    EXPECT_EQ(GameDataTypeName(GameDataType::UNIQUEITEM), "UNIQUEITEM");
}

TEST(GameDataCatalogueTest, ImagePathAsksTheNativeSideAndRequestsMissingImages) {
    FakeDataNative native;
    // Only the coins image has a local file. The fake also owns a catalogue, but this test fills
    // its own.
    native.imagePaths["u/coins"] = "/cache/coins.png";
    VanteloGameDataHelper catalogue;
    catalogue.UpdateVanteloGameData(std::string(kCatalogue));

    EXPECT_EQ(catalogue.Currencies[0].GetImagePath(), std::optional<std::string>("/cache/coins.png"));
    EXPECT_EQ(native.calls, std::vector<std::string>{"getImagePath(u/coins)"});
    native.calls.clear();

    // The same image is asked for twice because a miss is not remembered: each call looks again
    // and requests again.
    EXPECT_EQ(catalogue.GetGacha(5)->GetImagePath(), std::nullopt);
    EXPECT_EQ(catalogue.GetGacha(5)->GetImagePath(), std::nullopt);
    EXPECT_EQ(catalogue.Bundles[0].GetImagePath(), std::nullopt);
    // Three misses give six lines, a lookup and then a request each. The gacha box is an entry of
    // Items and is requested as item, the bundle as bundle.
    const std::vector<std::string> expected = {
        "getImagePath(u/box)",        "requestImage(u/box|5|item)", "getImagePath(u/box)",
        "requestImage(u/box|5|item)", "getImagePath(u/starter)",    "requestImage(u/starter|30|bundle)",
    };
    EXPECT_EQ(native.calls, expected);

    EXPECT_TRUE(catalogue.Currencies[0].HasImage());
    EXPECT_FALSE(catalogue.Currencies[1].HasImage());
}

// ---- promotions ---------------------------------------------------------------------------------

constexpr const char* kPromotions = R"([
  {"id": 1, "name": "item sale", "affectedEntities": [{"id": 7, "type": "ITEM"}]},
  {"id": 2, "name": "bundle sale", "maxPurchase": 3, "amountPurchased": 1, "label": "-50%",
   "startDate": 1, "endDate": 2, "hasSplashscreen": true,
   "affectedEntities": [{"id": 30, "type": "BUNDLE"}],
   "extraEntities": [{"id": 1, "type": "CURRENCY", "amount": 100}],
   "priceOverride": [{"id": 2, "type": "CURRENCY", "amount": 25}],
   "gameAssets": [{"name": "bg", "locale": "en", "position": "top", "type": "image", "value": "u/bg"}]}
])";

TEST(PromotionsTest, ListIsReadWithItsEntitiesAndKeptOnBadText) {
    PromotionsHelper promotions;
    promotions.UpdatePromotions(std::string(kPromotions));
    ASSERT_EQ(promotions.Promotions.size(), 2u);
    // sale refers to an element of the list, so it may be read only until an update replaces that
    // list.
    const Promotion& sale = promotions.Promotions[1];
    EXPECT_EQ(sale.Label, "-50%");
    EXPECT_EQ(sale.EndDate, 2);
    EXPECT_TRUE(sale.HasSplashscreen);
    EXPECT_EQ(sale.ExtraEntities.at(0).Amount, 100);
    EXPECT_EQ(sale.PriceOverride.at(0).Amount, 25);
    EXPECT_EQ(sale.GameAssets.at(0).Value, "u/bg");

    promotions.UpdatePromotions(std::nullopt);
    promotions.UpdatePromotions(std::string(R"({"id": 3})"));  // not a list
    EXPECT_EQ(promotions.Promotions.size(), 2u);
    // An empty list is a good text and does clear the promotions, unlike nullopt.
    promotions.UpdatePromotions(std::string("[]"));
    EXPECT_TRUE(promotions.Promotions.empty());
}

TEST(PromotionsTest, BundleQuestionsLookAtTheAffectedEntities) {
    PromotionsHelper promotions;
    promotions.UpdatePromotions(std::string(kPromotions));
    EXPECT_TRUE(promotions.HasBundlePromotion(7));         // any kind counts here ...
    EXPECT_EQ(promotions.GetBundlePromotion(7), nullptr);  // ... but only BUNDLE here
    ASSERT_NE(promotions.GetBundlePromotion(30), nullptr);
    EXPECT_EQ(promotions.GetBundlePromotion(30)->Id, 2);
    EXPECT_FALSE(promotions.HasBundlePromotion(31));

    Tab tab;
    tab.Entries = {{7, "ITEM"}, {31, "BUNDLE"}};
    EXPECT_FALSE(promotions.HasActiveEntryPromotion(tab.Entries[0]));  // not a bundle entry
    // Neither entry meets both conditions: id 7 is affected but is an ITEM, and id 31 is a BUNDLE
    // that no promotion affects.
    EXPECT_FALSE(promotions.HasActiveTabPromotion(tab));
    // As a BUNDLE entry id 7 counts, although promotion 1 lists it as an ITEM, because the kind of
    // the affected entity is not compared. One such entry is enough for the tab.
    tab.Entries.push_back({7, "BUNDLE"});
    EXPECT_TRUE(promotions.HasActiveEntryPromotion(tab.Entries[2]));
    EXPECT_TRUE(promotions.HasActiveTabPromotion(tab));
}

TEST(PromotionsTest, ValidityByPurchasesAndEndDate) {
    auto clock = std::make_shared<testsupport::FakeClock>();
    engine::Platform::SetClock(clock);
    const int64_t now = clock->now.unixMilliseconds();
    struct Case {
        int maxPurchase;
        int amountPurchased;
        int64_t endDate;
        bool valid;
    };
    // Zero means no limit for MaxPurchase and no end for EndDate, so 250 purchases against 0 are
    // fine. With a limit of 3, two purchases leave the promotion valid and three end it. An
    // EndDate equal to now has already ended, and the last case shows that a future date does not
    // rescue a used-up limit.
    const Case cases[] = {
        {0, 0, 0, true},    {0, 250, 0, true},      {3, 2, 0, true},
        {3, 3, 0, false},   {3, 4, 0, false},       {0, 0, now + 1000, true},
        {0, 0, now, false}, {0, 0, now - 1, false}, {3, 3, now + 1000, false},
    };
    for (const Case& c : cases) {
        Promotion p;
        p.MaxPurchase = c.maxPurchase;
        p.AmountPurchased = c.amountPurchased;
        p.EndDate = c.endDate;
        EXPECT_EQ(p.IsValid(), c.valid) << c.maxPurchase << " " << c.amountPurchased << " " << c.endDate;
    }
    // Without this the fake clock would stay in place for later tests in the same process. The
    // checks above use EXPECT, so a failed one does not skip this line.
    engine::Platform::Reset();
}

// Real holders behind the callback registry: JSON that reads but does not fit the records is
// dropped like malformed text, with the old data kept and no "available" event.
class RealCatalogueHost : public sdktest::FakeCallbackHost {
public:
    VanteloGameDataHelper realGameData;
    PromotionsHelper realPromotions;
    VanteloGameDataHelper& GetGameDataObject() override { return realGameData; }
    PromotionsHelper& GetPromotionsObject() override { return realPromotions; }
};

TEST(CatalogueMessagesTest, AvailableIsRaisedOnlyForDataThatFitsItsRecords) {
    engine::LogCapture log;
    RealCatalogueHost host;
    VanteloSDK::Base::SDK::Callbacks::GameDataCallbacks gameData(host);
    VanteloSDK::Base::SDK::Callbacks::PromotionsCallbacks promotions(host);
    int gameDataRaised = 0, promotionsRaised = 0;
    auto a = gameData.OnVanteloGameDataAvailable.Subscribe([&] { ++gameDataRaised; });
    auto b = promotions.OnPromotionsAvailable.Subscribe([&] { ++promotionsRaised; });

    gameData.fireVanteloGameDataAvailable(kCatalogue);
    promotions.firePromotionsAvailable(kPromotions);
    ASSERT_EQ(gameDataRaised, 1);
    ASSERT_EQ(promotionsRaised, 1);
    const size_t currencies = host.realGameData.Currencies.size();
    const size_t promotionCount = host.realPromotions.Promotions.size();

    // Both texts parse as JSON but have the wrong shape, a string for a list and an object for a
    // list, so the counters must stay at 1.
    gameData.fireVanteloGameDataAvailable(R"({"currencies": "none"})");
    promotions.firePromotionsAvailable(R"({"id": 3})");
    EXPECT_EQ(gameDataRaised, 1);
    EXPECT_EQ(promotionsRaised, 1);
    EXPECT_EQ(host.realGameData.Currencies.size(), currencies);
    EXPECT_EQ(host.realPromotions.Promotions.size(), promotionCount);
}

}  // namespace
