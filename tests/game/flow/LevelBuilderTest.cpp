/*
 * Checks the music chosen for each scene type and one complete run of the level build. The build
 * goes through its stages within a single step, reporting them on a slider and a caption, then
 * removes its loading screen and itself and starts the countdown. The test listens to the slider
 * to record the stages, because after the step only the last one can still be seen.
 */
#include "game/flow/LevelBuilder.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Countdown.h"
#include "meta/progression/Inventory.h"
#include "tests/support/TestDoubles.h"

namespace moorgame {
namespace {

// The last case is a value outside the listed scene types, which must give no music.
TEST(LevelBuilderMusic, ArenasPlayTheirMusicOtherScenesNone) {
    const std::pair<SceneType, std::string> cases[] = {
        {SceneType::Preboot, ""},          {SceneType::MainMenu, ""},
        {SceneType::Island, "music_island"}, {SceneType::Cyber, "music_cyberspace"},
        {SceneType::Horror, "music_island"}, {SceneType::Candy, "music_island"},
        {static_cast<SceneType>(9), ""},
    };
    for (const auto& [type, music] : cases) EXPECT_EQ(LevelBuilder::MusicFor(type), music) << static_cast<int>(type);
}

class LevelBuilderTest : public testsupport::WorldFixture {};

TEST_F(LevelBuilderTest, RunsTheStagesInOrderThenHandsOverToTheCountdown) {
    auto& inventory = engine::GameObject::Create("Inventory").AddComponent<Inventory>();
    // A non-zero amount, so that the reset to 0 during the build can be noticed.
    inventory.addSessionCurrency(15);

    // Holds back the waking of new components until the build ends, so the builder finds its
    // references already filled in.
    world->BeginBuild();
    // The slider and caption sit on their own canvas here, so they outlive the loading screen
    // and can be read afterwards.
    auto& canvas = engine::UIFactory::CreateCanvas("LoadingCanvas");
    auto& ui = engine::UIFactory::CreateCanvas("ProgressCanvas");
    auto& slider = engine::GameObject::Create("Slider", &ui.transform()).AddComponent<engine::Slider>();
    auto& caption = engine::UIFactory::CreateText("Caption", ui.transform(), "");
    auto& countdown = engine::GameObject::Create("Countdown").AddComponent<Countdown>();
    auto& builderObject = engine::GameObject::Create("LevelBuilder");
    auto& builder = builderObject.AddComponent<LevelBuilder>();
    builder.LoadingCanvas = &canvas.gameObject();
    builder._loadingSlider = &slider;
    builder._loadingText = &caption;
    world->EndBuild();

    // The slider moves before the caption changes, so each value change sees the caption of
    // the stage before it.
    std::vector<std::pair<float, std::string>> seen;
    // Attached before the step, since the stages run inside it. The caption is read at the moment
    // of the event.
    slider.onValueChanged.AddListener([&](float v) { seen.emplace_back(v, caption.text); });
    // These handles can still be asked about their objects after destruction, which the plain
    // references can't.
    engine::Ptr<engine::GameObject> canvasHandle = &canvas.gameObject();
    engine::Ptr<engine::GameObject> builderHandle = &builderObject;
    engine::Ptr<Countdown> countdownHandle = &countdown;

    Step();
    const std::vector<std::pair<float, std::string>> expected = {
        {0.1f, ""},
        {0.2f, "Creating Environment"},
        {0.3f, "Adding Details"},
        {0.4f, "Adding Collectables"},
        {0.5f, "Connecting..."},
        {0.6f, "Grobing Collectables"},
        {0.7f, "Grobing Collectables"},
        {0.8f, "Initializing spawn points"},
    };
    // Stops on a wrong count, so the loop below can't index past the end.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
    // The last caption is set after the final slider move, so it doesn't appear in the recorded
    // pairs.
    EXPECT_EQ(caption.text, "Creating Karts");
    EXPECT_EQ(inventory.getSessionCurrency(), 0);
    EXPECT_FALSE(canvasHandle);
    EXPECT_FALSE(builderHandle);

    // The countdown was started by the build: it releases 4.5 s later.
    int done = 0;
    auto sub = Countdown::countdownDone.Subscribe([&] { ++done; });
    // The two waits enclose the release: nothing yet at 4.4 s, done by 4.6 s.
    StepSeconds(4.4f);
    EXPECT_EQ(done, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(countdownHandle);
}

}  // namespace
}  // namespace moorgame
