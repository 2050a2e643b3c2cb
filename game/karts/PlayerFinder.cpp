/*
 * Gives the camera one transform as both of its targets, then destroys its own object, even when
 * no camera was set.
 */
#include "game/karts/PlayerFinder.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"

namespace moorgame {

void PlayerFinder::setTarget(engine::Transform* target) {
    if (!followCamera) {
        engine::Log::Warning("PlayerFinder: no follow camera to give the player's kart to");
    } else {
        followCamera->SetTargets(target, target);
    }
    engine::Destroy(&gameObject());
}

}  // namespace moorgame
