/*
 * Finds an impulse source on waking and fires it on request; without a source, StartShake only
 * logs.
 */
#include "game/karts/CamShaker.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Camera.h"

namespace moorgame {

void CamShaker::Awake() {
    _impulseSource = GetComponent<engine::ImpulseSource>();
    if (!_impulseSource) _impulseSource = GetComponentInChildren<engine::ImpulseSource>(true);
}

void CamShaker::StartShake() {
    engine::Log::Info("shake started");
    if (!_impulseSource) return;
    if (engine::Camera* cam = engine::Camera::main()) {
        _impulseSource->GenerateImpulse(cam->transform().forward());
    } else {
        // With no main camera there is no view direction to pass, so the impulse goes out without
        // one.
        _impulseSource->GenerateImpulse();
    }
}

}  // namespace moorgame
