/*
 * Checks the local copy of a player's wallet and inventory, and the requests that change them,
 * against a fake native side that records its calls as text. Data comes in through
 * UpdatePlayerData and is read back through Wallet and Inventory. Requests go out through those
 * two types, the helper or a TransactionSequence, and are compared with the recorded strings. The
 * fixture loads a small catalogue first, since names and unique items are resolved through it. Two
 * tests at the end differ: one runs without the fake, the other sends an update message through
 * the real callback code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/UserDataCallbacks.h"
#include "sdk/data/PlayerDataHelper.h"
#include "tests/sdk/callbacks/FakeCallbackHost.h"
#include "tests/sdk/data/FakeDataNative.h"

namespace {

using namespace VanteloSDK::Helpers::PlayerData;
using nlohmann::json;
using sdkdatatest::FakeDataNative;
using VanteloSDK::Base::SDK::Callbacks::UserDataCallbackAction;

// The tests depend on the details here. The hat fills in the optional fields, so that they can be
// followed into a request. The chest's second content entry has the type "sword", which matches no
// known kind and must come out as "UNKNOWN".
constexpr const char* kCatalogue = R"({
  "currencies": [{"id": 1, "name": "Coins"}, {"id": 2, "name": "Gems"}],
  "items": [
    {"id": 10, "name": "Sword", "type": 3},
    {"id": 12, "name": "Hat", "type": 4, "imageUrl": "http://img/hat.png", "displayName": "Top hat",
     "properties": {"tier": 2}, "isUnique": true, "reportingName": "hat_r"},
    {"id": 20, "name": "Chest", "isGacha": true,
     "content": [{"id": 1, "type": "CURRENCY", "amount": 50, "weight": 3}, {"id": 10, "type": "sword", "amount": 1}]}
  ]
})";

// Gems are held with a balance of 0, so a test can tell an empty currency (0) from one that is not
// held (-1).
constexpr const char* kWallet =
    R"({"currencies": [{"id": 1, "name": "Coins", "currentBalance": 120, "delta": 20},
                                                   {"id": 2, "name": "Gems", "currentBalance": 0}]})";
// The sword is listed with amount 0 to separate "listed" from "owned". Item 21 is not in the
// catalogue, yet GetGachas must return it, so the isGacha flag in this text has to be enough.
constexpr const char* kInventory = R"({
  "items": [{"id": 10, "name": "Sword", "amount": 0}, {"id": 20, "name": "Chest", "isGacha": true, "amount": 2},
            {"id": 21, "name": "Crate", "isGacha": true, "amount": 1}],
  "uniqueItems": [{"id": 12, "name": "Hat", "uniqueId": "u-1", "amount": 1, "status": "NEW"}]
})";

// Gives each test a fresh fake, catalogue and helper, because gtest builds a new fixture object
// per test. The helper starts without a wallet or inventory; a test that needs them calls
// UpdatePlayerData itself.
class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { native.catalogue.UpdateVanteloGameData(std::string(kCatalogue)); }

    // Id 12 is in the catalogue as "Hat" while this object says "old hat", so the name in a result
    // shows which of the two sources was used. The uniqueId "u-9" differs from the "u-1" in
    // kInventory, which keeps the two hats apart.
    static UniquePlayerItem HatFromServer() {
        UniquePlayerItem hat;  // its own copy of the catalogue fields is stale on purpose
        hat.Id = 12;
        hat.Name = "old hat";
        hat.uniqueId = "u-9";
        hat.amount = 1;
        hat.delta = 1;
        hat.status = "EQUIPPED";
        hat.uniqueProperties = {{"colour", "red"}};
        return hat;
    }

    // Declared before the helper, so it is built first and destroyed last, and the helper does not
    // outlive the fake.
    FakeDataNative native;
    PlayerDataHelper helper;
};

TEST_F(PlayerDataTest, CopyIsBuiltFromTheWalletAndInventoryTexts) {
    EXPECT_EQ(helper.Wallet, nullptr);
    EXPECT_EQ(helper.Inventory, nullptr);
    helper.UpdatePlayerData(std::string(kWallet), std::string(kInventory));
    // These two are assertions rather than expectations because the pointers are dereferenced just
    // below.
    ASSERT_NE(helper.Wallet, nullptr);
    ASSERT_NE(helper.Inventory, nullptr);

    const Wallet& wallet = *helper.Wallet;
    EXPECT_EQ(wallet.GetCurrencyBalance(1), 120);
    EXPECT_EQ(wallet.GetCurrencyBalance("Gems"), 0);
    EXPECT_EQ(wallet.GetCurrencyBalance(99), -1);  // not held is -1, not 0
    // Names are matched with their case: "coins" does not find "Coins" and gives the same -1 as an
    // unknown id.
    EXPECT_EQ(wallet.GetCurrencyBalance("coins"), -1);
    ASSERT_NE(wallet.GetCurrency("Coins"), nullptr);
    EXPECT_EQ(wallet.GetCurrency("Coins")->delta, 20);

    const Inventory& inventory = *helper.Inventory;
    // GetItemAmount tells a listed item with amount 0 from an unlisted one (-1). InventoryHasItem
    // does not: it is false for both 10 and 77.
    EXPECT_EQ(inventory.GetItemAmount(10), 0);
    EXPECT_EQ(inventory.GetItemAmount("Chest"), 2);
    EXPECT_EQ(inventory.GetItemAmount(77), -1);
    EXPECT_FALSE(inventory.InventoryHasItem(10));  // held with amount 0
    EXPECT_TRUE(inventory.InventoryHasItem("Chest"));
    EXPECT_FALSE(inventory.InventoryHasItem(77));
    EXPECT_TRUE(inventory.InventoryHasUniquePlayerItem("u-1"));
    EXPECT_FALSE(inventory.InventoryHasUniquePlayerItem("u-2"));
    ASSERT_NE(inventory.GetUniqueItem("u-1"), nullptr);
    EXPECT_EQ(inventory.GetUniqueItem("u-1")->status, "NEW");
    // The result keeps the order of the inventory text, so 20 comes before 21.
    std::vector<PlayerItem> gachas = inventory.GetGachas();
    ASSERT_EQ(gachas.size(), 2u);
    EXPECT_EQ(gachas[0].Id, 20);
    EXPECT_EQ(gachas[1].Id, 21);
}

TEST_F(PlayerDataTest, CopyStaysAsItWasUnlessBothTextsAreGood) {
    helper.UpdatePlayerData(std::string(kWallet), std::string(kInventory));
    // These keep hold of the first copy, so the loop can compare pointers: equal pointers mean
    // that the objects were not even rebuilt with the same content.
    auto wallet = helper.Wallet;
    auto inventory = helper.Inventory;
    const std::string otherWallet = R"({"currencies": [{"id": 1, "currentBalance": 5}]})";
    // Each pair has one half that is missing, of the wrong shape or not JSON. Where the wallet
    // half is good it says 5, so an update that applied only that half would show a balance of 5
    // instead of 120.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {otherWallet, std::nullopt},
        {std::nullopt, std::string("{}")},
        {otherWallet, std::string("{\"items\": 3}")},
        {std::string("not json"), std::string("{}")},
    };
    for (const auto& [w, i] : cases) {
        helper.UpdatePlayerData(w, i);
        EXPECT_EQ(helper.Wallet, wallet);
        EXPECT_EQ(helper.Inventory, inventory);
    }
    EXPECT_EQ(helper.Wallet->GetCurrencyBalance(1), 120);

    // Missing lists give an empty wallet and inventory, replacing the old ones.
    helper.UpdatePlayerData(std::string("{}"), std::string("{}"));
    EXPECT_TRUE(helper.Wallet->currencies.empty());
    EXPECT_TRUE(helper.Inventory->items.empty());
    EXPECT_TRUE(helper.Inventory->uniqueItems.empty());
    EXPECT_EQ(wallet->GetCurrencyBalance(1), 120);  // a kept old copy is untouched
}

TEST_F(PlayerDataTest, SingleOperationsCallTheNativeSideInItsArgumentOrder) {
    // These are separate objects, not the helper's, and no player data has been loaded: sending a
    // request needs no local copy.
    Wallet wallet;
    Inventory inventory;
    auto action = std::make_shared<UserDataCallbackAction>();
    const std::string& id = action->CallbackId;
    // One perk with a price reduction of 50 for currency 1 and two empty lists. The lists must
    // reach the native side as [] and not be left out.
    std::vector<PerkItem> perks{{"half price", {{1, 50}}, {}, {}}};

    wallet.Add(1, 30, "Reward Ads", "menu", "details", "t-1", action);
    wallet.Subtract(2, 5, "Item Bought", "shop");
    inventory.Add(10, 2, "Gift", "loc", "d", "t-2");
    inventory.Subtract(10, 1, "Item Sold", "loc", "d", "t-3", action);
    inventory.AddUniquePlayerItemToInventory(HatFromServer(), "Gift", "loc", "d", "t-4");
    inventory.UpdateUniquePlayerItemFromInventory(HatFromServer(), "Item Upgrade", "loc", "d", "t-5", action);
    inventory.RemoveUniquePlayerItemFromInventory(HatFromServer(), "Trade", "loc", "d", "t-6");
    helper.BuyBundle(5, "Item Bought", "shop", "d", "t-7", &perks, action);
    helper.OpenGacha(20, "Open Gacha", "shop", "d");

    // One string per call above, in the same order. Arguments left out by the caller appear as
    // empty fields, as in the Subtract call, which gives only a reason and a location. The perks
    // are JSON text with sorted keys, and a call without perks sends the word null.
    const std::vector<std::string> expected = {
        "addCurrencyToWallet(1|30|Reward Ads|menu|details|t-1|" + id + ")",
        "subtractCurrencyFromWallet(2|5|Item Bought|shop|||)",
        "addItemToInventory(10|2|Gift|loc|d|t-2|)",
        "subtractItemFromInventory(10|1|Item Sold|loc|d|t-3|" + id + ")",
        "addUniqueItemToInventory(u-9|Gift|loc|d|t-4|)",
        "updateUniqueItemFromInventory(u-9|Item Upgrade|loc|d|t-5|" + id + ")",
        "removeUniqueItemFromInventory(u-9|Trade|loc|d|t-6|)",
        "buyBundle(5|Item Bought|shop|d|t-7|"
        R"([{"additions":[],"gachaWeights":[],"name":"half price","priceReductions":[{"currencyId":1,"discountValue":50}]}])"
        "|" +
            id + ")",
        "openGacha(20|Open Gacha|shop|d|null|)",
    };
    EXPECT_EQ(native.calls, expected);
    // Four of the nine requests pass the action, and each of them registers it again under the
    // same id. The parentheses matter: they ask for four copies of id.
    EXPECT_EQ(native.registeredCallbacks, std::vector<std::string>(4, id));
}

TEST_F(PlayerDataTest, CreateUniquePlayerItemGivesTheNativeAnswer) {
    Inventory inventory;
    // No item has been set in the fake yet, so its refusal must come back as an empty optional.
    EXPECT_FALSE(inventory.CreateUniquePlayerItem(12, "u-3").has_value());
    native.createdItem = HatFromServer();
    std::optional<UniquePlayerItem> made = inventory.CreateUniquePlayerItem(12, "u-3");
    ASSERT_TRUE(made.has_value());
    // The request asked for "u-3" but the fake answers with "u-9", which proves that the result is
    // the native item and not one put together from the arguments.
    EXPECT_EQ(made->uniqueId, "u-9");
    EXPECT_EQ(native.calls.back(), "createUniqueItem(12|u-3)");
}

TEST_F(PlayerDataTest, UniqueItemTravelsWithItsCatalogueFields) {
    json data = json(UniquePlayerItemDataFor(HatFromServer()));
    EXPECT_EQ(data["name"], "Hat");  // from the catalogue, not the item's stale copy
    EXPECT_EQ(data["type"], 4);
    EXPECT_EQ(data["imageUrl"], "http://img/hat.png");
    EXPECT_EQ(data["displayName"], "Top hat");
    // The inner pair starts with a string, so nlohmann reads the list as the object {"tier":2} and
    // not as an array.
    EXPECT_EQ(data["properties"], json({{"tier", 2}}));
    EXPECT_EQ(data["isUnique"], true);
    EXPECT_EQ(data["uniqueId"], "u-9");
    EXPECT_EQ(data["status"], "EQUIPPED");
    EXPECT_EQ(data["amount"], 1);
    EXPECT_EQ(data["delta"], 1);
    EXPECT_EQ(data["uniqueProperties"], json({{"colour", "red"}}));

    // A catalogue item's gacha entities become content entries with their kind's member name.
    UniquePlayerItem chest;
    chest.Id = 20;
    json chestData = json(UniquePlayerItemDataFor(chest));
    ASSERT_EQ(chestData["content"].size(), 2u);
    EXPECT_EQ(chestData["content"][0]["type"], "CURRENCY");
    EXPECT_EQ(chestData["content"][0]["amount"], 50);
    EXPECT_EQ(chestData["content"][0]["weight"], 3);
    EXPECT_EQ(chestData["content"][1]["type"], "UNKNOWN");

    // An item the catalogue does not hold keeps its own fields.
    UniquePlayerItem stray = HatFromServer();
    stray.Id = 999;
    EXPECT_EQ(json(UniquePlayerItemDataFor(stray))["name"], "old hat");
    // Converted as a plain item, the object loses its player-specific state: its own status is
    // "EQUIPPED", but the result has the default "NONE".
    EXPECT_EQ(UniquePlayerItemDataFromItem(stray).status, "NONE");
}

TEST_F(PlayerDataTest, SequenceSkipsNamesTheCatalogueDoesNotKnow) {
    // "Shield" is not in the catalogue, so that step adds nothing and the chain goes on: three
    // steps give two entries. OpenGacha takes no amount and is sent as adding 1 of the gacha.
    helper.TransactionBuilder().AddCurrency(1, 100).SubtractItem("Shield", 1).OpenGacha(20).Submit("Gift");
    ASSERT_EQ(native.calls.size(), 1u);
    const std::string expected =
        "processUserDataTransactions("
        R"([{"amount":100,"entityId":1,"operation":"Add","source":"Wallet","type":"Currency","uniquePlayerItem":null},)"
        R"({"amount":1,"entityId":20,"operation":"Add","source":"Inventory","type":"Gacha","uniquePlayerItem":null}])"
        "|Gift||||)";
    EXPECT_EQ(native.calls[0], expected);
}

// Ten calls give eight entries. OpenGacha("Sword") and AddCurrency("gems", 1) drop out, the second
// because the catalogue name is "Gems".
TEST_F(PlayerDataTest, SequenceEntriesFollowTheCallsAndTheCatalogue) {
    TransactionSequence sequence = helper.TransactionBuilder();
    sequence.AddCurrency("Gems", 3)
        .SubtractCurrency("Coins", 40)
        .AddItem("Sword", 2)
        .SubtractItem(10, 1)
        .OpenGacha("Chest")
        .OpenGacha("Sword")  // a plain item is no gacha
        .AddCurrency("gems", 1)
        .AddUniqueItem(HatFromServer())
        .RemoveUniqueItem(HatFromServer())
        .UpdateUniqueItem(HatFromServer());

    struct Row {
        const char* source;
        const char* operation;
        const char* type;
        int entityId;
        int amount;
        bool unique;
    };
    // Plain subtractions keep a positive amount and rely on the operation name. Unique items have
    // entityId 0 and carry 1, -1 or 0 for add, remove and update; the item itself travels in
    // uniquePlayerItem.
    const Row expected[] = {
        {"Wallet", "Add", "Currency", 2, 3, false},
        {"Wallet", "Subtract", "Currency", 1, 40, false},
        {"Inventory", "Add", "Item", 10, 2, false},
        {"Inventory", "Subtract", "Item", 10, 1, false},
        {"Inventory", "Add", "Gacha", 20, 1, false},
        {"Inventory", "Add", "UniqueItem", 0, 1, true},
        {"Inventory", "Subtract", "UniqueItem", 0, -1, true},
        {"Inventory", "Update", "UniqueItem", 0, 0, true},
    };
    // The loop below indexes the sequence by the rows expected here, so a shorter sequence has to
    // stop the test first.
    ASSERT_EQ(sequence.transactions.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        const Transaction& t = sequence.transactions[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(t.source, expected[k].source);
        EXPECT_EQ(t.operation, expected[k].operation);
        EXPECT_EQ(t.type, expected[k].type);
        EXPECT_EQ(t.entityId, expected[k].entityId);
        EXPECT_EQ(t.amount, expected[k].amount);
        // An assertion, because the optional is dereferenced when the row expects a unique item.
        ASSERT_EQ(t.uniquePlayerItem.has_value(), expected[k].unique);
        if (expected[k].unique) {
            EXPECT_EQ(t.uniquePlayerItem->name, "Hat");
            EXPECT_EQ(t.uniquePlayerItem->uniqueId, "u-9");
        }
    }
}

TEST_F(PlayerDataTest, SubmitRegistersTheCallbackAndCanBeRepeated) {
    auto action = std::make_shared<UserDataCallbackAction>();
    TransactionSequence sequence = helper.TransactionBuilder();
    sequence.RemoveUniqueItem(HatFromServer()).AddCallback(action);
    sequence.Submit("Trade", "details", "garage", "t-9");
    // Submit leaves the entries and the callback in the sequence, so a second call sends the same
    // request and registers the action again.
    sequence.Submit("Trade", "details", "garage", "t-9");
    ASSERT_EQ(native.calls.size(), 2u);
    EXPECT_EQ(native.calls[0], native.calls[1]);
    EXPECT_EQ(native.registeredCallbacks, std::vector<std::string>(2, action->CallbackId));

    // location comes before reasonDetails on the native side
    const std::string& call = native.calls[0];
    EXPECT_NE(call.find("]|Trade|garage|details|t-9|" + action->CallbackId + ")"), std::string::npos) << call;
    // Cuts the JSON list out of the recorded call, with its closing bracket. In "f([1]|x)" the
    // parenthesis is at 1 and "]|" at 4, so three characters are taken from position 2: "[1]".
    json list = json::parse(call.substr(call.find('(') + 1, call.find("]|") - call.find('(')));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["amount"], -1);
    EXPECT_EQ(list[0]["entityId"], 0);
    EXPECT_EQ(list[0]["uniquePlayerItem"]["uniqueId"], "u-9");
    EXPECT_EQ(list[0]["uniquePlayerItem"]["name"], "Hat");
}

// Uses no fixture, so there is neither a native side nor a catalogue. The entry given by name
// cannot be resolved and is dropped; the one given by id needs no lookup and stays, which leaves
// one entry.
TEST(PlayerDataWithoutNativeTest, RequestsAreDroppedAndNamesFindNothing) {
    PlayerDataHelper helper;
    TransactionSequence sequence = helper.TransactionBuilder();
    sequence.AddCurrency("Coins", 1).AddCurrency(1, 1).Submit("Gift");  // must not crash
    EXPECT_EQ(sequence.transactions.size(), 1u);
    Wallet().Add(1, 1, "Gift");
}

// A real holder behind the callback registry: the per-request action sees the refreshed copy.
class RealPlayerDataHost : public sdktest::FakeCallbackHost {
public:
    PlayerDataHelper realPlayerData;
    PlayerDataHelper& GetPlayerDataObject() override { return realPlayerData; }
};

TEST_F(PlayerDataTest, UpdateMessageRefreshesTheCopyBeforeTheRequestsAction) {
    // Declared before the callbacks object that is given a reference to it, so it is destroyed
    // after that object.
    RealPlayerDataHost host;
    VanteloSDK::Base::SDK::Callbacks::UserDataCallbacks callbacks(host);
    auto action = std::make_shared<UserDataCallbackAction>();
    // Each wrong outcome has its own value: -2 means that the action did not run, -3 that it ran
    // before a wallet existed, and -1 that the wallet lacks currency 1.
    int seenBalance = -2;
    action->PlayerDataUpdatedAction = [&](const auto&) {
        seenBalance = host.realPlayerData.Wallet ? host.realPlayerData.Wallet->GetCurrencyBalance(1) : -3;
    };
    callbacks.AddCustomCallback(action);

    // The wallet and inventory are strings holding JSON, not nested objects, so they are parsed a
    // second time after the message itself. The callbackId ties the message to the action added
    // above.
    json payload = {{"reason", "Gift"},
                    {"wallet", kWallet},
                    {"inventory", kInventory},
                    {"callbackId", action->CallbackId}};
    callbacks.firePlayerDataUpdated(payload.dump());
    EXPECT_EQ(seenBalance, 120);
}

}  // namespace
