#pragma once
// Scene queries, layers and the global physics settings.
//
// Design decisions:
// - 32 layers with fixed names (the project's layer table, Layers.cpp); an object's layer is
//   GameObject::layer. Two layers collide unless IgnoreLayerCollision says otherwise; queries
//   take a LayerMask of the layers they may hit.
// - Queries see the physics world as it was after the last step, plus every change pushed by
//   SyncTransforms (which runs by itself before each step and once when a scene has been
//   built). Colliders that joined since are pushed by the first query; colliders that left are
//   gone at once.
// - Ray hits keep Ptr handles, so a hit record kept from one step to the next never points at
//   a destroyed collider.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class ForceMode {
    Force = 0,           // mass-scaled, spread over the next step
    Acceleration = 1,    // ignores mass, spread over the next step
    Impulse = 2,         // mass-scaled, applied at once
    VelocityChange = 3,  // ignores mass, applied at once
};

enum class QueryTriggerInteraction {
    UseGlobal = 0,  // Physics::queriesHitTriggers decides
    Ignore = 1,
    Collide = 2,
};

// A set of layers, one bit per layer.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    bool Contains(const GameObject& obj) const;

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask(); }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names are skipped with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

// The project's layers (see Layers.cpp for their names).
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 1;
inline constexpr int Ground = 2;
inline constexpr int Karts = 3;
inline constexpr int Weapons = 4;
inline constexpr int Pickups = 5;
inline constexpr int Hazards = 6;
inline constexpr int Scenery = 7;
inline constexpr int UI = 8;
// What "every layer" means for a query: everything but IgnoreRaycast.
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
}  // namespace Layers

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // faces the ray's origin
    float distance = 0.0f;
    Ptr<Collider> collider;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
    GameObject* gameObject() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries hit trigger colliders when asked with UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Contacts between the two layers are (or are no longer) ignored; queries are unaffected.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The closest hit along the ray within maxDistance. A zero direction hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        LayerMask mask = Layers::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, in creation order. The pointers are valid for
    // the current call only.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = Layers::DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Same, into the caller's buffer; returns how many were written (extra hits are dropped).
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                     LayerMask mask = Layers::DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider of the mask touches the sphere (allocates nothing).
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = Layers::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pushes every Transform change (moved colliders, teleported bodies, changed sizes and
    // layers) into the physics world now.
    static void SyncTransforms();
};

}  // namespace engine
