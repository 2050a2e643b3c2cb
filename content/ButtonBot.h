#pragma once
// ButtonBot: the autoplay's thumbs. It drives the player's kart the way a person does, by
// pressing and releasing the on-screen steering buttons through the UI's pointer entry point,
// so a headless round exercises the same path as a touch: pointer routing, the buttons'
// events, the ButtonStick and PlayerInput.
//
// It steers for a point a little ahead on the arena layout's autoplay circle, which keeps the
// kart on the ground. The buttons only know full lock or straight ahead, so it presses when
// the wanted steering passes pressThreshold and lets go once it drops below releaseThreshold;
// turning the other way releases the held button first (a release straightens the kart, so a
// press made before it would be lost).

#include <optional>

#include "content/ArenaLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace moorgame {
class KartController;
}  // namespace moorgame

namespace content {

class SteeringButtons;

class ButtonBot final : public engine::Component {
public:
    static constexpr int kPointerId = 7;  // a finger of its own, apart from the mouse's 0

    float lookAhead = 8.0f;       // metres along the circle to the point steered at
    float fullLockAngle = 35.0f;  // degrees off the target that ask for full steering
    float pressThreshold = 0.3f;
    float releaseThreshold = 0.1f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // -1 holding left, +1 holding right, 0 neither.
    int held() const { return _held; }
    int presses(int side) const { return side < 0 ? _leftPresses : _rightPresses; }

private:
    void Rescan();
    void Press(int side);
    void Release();

    engine::Subscription _sceneLoaded;
    bool _rescan = true;
    std::optional<AutoplayCircle> _circle;
    engine::Ptr<SteeringButtons> _buttons;
    engine::Ptr<moorgame::KartController> _kart;
    engine::Vector2 _pressedAt;
    int _held = 0;
    int _leftPresses = 0, _rightPresses = 0;
};

// Turns the bot on for the run: it survives scene loads and takes up the buttons and the kart
// of each arena scene. Calling it again does nothing.
void EnableButtonBot(engine::World& world);

}  // namespace content
