/*
 * Moves a kart by pushing a physics sphere and letting the visible kart follow it. Update turns
 * the input into the smoothed currentSpeed and currentRotate; FixedUpdate spends them on forces,
 * heading and ground alignment; LateUpdate puts the kart on the sphere and poses wheels, body and
 * driver. FixedUpdate also sets onGround, which gates the steering in the next Update. Both
 * driving steps wait for started, which startKart and Live set and Start and Die clear. The kart
 * cannot move until myParams, sphere and kartNormal are set.
 */
#include "game/karts/KartController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"

namespace moorgame {

using engine::Mathf::Clamp01;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;

const int KartController::TurnLeft = engine::Animator::StringToHash("TurnLeft");
const int KartController::TurnRight = engine::Animator::StringToHash("TurnRight");
const int KartController::Idle = engine::Animator::StringToHash("Idle");
const int KartController::Throw = engine::Animator::StringToHash("Throw");
const int KartController::Damage01 = engine::Animator::StringToHash("Damage_01");
const int KartController::Damage02 = engine::Animator::StringToHash("Damage_02");
const int KartController::Jump = engine::Animator::StringToHash("Jump");

namespace {

// Euler angles come back in 0..360; the tilt decay must shrink -1° towards 0, not 359° towards
// 0 through a roll-over.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

KartController::KartController() = default;
KartController::~KartController() = default;

// ----- Set-up ---------------------------------------------------------------------------------

void KartController::SetName(const std::string& tempName) {
    _playerName = tempName;
    if (auto* items = _itemHandler.get()) items->playerName = tempName;
    if (auto* death = _deathHandler.get()) death->playerName = tempName;
}

void KartController::SetEngine(int level) {
    engineLevel = level;
    UpdateValues();
}

void KartController::SetTyre(int level) {
    tyreLevel = level;
    UpdateValues();
}

void KartController::SetChassis(int level) {
    chassisLevel = level;
    UpdateValues();
}

void KartController::SetKartModel(engine::Transform* model) { kartModel = model; }
void KartController::SetCharAnimator(engine::Animator* animator) { CharAnimator = animator; }

void KartController::SetKartParts(engine::Transform* flWheel, engine::Transform* fRWheel, engine::Transform* bWheels) {
    frontLeftWheel = flWheel;
    frontRightWheel = fRWheel;
    backWheels = bWheels;
}

void KartController::SetParticles(engine::ParticleSystem* lBoost, engine::ParticleSystem* rBoost) {
    // Stopped before being stored, so a system that was already playing does not show a boost
    // before StartBoost. Either side may be null.
    if (lBoost) lBoost->Stop();
    if (rBoost) rBoost->Stop();
    particlesBoosts[0] = lBoost;
    particlesBoosts[1] = rBoost;
}

// Recomputes from the asset and the levels, so repeated calls do not pile up, but values set by
// hand are overwritten. With a base topSpeed of 60, a cap of 70 and engine level 3, 60 + 15 = 75
// is cut to 70. Without an asset the old values stay.
void KartController::UpdateValues() {
    if (!myParams) return;
    topSpeed = std::min(myParams->topSpeed + 5.0f * static_cast<float>(engineLevel), myParams->topSpeedMax);
    gravity = std::min(myParams->gravity + 0.1f * static_cast<float>(chassisLevel), myParams->gravityMax);
    steering = myParams->steering;
    // A steering of 80 gives a lean of 80 * 15 / 80 = 15 degrees at full input.
    turnMultiplier = steering * 15.0f / 80.0f;
    acceleration = myParams->acceleration;
    floatiness = myParams->floatiness;
}

// Checked in every step, so a kart can drive as soon as its references are complete; the flag
// limits the error to one log entry.
bool KartController::Ready() {
    if (myParams && sphere && kartNormal) return true;
    if (!_notReadyLogged) {
        _notReadyLogged = true;
        engine::Log::Error("KartController on '" + gameObject().name +
                           "' needs its KartParameters, sphere and kartNormal; the kart stays still.");
    }
    return false;
}

// ----- Lifecycle ------------------------------------------------------------------------------

void KartController::Awake() {
    // The effective values start from the asset; level setters and the tuning panel change
    // them later.
    UpdateValues();
    // The callbacks capture this, so the subscriptions must end before the controller does;
    // OnDestroy resets them.
    _timeOutSub = MatchTimer::timeOut.Subscribe([this] { OnTimeOut(); });
    _countdownSub = Countdown::countdownDone.Subscribe([this] { startKart(); });
}

void KartController::OnDestroy() {
    _timeOutSub.Reset();
    _countdownSub.Reset();
}

void KartController::Start() {
    boosting = false;
    onGround = true;
    started = false;
    if (myParams) {
        currentJumpDistance = myParams->maxJumpDistance;
        gravityChangeDelay = myParams->gravityShiftDelay;
    }
    // TODO: register kartNormal with the AI's target registry once the AI drivers exist.
    wheelRotate = 0.0f;
    _delayFire = _delayFireMax = 0.2f;
}

// ----- Input and smoothing step ---------------------------------------------------------------

void KartController::Update() {
    if (!started || !Ready()) return;
    const float dt = Time::deltaTime();
    speed = topSpeed * input.y;
    if (boosting) {
        speed = 1.5f * topSpeed;  // the throttle does not matter while boosting
        if (KartItemHandler* items = _itemHandler.get()) {
            // Fuel is in seconds: 0.01 left minus a 0.02 frame gives -0.01, which is set to 0 and
            // ends the boost. This frame still aims for 1.5 times topSpeed; the next one uses the
            // throttle again.
            items->boostJuice -= dt;
            if (items->boostJuice < 0.0f) {
                items->boostJuice = 0.0f;
                StopBoost();
            }
            items->UpdateBoost();
        } else {
            StopBoost();  // no fuel tank, no boost
        }
    }
    // In the air or without steering input, rotate keeps what Steer wrote since the last Update,
    // or 0, which lets the turn rate fade out.
    if (input.x != 0.0f && onGround) rotate = input.x * steering;
    currentSpeed = engine::Mathf::SmoothStep(currentSpeed, speed, dt * acceleration);
    speed = 0.0f;
    // Closes a share of the gap per frame: from 0 towards 80 with dt 0.02 and floatiness 4, the
    // step is 80 * 0.08 = 6.4. Clamp01 stops a long frame from overshooting the target.
    currentRotate = currentRotate + (rotate - currentRotate) * Clamp01(dt * floatiness);
    rotate = 0.0f;
    if (gravityChangeDelay > 0.0f) gravityChangeDelay -= dt;
}

// ----- Force step -----------------------------------------------------------------------------

void KartController::FixedUpdate() {
    if (!started || !Ready()) return;
    const float dt = Time::deltaTime();
    const KartParameters& p = *myParams;
    engine::Transform& kart = transform();
    engine::Animator* anim = CharAnimator.get();

    // 1. Ground test, with hysteresis: landing needs the smaller radius.
    onGround = engine::Physics::CheckSphere(kart.position(), currentJumpDistance, layerMask,
                                            engine::QueryTriggerInteraction::Ignore);
    if (onGround) {
        if (anim) {
            anim->ResetTrigger(Jump);
            anim->SetTrigger(Idle);
        }
        currentJumpDistance = p.maxJumpDistance;
    } else {
        if (anim) {
            anim->ResetTrigger(Idle);
            anim->SetTrigger(Jump);
        }
        currentJumpDistance = p.minJumpDistance;
        gravityChangeDelay = p.gravityShiftDelay;  // counts down only once landed
    }

    // 2. Drive along the kart's facing; the sphere's drag bounds the speed.
    engine::Rigidbody& body = *sphere;
    body.AddForce(kart.forward() * currentSpeed, engine::ForceMode::Acceleration);

    // 3. Gravity: glued to the ground, or the stronger air gravity in full every step.
    if (onGround && gravityChangeDelay <= 0.0f) {
        body.AddForce(Vector3::down() * gravity, engine::ForceMode::Acceleration);
    } else {
        // VelocityChange ignores the step length while Acceleration is scaled by it: in a 0.02 s
        // step a gravity of 10 adds 0.2 m/s, but a gravityMultiplier of 1 adds the whole 1 m/s.
        body.AddForce(Vector3::down() * p.gravityMultiplier, engine::ForceMode::VelocityChange);
    }

    // 4. Heading (the asset's turn multiplier), and the tilt decays back to level.
    Vector3 e = kart.eulerAngles();
    if (onGround) {
        // With currentRotate 80, dt 0.02 and a turn multiplier of 4, t is 0.08 and the kart turns
        // 6.4 degrees in this step. A pitch read as 350 becomes -10 and decays to -9.2.
        const float t = Clamp01(dt * p.turnMultiplier);
        e.y += currentRotate * t;
        e.x = Signed(e.x) * (1.0f - t);
        e.z = Signed(e.z) * (1.0f - t);
        kart.SetEulerAngles(e);
    }
    // Taken outside the ground branch, so an airborne kart keeps its last heading and kartNormal
    // still receives it.
    const float yaw = e.y;

    // 5. Ground rays; a miss leaves a zeroed record.
    if (engine::Transform* o = raycastOriginFront.get()) {
        engine::Physics::Raycast(o->position(), Vector3::down(), hitFront, 1.0f, layerMask,
                                 engine::QueryTriggerInteraction::Ignore);
    } else {
        hitFront = {};
    }
    if (engine::Transform* o = raycastOriginBack.get()) {
        engine::Physics::Raycast(o->position(), Vector3::down(), hitBack, 1.0f, layerMask,
                                 engine::QueryTriggerInteraction::Ignore);
    } else {
        hitBack = {};
    }

    // 6. Ground alignment of kartNormal, then the heading about its own up.
    engine::Transform& frame = *kartNormal;
    // With both rays missing the target is zero, so newUp is only a shorter up and the frame keeps
    // its tilt. With one miss the other normal counts at half length, a weaker pull towards it.
    // FromToRotation needs just the direction, so newUp is not normalised.
    const Vector3 target = (hitBack.normal + hitFront.normal) * 0.5f;
    const Vector3 up = frame.up();
    Vector3 newUp = up + (target - up) * Clamp01(dt * 8.0f);
    // If both rays missed and the blend share reached 1 (dt of 0.125 or more), newUp is zero and
    // has no direction, so the current up stands in.
    if (newUp.sqrMagnitude() < 1e-8f) newUp = up;
    frame.SetRotation(Quaternion::FromToRotation(Vector3::up(), newUp) * Quaternion::Euler(0.0f, yaw, 0.0f));
}

// ----- Presentation step ----------------------------------------------------------------------

void KartController::LateUpdate() {
    const float dt = Time::deltaTime();
    // Runs before the Ready check, so the cool-down ends even for a kart that cannot drive.
    if (_delayFire > 0.0f) _delayFire -= dt;
    if (!Ready()) return;

    // FixedUpdate turns the kart object but does not move it, so its ground test uses the position
    // set here.
    transform().SetPosition(sphere->transform().position() - myParams->deltaPos);

    if (engine::Animator* anim = CharAnimator.get()) {
        // A trigger stays set until a transition uses it, so the other poses' triggers are cleared
        // first; otherwise an old turn could still play after the steering has changed.
        if (input.x < 0.0f) {
            anim->ResetTrigger(TurnRight);
            anim->ResetTrigger(Idle);
            anim->SetTrigger(TurnLeft);
        }
        if (input.x == 0.0f) {
            anim->ResetTrigger(TurnLeft);
            anim->ResetTrigger(TurnRight);
            anim->SetTrigger(Idle);
        }
        if (input.x > 0.0f) {
            anim->ResetTrigger(TurnLeft);
            anim->ResetTrigger(Idle);
            anim->SetTrigger(TurnRight);
        }
    }

    wheelRotate = std::fmod(wheelRotate + sphere->velocity().magnitude(), 360.0f);
    const Vector3 front{wheelRotate, 30.0f * input.x, 0.0f};
    if (auto* w = frontLeftWheel.get()) w->SetLocalEulerAngles(front);
    if (auto* w = frontRightWheel.get()) w->SetLocalEulerAngles(front);
    if (auto* w = backWheels.get()) w->SetLocalEulerAngles({wheelRotate, 0.0f, 0.0f});

    if (auto* model = kartModel.get()) {
        const Quaternion lean = Quaternion::Euler(0.0f, input.x * turnMultiplier, 0.0f);
        model->SetLocalRotation(Quaternion::Lerp(model->localRotation(), lean, 0.2f));
    }
}

// ----- Boost ----------------------------------------------------------------------------------

void KartController::StartBoost() {
    KartItemHandler* items = _itemHandler.get();
    if (items && items->boostJuice > 0.0f && !boosting) {
        boosting = true;
        for (auto& ps : particlesBoosts) {
            if (ps && !ps->isPlaying()) ps->Play();
        }
    }
    // Only a kart that really boosts rams to kill; an empty tank gives no flag and no camera
    // effect.
    if (!boosting) return;
    if (auto* death = _deathHandler.get()) death->boosting = true;
    camBoostStart();
}

void KartController::StopBoost() {
    boosting = false;
    for (auto& ps : particlesBoosts) {
        if (ps && ps->isPlaying()) ps->Stop();
    }
    if (auto* death = _deathHandler.get()) death->boosting = false;
}

// Touches only the flames and the camera hook; boosting and the death handler's flag are cleared
// by StopBoost.
void KartController::StopBoosts() {
    for (auto& ps : particlesBoosts) {
        if (ps) ps->Stop();
    }
    camBoostStop();
}

// ----- Firing, death, time-out ----------------------------------------------------------------

void KartController::Fire() {
    if (_delayFire > 0.0f) return;
    KartItemHandler* items = _itemHandler.get();
    if (!items || !items->HasActiveCollectable()) return;  // no item, no cool-down
    items->FireItem();
    _delayFire = _delayFireMax;
}

// Clearing started halts Update and FixedUpdate, so the controller adds no more drive or gravity,
// while LateUpdate keeps the kart on its sphere.
void KartController::Die() {
    StopBoost();
    started = false;
    input = {};
}

void KartController::Live() {
    started = true;
    if (auto* items = _itemHandler.get()) items->ShieldOn();
}

// The qualified name skips virtual dispatch, so a time-out runs this base version and not an
// override of Die in a derived kart.
void KartController::OnTimeOut() { KartController::Die(); }

}  // namespace moorgame
