// Rigidbody: fields applied at the next step; velocity changes act at once.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A NaN or infinity would spread through the whole physics world: refuse it where it enters.
bool Accept(const Rigidbody& rb, Vector3 v, const char* what) {
    if (Finite(v)) return true;
    Log::Error("Rigidbody on '" + rb.gameObject().name + "': " + what + " that is not a finite number refused.");
    return false;
}

}  // namespace

using physics_detail::BodyRec;
using physics_detail::FromBt;
using physics_detail::PhysicsSystem;
using physics_detail::ToBt;

// The record points back at this component and is owned by it, so a pointer to the record must not
// outlive the Rigidbody.
Rigidbody::Rigidbody() : _rec(std::make_unique<BodyRec>()) { _rec->owner = this; }

Rigidbody::~Rigidbody() {
    // PhysicsSystem holds raw pointers to registered records, so this one has to leave its list
    // before _rec is freed. Find gives null when no world is current, and then the call is
    // skipped.
    if (_rec->registered) {
        if (auto* sys = PhysicsSystem::Find()) sys->Unregister(*_rec);
    }
}

Vector3 Rigidbody::velocity() const { return FromBt(_rec->body->getLinearVelocity()); }
void Rigidbody::SetVelocity(Vector3 v) {
    if (Accept(*this, v, "a velocity")) _rec->body->setLinearVelocity(ToBt(v));
}
Vector3 Rigidbody::angularVelocity() const { return FromBt(_rec->body->getAngularVelocity()); }
void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (Accept(*this, w, "an angular velocity")) _rec->body->setAngularVelocity(ToBt(w));
}

Vector3 Rigidbody::position() const {
    // Until poseValid is set, the Bullet transform cannot be relied on for this object, so the
    // Transform answers instead.
    if (!_rec->poseValid) return transform().position();
    return FromBt(_rec->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!_rec->poseValid) return transform().rotation();
    return FromBt(_rec->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!Accept(*this, p, "a position")) return;
    transform().SetPosition(p);
    // The next sync sees the Transform differ from the last written pose and teleports.
    if (auto* sys = PhysicsSystem::Find(); sys && _rec->registered) sys->Sync();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform().SetRotation(q);
    if (auto* sys = PhysicsSystem::Find(); sys && _rec->registered) sys->Sync();
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!Accept(*this, p, "a position")) return;
    // A body that is not kinematic teleports at once rather than waiting for the step.
    if (!isKinematic) {
        SetPosition(p);
        return;
    }
    // One target is kept, not a queue: a second call before the step replaces the first.
    _rec->hasMovePos = true;
    _rec->movePos = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!isKinematic) {
        SetRotation(q);
        return;
    }
    _rec->hasMoveRot = true;
    _rec->moveRot = q.normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic || !Accept(*this, force, "a force")) return;
    // The floor keeps a zero or negative mass from dividing by zero or turning the force around.
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        // The pending sum is an acceleration, so a force is divided by the mass now: force 10 on
        // mass 2 adds 5. A mass changed later does not rescale it.
        case ForceMode::Force: _rec->pendingAccel += force / m; break;
        case ForceMode::Acceleration: _rec->pendingAccel += force; break;
        // Mass 2 and impulse 10 raise the velocity by 5 immediately, and nothing is left pending.
        case ForceMode::Impulse: SetVelocity(velocity() + force / m); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic || freezeRotation || !Accept(*this, torque, "a torque")) return;
    btRigidBody& body = *_rec->body;
    // Torques go through the inverse inertia; the mass-free modes act on the angular velocity.
    Vector3 accel = mode == ForceMode::Force || mode == ForceMode::Impulse
                        ? FromBt(body.getInvInertiaTensorWorld() * ToBt(torque))
                        : torque;
    // Zero inverse mass means Bullet treats the body as immovable, so torques and angular impulses
    // are dropped. The mass-free modes go on.
    if (body.getInvMass() == 0.0f && (mode == ForceMode::Force || mode == ForceMode::Impulse)) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        _rec->pendingAngularAccel += accel;
    } else {
        SetAngularVelocity(angularVelocity() + accel);
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 pos, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the body's position to pos: arm (1, 0, 0) with force (0, 10, 0)
    // gives torque (0, 0, 10). In the mass-free modes this product is used directly, without the
    // inertia.
    AddTorque(Vector3::Cross(pos - position(), force), mode);
}

bool Rigidbody::inWorld() const { return _rec->registered; }

void Rigidbody::OnEnable() {
    // The id is stored first, so the record already carries it when the system receives it.
    _rec->ownerId = id();
    PhysicsSystem::Get().Register(*_rec);
}

void Rigidbody::OnDisable() {
    if (auto* sys = PhysicsSystem::Find()) sys->Unregister(*_rec);
}

}  // namespace engine
