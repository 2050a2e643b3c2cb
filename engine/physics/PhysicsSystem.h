#pragma once
// Engine-private: the physics world on Bullet and the records behind colliders and bodies.
// Only engine/physics .cpp files include this header.
//
// Design decisions:
// - Every body is one btRigidBody whose shape is a compound of its solid colliders (on its own
//   object and on children without a body of their own). Static colliders and every trigger
//   are standalone collision objects that follow their own Transform before each step.
// - Structure (which collider belongs to which body) is rebuilt only when something joins or
//   leaves the world; shape values and poses are compared every step and pushed when changed.
// - One fixed-length Bullet step per engine fixed step, no interpolation, sleeping switched
//   off: the same inputs give the same round.
// - Contacts are read from the dispatcher's manifolds after the step, matched against the
//   previous step's touching pairs and delivered in the order of the colliders' creation.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

struct btTriangleInfoMap;

namespace engine::physics_detail {

enum class ShapeType { None, Sphere, Box, Mesh };

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The project's layer collision table (Layers.cpp): bit j of entry i is set when layers i and
// j collide.
uint32_t LayerCollisionMask(int layer);

struct BodyRec;

// What a Bullet collision object's user index says it is.
inline constexpr int kStandaloneTag = 1;  // user pointer: ColliderRec
inline constexpr int kBodyTag = 2;        // user pointer: BodyRec

// The shape values a collider was last built from; a difference means rebuild.
struct ShapeParams {
    ShapeType type = ShapeType::None;
    Vector3 center;
    Vector3 dims;  // sphere: (radius, 0, 0); box: size
    Vector3 scale{1, 1, 1};
    const CollisionMesh* mesh = nullptr;
    bool operator==(const ShapeParams&) const = default;
};

struct ColliderRec {
    Collider* owner = nullptr;
    ObjectId ownerId;
    uint64_t seq = 0;
    bool registered = false;
    ShapeType kind = ShapeType::None;  // from the collider's class
    BodyRec* body = nullptr;  // the body it moves with (also for a trigger on a body)
    int childIndex = -1;      // index in the body's compound, or -1 when standalone
    bool trigger = false;     // as built
    int layer = 0;            // as built
    ShapeParams params;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone (static, or a trigger)
    bool objectInWorld = false;
    // Mesh data, kept alive while the shape uses it.
    std::shared_ptr<const CollisionMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    bool meshOnBodyWarned = false;
    Vector3 pos;  // world pose read this sync
    Quaternion rot;
    Vector3 lastPos;  // pose of the standalone object
    Quaternion lastRot;
    bool poseValid = false;

    ColliderRec();
    ~ColliderRec();
};

struct BodyRec {
    Rigidbody* owner = nullptr;
    ObjectId ownerId;
    bool registered = false;
    bool inWorld = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> emptyShape;  // a body without colliders still falls
    std::vector<ColliderRec*> colliders;        // compound members
    bool shapeDirty = true;
    // Settings as applied.
    float mass = -1, drag = -1, angularDrag = -1, dt = -1;
    bool useGravity = true, isKinematic = false, freezeRotation = false, empty = true;
    Vector3 gravity;
    int layer = 0;
    // Forces and accelerations gathered for the next step (as accelerations).
    Vector3 pendingAccel, pendingAngularAccel;
    Vector3 preStepVelocity;  // for the relative velocity of contacts
    Vector3 lastPos;
    Quaternion lastRot;
    bool poseValid = false;
    bool hasMovePos = false, hasMoveRot = false;
    Vector3 movePos;
    Quaternion moveRot;

    BodyRec();
    ~BodyRec();
};

class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    int order() const override { return 100; }
    void OnFixedStep(float dt) override;

    static PhysicsSystem& Get() { return World::Current().System<PhysicsSystem>(); }
    static PhysicsSystem* Find() { return World::HasCurrent() ? World::Current().GetSystem<PhysicsSystem>() : nullptr; }

    void Register(ColliderRec& rec);
    void Unregister(ColliderRec& rec);
    void Register(BodyRec& rec);
    void Unregister(BodyRec& rec);
    void RefilterAll();

    // Pushes Transform and field changes into the Bullet world.
    void Sync();

    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 g) { _gravity = g; }
    bool queriesHitTriggers = true;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers);
    // Fills overlapResults() with the colliders touching the sphere, in creation order.
    void Overlap(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers, bool stopAtFirst);
    const std::vector<ColliderRec*>& overlapResults() const { return _overlap; }

    bool Accepts(const ColliderRec& rec, LayerMask mask, QueryTriggerInteraction triggers) const;
    ColliderRec* Resolve(const btCollisionObject* obj, int childIndex) const;
    float lastStep() const { return _lastDt; }

private:
    struct Touch {
        uint64_t seqA, seqB;  // seqA < seqB
        ColliderRec* a;
        ColliderRec* b;
        ObjectId aId, bId;
        bool trigger;
        bool fresh;  // a new point closer than the touch tolerance this step
        int contactCount;
        std::array<ContactPoint, 4> contacts;  // normals point from b towards a
        Vector3 velA, velB;
    };

    void RebuildStructure();
    void UpdateCollider(ColliderRec& rec);
    void BuildShape(ColliderRec& rec, const ShapeParams& p);
    void PlaceStandalone(ColliderRec& rec, bool force);
    void RemoveStandalone(ColliderRec& rec);
    void RebuildCompound(BodyRec& rec);
    void ApplyBodySettings(BodyRec& rec, float dt);
    void SyncBodyFromTransform(BodyRec& rec);
    void WriteBackBodies();
    void CollectContacts();
    void Deliver();
    BodyRec* FindBody(const Collider& c) const;
    int FilterMask(int layer) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<ColliderRec*> _colliders;  // registration order
    std::vector<BodyRec*> _bodies;
    bool _structureDirty = false;
    bool _filterDirty = false;
    Vector3 _gravity{0, -9.81f, 0};
    float _lastDt = 0.02f;

    std::vector<Touch> _prev, _now;
    std::vector<Touch> _delivery;
    std::vector<ColliderRec*> _overlap;
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;
    // Last, so it is dropped first: no scene-loaded call reaches a half-destroyed system.
    Subscription _sceneLoaded;
};

}  // namespace engine::physics_detail
