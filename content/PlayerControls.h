#pragma once
// The player's controls in an arena: the two steering buttons bound to a ButtonStick (the
// arrow keys and A/D hold them down like a finger), the developer button that opens the tuning
// panels, and the game camera's follow rig, boost look, speed streaks and shake.
//
// Call AddPlayerControls inside an arena's scene build, once its game camera exists; the kart
// placed (or built) later is handed to the follow camera with GivePlayerFinderTarget.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
class FollowCamera;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace moorgame {
class ButtonStick;
class CamBooster;
class CamShaker;
class PlayerFinder;
class tunerPanel;
class tunerPanel2;
}  // namespace moorgame

namespace content {

// The steering panel's two buttons, for whoever presses them on the player's behalf.
class SteeringButtons final : public engine::Component {
public:
    // Paths of the buttons (GameObject::Find), which the keyboard shortcuts are bound to.
    static constexpr const char* kLeftPath = "ControlsCanvas/SteeringPanel/LeftButton";
    static constexpr const char* kRightPath = "ControlsCanvas/SteeringPanel/RightButton";

    engine::Ptr<engine::Button> leftButton;
    engine::Ptr<engine::Button> rightButton;

    // The button's centre in screen pixels (lower-left origin), where a finger would press it.
    static engine::Vector2 ScreenCentre(const engine::Button& button);
};

struct PlayerControls {
    engine::Canvas* canvas = nullptr;
    moorgame::ButtonStick* stick = nullptr;
    SteeringButtons* steering = nullptr;
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;
    engine::Button* tunerButton = nullptr;  // the developer control
    moorgame::tunerPanel* tuner = nullptr;
    moorgame::tunerPanel2* controlScheme = nullptr;
    engine::FollowCamera* followCamera = nullptr;
    moorgame::CamBooster* camBooster = nullptr;
    moorgame::CamShaker* camShaker = nullptr;
    moorgame::PlayerFinder* playerFinder = nullptr;
    engine::ParticleSystem* speedStreaks = nullptr;  // the boost look's streaks, on the camera
};

// Adds the controls to the scene being built. The follow camera, the camera booster and the
// shaker go on gameCamera's object; the player finder is an object of its own.
PlayerControls AddPlayerControls(engine::GameObject& gameCamera);

// Hands the player's kart to the controls: the scene's player finder gives the camera the first
// child of the kart's root (its sphere) to follow and look at, and the kart's boost look gets
// the camera's speed streaks. The finder part does nothing once the finder is gone.
void AttachPlayerKart(engine::GameObject& kartRoot);

}  // namespace content
