#pragma once
// Rigidbody: a simulated body moved by the physics world. Its colliders are the enabled
// colliders on its object and on child objects that have no body of their own.
//
// Design decisions:
// - Settings (mass, drag, gravity, kinematic) are plain fields, applied before each step.
// - Drag shrinks the velocity by the factor 1 / (1 + drag * dt) each step, so a body pushed
//   with a constant acceleration a settles near a / drag.
// - Impulses and velocity changes apply at once (velocity() reads the new value right away);
//   forces and accelerations accumulate and act during the next step.
// - The Transform is written from the body after each step; moving the Transform (or calling
//   SetPosition) teleports the body at the next step or SyncTransforms, keeping its velocity.
// - A kinematic body follows its Transform (or MovePosition) and pushes dynamic bodies.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace physics_detail {
struct BodyRec;
class PhysicsSystem;
}  // namespace physics_detail

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;         // kilograms; at least 1e-7
    float drag = 0.0f;         // per second
    float angularDrag = 0.05f; // per second
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);

    // The body's pose (as of the last step or teleport).
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its Transform now.
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Kinematic bodies: move there during the next step, pushing what is in the way.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    bool inWorld() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsSystem;
    std::unique_ptr<physics_detail::BodyRec> _rec;
};

}  // namespace engine
