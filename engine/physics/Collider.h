#pragma once
// Colliders: the shapes the physics world knows about.
//
// Design decisions:
// - A collider belongs to the nearest Rigidbody in its object's parent chain; without one it is
//   a static collider that follows its Transform (moved kinematically before each step).
// - Shape values are plain fields: a change (size, centre, radius, trigger flag, the object's
//   layer or scale) is picked up at the next step or SyncTransforms.
// - A collider joins the physics world when it is enabled on an active object and leaves it
//   when disabled or deactivated; it comes back where its Transform is then.
// - Contacts are reported only for pairs where at least one side belongs to a Rigidbody; two
//   static colliders never report.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderRec;
class PhysicsSystem;
}  // namespace physics_detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports OnTriggerEnter/OnTriggerExit and pushes nothing.
    bool isTrigger = false;
    float friction = 0.5f;
    float bounciness = 0.0f;

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider is in the physics world now.
    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class physics_detail::PhysicsSystem;
    std::unique_ptr<physics_detail::ColliderRec> _rec;
};

class SphereCollider final : public Collider {
public:
    Vector3 center;  // in the object's local space
    float radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
};

// Static triangle geometry. On a body it is ignored with a warning (moving meshes are not
// supported); seams between triangles are smoothed so rolling spheres do not bounce.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<const CollisionMesh> sharedMesh;
};

// One point of a contact, in world space. The normal points from the other collider towards
// the one receiving the callback.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

// What OnCollisionEnter receives: the other side of the contact. Pointers are valid for the
// callback only.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // its body, or null
    GameObject* gameObject = nullptr;   // its object
    Transform* transform = nullptr;
    Collider* thisCollider = nullptr;   // the receiving side's collider
    Vector3 relativeVelocity;           // the other side's velocity minus this side's
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i < 0 ? 0 : (i > 3 ? 3 : i))]; }
};

}  // namespace engine
