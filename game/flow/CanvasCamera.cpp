/*
 * Hands the main camera to the canvas on its own object; without a canvas, nothing happens.
 */
#include "game/flow/CanvasCamera.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace moorgame {

void CanvasCamera::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}

}  // namespace moorgame
