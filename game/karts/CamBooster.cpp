/*
 * Swaps the camera's renderer for the length of a boost, looking the camera up again whenever the
 * handle is empty.
 */
#include "game/karts/CamBooster.h"

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"

namespace moorgame {

void CamBooster::Start() { FindCamera(); }

engine::Camera* CamBooster::FindCamera() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    return _camera.get();
}

void CamBooster::StartBoost() {
    if (engine::Camera* cam = FindCamera()) cam->rendererIndex = kBoostRenderer;
    // A boostTime of 8 is cut to 5 seconds, and 0 is raised to 0.1.
    Invoke(&CamBooster::EndBoost, engine::Mathf::Clamp(boostTime, kMinBoostTime, kMaxBoostTime));
}

void CamBooster::EndBoost() {
    if (engine::Camera* cam = FindCamera()) cam->rendererIndex = kNormalRenderer;
}

}  // namespace moorgame
