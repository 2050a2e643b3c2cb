/*
 * Checks the soft and hard currency balances and the session coins kept beside them. A launch with
 * an empty store begins with 100 soft and 10 hard, and the tests then spend, add or set amounts. A
 * changed balance is saved at once and announced by its type. A spend beyond the balance changes
 * nothing, but announces the shortage and opens the currency popup, while an invalid request is
 * refused without either.
 */
#include "meta/progression/Inventory.h"

#include <gmock/gmock.h>

#include "tests/meta/progression/ProgressionFixture.h"

namespace progressiontest {
namespace {

using moorgame::InGameCurrency;
using moorgame::Inventory;
using ::testing::ElementsAre;

class InventoryTest : public ProgressionFixture {
protected:
    void Listen() {
        subs += Inventory::currencyChanged.Subscribe([this](InGameCurrency t) { changed.push_back(t); });
        subs += Inventory::notEnoughCurrency.Subscribe([this](InGameCurrency t) { short_.push_back(t); });
    }
    engine::SubscriptionBag subs;
    // The underscore is needed because short is a C++ keyword.
    std::vector<InGameCurrency> changed, short_;
};

TEST_F(InventoryTest, FirstLaunchStoresTheStartingBalancesThenAnnouncesSoftThenHard) {
    // Listening has to start before the launch, since the balances are announced during it.
    Listen();
    engine::LogCapture log;
    Launch();
    EXPECT_EQ(IntAt("softCurrency"), 100);
    EXPECT_EQ(IntAt("hardCurrency"), 10);
    EXPECT_THAT(changed, ElementsAre(InGameCurrency::SoftCurrency, InGameCurrency::HardCurrency));
    EXPECT_TRUE(log.Contains("Currencies => SC: 100 / HC: 10"));
    EXPECT_TRUE(log.Contains("Soft currency saved as: 100"));
    EXPECT_TRUE(log.Contains("Hard currency saved as: 10"));
    EXPECT_TRUE(log.Contains("Currencies after load from prefs => SC: 100 / HC: 10"));
}

TEST_F(InventoryTest, StoredBalancesWinOverTheStartingOnes) {
    prefs->SetInt("softCurrency", 7);
    // A stored 0 is a real balance and must not be mistaken for a missing key, which would bring
    // back the starting 10.
    prefs->SetInt("hardCurrency", 0);
    Launch();
    EXPECT_EQ(inventory().GetSoftCurr(), 7);
    EXPECT_EQ(inventory().GetHardCurr(), 0);
}

TEST_F(InventoryTest, SpendingExactlyTheBalanceSucceeds) {
    Launch();
    Listen();
    // The balance itself is the largest amount that can be spent: 10 - 10 leaves 0, while 11 is
    // refused in the next test.
    EXPECT_TRUE(inventory().SpendCurrency(InGameCurrency::HardCurrency, 10));
    EXPECT_EQ(inventory().GetHardCurr(), 0);
    EXPECT_EQ(IntAt("hardCurrency"), 0);
    EXPECT_THAT(changed, ElementsAre(InGameCurrency::HardCurrency));
    EXPECT_THAT(sounds, ElementsAre("sfx_collect_coin"));
    EXPECT_EQ(currencyPopup->opened, 0);
}

TEST_F(InventoryTest, SpendingOneMoreThanTheBalanceChangesNothingAndOpensTheCurrencyPopup) {
    struct Case {
        InGameCurrency type;
        int amount;
        const char* warning;
    };
    // One launch serves both cases, because a refused spend leaves the balances at 100 and 10 for
    // the next one.
    Launch();
    Listen();
    for (Case c : {Case{InGameCurrency::SoftCurrency, 101, "WARNING: Insufficient soft currency funds."},
                   Case{InGameCurrency::HardCurrency, 11, "WARNING: Insufficient hard currency funds."}}) {
        engine::LogCapture log;
        // Both lists are emptied so that the second case sees only its own events. The popup count
        // cannot be reset that way and is compared with its earlier value.
        changed.clear();
        short_.clear();
        const int popupsBefore = currencyPopup->opened;
        EXPECT_FALSE(inventory().SpendCurrency(c.type, c.amount));
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_THAT(short_, ElementsAre(c.type));
        EXPECT_TRUE(changed.empty());
        EXPECT_EQ(currencyPopup->opened, popupsBefore + 1);
    }
    EXPECT_EQ(inventory().GetSoftCurr(), 100);
    EXPECT_EQ(inventory().GetHardCurr(), 10);
    EXPECT_EQ(IntAt("softCurrency"), 100);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(InventoryTest, UnknownCurrencyOrNegativeSpendIsRefusedWithoutPopup) {
    Launch();
    Listen();
    engine::LogCapture log;
    // Matches neither currency, and each entry point has to cope with it by itself: spending
    // returns false, loading returns 0 and adding does nothing.
    const auto bogus = static_cast<InGameCurrency>(7);
    EXPECT_FALSE(inventory().SpendCurrency(bogus, 1));
    EXPECT_TRUE(log.Contains("ERROR: "));
    EXPECT_EQ(inventory().LoadCurrencyFromPlayerPrefs(bogus), 0);
    EXPECT_TRUE(log.Contains("ERROR: Can't find currency type: 7"));
    inventory().AddCurrency(bogus, 5);
    // Taken as a normal price, -50 would be a credit: 100 - (-50) = 150. The balance has to stay
    // at 100.
    EXPECT_FALSE(inventory().SpendCurrency(InGameCurrency::SoftCurrency, -50));
    EXPECT_EQ(inventory().GetSoftCurr(), 100);
    EXPECT_EQ(IntAt("softCurrency"), 100);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(short_.empty());
    EXPECT_EQ(currencyPopup->opened, 0);
}

TEST_F(InventoryTest, AddAndSetSaveAtOnceAndTheSavedChoicesCreditThroughIt) {
    Launch();
    Listen();
    inventory().AddCurrency(InGameCurrency::SoftCurrency, 25);
    EXPECT_EQ(IntAt("softCurrency"), 125);
    inventory().SetCurrency(InGameCurrency::HardCurrency, 3);
    EXPECT_EQ(IntAt("hardCurrency"), 3);
    // The saved choices keep no balance of their own in this path: the coins take soft from 125 to
    // 130, the cash takes hard from 3 to 5, and both are announced like direct changes.
    choices().AddCoin(5);
    choices().addCash(2);
    EXPECT_EQ(inventory().GetSoftCurr(), 130);
    EXPECT_EQ(inventory().GetHardCurr(), 5);
    EXPECT_THAT(changed, ElementsAre(InGameCurrency::SoftCurrency, InGameCurrency::HardCurrency,
                                     InGameCurrency::SoftCurrency, InGameCurrency::HardCurrency));
    // A huge credit stops at the largest storable balance instead of wrapping negative.
    inventory().AddCurrency(InGameCurrency::SoftCurrency, std::numeric_limits<int>::max());
    EXPECT_EQ(inventory().GetSoftCurr(), std::numeric_limits<int>::max());
}

TEST_F(InventoryTest, SessionCoinsStayInMemory) {
    Launch();
    inventory().addSessionCurrency(5);
    // The same amount again shows that session coins add up, 5 + 5 = 10, instead of being
    // replaced. The stored soft balance stays at 100 throughout.
    inventory().addSessionCurrency(5);
    EXPECT_EQ(inventory().getSessionCurrency(), 10);
    EXPECT_EQ(IntAt("softCurrency"), 100);
    inventory().resetSessionCurrency();
    EXPECT_EQ(inventory().getSessionCurrency(), 0);
}

}  // namespace
}  // namespace progressiontest
