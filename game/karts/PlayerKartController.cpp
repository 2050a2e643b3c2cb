/*
 * Wraps the shared kart's events with the player's own sounds and camera effects: the base method
 * runs first, then sounds and particles are added if they exist. The engine sound starts with the
 * kart, stops on death and starts again on respawn. Stick input and tuning values pass through to
 * SetInputs and the base kart's fields.
 */
#include "game/karts/PlayerKartController.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/karts/CamBooster.h"

namespace moorgame {

namespace {
// The sound manager lives for the whole run; a scene started without it stays silent.
SoundManager* Sounds() { return SoundManager::Instance(); }
}  // namespace

void PlayerKartController::startKart() {
    KartController::startKart();
    if (SoundManager* s = Sounds()) s->Play("sfx_engine", true, true);
}

void PlayerKartController::camBoostStart() {
    KartController::camBoostStart();
    if (CamBoostParticles) CamBoostParticles->Play();
    if (CamBooster* booster = CamBooster::Instance()) booster->StartBoost();
    if (SoundManager* s = Sounds()) s->Play("sfx_boost", false, false);
}

void PlayerKartController::camBoostStop() {
    KartController::camBoostStop();
    if (CamBoostParticles && CamBoostParticles->isPlaying()) CamBoostParticles->Stop();
}

void PlayerKartController::Die() {
    KartController::Die();
    if (SoundManager* s = Sounds()) {
        s->Stop("sfx_engine");
        s->Stop("sfx_laser_impact");
    }
}

void PlayerKartController::Live() {
    KartController::Live();
    if (SoundManager* s = Sounds()) {
        s->Play("sfx_respawn", false, true);
        s->Play("sfx_engine", true, true);
    }
}

void PlayerKartController::PlayerFire() { Fire(); }

void PlayerKartController::GatherInputs(engine::Vector2 v) {
    // A stick at 0.19 steers as 0, while 0.2 passes unchanged; v.y has no dead zone here.
    if (std::fabs(v.x) < kDeadZone) v.x = 0.0f;
    SetInputs(v);
}

void PlayerKartController::setTunerValues(float TopRadius, float MaxSpeed, float Acceleration, float Floatiness) {
    topSpeed = MaxSpeed;
    steering = TopRadius;
    // Derived from the radius so the two stay in proportion: a TopRadius of 80 gives 15, 40 gives
    // 7.5.
    turnMultiplier = TopRadius * 15.0f / 80.0f;
    acceleration = Acceleration;
    floatiness = Floatiness;
}

}  // namespace moorgame
