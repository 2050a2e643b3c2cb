/*
 * Checks the match clock: its text format, the countdown of the round, the single time-out and the
 * split between the two clock texts. The fixture wires a timer to both texts and a fill, and
 * counts the static time-out event. Tests set the length, start the timer and step at 90 frames
 * per second, so 45 frames are half a second.
 */
#include "game/flow/MatchTimer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestDoubles.h"

namespace moorgame {
namespace {

struct ClockCase {
    float seconds;
    const char* text;
};

// Fractions are cut off, not rounded: 61.5 gives 01:01 and 59.99 gives 00:59. Negative times show
// as zero.
TEST(MatchTimerClock, FormatsMinutesAndSeconds) {
    const ClockCase cases[] = {
        {120.0f, "02:00"}, {7.0f, "00:07"}, {61.5f, "01:01"}, {59.99f, "00:59"},
        {0.0f, "00:00"},   {-3.0f, "00:00"}, {0.4f, "00:00"},  {600.0f, "10:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchTimer::FormatClock(c.seconds), c.text) << c.seconds;
}

class MatchTimerTest : public testsupport::WorldFixture {
protected:
    // A timer with both clock texts and a fill, its round length set before it wakes.
    MatchTimer& MakeTimer(float seconds) {
        // The length must be set before the timer wakes, because it also becomes the maximum
        // against which the fill is measured.
        world->BeginBuild();
        auto& obj = engine::GameObject::Create("MatchTimer");
        timer = &obj.AddComponent<MatchTimer>();
        timer->matchTimeValue = seconds;
        hud = &engine::GameObject::Create("TimeText").AddComponent<engine::Text>();
        popup = &engine::GameObject::Create("TimePopupText").AddComponent<engine::Text>();
        fill = &engine::GameObject::Create("TimerFill").AddComponent<engine::Image>();
        timer->timeText = hud;
        timer->timePopupText = popup;
        timer->timerFill = fill;
        world->EndBuild();
        sub = MatchTimer::timeOut.Subscribe([this] { ++timeOuts; });
        return *timer;
    }

    MatchTimer* timer = nullptr;
    engine::Text* hud = nullptr;
    engine::Text* popup = nullptr;
    engine::Image* fill = nullptr;
    int timeOuts = 0;
    engine::Subscription sub;
};

TEST_F(MatchTimerTest, DoesNothingUntilStarted) {
    MakeTimer(120.0f);
    // A marker text the timer would overwrite if it ran.
    hud->text = "--";
    Step(30);
    EXPECT_EQ(timer->matchTimeValue, 120.0f);
    EXPECT_EQ(hud->text, "--");
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(MatchTimerTest, ZeroTimeRaisesTimeOutOnTheFirstFrame) {
    MakeTimer(0.0f);
    timer->StartMatchTimer();
    Step();
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(timer->matchTimerStarted);
    EXPECT_EQ(hud->text, "00:00");
}

TEST_F(MatchTimerTest, TimeOutIsRaisedOnceAndFreezesClockAndFill) {
    MakeTimer(1.0f);
    EXPECT_EQ(timer->matchTimeValueMax, 1.0f);
    timer->StartMatchTimer();
    Step(45);  // half the round
    // The fill's horizontal scale is the share of time left, here 0.5 of 1 second.
    EXPECT_NEAR(fill->transform().localScale().x, 0.5f, 0.02f);
    EXPECT_EQ(hud->text, "00:00");
    // 95 frames in total, a few more than the 90 the round needs.
    Step(50);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(timer->matchTimeValue, 0.0f);
    float lastFill = fill->transform().localScale().x;
    // Replaced by hand to show that the stopped timer no longer writes the clock.
    hud->text = "kept";
    Step(90);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_EQ(hud->text, "kept");
    EXPECT_EQ(fill->transform().localScale().x, lastFill);
}

TEST_F(MatchTimerTest, RoundLengthOf120SecondsTimesOutAfter120Seconds) {
    MakeTimer(120.0f);
    timer->StartMatchTimer();
    Step(90);
    // After one second about 119 remain, which is 01:59.
    EXPECT_EQ(hud->text, "01:59");
    int frames = 90;
    // The frame limit keeps a timer that never ends from hanging the test.
    while (timeOuts == 0 && frames < 20000) {
        Step();
        ++frames;
    }
    // The time-out comes on the frame after the clock reaches zero.
    EXPECT_NEAR(frames / 90.0, 120.0, 1.5 / 90.0);
}

TEST_F(MatchTimerTest, PopupClockAdvancesWhileTheHudClockFreezes) {
    MakeTimer(10.0f);
    timer->StartMatchTimer();
    Step(45);
    // 9.5 seconds are left, cut to 9.
    EXPECT_EQ(hud->text, "00:09");
    timer->SettingsPopupActive(true);
    // The match runs on behind the popup: two more seconds leave 7.5, which only the popup text
    // shows.
    Step(180);
    EXPECT_EQ(hud->text, "00:09");
    EXPECT_EQ(popup->text, "00:07");
    timer->SettingsPopupActive(false);
    Step(90);
    // Closing the popup swaps the roles. The HUD jumps to the real time, 6.5 seconds, and the
    // popup text keeps its last value.
    EXPECT_EQ(hud->text, "00:06");
    EXPECT_EQ(popup->text, "00:07");
}

}  // namespace
}  // namespace moorgame
