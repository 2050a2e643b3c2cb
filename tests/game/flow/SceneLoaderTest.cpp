// The scene loader: its record of loads, the ignore rule, and the fade through the overlay.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/SceneLoader.h"
#include "tests/support/TestDoubles.h"

using namespace engine;
using moorgame::SceneLoader;
using moorgame::SceneType;

namespace {

class SceneLoaderTest : public testsupport::WorldFixture {
protected:
    SceneLoaderTest() {
        std::vector<SceneEntry> scenes;
        for (const char* name : {"Preboot", "Boot", "MainMenu", "Island", "Cyber"}) {
            scenes.push_back({name, [](Scene&) {}});
        }
        // The main menu has a button to tap through the overlay.
        scenes[2].build = [this](Scene&) {
            Canvas& c = UIFactory::CreateCanvas("Menu");
            UIFactory::CreateButton("Play", c.transform(), "Play").onClick.AddListener([this] {
                ++menuTaps;
            });
        };
        world->SetBuildList(std::move(scenes));
        world->LoadSceneNow(0);
        loader = &SceneLoader::CreateWithOverlay();
        starts = SceneLoader::SwitchSceneStart.Subscribe([this] { ++started; });
    }
    int ActiveIndex() { return SceneManager::GetActiveScene().buildIndex(); }
    Image& Overlay() { return *loader->overlay; }

    SceneLoader* loader = nullptr;
    int started = 0;
    int menuTaps = 0;
    Subscription starts;
};

TEST_F(SceneLoaderTest, WakesSurvivingLoadsAtNinetyFrames) {
    EXPECT_EQ(Application::targetFrameRate(), 90);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(loader->fadeDuration, 0.2f);
    EXPECT_EQ(loader->lastLoadedScene, -1);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());
    loader->LoadScene(1, false);
    Step();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_TRUE(loader->overlay);
}

TEST_F(SceneLoaderTest, RecordsItsOwnLoadsAndIgnoresARepeat) {
    loader->LoadScene(1, false);
    Step();
    loader->mainMenuLoaded = true;
    loader->LoadScene(2, false);
    Step();
    EXPECT_FALSE(loader->mainMenuLoaded);
    EXPECT_EQ(loader->lastLoadedScene, 2);
    EXPECT_EQ(loader->previousScene, 1);
    EXPECT_EQ(loader->GetPreviousScene(), SceneType::Boot);
    EXPECT_EQ(started, 2);

    // The boot scene asked for the main menu; the same request again is ignored, even after a
    // scene was loaded directly in between.
    SceneManager::LoadScene(3);
    Step();
    loader->LoadScene(2, true);
    Step(30);
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(loader->previousScene, 1);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());

    loader->LoadPreviousScene(false);
    Step();
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(loader->previousScene, 2);
}

TEST_F(SceneLoaderTest, FadeGoesToBlackLoadsAndComesBack) {
    loader->LoadScene(2, false);
    Step();
    loader->LoadScene(3, true);
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(Overlay().gameObject().activeSelf());
    EXPECT_EQ(Overlay().color.a, 0.0f);
    // Halfway through the fade: still the old scene, the overlay half dark and catching touches.
    StepSeconds(0.1f);
    EXPECT_EQ(ActiveIndex(), 2);
    EXPECT_NEAR(Overlay().color.a, 0.5f, 0.02f);
    EventSystem::Tap({640, 360});
    EXPECT_EQ(menuTaps, 0);
    EXPECT_TRUE(loader->isLoading());
    StepSeconds(0.12f);
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_FALSE(loader->isLoading());
    EXPECT_GT(Overlay().color.a, 0.8f);
    StepSeconds(0.25f);
    EXPECT_EQ(Overlay().color.a, 0.0f);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());
    EXPECT_EQ(loader->previousScene, 2);

    // A stopped clock does not hold the game on a black screen.
    Time::SetTimeScale(0.0f);
    loader->LoadScene(2, true);
    StepSeconds(0.5f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(ActiveIndex(), 2);
    EventSystem::Tap({640, 360});
    EXPECT_EQ(menuTaps, 1);
}

TEST_F(SceneLoaderTest, RefusesUnknownScenesAndRequestsDuringAFade) {
    LogCapture log;
    loader->LoadScene(9, true);
    loader->LoadPreviousScene(false);  // none yet: -1 is also the last loaded, so it is ignored
    EXPECT_TRUE(log.Contains("[SceneLoader] No scene with build index 9 to load."));
    EXPECT_EQ(loader->lastLoadedScene, -1);
    EXPECT_EQ(started, 0);

    loader->LoadScene(3, true);
    Step();
    loader->LoadScene(4, true);
    EXPECT_TRUE(log.Contains("[SceneLoader] A load is under way; the request for build index 4 is ignored."));
    StepSeconds(1.0f);
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(loader->lastLoadedScene, 3);
    EXPECT_EQ(loader->previousScene, -1);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

}  // namespace
