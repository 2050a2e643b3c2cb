#pragma once
// The kart template: the kart object layout the kart controller drives.
//
//   root (placed at the spawn point)
//   ├── Sphere      rigid body, sphere collider, tag "Player" or "AiPlayer", layer Karts
//   └── KartObject  KartController
//       ├── KartNormal     the ground-aligned frame the model, driver, flag and trails go in
//       ├── RaycastFront   ray origins of the ground alignment
//       └── RaycastBack
//
// Kinds are "Player" and "Ai"; each has its tuning values in content/data/karts/<kind>.json.

#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace moorgame {
class KartController;
}

namespace content {

struct KartFrame {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* sphere = nullptr;
    moorgame::KartController* controller = nullptr;
    engine::Transform* kartNormal = nullptr;
};

// The layout alone, for a builder that adds the model, flames and driver itself. Must run
// inside a template or scene build, so the controller wakes with its fields set.
KartFrame BuildKartFrame(std::string_view kind);

// The layout with the default model, driver and boost flames; returns the root.
engine::GameObject& MakeKart(std::string_view kind);
// The same as a template for Instantiate.
engine::Template KartTemplate(std::string kind);

}  // namespace content
