// The static query and settings front of the physics world.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

using physics_detail::PhysicsSystem;

// The body is looked up at the time of the call, so after re-parenting it may differ from the one
// at the time of the hit.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// Reading uses Find and falls back to a default when there is no physics system. SetGravity goes
// through Get instead, because the value is stored in the system.
Vector3 Physics::gravity() {
    auto* sys = PhysicsSystem::Find();
    return sys ? sys->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 g) { PhysicsSystem::Get().SetGravity(g); }

bool Physics::queriesHitTriggers() {
    auto* sys = PhysicsSystem::Find();
    return sys ? sys->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool value) { PhysicsSystem::Get().queriesHitTriggers = value; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    // Cleared first, so a miss or an absent system leaves no collider from an earlier ray in the
    // caller's record.
    hit = RaycastHit{};
    auto* sys = PhysicsSystem::Find();
    return sys && sys->Raycast(origin, direction, &hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    auto* sys = PhysicsSystem::Find();
    return sys && sys->Raycast(origin, direction, nullptr, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    auto* sys = PhysicsSystem::Find();
    if (!sys) return out;
    sys->Overlap(center, radius, mask, triggers, false);
    // Overlap leaves its hits in a list owned by the system, so they are copied out here as
    // collider pointers.
    for (auto* rec : sys->overlapResults()) out.push_back(rec->owner);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    auto* sys = PhysicsSystem::Find();
    if (!sys) return 0;
    sys->Overlap(center, radius, mask, triggers, false);
    size_t n = 0;
    for (auto* rec : sys->overlapResults()) {
        // With room for 4 and 6 hits, the first 4 in list order are written and 4 is returned, so
        // a full buffer may mean more were found. An empty buffer gives 0 even when something was
        // hit.
        if (n == results.size()) break;
        results[n++] = rec->owner;
    }
    return static_cast<int>(n);
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    auto* sys = PhysicsSystem::Find();
    if (!sys) return false;
    // The last argument is true only here, where it matters whether there is a hit and not which
    // ones; both overlap queries above need the whole list.
    sys->Overlap(center, radius, mask, triggers, true);
    return !sys->overlapResults().empty();
}

void Physics::SyncTransforms() {
    // Does nothing when there is no physics system, rather than going through Get.
    if (auto* sys = PhysicsSystem::Find()) sys->Sync();
}

}  // namespace engine
