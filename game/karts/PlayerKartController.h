#pragma once
// PlayerKartController: the player's kart. On top of the shared driving model it plays the
// engine, boost and respawn sounds, runs the camera's boost look and its speed effect, and
// takes the values typed into the tuning panel.
//
// The boost look ends on its own after the camera booster's boostTime; stopping the boost does
// not end it early, StopBoosts stops the speed effect.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/karts/JoystickClamper.h"
#include "game/karts/KartController.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace moorgame {

class PlayerKartController : public KartController {
public:
    // Below this the steering of GatherInputs counts as centred.
    static constexpr float kDeadZone = 0.2f;

    engine::Ptr<engine::ParticleSystem> CamBoostParticles;  // screen-space speed streaks
    std::shared_ptr<JoystickClamper> myClamper;             // kept for the joystick; unread

    void startKart() override;
    void camBoostStart() override;
    void camBoostStop() override;
    void Die() override;
    void Live() override;

    void PlayerFire();
    // Input from an analogue stick, with a dead zone on the steering.
    void GatherInputs(engine::Vector2 v);
    // The tuning panel's values replace the effective ones; upgrades are not added on top.
    void setTunerValues(float TopRadius, float MaxSpeed, float Acceleration, float Floatiness);

    float getTopSpeed() const { return topSpeed; }
    float getFloatiness() const { return floatiness; }
    float getSteering() const { return steering; }
    float getAcceleration() const { return acceleration; }
};

}  // namespace moorgame
