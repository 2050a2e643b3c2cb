/*
 * Checks how energy is stored, credited for time away, spent and regenerated. Most tests seed the
 * stored energy and date, launch, and then compare the manager, the store and the countdown timer.
 * The countdown runs as the world steps, while stored dates come from the fake clock, which a test
 * can move on its own. The maximum is 5, and one point takes 300 seconds.
 */
#include <gmock/gmock.h>

#include "tests/meta/progression/ProgressionFixture.h"

namespace progressiontest {
namespace {

using moorgame::EnergyManager;
using moorgame::TimeManager;
using ::testing::ElementsAre;
using ::testing::Pair;

class EnergyTest : public ProgressionFixture {
protected:
    // Call it before the launch to record the launch events too, or after it to see only what the
    // test itself causes.
    void Listen() {
        subs += EnergyManager::UpdateUI.Subscribe([this] { events.push_back("UpdateUI"); });
        subs += EnergyManager::EnergyMax.Subscribe([this] { events.push_back("EnergyMax"); });
        subs += EnergyManager::EnergyMedium.Subscribe([this] { events.push_back("EnergyMedium"); });
        subs += TimeManager::displayEnergy.Subscribe([this](float m, float s) { shown.emplace_back(m, s); });
    }
    // A store as an earlier run left it: energy and the last gain some minutes ago.
    void Stored(int amount, double minutesAgo) {
        prefs->SetInt("energy", amount);
        // Written in the en-US format, which the default device has to read back. Negative minutes
        // give a date in the future.
        prefs->SetString("LastEnergyDate", clock->now.AddMinutes(-minutesAgo).ToGeneralString("en-US"));
    }
    // Throws, and so fails the test, when the date is missing or is not stored as a string.
    std::string StoredDate() { return std::get<std::string>(prefs->values.at("LastEnergyDate")); }
    std::string Now() { return clock->now.ToGeneralString("en-US"); }

    // The callbacks capture the fixture, so the subscriptions must not outlive it.
    engine::SubscriptionBag subs;
    std::vector<std::string> events;
    std::vector<std::pair<float, float>> shown;
};

TEST_F(EnergyTest, FirstLaunchStartsFullAndTheCountdownStandsStill) {
    Listen();
    Launch();
    EXPECT_EQ(energy().GetEnergy(), 5);
    EXPECT_EQ(IntAt("energy"), 5);
    EXPECT_THAT(events, ElementsAre("UpdateUI", "EnergyMax"));
    EXPECT_TRUE(timer().energyMax);
    EXPECT_EQ(StoredDate(), Now());
    StepSeconds(2.0f);
    // The full 300 seconds are still there: at maximum energy the timer is held, and a held timer
    // sends nothing to the display.
    EXPECT_EQ(timer().energyTimeValue, 300.0f);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EnergyTest, OfflineCreditInWholeStepsRestartsTheOfflineClock) {
    // One point is earned per five whole minutes: 12 minutes give 2 steps, so 2 becomes 4, and 600
    // minutes give 120 steps, cut to the maximum of 5. The last field tells whether the launch
    // rewrites the stored date.
    struct Case {
        int stored;
        double minutesAgo;
        int expected;
        bool dateMoves;
    };
    const Case cases[] = {
        {2, 12, 4, true},   // two steps; the two spare minutes are lost
        {4, 4, 4, true},    // no whole step, yet the date still moves to now
        {1, 600, 5, true},  // capped at the maximum
        {5, 30, 5, false},  // full: nothing added, date left alone
        {2, -30, 2, true},  // clock set back: no loss, counting restarts from now
        {0, -120, 0, true},
        {5, -30, 5, true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty store, or it would inherit what the launch before it
        // saved.
        prefs->values.clear();
        Stored(c.stored, c.minutesAgo);
        // Has to be read before the launch, which may overwrite it.
        const std::string before = StoredDate();
        Relaunch();
        EXPECT_EQ(energy().GetEnergy(), c.expected) << c.stored << " energy, " << c.minutesAgo << " min";
        EXPECT_EQ(IntAt("energy"), c.expected);
        EXPECT_EQ(StoredDate(), c.dateMoves ? Now() : before) << c.stored << " energy, " << c.minutesAgo << " min";
    }
}

TEST_F(EnergyTest, OfflineCreditLogsTheElapsedMinutes) {
    // The half minute shows that the log cuts the time to whole minutes: 12.5 prints as 12, which
    // gives 2 points and 2 + 2 = 4.
    Stored(2, 12.5);
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(log.Contains("Last date of Energy Refill: " + clock->now.AddMinutes(-12.5).ToGeneralString("en-US")));
    EXPECT_TRUE(log.Contains("Total minutes passed: 12 / Gained Energy: 2"));
    EXPECT_TRUE(log.Contains("Energy: 4"));
}

TEST_F(EnergyTest, AnHourOldFullEnergyRefillsAfterASpend) {
    Stored(5, 60);
    Launch();
    // Neither the launch at full energy nor this spend touches the hour-old date. The relaunch
    // therefore still counts 60 minutes, 12 steps, and 4 is filled up to 5.
    EXPECT_TRUE(energy().SpendEnergy(1));
    EXPECT_EQ(IntAt("energy"), 4);
    Relaunch();
    EXPECT_EQ(energy().GetEnergy(), 5);
}

TEST_F(EnergyTest, UnreadableStoredDateCountsFromNow) {
    // Three ways to fail an en-US read: no date at all, day first with dots, and a month of 13.
    for (const char* text : {"garbage", "23.12.2026 11:00:00", "13/45/2026 10:00:00 AM"}) {
        prefs->values.clear();
        prefs->SetInt("energy", 2);
        prefs->SetString("LastEnergyDate", text);
        engine::LogCapture log;
        Relaunch();
        EXPECT_EQ(energy().GetEnergy(), 2) << text;
        EXPECT_EQ(StoredDate(), Now()) << text;
        EXPECT_TRUE(log.ContainsSubstring("cannot be read")) << text;
    }
}

TEST_F(EnergyTest, DateFollowsTheDeviceLocale) {
    engine::DeviceInfo device;
    device.locale = "de-DE";
    // Set before the launch, because the launch both reads the stored date and writes the new one
    // in this locale. The 10 minutes then give 2 points, so 1 becomes 3.
    engine::Platform::SetDevice(device);
    prefs->SetInt("energy", 1);
    prefs->SetString("LastEnergyDate", clock->now.AddMinutes(-10).ToGeneralString("de-DE"));
    Launch();
    EXPECT_EQ(energy().GetEnergy(), 3);
    EXPECT_EQ(StoredDate(), clock->now.ToGeneralString("de-DE"));
}

TEST_F(EnergyTest, UnlimitedPurchaseGoesAboveTheMaximumAndStopsTheCountdown) {
    Stored(4, 0);
    Launch();
    EXPECT_FALSE(timer().energyMax);
    Listen();
    // Moves now away from the date stored at launch, so the check below can tell that the purchase
    // rewrote it.
    clock->Advance(90);
    // With false the maximum is not applied: 4 + 3 gives 7.
    energy().AddEnergy(3, false);
    EXPECT_EQ(energy().GetEnergy(), 7);
    EXPECT_EQ(IntAt("energy"), 7);
    EXPECT_EQ(StoredDate(), Now());
    // The state event comes before the UI update here, the reverse of the order at launch.
    EXPECT_THAT(events, ElementsAre("EnergyMax", "UpdateUI"));
    EXPECT_TRUE(timer().energyMax);
    const float left = timer().energyTimeValue;
    StepSeconds(10.0f);
    EXPECT_EQ(timer().energyTimeValue, left);

    // Back below the maximum the countdown runs again.
    ASSERT_TRUE(energy().SpendEnergy(3));
    EXPECT_FALSE(timer().energyMax);
    Step();
    EXPECT_LT(timer().energyTimeValue, left);
}

TEST_F(EnergyTest, SpendingMoreThanHeldOpensTheEnergyPopup) {
    Stored(1, 0);
    Launch();
    Listen();
    engine::LogCapture log;
    EXPECT_FALSE(energy().SpendEnergy(2));
    EXPECT_TRUE(log.Contains("INSUFFICIENT ENERGY!"));
    EXPECT_EQ(energyPopup->opened, 1);
    EXPECT_EQ(energy().GetEnergy(), 1);
    // Turned down before the popup is reached, so the open count stays at 1. Taken as a normal
    // price, -3 would raise the energy to 4.
    EXPECT_FALSE(energy().SpendEnergy(-3)) << "a negative price adds nothing";
    EXPECT_EQ(energy().GetEnergy(), 1);
    EXPECT_EQ(energyPopup->opened, 1);
    EXPECT_TRUE(events.empty());

    const std::string date = StoredDate();
    // Without this the date would equal now, and a spend that rewrote it would go unnoticed.
    clock->Advance(120);
    EXPECT_TRUE(energy().SpendEnergy(1));
    EXPECT_EQ(IntAt("energy"), 0);
    EXPECT_EQ(StoredDate(), date) << "spending leaves the offline clock alone";
    EXPECT_THAT(events, ElementsAre("EnergyMedium", "UpdateUI"));
}

TEST_F(EnergyTest, CountdownShowsMinutesAndSecondsAndAddsAPointAtZero) {
    Stored(3, 0);
    Launch();
    Listen();
    // About 61.5 seconds left show as 1 minute and 1 second, the fraction dropped. The half second
    // keeps rounding errors away from the boundary.
    timer().energyTimeValue = 61.5f + 1.0f / 90.0f;
    Step();
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown.back(), Pair(1.0f, 1.0f));

    timer().energyTimeValue = 0.005f;
    Step();  // overshoots below zero: shown as 00:00
    EXPECT_THAT(shown.back(), Pair(0.0f, 0.0f));
    // The step that crosses zero only shows the zero. The point comes with the next step, which
    // also saves the date and refills the countdown to 300 seconds.
    EXPECT_EQ(energy().GetEnergy(), 3);
    clock->Advance(300);
    Step();
    EXPECT_EQ(energy().GetEnergy(), 4);
    EXPECT_EQ(IntAt("energy"), 4);
    EXPECT_EQ(StoredDate(), Now());
    EXPECT_EQ(timer().energyTimeValue, 300.0f);
    EXPECT_THAT(shown.back(), Pair(5.0f, 0.0f));
}

TEST_F(EnergyTest, RegenerationFillsUpToTheMaximumOnly) {
    Stored(4, 0);
    Launch();
    // One second more than the 300 leaves room for the extra step that adds the point after zero
    // is crossed.
    StepSeconds(301.0f);
    EXPECT_EQ(energy().GetEnergy(), 5);
    EXPECT_TRUE(timer().energyMax);
    StepSeconds(301.0f);
    EXPECT_EQ(energy().GetEnergy(), 5);
}

TEST_F(EnergyTest, NegativeEnergyShowsNoBubbleState) {
    Launch();
    Listen();
    // A negative amount is taken as it is, and no state event goes with the UI update, so the
    // timer's flag keeps its value from the launch.
    energy().SetEnergy(-2);
    EXPECT_THAT(events, ElementsAre("UpdateUI"));
    EXPECT_TRUE(timer().energyMax) << "left as it was";
    energy().cheat();
    EXPECT_EQ(energy().GetEnergy(), 5);
    EXPECT_EQ(IntAt("energy"), 5);
}

}  // namespace
}  // namespace progressiontest
