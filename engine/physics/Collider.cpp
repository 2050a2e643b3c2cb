// Colliders join the physics world while enabled on an active object.
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::ColliderRec;
using physics_detail::PhysicsSystem;

Collider::Collider() : _rec(std::make_unique<ColliderRec>()) { _rec->owner = this; }

Collider::~Collider() {
    // A collider still registered must leave the world here, since the record it points to dies
    // with it.
    if (_rec->registered) {
        if (auto* sys = PhysicsSystem::Find()) sys->Unregister(*_rec);
    }
}

// The search starts at the collider's own object, so a body there wins over one on a parent.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

// Registration alone is not enough: a childIndex of -2 marks a registered record that counts as
// outside the world.
bool Collider::inWorld() const { return _rec->registered && _rec->childIndex != -2; }

void Collider::OnEnable() {
    _rec->ownerId = id();
    _rec->seq = creationSequence();
    PhysicsSystem::Get().Register(*_rec);
}

void Collider::OnDisable() {
    if (auto* sys = PhysicsSystem::Find()) sys->Unregister(*_rec);
}

}  // namespace engine
