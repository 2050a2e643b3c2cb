/*
 * Steps a countdown frame by frame and checks the images it shows, the moment it releases the
 * karts and its own removal. Each test builds the scene through the fixture, starts the sequence
 * and lets time pass. The release arrives over a static event, which the fixture counts and stamps
 * with the engine time, so the tests compare times instead of looking into the sequence.
 */
#include "game/flow/Countdown.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestDoubles.h"

namespace moorgame {
namespace {

class CountdownTest : public testsupport::WorldFixture {
protected:
    // The sprite index is the number shown, with 0 for the start image. Each sprite gets its own
    // width, 10 * (i + 1), so that a wrong size can be told apart.
    Countdown& MakeCountdown(int spriteCount) {
        auto& obj = engine::GameObject::Create("Countdown");
        countdown = &obj.AddComponent<Countdown>();
        auto& canvas = engine::UIFactory::CreateCanvas("Canvas");
        image = &engine::UIFactory::CreateImage("CountdownImage", canvas.transform(), {300, 300});
        countdown->_countdownImage = image;
        for (int i = 0; i < spriteCount; ++i) {
            countdown->countdownSprites.push_back(
                std::make_shared<engine::Sprite>("countdown_" + std::to_string(i), 10 * (i + 1), 20));
        }
        handle = countdown;
        sub = Countdown::countdownDone.Subscribe([this] {
            ++done;
            doneAt = engine::Time::timeAsDouble();
        });
        return *countdown;
    }

    Countdown* countdown = nullptr;
    // Turns false once the component is destroyed, whereas the raw pointer above would dangle.
    // Check this one after the countdown has ended.
    engine::Ptr<Countdown> handle;
    engine::Image* image = nullptr;
    int done = 0;
    double doneAt = -1.0;
    // Keeps the listener registered for as long as the fixture lives. Resetting it removes the
    // listener early.
    engine::Subscription sub;
};

TEST_F(CountdownTest, ReleasesKartsFourAndAHalfSecondsAfterItStarts) {
    engine::LogCapture log;
    MakeCountdown(4);
    Step();
    double startedAt = engine::Time::timeAsDouble();
    countdown->initiateCountdown();
    countdown->initiateCountdown();  // a second call does not start a second sequence

    std::vector<std::string> shown;
    // The time limit ends the loop if the release never comes.
    while (done == 0 && engine::Time::timeAsDouble() < 10.0) {
        Step();
        std::string name = image->sprite ? image->sprite->name : "";
        // Records changes only, so an image shown for many frames gives one entry. The leading
        // empty name is the image before its first sprite.
        if (shown.empty() || shown.back() != name) shown.push_back(name);
    }
    ASSERT_EQ(done, 1);
    // A frame lasts 1/90 s, and the release can fall up to one frame off the exact time.
    EXPECT_NEAR(doneAt - startedAt, 4.5, 1.0 / 90.0 + 1e-6);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "countdown_3", "countdown_2", "countdown_1", "countdown_0"}));
    // Each sprite is shown at its own size.
    EXPECT_EQ(image->rectTransform()->sizeDelta, (engine::Vector2{10, 20}));
    for (const char* line : {"countdown: 3", "countdown: 2", "countdown: 1", "countdown: 0"}) {
        // One line per number also proves that the second start call ran nothing in parallel.
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    Step();
    EXPECT_FALSE(handle);  // the countdown removes its own object
    Step(200);
    EXPECT_EQ(done, 1);
}

TEST_F(CountdownTest, EachNumberPopsInGrowsAndFadesOut) {
    MakeCountdown(4);
    countdown->initiateCountdown();
    // The first pop starts from the image as the scene has it; the second grows from nothing,
    // where the first one left it.
    StepSeconds(1.5f + 0.3f);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    float scale = image->transform().localScale().x;
    EXPECT_GT(scale, 0.2f);
    EXPECT_LT(scale, 1.0f);
    StepSeconds(0.35f);  // fading out
    EXPECT_LT(image->alpha(), 1.0f);
    EXPECT_NEAR(image->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(CountdownTest, StartImageEndsAtFullSizeAndOpaque) {
    MakeCountdown(4);
    countdown->initiateCountdown();
    StepSeconds(4.48f);  // the bounce ends just before the release
    EXPECT_EQ(image->sprite->name, "countdown_0");
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    EXPECT_NEAR(image->transform().localScale().x, 1.0f, 1e-4f);
}

// Two sprites cover indices 0 and 1, so 3 and 2 have no image. Each gap is logged and the sequence
// runs on to the release.
TEST_F(CountdownTest, TooFewSpritesIsReportedAndTheRoundStillStarts) {
    engine::LogCapture log;
    MakeCountdown(2);
    countdown->initiateCountdown();
    StepSeconds(5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("countdown: no sprite for 3"));
    EXPECT_TRUE(log.Contains("countdown: no sprite for 2"));
}

TEST_F(CountdownTest, WithoutSubscribersNothingIsRaisedAndItStillEnds) {
    MakeCountdown(4);
    sub.Reset();
    countdown->initiateCountdown();
    StepSeconds(5.0f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace moorgame
