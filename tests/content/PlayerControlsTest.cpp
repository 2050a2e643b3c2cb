// The player's controls as a person works them: fingers on the steering buttons through the
// pointer entry point, the keyboard shortcuts, the developer button and the camera rig.
#include <gtest/gtest.h>

#include "content/PlayerControls.h"
#include "engine/app/Input.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/karts/CamBooster.h"
#include "game/karts/PlayerFinder.h"
#include "game/karts/PlayerInput.h"
#include "game/karts/PlayerKartController.h"
#include "game/karts/TunerPanel.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace content {
namespace {

// The constructor assembles a bare kart by hand next to the real controls, so the tests cover the
// path from finger or key through the on-screen buttons and PlayerInput to the kart's input. A
// press or release reaches the kart only when a frame is stepped, which is why Step() comes
// between an action and its check.
class PlayerControlsTest : public testsupport::WorldFixture {
protected:
    PlayerControlsTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        controls = AddPlayerControls(cam);
        GameObject& root = GameObject::Create("PlayerKart");
        // The sphere is created before the kart so that it becomes child 0, the child the follow
        // camera test expects as its target.
        GameObject::Create("Sphere", &root.transform());
        GameObject& kartObject = GameObject::Create("Kart", &root.transform());
        kart = &kartObject.AddComponent<moorgame::PlayerKartController>();
        kartObject.AddComponent<moorgame::PlayerInput>()._playerKartController = kart;
        kartRoot = &root;
        // One frame runs here so that a test can read the kart's input at once, without stepping
        // first.
        Step();
    }
    // Keys and bindings are static state outside the world; a key left down by a failed test would
    // steer the kart in the next one.
    ~PlayerControlsTest() override {
        Keyboard::ReleaseAll();
        Keyboard::ClearBindings();
    }

    // Pointer events take screen positions, so the tests ask for the button's centre instead of
    // hard-coding a place that a layout change would break.
    Vector2 Centre(Button* b) { return SteeringButtons::ScreenCentre(*b); }
    Vector2 KartInput() { return kart->input; }

    PlayerControls controls;
    moorgame::PlayerKartController* kart = nullptr;
    GameObject* kartRoot = nullptr;
};

TEST_F(PlayerControlsTest, FingersOnTheButtonsSteerTheKart) {
    EXPECT_EQ(KartInput(), (Vector2{0, 1}));
    EventSystem::PointerDown(1, Centre(controls.rightButton));
    Step();
    // Steering lowers the second component from 1 to 0.75; it returns to 1 as soon as the kart
    // runs straight.
    EXPECT_EQ(KartInput(), (Vector2{1, 0.75f}));
    // A second finger on the left button takes over; lifting either straightens the kart.
    EventSystem::PointerDown(2, Centre(controls.leftButton));
    Step();
    EXPECT_EQ(KartInput(), (Vector2{-1, 0.75f}));
    EventSystem::PointerUp(1, Centre(controls.rightButton));
    Step();
    // Finger 2 is still down on the left button here, yet the input is straight: a remaining
    // finger does not take the steering back.
    EXPECT_EQ(KartInput(), (Vector2{0, 1}));
    EventSystem::PointerUp(2, Centre(controls.leftButton));
    // The buttons sit at the bottom corners, apart from each other.
    EXPECT_LT(Centre(controls.leftButton).x, 640.0f);
    EXPECT_GT(Centre(controls.rightButton).x, 640.0f);
    EXPECT_LT(Centre(controls.leftButton).y, 360.0f);
}

TEST_F(PlayerControlsTest, ArrowsAndLettersHoldTheButtonsDown) {
    struct Case {
        Key key;
        // The sign also selects the button expected to be pressed: negative for left, positive for
        // right.
        float steering;
    } cases[] = {{Key::Left, -1}, {Key::A, -1}, {Key::Right, 1}, {Key::D, 1}};
    for (const Case& c : cases) {
        Keyboard::SetKey(c.key, true);
        Step();
        EXPECT_EQ(KartInput(), (Vector2{c.steering, 0.75f})) << static_cast<int>(c.key);
        EXPECT_TRUE((c.steering < 0 ? controls.leftButton : controls.rightButton)->isPressed());
        // Each key is released and checked before the next case, so no case can pass on a key
        // still held from the one before.
        Keyboard::SetKey(c.key, false);
        Step();
        EXPECT_EQ(KartInput(), (Vector2{0, 1})) << static_cast<int>(c.key);
    }
}

TEST_F(PlayerControlsTest, TheDeveloperButtonOpensTheTuningPanelOverTheSteering) {
    StepSeconds(0.6f);  // the panel's click guard
    EventSystem::Tap(Centre(controls.tunerButton));
    EXPECT_TRUE(controls.tuner->panelOut);
    EXPECT_FALSE(controls.steering->gameObject().activeInHierarchy());
    // The expected text goes through the same formatter with a fixed culture, so the comparison
    // does not depend on the machine's locale.
    EXPECT_EQ(controls.tuner->maximumSpeed->text(), moorgame::FormatCultureNumber(kart->topSpeed, "en-US"));
}

TEST_F(PlayerControlsTest, TheFollowCameraGetsTheKartsSphereAndTheBoosterSitsOnTheCamera) {
    AttachPlayerKart(*kartRoot);
    EXPECT_EQ(controls.followCamera->follow(), &kartRoot->transform().GetChild(0)->gameObject().transform());
    // The finder is gone only after a frame has run, so this step must come before the check and
    // before the second attach, which covers the case without a finder.
    Step();
    EXPECT_FALSE(FindObjectOfType<moorgame::PlayerFinder>());
    AttachPlayerKart(*kartRoot);  // no finder left: nothing happens
    EXPECT_EQ(kart->CamBoostParticles.get(), controls.speedStreaks);
    ASSERT_EQ(moorgame::CamBooster::Instance(), controls.camBooster);
    moorgame::CamBooster::Instance()->StartBoost();
    // The boost shows as a changed renderer index on the main camera, so the fixture's camera
    // needs its MainCamera tag.
    EXPECT_EQ(Camera::main()->rendererIndex, moorgame::CamBooster::kBoostRenderer);
}

}  // namespace
}  // namespace content
