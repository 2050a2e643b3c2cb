// Fitting panels into the safe area, and giving canvases the main camera.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/CanvasCamera.h"
#include "game/flow/SafeArea.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Checks that a panel is anchored to the device's safe area as soon as its component is in place,
// that a screen without a size leaves the anchors alone, and that a canvas receives the camera
// tagged MainCamera. Device and camera have to be set up before the component is added, because
// the results are read without stepping a frame.
class SafeAreaTest : public testsupport::WorldFixture {};

TEST_F(SafeAreaTest, PanelFillsExactlyTheSafeArea) {
    DeviceInfo d;
    d.screenWidth = 2400;
    d.screenHeight = 1080;
    d.safeArea = {120, 0, 2160, 1040};  // a notch on the left and right, a bar at the top
    Platform::SetDevice(d);
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    world->BeginBuild();
    RectTransform& panel = UIFactory::CreateElement("Panel", canvas.transform());
    panel.Stretch();
    moorgame::SafeArea& safe = panel.gameObject().AddComponent<moorgame::SafeArea>();
    world->EndBuild();

    EXPECT_EQ(safe.panel, &panel);
    // Anchors are fractions of the screen: 120 / 2400 = 0.05 on the left and (120 + 2160) / 2400 =
    // 0.95 on the right. Since y counts up from the bottom, the 40 pixels above 1040 are the ones
    // left free.
    EXPECT_NEAR(safe.minAnchor.x, 0.05f, 1e-6f);
    EXPECT_NEAR(safe.maxAnchor.x, 0.95f, 1e-6f);
    EXPECT_NEAR(safe.maxAnchor.y, 1040.0f / 1080.0f, 1e-6f);
    Rect r = panel.screenRect();
    EXPECT_NEAR(r.x, 120, 1e-2f);
    EXPECT_NEAR(r.y, 0, 1e-2f);
    EXPECT_NEAR(r.width, 2160, 1e-2f);
    EXPECT_NEAR(r.height, 1040, 1e-2f);
}

TEST_F(SafeAreaTest, NoScreenSizeLeavesThePanelAlone) {
    DeviceInfo d;
    d.screenWidth = 0;
    Platform::SetDevice(d);
    LogCapture log;
    RectTransform& panel = GameObject::Create("Panel").AddComponent<RectTransform>();
    panel.gameObject().AddComponent<moorgame::SafeArea>();
    EXPECT_TRUE(log.Contains("[SafeArea] The screen has no size; the panel keeps its anchors."));
    // The test sets no anchor, so this is the value the panel was created with.
    EXPECT_EQ(panel.anchorMin, (Vector2{0.5f, 0.5f}));
}

TEST_F(SafeAreaTest, CanvasGetsTheMainCamera) {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    Camera& cam = camObj.AddComponent<Camera>();
    Canvas& canvas = UIFactory::CreateCanvas("Hud");
    canvas.gameObject().AddComponent<moorgame::CanvasCamera>();
    EXPECT_EQ(canvas.worldCamera, &cam);
}

}  // namespace
