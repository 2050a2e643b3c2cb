#pragma once
// KartController: the arcade driving model shared by the player's and the computer karts. A
// rolling physics sphere is pushed along the kart's facing; the kart object follows the sphere,
// turns by the smoothed steering value, aligns its frame with the ground and runs the boost,
// wheels, lean, driver animation and the fire cool-down.
//
// Design decisions:
// - Three steps: Update smooths the input (while started), FixedUpdate applies forces, turns
//   and aligns (while started), LateUpdate places the kart on its sphere and animates (always,
//   so a stopped kart keeps following its sphere).
// - Drivers (player controls, AI brains, the autoplay driver) write the two-axis input with
//   SetInputs every frame; the controller clears it only in Die, OnTimeOut and ZeroInput.
// - Released by Countdown::countdownDone, stopped for good by MatchTimer::timeOut.
// - Ray-hit records, animator ids and scratch values are members or constants: nothing is
//   allocated per frame.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "game/karts/KartHandlers.h"
#include "game/karts/KartParameters.h"

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace moorgame {

class KartController : public engine::Component {
public:
    KartController();
    ~KartController() override;

    // ----- References (template and builder) ----------------------------------------------
    engine::Ptr<engine::Transform> kartModel;   // leaned when steering
    engine::Ptr<engine::Transform> kartNormal;  // the ground-aligned frame
    engine::Ptr<engine::Rigidbody> sphere;
    engine::Ptr<engine::Transform> frontLeftWheel, frontRightWheel, backWheels;
    int engineLevel = 0, tyreLevel = 0, chassisLevel = 0;  // tyres change no value
    std::shared_ptr<const KartParameters> myParams;
    engine::Ptr<engine::Animator> CharAnimator;

    // ----- Effective values (UpdateValues, or the tuning panel) ---------------------------
    float topSpeed = 0.0f;
    float steering = 0.0f;
    float turnMultiplier = 0.0f;  // lean in degrees at full steering; the heading uses myParams
    float acceleration = 0.0f;
    float floatiness = 0.0f;
    float gravity = 0.0f;

    // ----- State ---------------------------------------------------------------------------
    bool boosting = false;
    float currentJumpDistance = 0.0f;  // ground-test radius now
    bool onGround = true;
    engine::LayerMask layerMask;  // what counts as ground
    std::array<engine::Ptr<engine::ParticleSystem>, 2> particlesBoosts;  // left, right flames
    float speed = 0.0f, currentSpeed = 0.0f;    // target and smoothed drive
    float rotate = 0.0f, currentRotate = 0.0f;  // target and smoothed steering rate
    float wheelRotate = 0.0f;                   // degrees, 0..360
    engine::Vector2 input;                      // x steering (-1 left), y throttle
    engine::Ptr<engine::Transform> raycastOriginFront, raycastOriginBack;
    engine::RaycastHit hitFront, hitBack;  // kept from one physics step to the next
    float gravityChangeDelay = 0.0f;       // seconds
    bool started = false;                  // the kart may drive

    engine::Ptr<KartItemHandler> _itemHandler;
    engine::Ptr<KartDeathHandler> _deathHandler;
    std::string _playerName;
    float _delayFire = 0.2f, _delayFireMax = 0.2f;  // fire cool-down, seconds

    // Animator trigger ids, hashed once for the class.
    static const int TurnLeft, TurnRight, Idle, Throw, Damage01, Damage02, Jump;

    // ----- Operations ----------------------------------------------------------------------
    void SetName(const std::string& tempName);
    void SetEngine(int level);
    void SetTyre(int level);
    void SetChassis(int level);
    void SetKartModel(engine::Transform* model);
    void SetCharAnimator(engine::Animator* animator);
    void SetKartParts(engine::Transform* flWheel, engine::Transform* fRWheel, engine::Transform* bWheels);
    void SetParticles(engine::ParticleSystem* lBoost, engine::ParticleSystem* rBoost);
    // What every driver calls each frame: x steering, y throttle, both in -1..1.
    void SetInputs(engine::Vector2 value) { input = value; }
    void ZeroInput() { input = {}; }
    void Steer(float amount) { rotate = steering * amount; }
    void UpdateValues();

    void StartBoost();
    void StopBoost();
    void StopBoosts();
    void OnTimeOut();
    engine::Transform* GetKartPosition() const { return kartNormal.get(); }
    const std::string& playerName() const { return _playerName; }

    // ----- Virtual steps, in slot order -----------------------------------------------------
    void Start() override;
    virtual void startKart() { started = true; }
    virtual void camBoostStart() {}
    virtual void camBoostStop() {}
    virtual void Die();
    virtual void Live();
    virtual void Fire();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // A controller without parameters or references logs once and stays still.
    bool Ready();

    engine::Subscription _timeOutSub, _countdownSub;
    bool _notReadyLogged = false;
};

}  // namespace moorgame
