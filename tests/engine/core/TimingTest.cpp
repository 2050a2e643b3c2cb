// Routines and scheduled calls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Checks coroutines, scheduled calls and fixed steps against simulated time, which advances by
// this much per Step. A Ticker records times and counts calls while the tests deactivate, cancel
// or destroy it. Routines end when their object is deactivated, whereas scheduled calls carry on
// until they are cancelled or the object is destroyed.
constexpr float kFrame = 1.0f / 90.0f;

class Ticker : public Component {
public:
    std::vector<double> marks;
    int steps = 0;
    int repeats = 0;
    int onces = 0;

    // Leaves count + 1 marks: one at the start and one after each wait.
    Routine Waits(int count, float seconds) {
        marks.push_back(Time::timeAsDouble());
        for (int i = 0; i < count; ++i) {
            co_await WaitForSeconds{seconds};
            marks.push_back(Time::timeAsDouble());
        }
    }
    Routine Frames() {
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    void Once() { ++onces; }
    void Repeat() { ++repeats; }
};

using TimingTest = testsupport::WorldFixture;

TEST_F(TimingTest, RoutineRunsAtOnceThenWaitsWithoutDrift) {
    Ticker& t = GameObject::Create("t").AddComponent<Ticker>();
    Step(5);
    double start = Time::timeAsDouble();
    t.StartCoroutine(t.Waits(6, 0.75f));
    ASSERT_EQ(t.marks.size(), 1u) << "the body runs at once up to its first wait";
    StepSeconds(5.0f);
    ASSERT_EQ(t.marks.size(), 7u);
    // 0.75 s is 67.5 frames. Timing each wait from the frame that ended the last one would round
    // it up to 68, making 408 frames or about 4.53 s, which is three frames late.
    EXPECT_NEAR(t.marks.back() - start, 4.5, kFrame + 1e-6) << "six waits end 4.5 s later, within one frame";
}

TEST_F(TimingTest, RoutinesStopOnDeactivationAndDieWithTheirObject) {
    Ticker& t = GameObject::Create("t").AddComponent<Ticker>();
    t.StartCoroutine(t.Frames());
    Step(3);
    // One step at the start and one for each of the three frames.
    EXPECT_EQ(t.steps, 4);
    t.gameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(t.steps, 4);
    t.gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(t.steps, 4) << "reactivation does not restart a stopped routine";
    EXPECT_FALSE(t.StartCoroutine(Routine{})) << "an empty routine is refused";

    t.StartCoroutine(t.Frames());
    RoutineHandle h = t.StartCoroutine(t.Frames());
    t.StopCoroutine(h);
    Step();
    EXPECT_EQ(t.steps, 7);  // one start of each, then one resume of the survivor only
    Destroy(t.gameObject());
    Step(3);  // must not resume into a destroyed component
}

TEST_F(TimingTest, ScheduledCallsOnceRepeatingCancelAndLifetime) {
    Ticker& t = GameObject::Create("t").AddComponent<Ticker>();
    t.Invoke(&Ticker::Once, 0.5f);
    t.InvokeRepeating(&Ticker::Repeat, 0.0f, 1.0f);
    EXPECT_TRUE(t.IsInvoking(&Ticker::Once));
    EXPECT_TRUE(t.IsInvoking());
    StepSeconds(0.4f);
    EXPECT_EQ(t.onces, 0);
    // With a delay of zero the first call falls at the beginning, and the next is due only after 1
    // s.
    EXPECT_EQ(t.repeats, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(t.onces, 1);
    EXPECT_FALSE(t.IsInvoking(&Ticker::Once));

    // Scheduled calls survive deactivation.
    t.gameObject().SetActive(false);
    StepSeconds(2.05f);
    // About 2.65 s have passed, so the calls due at 0, 1 and 2 s have been made, two of them while
    // inactive.
    EXPECT_EQ(t.repeats, 3);
    t.gameObject().SetActive(true);

    t.CancelInvoke(&Ticker::Repeat);
    StepSeconds(2.0f);
    // Without the cancel, the calls due at 3 and 4 s would have come in this stretch.
    EXPECT_EQ(t.repeats, 3);

    t.Invoke(&Ticker::Once, 0.1f);
    Destroy(t.gameObject());
    StepSeconds(0.5f);  // dies with its object: nothing is called
}

TEST_F(TimingTest, FixedStepsFollowTheFrameTime) {
    struct Counter : Component {
        int fixed = 0;
        float seenDt = 0;
        void FixedUpdate() override {
            ++fixed;
            seenDt = Time::deltaTime();
        }
    };
    Counter& c = GameObject::Create("c").AddComponent<Counter>();
    Step(90);  // one second
    // One second holds 50 steps of 0.02 s; the margin of one allows for rounding at the ends.
    EXPECT_NEAR(c.fixed, 50, 1);
    // Inside FixedUpdate, deltaTime reports the fixed step and not the 1/90 s frame.
    EXPECT_FLOAT_EQ(c.seenDt, 0.02f);
    EXPECT_EQ(Time::frameCount(), 90);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
}

}  // namespace
