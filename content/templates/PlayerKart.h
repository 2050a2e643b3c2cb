#pragma once
// The player's kart: the "Player" kart of the kart template, driven by the player's controller
// (engine, boost and respawn sounds, the camera's boost look, the tuning panel's values) and
// the player's input (the on-screen steering buttons).

#include "engine/core/World.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace content {

// Builds it in the scene being built (or the active scene); returns the root. Give the root to
// AttachPlayerKart (PlayerControls.h) so the camera follows it.
engine::GameObject& MakePlayerKart();
// The same as a template for Instantiate.
engine::Template PlayerKartTemplate();

}  // namespace content
