// The physics world on Bullet: structure, per-step sync, contacts and queries.
#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {
namespace {

// Queries and rays never reach past this (Bullet needs finite end points).
constexpr float kMaxQueryDistance = 1.0e5f;
// A pair starts touching when a point is this close; it keeps touching while Bullet keeps
// any point of it (up to its contact breaking threshold).
constexpr float kTouchTolerance = 0.001f;

// Smooths contacts against the inner edges of triangle meshes, so a sphere rolling across two
// coplanar triangles is not kicked up by the seam between them.
// w0 is the manifold's body 0 (point A), w1 its body 1 (point B).
bool AdjustInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                         const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // The normal is saved before the helper runs. If it comes back unchanged, the contact was not
    // on an inner edge that needed turning, and its points stay as Bullet computed them.
    const btVector3 before = cp.m_normalWorldOnB;
    // The helper checks which side is the mesh and does nothing for the other order.
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
    if (cp.m_normalWorldOnB == before) return true;
    // The helper turns the normal but leaves the point on the edge. For a sphere that point is
    // off its lowest point, so its spin would push it off the ground: move the point under the
    // centre along the corrected normal.
    const bool sphere0 = w0->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool sphere1 = w1->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    // Exactly one side must be a sphere. With two spheres or none there is no single centre and
    // radius to place the point from, so just the turned normal is kept.
    if (sphere0 == sphere1) return true;
    const btCollisionObjectWrapper* sw = sphere0 ? w0 : w1;
    const btScalar r = static_cast<const btSphereShape*>(sw->getCollisionShape())->getRadius();
    const btVector3 c = sw->getWorldTransform().getOrigin();
    const btVector3 n = cp.m_normalWorldOnB;  // from B towards A
    const btScalar dist = cp.getDistance();
    btVector3 pa, pb;
    // The sphere's surface point comes first and the other side follows from the signed distance.
    // With radius 0.5, centre height 0.49, normal (0,1,0) and distance -0.01, point A lands at
    // height -0.01 and point B at 0, which is the ground.
    if (sphere0) {
        pa = c - n * r;
        pb = pa - n * dist;
    } else {
        pb = c + n * r;
        pa = pb + n * dist;
    }
    cp.m_positionWorldOnA = pa;
    cp.m_positionWorldOnB = pb;
    // Bullet recomputes the world points of a kept contact from these local points on later
    // refreshes, so moving the world points alone would be undone. They are relative to the whole
    // collision object, not to a compound child.
    cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(pa);
    cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(pb);
    return true;
}

// True for a rigid body itself and for a standalone collider that rides on one, such as a trigger
// under a body. A static collider gives false.
bool MovesWithBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return true;
    if (o->getUserIndex() == kStandaloneTag) return static_cast<const ColliderRec*>(o->getUserPointer())->body != nullptr;
    return false;
}

// Maps a collision object to the body it belongs to. The user index has to be checked first,
// because it tells which record type the user pointer refers to. Null means the object is static.
const BodyRec* OwningBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<const BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kStandaloneTag) return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    return nullptr;
}

// Layer table first; then only pairs where something moves with a body, and never a body
// against its own triggers.
struct PairFilter final : btOverlapFilterCallback {
    // Both directions of the layer test must pass: each object's group bit has to be set in the
    // other's mask.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Two static colliders cannot start or stop touching through simulation, so their pairs
        // are dropped before any narrow-phase work.
        if (!MovesWithBody(o0) && !MovesWithBody(o1)) return false;
        const BodyRec* b0 = OwningBody(o0);
        // A null b0 means the first object is static, and the check above then guarantees that the
        // second one moves. Otherwise two objects of the same body are kept apart, for example a
        // body and a trigger mounted on it.
        return b0 == nullptr || b0 != OwningBody(o1);
    }
};

// Converts a drag value into Bullet's damping. With drag 1 and dt 0.02 the wanted factor is 1 /
// 1.02 = 0.9804; d becomes 1 - 1.02^-50, about 0.628, and (1 - 0.628)^0.02 gives 0.9804 again. The
// result depends on dt, so it has to be recomputed when the step length changes.
float DampingFor(float drag, float dt) {
    // Bullet scales velocity by (1 - d)^dt per step; pick d so that the factor is
    // 1 / (1 + drag * dt).
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float d = 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

// A sphere cannot be stretched along one axis, so BuildShape scales its radius by the largest
// absolute component.
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// World position, rotation and (lossy) scale in one walk up the parents; the physics side
// compares poses only with values from here, so a pose it wrote reads back unchanged.
void WorldPose(const Transform& t, Vector3& pos, Quaternion& rot, Vector3* scale = nullptr) {
    // Starts with the local pose and applies one parent after another, scaling first, then
    // rotating, then translating. A local position (1,0,0) under an unrotated parent at (5,0,0)
    // with scale 2 gives (7,0,0).
    pos = t.localPosition();
    rot = t.localRotation();
    Vector3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const Quaternion pr = p->localRotation();
        const Vector3 ps = p->localScale();
        pos = pr * Vector3::Scale(pos, ps) + p->localPosition();
        rot = pr * rot;
        // Scales are multiplied per axis without regard to rotation, so the shear of a rotated
        // child under an unevenly scaled parent is not represented.
        s = Vector3::Scale(s, ps);
    }
    if (scale) *scale = s;
}

}  // namespace

// ----- Records --------------------------------------------------------------------------------

ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() = default;

// The body starts out on a tiny placeholder sphere, because Bullet does not add a rigid body
// without a shape to the world. The user index and pointer let Resolve and PairFilter get back to
// this record, so the record must stay at the same address while the body exists.
BodyRec::BodyRec() {
    emptyShape = std::make_unique<btSphereShape>(0.01f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape.get(), btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kBodyTag);
    body->setUserPointer(this);
    // The body is kept awake at all times, so changes to its pose, forces or surroundings take
    // effect without an explicit wake-up.
    body->setActivationState(DISABLE_DEACTIVATION);
    // Without this flag addRigidBody would overwrite the body's own gravity with the world's,
    // which is zero here.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setSleepingThresholds(0.0f, 0.0f);
}

BodyRec::~BodyRec() = default;

// ----- System ---------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() {
    // Each of these objects keeps raw pointers to the ones passed to it, so the configuration,
    // dispatcher, broadphase and solver have to exist before the world and outlive it.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _world->setGravity(btVector3(0, 0, 0));  // applied per body, so useGravity can switch it off
    _filter = std::make_unique<PairFilter>();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setForceUpdateAllAabbs(false);  // sleeping static objects keep their bounds
    // This callback is a global of Bullet, shared by every world in the process. Bullet calls it
    // for contacts where one of the objects has the custom material flag, which PlaceStandalone
    // sets on meshes.
    gContactAddedCallback = &AdjustInternalEdges;
    _querySphere = std::make_unique<btSphereShape>(1.0f);
    // The query object is not added to the world. Overlap moves it and tests it directly against
    // chosen objects, so it takes no part in the simulation.
    _queryObject = std::make_unique<btCollisionObject>();
    _queryObject->setCollisionShape(_querySphere.get());
    _prev.reserve(64);
    _now.reserve(64);
    _overlap.reserve(32);
    // A freshly built scene is pushed into the Bullet world while it loads, so the heavy part
    // (a terrain's bounding-volume tree and its edge table) is load time, not a hitch in the
    // round's first physics step.
    _sceneLoaded = SceneManager::sceneLoaded().Subscribe([this](Scene&) { Sync(); });
}

// The records are not owned here, just pointed to. They are taken out of the Bullet world and
// marked unregistered, so a later Unregister call on one of them returns early instead of touching
// lists that are gone.
PhysicsSystem::~PhysicsSystem() {
    for (ColliderRec* c : _colliders) {
        RemoveStandalone(*c);
        c->registered = false;
        c->body = nullptr;
    }
    for (BodyRec* b : _bodies) {
        if (b->inWorld) _world->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->registered = false;
        b->colliders.clear();
    }
}

// Only notes the collider and its kind. The Bullet shape and object are made by the next Sync,
// once the structure pass has decided whether the collider joins a body.
void PhysicsSystem::Register(ColliderRec& rec) {
    if (rec.registered) return;
    rec.registered = true;
    rec.poseValid = false;
    Collider* c = rec.owner;
    rec.kind = dynamic_cast<SphereCollider*>(c) ? ShapeType::Sphere
               : dynamic_cast<BoxCollider*>(c)  ? ShapeType::Box
               : dynamic_cast<MeshCollider*>(c) ? ShapeType::Mesh
                                                : ShapeType::None;
    _colliders.push_back(&rec);
    _structureDirty = true;
}

// Takes the collider out at once rather than at the next Sync, because its Bullet objects may
// refer to memory that goes away with it.
void PhysicsSystem::Unregister(ColliderRec& rec) {
    if (!rec.registered) return;
    RemoveStandalone(rec);
    // The body pointer is saved before the record is cleared, since the compound repair below
    // still needs it.
    BodyRec* body = rec.body;
    rec.body = nullptr;
    rec.childIndex = -1;
    rec.registered = false;
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &rec), _colliders.end());
    _structureDirty = true;
    if (body) {
        auto& list = body->colliders;
        // A trigger can have a body without being in its list, as triggers stay out of compounds.
        // In that case there is no compound to repair.
        if (std::find(list.begin(), list.end(), &rec) != list.end()) {
            // The compound points at this shape: rebuild it now, so queries before the next
            // step neither miss the body nor hit the collider that left.
            list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
            RebuildCompound(*body);
            // RebuildCompound leaves the body outside the world with its mass marked stale; this
            // call computes the mass again and puts the body back.
            ApplyBodySettings(*body, _lastDt);
        }
    }
}

// The Bullet body already exists in the record, but it enters the world later, when
// ApplyBodySettings finds inWorld false.
void PhysicsSystem::Register(BodyRec& rec) {
    if (rec.registered) return;
    rec.registered = true;
    rec.poseValid = false;
    rec.shapeDirty = true;
    rec.mass = -1;  // apply every setting afresh
    _bodies.push_back(&rec);
    _structureDirty = true;
}

void PhysicsSystem::Unregister(BodyRec& rec) {
    if (!rec.registered) return;
    if (rec.inWorld) _world->removeRigidBody(rec.body.get());
    rec.inWorld = false;
    rec.registered = false;
    // The body's colliders lose their link and go back to childIndex -1, so the next Sync can
    // place them as standalone objects or attach them to another body.
    for (ColliderRec* c : rec.colliders) {
        c->body = nullptr;
        c->childIndex = -1;
    }
    rec.colliders.clear();
    // The shape is switched to the placeholder before the compound is freed, so the Bullet body
    // does not keep a pointer to a deleted shape.
    rec.body->setCollisionShape(rec.emptyShape.get());
    rec.compound.reset();
    rec.shapeDirty = true;
    // Triggers that moved with it are standalone objects that still point at it.
    for (ColliderRec* c : _colliders) {
        if (c->body == &rec) c->body = nullptr;
    }
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &rec), _bodies.end());
    _structureDirty = true;
}

// Several layer changes in a row cost one refilter, because the work waits for the next Sync.
void PhysicsSystem::RefilterAll() { _filterDirty = true; }

// Walks from the collider's own object up through its parents and stops at the nearest Rigidbody.
// If that one is not registered the result is null; a registered body further up is not used
// instead.
BodyRec* PhysicsSystem::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) {
            return rb->_rec && rb->_rec->registered ? rb->_rec.get() : nullptr;
        }
    }
    return nullptr;
}

int PhysicsSystem::FilterMask(int layer) const { return static_cast<int>(LayerCollisionMask(layer)); }

// Decides, for every collider, whether it is part of a body's compound or a standalone object.
void PhysicsSystem::RebuildStructure() {
    _structureDirty = false;
    // Stable order: compounds list their colliders in registration order.
    std::vector<std::vector<ColliderRec*>> lists(_bodies.size());
    // childIndex carries the outcome: -1 means standalone or not yet in a compound, -2 means left
    // out of the world, and 0 or more is the child's place in its compound.
    for (ColliderRec* c : _colliders) {
        BodyRec* body = FindBody(*c->owner);
        c->body = body;
        c->trigger = c->owner->isTrigger;
        if (c->kind == ShapeType::Mesh && body) {
            // The flag limits the warning to one per record, as this pass runs again whenever the
            // structure changes.
            if (!c->meshOnBodyWarned) {
                Log::Warning("Mesh collider on '" + c->owner->gameObject().name +
                             "' belongs to a rigid body and is left out: moving meshes are not supported.");
                c->meshOnBodyWarned = true;
            }
            RemoveStandalone(*c);
            c->body = nullptr;
            // Sync skips a collider with -2 when it updates shapes and places objects, and Accepts
            // rejects it in queries.
            c->childIndex = -2;  // out of the world
            continue;
        }
        if (body && !c->trigger) {
            // A solid collider is about to become part of the compound. Leaving its old standalone
            // object in the world would make it collide twice, and also with its own body.
            RemoveStandalone(*c);
            size_t bi = static_cast<size_t>(std::find(_bodies.begin(), _bodies.end(), body) - _bodies.begin());
            lists[bi].push_back(c);
        } else {
            c->childIndex = -1;
        }
    }
    for (size_t i = 0; i < _bodies.size(); ++i) {
        BodyRec& b = *_bodies[i];
        // Only a changed list marks the body dirty, so a structure pass caused by an unrelated
        // object does not rebuild this compound or drop its contacts.
        if (b.colliders != lists[i]) {
            b.colliders = std::move(lists[i]);
            b.shapeDirty = true;
        }
    }
}

void PhysicsSystem::BuildShape(ColliderRec& rec, const ShapeParams& p) {
    // The old shape goes first, then what it points to: the shape refers to the vertex array and
    // edge map, and the array refers to the mesh's buffers.
    rec.shape.reset();
    rec.meshArray.reset();
    rec.edgeInfo.reset();
    rec.mesh.reset();
    rec.params = p;
    switch (p.type) {
        case ShapeType::Sphere:
            // A radius of 0.5 with scale (1,3,2) gives 1.5. The lower limit keeps a zero scale or
            // radius from making a degenerate sphere.
            rec.shape = std::make_unique<btSphereShape>(std::max(p.dims.x * MaxAbs(p.scale), 1e-4f));
            break;
        case ShapeType::Box: {
            // Bullet wants half sizes and they must be positive, so mirrored scales are made
            // absolute: size (2,2,2) with scale (1,-3,1) gives half sizes (1,3,1).
            Vector3 half = Vector3::Scale(Abs(p.dims), Abs(p.scale)) * 0.5f;
            half = Vector3::Max(half, {1e-4f, 1e-4f, 1e-4f});
            // The margin set below is capped at half the thinnest half size. A half size of 0.05
            // gives a margin of 0.025, while one of 1 gets the usual 0.04.
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Small boxes keep their full size: Bullet's margin is part of the box.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            rec.shape = std::move(box);
            break;
        }
        case ShapeType::Mesh: {
            auto* mc = static_cast<MeshCollider*>(rec.owner);
            // The record holds its own reference to the mesh, because Bullet reads the index and
            // vertex buffers in place and does not copy them.
            rec.mesh = mc->sharedMesh;
            // A missing or invalid mesh leaves the shape null, and PlaceStandalone then keeps the
            // collider out of the world.
            if (!rec.mesh || !rec.mesh->Validate()) break;
            btIndexedMesh im;
            im.m_numTriangles = rec.mesh->triangleCount();
            im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(rec.mesh->indices.data());
            im.m_triangleIndexStride = 3 * static_cast<int>(sizeof(uint32_t));
            im.m_numVertices = static_cast<int>(rec.mesh->vertices.size());
            im.m_vertexBase = reinterpret_cast<const unsigned char*>(rec.mesh->vertices.data());
            im.m_vertexStride = static_cast<int>(sizeof(Vector3));
            im.m_indexType = PHY_INTEGER;
            im.m_vertexType = PHY_FLOAT;
            rec.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            rec.meshArray->addIndexedMesh(im, PHY_INTEGER);
            auto tri = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true, true);
            // Scaling has to come before the edge info is generated, since the edge data is
            // computed from the scaled triangles. For a scale that differs, Bullet builds the tree
            // a second time, so unit scale is skipped.
            if (!(p.scale == Vector3::one())) tri->setLocalScaling(ToBt(p.scale));
            rec.edgeInfo = std::make_unique<btTriangleInfoMap>();
            // This also attaches the map to the shape, which is where AdjustInternalEdges' helper
            // looks it up. The map must therefore live as long as the shape does.
            btGenerateInternalEdgeInfo(tri.get(), rec.edgeInfo.get());
            rec.shape = std::move(tri);
            break;
        }
        case ShapeType::None:
            break;
    }
}

// Reads the component's current values and rebuilds the Bullet shape when they differ from what it
// was built with, so scripts can change a radius, size or scale without telling the physics side.
void PhysicsSystem::UpdateCollider(ColliderRec& rec) {
    Collider& c = *rec.owner;
    ShapeParams p;
    p.type = rec.kind;
    // The pose is stored even when the shape stays the same, because PlaceStandalone takes it from
    // the record later in the same Sync.
    WorldPose(c.transform(), rec.pos, rec.rot, &p.scale);
    switch (rec.kind) {
        case ShapeType::Sphere: {
            auto& s = static_cast<SphereCollider&>(c);
            p.center = s.center;
            p.dims = {s.radius, 0, 0};
            break;
        }
        case ShapeType::Box: {
            auto& b = static_cast<BoxCollider&>(c);
            p.center = b.center;
            p.dims = b.size;
            break;
        }
        case ShapeType::Mesh: p.mesh = static_cast<MeshCollider&>(c).sharedMesh.get(); break;
        case ShapeType::None: break;
    }
    // A collider whose shape could not be built does not return here, so its build is tried again
    // on each Sync.
    if (p == rec.params && (rec.shape || p.type == ShapeType::None)) return;
    // The standalone object still points at the old shape, which BuildShape frees, so it has to
    // leave the world first.
    if (rec.objectInWorld) RemoveStandalone(rec);
    BuildShape(rec, p);
    // A compound holds raw pointers to its children's shapes. Marking the body dirty makes Sync
    // rebuild the compound later in the same pass, before the world is stepped.
    if (rec.childIndex >= 0 && rec.body) rec.body->shapeDirty = true;
    rec.poseValid = false;
}

void PhysicsSystem::RemoveStandalone(ColliderRec& rec) {
    if (rec.objectInWorld) {
        _world->removeCollisionObject(rec.object.get());
        rec.objectInWorld = false;
    }
}

// Creates, re-adds or just moves the object of a collider that is not in a compound. It relies on
// UpdateCollider having run earlier in the same Sync.
void PhysicsSystem::PlaceStandalone(ColliderRec& rec, bool force) {
    if (!rec.shape) {
        RemoveStandalone(rec);
        return;
    }
    const Vector3 pos = rec.pos;  // read by UpdateCollider this sync
    const Quaternion rot = rec.rot;
    int layer = rec.owner->gameObject().layer;
    bool moved = !rec.poseValid || !(pos == rec.lastPos) || !(rot == rec.lastRot);
    if (!rec.object) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setUserIndex(kStandaloneTag);
        rec.object->setUserPointer(&rec);
    }
    // Bullet fixes the filter group and mask when an object is added, so a new layer or a changed
    // layer table needs a removal and a fresh add.
    if (!rec.objectInWorld || force || layer != rec.layer) {
        if (rec.objectInWorld) _world->removeCollisionObject(rec.object.get());
        rec.object->setCollisionShape(rec.shape.get());
        // The flags are cleared before being set again, since the same object may have been a
        // trigger, static or kinematic the last time it was placed.
        int flags = rec.object->getCollisionFlags() &
                    ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A collider without a body is static. One with a body here is a trigger riding on it, so
        // it is kinematic: it follows the hierarchy and is not pushed by contacts.
        flags |= rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Without this flag Bullet would not call AdjustInternalEdges for contacts with the mesh.
        if (rec.params.type == ShapeType::Mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        rec.object->setCollisionFlags(flags);
        // Static objects sleep, so Bullet leaves their bounds alone until they move; what
        // rides on a body is refreshed every step.
        rec.object->forceActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        rec.object->setFriction(rec.owner->friction);
        rec.object->setRestitution(rec.owner->bounciness);
        rec.layer = layer;
        moved = true;
    }
    if (moved) {
        // The shape is built around its own origin, so the collider's centre is added here in
        // world space. A centre of (0,1,0) with scale 2 and no rotation moves the object up by 2.
        Vector3 offset = rot * Vector3::Scale(rec.params.center, rec.params.scale);
        btTransform tr(ToBt(rot), ToBt(pos + offset));
        rec.object->setWorldTransform(tr);
        rec.object->setInterpolationWorldTransform(tr);
        rec.lastPos = pos;
        rec.lastRot = rot;
        rec.poseValid = true;
    }
    // Adding an object computes its bounds. An object already in the world needs the explicit
    // update when it moves, because the sleeping static ones are not refreshed by the step.
    if (!rec.objectInWorld) {
        _world->addCollisionObject(rec.object.get(), static_cast<int>(1u << (rec.layer & 31)), FilterMask(rec.layer));
        rec.objectInWorld = true;
    } else if (moved) {
        _world->updateSingleAabb(rec.object.get());
    }
}

// Builds the body's shape again from its collider list. It leaves the body outside the world, so
// ApplyBodySettings has to follow before the next step or query.
void PhysicsSystem::RebuildCompound(BodyRec& rec) {
    rec.shapeDirty = false;
    bool wasIn = rec.inWorld;
    // Removing the body first discards the pairs and contacts Bullet cached for the old compound,
    // whose child indices may no longer match.
    if (wasIn) _world->removeRigidBody(rec.body.get());
    rec.inWorld = false;
    rec.compound.reset();
    Vector3 bodyPos;
    Quaternion bodyRot;
    WorldPose(rec.owner->transform(), bodyPos, bodyRot);
    const Quaternion bodyInv = Quaternion::Inverse(bodyRot);
    int index = 0;
    for (ColliderRec* c : rec.colliders) {
        c->childIndex = -1;
        // A collider without a shape keeps childIndex -1 and takes up no child slot.
        if (!c->shape) continue;
        // The compound is made when the first usable shape turns up, so a body with none ends up
        // with a null compound and counts as empty.
        if (!rec.compound) rec.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(rec.colliders.size()));
        Vector3 cPos;
        Quaternion cRot;
        WorldPose(c->owner->transform(), cPos, cRot);
        // Children are placed in the body's frame. For an unrotated body at (0,2,0) and a collider
        // at (0,3,0) with no centre offset, the child sits at (0,1,0). Scale does not enter the
        // transform, as BuildShape has already applied it to the shape.
        Quaternion relRot = bodyInv * cRot;
        Vector3 relPos = bodyInv * (cPos - bodyPos) + relRot * Vector3::Scale(c->params.center, c->params.scale);
        rec.compound->addChildShape(btTransform(ToBt(relRot), ToBt(relPos)), c->shape.get());
        // Counts added children, not list positions: if the second of three colliders has no
        // shape, the indices are 0, -1 and 1. They match the child numbers Bullet reports, which
        // Resolve relies on.
        c->childIndex = index++;
    }
    rec.empty = rec.compound == nullptr;
    rec.body->setCollisionShape(rec.empty ? static_cast<btCollisionShape*>(rec.emptyShape.get()) : rec.compound.get());
    // Bullet keeps one friction and one restitution per body, so the first registered collider
    // sets them for the whole compound.
    if (!rec.colliders.empty() && !rec.empty) {
        ColliderRec* first = rec.colliders.front();
        rec.body->setFriction(first->owner->friction);
        rec.body->setRestitution(first->owner->bounciness);
    }
    rec.mass = -1;  // mass properties depend on the shape
}

// Brings the Bullet body in line with the Rigidbody component, and is also the place where bodies
// enter the world. Settings that Bullet tolerates changing in place, damping and gravity, are
// handled separately at the end.
void PhysicsSystem::ApplyBodySettings(BodyRec& rec, float dt) {
    Rigidbody& rb = *rec.owner;
    // The lower limit keeps mass above zero, which Bullet would read as an immovable body. It also
    // means that a stored mass of -1 can't match, so writing -1 elsewhere forces a full update.
    float mass = std::max(rb.mass, 1e-7f);
    int layer = rb.gameObject().layer;
    bool changed = mass != rec.mass || rb.isKinematic != rec.isKinematic || rb.freezeRotation != rec.freezeRotation ||
                   layer != rec.layer || !rec.inWorld;
    if (changed) {
        // Bullet sorts a body by its flags and filter bits when it is added, so it is taken out
        // while those change.
        if (rec.inWorld) _world->removeRigidBody(rec.body.get());
        btRigidBody& body = *rec.body;
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rec.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        if (rb.isKinematic) {
            // Bullet treats zero mass as infinite, so contacts and forces do not move a kinematic
            // body.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (rec.empty) {
                rec.emptyShape->calculateLocalInertia(mass, inertia);
            } else if (rec.compound->getNumChildShapes() == 1) {
                // One shape: its own inertia, moved to its offset (the body's origin stays the
                // centre of mass).
                rec.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
                btVector3 d = rec.compound->getChildTransform(0).getOrigin();
                // The parallel axis theorem: a shape of mass 3 offset by (2,0,0) gains (0,12,12),
                // so it is harder to turn about y and z but not about x.
                inertia += btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                     d.x() * d.x() + d.y() * d.y()) * mass;
            } else {
                // For several children Bullet estimates the inertia from the compound's bounding
                // box, which is coarser than the single-shape case above.
                rec.compound->calculateLocalInertia(mass, inertia);
            }
            body.setMassProps(mass, inertia);
        }
        body.updateInertiaTensor();
        // A zero angular factor stops contacts and torques from turning the body, while its linear
        // motion stays free.
        body.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        rec.mass = mass;
        rec.isKinematic = rb.isKinematic;
        rec.freezeRotation = rb.freezeRotation;
        rec.layer = layer;
        // An empty body is in the world (it falls) but meets nothing.
        int group = rec.empty ? 0 : static_cast<int>(1u << (layer & 31));
        int mask = rec.empty ? 0 : FilterMask(layer);
        _world->addRigidBody(rec.body.get(), group, mask);
        rec.body->setGravity(ToBt(rec.gravity));
        rec.inWorld = true;
    }
    if (rb.drag != rec.drag || rb.angularDrag != rec.angularDrag || dt != rec.dt) {
        rec.body->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
        rec.drag = rb.drag;
        rec.angularDrag = rb.angularDrag;
        rec.dt = dt;
    }
    Vector3 g = rb.useGravity && !rb.isKinematic ? _gravity : Vector3::zero();
    // Bullet stores gravity as a force scaled by the mass, so it is set again after a mass change
    // even if the acceleration is the same.
    if (g != rec.gravity || changed) {
        rec.body->setGravity(ToBt(g));
        rec.gravity = g;
    }
}

// Copies a pose set by game code into Bullet. A pending move on a kinematic body takes precedence
// over the Transform; WriteBackBodies then carries the result back to the Transform.
void PhysicsSystem::SyncBodyFromTransform(BodyRec& rec) {
    Vector3 pos;
    Quaternion rot;
    WorldPose(rec.owner->transform(), pos, rot);
    btRigidBody& body = *rec.body;
    // The interpolation transform is left at the old pose on purpose. Bullet derives a kinematic
    // body's velocity from the difference between the two, and so it can push and carry what it
    // touches.
    if (rec.isKinematic && (rec.hasMovePos || rec.hasMoveRot)) {
        btTransform tr = body.getWorldTransform();
        if (rec.hasMovePos) tr.setOrigin(ToBt(rec.movePos));
        if (rec.hasMoveRot) tr.setRotation(ToBt(rec.moveRot));
        body.setWorldTransform(tr);
        rec.hasMovePos = rec.hasMoveRot = false;
        _world->updateSingleAabb(&body);
        return;
    }
    // An unchanged pose means that nobody moved the object since the last write-back. Returning
    // here keeps Bullet's own, more exact state instead of feeding back rounded values.
    if (rec.poseValid && pos == rec.lastPos && rot == rec.lastRot) return;
    btTransform tr(ToBt(rot), ToBt(pos));
    body.setWorldTransform(tr);
    // A dynamic body that was moved is teleported, with no leftover interpolation. A kinematic one
    // keeps its old interpolation pose so that it gains velocity, except on first placement, where
    // the jump from the origin would count as motion.
    if (!rec.isKinematic || !rec.poseValid) body.setInterpolationWorldTransform(tr);
    rec.lastPos = pos;
    rec.lastRot = rot;
    rec.poseValid = true;
    if (rec.inWorld) _world->updateSingleAabb(&body);
}

// Brings Bullet up to date with the scene. The order matters: the structure decides who belongs to
// which body, shapes must exist before compounds use them, and bodies need their mass and place in
// the world before their pose is copied.
void PhysicsSystem::Sync() {
    // A trigger flag flipped since the last build moves the collider in or out of a compound.
    for (ColliderRec* c : _colliders) {
        if (c->owner->isTrigger != c->trigger) _structureDirty = true;
    }
    if (_structureDirty) RebuildStructure();
    for (ColliderRec* c : _colliders) {
        if (c->childIndex == -2) continue;
        UpdateCollider(*c);
    }
    for (BodyRec* b : _bodies) {
        // A rebuild takes the body out of the world and the next call puts it back, so these three
        // calls belong together for each body.
        if (b->shapeDirty) RebuildCompound(*b);
        ApplyBodySettings(*b, _lastDt);
        SyncBodyFromTransform(*b);
    }
    // The flag is read once and cleared, then used for both the standalone objects and the bodies,
    // so both see the same request.
    bool refilter = _filterDirty;
    _filterDirty = false;
    for (ColliderRec* c : _colliders) {
        if (c->childIndex == -1) PlaceStandalone(*c, refilter);
    }
    if (refilter) {
        for (BodyRec* b : _bodies) {
            // The impossible mass makes ApplyBodySettings remove the body and add it again, which
            // is how it picks up the new layer mask.
            b->mass = -1;
            ApplyBodySettings(*b, _lastDt);
        }
    }
}

// ----- Stepping -------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(float dt) {
    // The step length is kept because Sync also runs outside a step, on scene load and before
    // queries, and damping depends on it.
    _lastDt = dt;
    Sync();
    for (BodyRec* b : _bodies) {
        // Taken before the solver runs, since the step changes the velocities. The collision
        // callbacks report this approach speed rather than the speed after the bounce.
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
        if (b->isKinematic) {
            // Accelerations asked for on a kinematic body are dropped, so they do not pile up and
            // fire once it becomes dynamic.
            b->pendingAccel = b->pendingAngularAccel = {};
            continue;
        }
        // The force is acceleration times mass: 3 on a body of mass 2 becomes a force of 6. The
        // stored mass is valid here because Sync has just refreshed it.
        if (b->pendingAccel != Vector3::zero()) b->body->applyCentralForce(ToBt(b->pendingAccel * b->mass));
        if (b->pendingAngularAccel != Vector3::zero()) {
            // Changing the angular velocity directly gives the wanted acceleration whatever the
            // inertia is.
            btVector3 w = b->body->getAngularVelocity() + ToBt(b->pendingAngularAccel * dt);
            b->body->setAngularVelocity(w);
        }
        b->pendingAccel = b->pendingAngularAccel = {};
    }
    // With zero substeps Bullet advances by exactly dt in one step and does not accumulate or
    // interpolate time.
    _world->stepSimulation(dt, 0, dt);
    // Poses are written back and contacts gathered before any callback runs, so handlers see
    // objects at their positions after the step and cannot disturb the manifolds while they are
    // being read.
    WriteBackBodies();
    CollectContacts();
    Deliver();
}

void PhysicsSystem::WriteBackBodies() {
    for (BodyRec* b : _bodies) {
        if (!b->inWorld) continue;
        Transform& t = b->owner->transform();
        const btTransform& tr = b->body->getWorldTransform();
        t.SetPosition(FromBt(tr.getOrigin()));
        // A dynamic body with frozen rotation keeps the Transform's own rotation, so rounding in
        // Bullet cannot make it drift.
        if (!b->freezeRotation || b->isKinematic) t.SetRotation(FromBt(tr.getRotation()));
        // The pose is read back instead of taken from Bullet, because conversion to a parent's
        // local space can round it. Otherwise the next sync would take that rounding for a move by
        // game code.
        WorldPose(t, b->lastPos, b->lastRot);
        b->poseValid = true;
    }
}

// Turns a Bullet object and child index into the collider record. A standalone object ignores the
// index, which for a mesh is a triangle number.
ColliderRec* PhysicsSystem::Resolve(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kStandaloneTag) return static_cast<ColliderRec*>(obj->getUserPointer());
    if (obj->getUserIndex() == kBodyTag) {
        auto* b = static_cast<BodyRec*>(obj->getUserPointer());
        // Bullet may report no child index, and with a single collider there is no doubt which one
        // was hit.
        if (b->colliders.size() == 1 && childIndex < 0) childIndex = 0;
        for (ColliderRec* c : b->colliders) {
            if (c->childIndex == childIndex) return c;
        }
    }
    return nullptr;
}

// Folds Bullet's contact points into one Touch per collider pair. A pair may be spread over
// several points, and a compound's manifolds can cover several pairs.
void PhysicsSystem::CollectContacts() {
    _now.clear();
    int n = _dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderRec* r0 = Resolve(m->getBody0(), pt.m_index0);
            ColliderRec* r1 = Resolve(m->getBody1(), pt.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            // Each pair is stored with the lower seq first, so it is the same entry whichever way
            // round Bullet reports it and can be found again in the next step.
            bool swap = r1->seq < r0->seq;
            ColliderRec* a = swap ? r1 : r0;
            ColliderRec* b = swap ? r0 : r1;
            auto it = std::find_if(_now.begin(), _now.end(), [&](const Touch& t) { return t.a == a && t.b == b; });
            if (it == _now.end()) {
                Touch t{};
                t.seqA = a->seq;
                t.seqB = b->seq;
                t.a = a;
                t.b = b;
                t.aId = a->ownerId;
                t.bId = b->ownerId;
                t.trigger = a->trigger || b->trigger;
                // A collider without a body counts as standing still.
                t.velA = a->body ? a->body->preStepVelocity : Vector3{};
                t.velB = b->body ? b->body->preStepVelocity : Vector3{};
                _now.push_back(t);
                it = _now.end() - 1;
            }
            // One close point is enough to mark the whole pair. This check comes before the limit
            // of four contacts, so a later point still counts even if it is not stored.
            if (pt.getDistance() <= kTouchTolerance) it->fresh = true;
            if (it->contactCount < 4) {
                // Bullet's normal points from body 1 towards body 0.
                Vector3 normal = FromBt(pt.m_normalWorldOnB);
                // After a swap the normal is reversed, so in a Touch it points from b towards a.
                if (swap) normal = -normal;
                it->contacts[static_cast<size_t>(it->contactCount++)] = {FromBt(pt.getPositionWorldOnB()), normal,
                                                                          pt.getDistance()};
            }
        }
    }
    // Deliver finds pairs by binary search and needs this order. It also makes the order of
    // callbacks independent of Bullet's manifold order.
    std::sort(_now.begin(), _now.end(),
              [](const Touch& x, const Touch& y) { return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB; });
}

namespace {

// Contacts carry ids across callbacks rather than pointers, since a handler may destroy either
// collider. The result is null when the object is gone or is not a collider.
Collider* ResolveCollider(ObjectId id) { return dynamic_cast<Collider*>(Object::Resolve(id)); }

// Sends one side of a contact to the components of the collider's object and, when it
// differs, of its body's object.
template <typename Fn>
void SendTo(Collider& receiver, Fn&& fn) {
    GameObject* objects[2] = {&receiver.gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so a component
    // there is not called twice for the same contact.
    if (Rigidbody* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    ObjectId receiverId = receiver.id();
    for (GameObject* go : objects) {
        if (!go) continue;
        ObjectId goId = go->id();
        // The size is read on each pass, because a handler may add or remove components while the
        // loop runs.
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!Object::IsAlive(goId) || !Object::IsAlive(receiverId)) return;
            Component* c = go->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            fn(*c);
        }
    }
}

}  // namespace

void PhysicsSystem::Deliver() {
    // Which pairs touch now: new ones need a close point, known ones keep touching while
    // Bullet keeps any point of them.
    auto less = [](const Touch& x, uint64_t a, uint64_t b) { return x.seqA != a ? x.seqA < a : x.seqB < b; };
    // Needs the list sorted by seqA, then seqB. Both _now and _prev meet this: erasing keeps the
    // order, and _prev is an earlier _now.
    auto findIn = [&](const std::vector<Touch>& list, const Touch& t) -> const Touch* {
        auto it = std::lower_bound(list.begin(), list.end(), t, [&](const Touch& x, const Touch& key) {
            return less(x, key.seqA, key.seqB);
        });
        return it != list.end() && it->seqA == t.seqA && it->seqB == t.seqB ? &*it : nullptr;
    };
    _delivery.clear();
    // A point 0.01 away does not start a touch, but it keeps one going that was in _prev. The gap
    // between the two rules stops a resting contact from entering again and again as its distance
    // jitters.
    std::erase_if(_now, [&](const Touch& t) { return !t.fresh && !findIn(_prev, t); });
    for (const Touch& t : _now) {
        if (!findIn(_prev, t)) _delivery.push_back(t);
    }
    size_t enters = _delivery.size();
    // Exits are sent for triggers only; a solid pair that parts just disappears from the list.
    for (const Touch& t : _prev) {
        if (t.trigger && !findIn(_now, t)) _delivery.push_back(t);
    }
    // The lists are swapped before any handler runs. The callbacks work on the copies in
    // _delivery, where entries from index enters onwards are exits.
    _prev.swap(_now);
    _now.clear();

    for (size_t i = 0; i < _delivery.size(); ++i) {
        const Touch& t = _delivery[i];
        bool exit = i >= enters;
        Collider* a = ResolveCollider(t.aId);
        Collider* b = ResolveCollider(t.bId);
        if (!a || !b) continue;
        if (t.trigger) {
            ObjectId bId = t.bId, aId = t.aId;
            SendTo(*a, [&](Component& c) {
                if (Collider* other = ResolveCollider(bId)) exit ? c.OnTriggerExit(*other) : c.OnTriggerEnter(*other);
            });
            // The handlers on a's side may have destroyed either collider, so both are looked up
            // again before b's side is told.
            a = ResolveCollider(aId);
            b = ResolveCollider(bId);
            if (!a || !b) continue;
            SendTo(*b, [&](Component& c) {
                if (Collider* other = ResolveCollider(aId)) exit ? c.OnTriggerExit(*other) : c.OnTriggerEnter(*other);
            });
            continue;
        }
        // Both sides get their own Collision, seen from the receiver. The colliders are looked up
        // afresh for the second side because the first side's handlers have run by then.
        for (int side = 0; side < 2; ++side) {
            Collider* self = ResolveCollider(side == 0 ? t.aId : t.bId);
            Collider* other = ResolveCollider(side == 0 ? t.bId : t.aId);
            if (!self || !other) break;
            Collision col;
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.gameObject = &other->gameObject();
            col.transform = &other->transform();
            col.thisCollider = self;
            // The other collider's velocity minus the receiver's own. If a moves at 5 along x into
            // a static b, a is told -5 and b is told 5.
            col.relativeVelocity = side == 0 ? t.velB - t.velA : t.velA - t.velB;
            col.contactCount = t.contactCount;
            for (int k = 0; k < t.contactCount; ++k) {
                ContactPoint cp = t.contacts[static_cast<size_t>(k)];
                // The stored normal points towards a, so it is turned for b. Each receiver thus
                // gets normals that point towards itself.
                if (side == 1) cp.normal = -cp.normal;
                col.contacts[static_cast<size_t>(k)] = cp;
            }
            ObjectId otherId = other->id();
            SendTo(*self, [&](Component& c) {
                // An earlier handler in the same round may have destroyed the other collider,
                // whose pointers are held in col.
                if (Object::IsAlive(otherId)) c.OnCollisionEnter(col);
            });
        }
    }
    _delivery.clear();
}

// ----- Queries --------------------------------------------------------------------------------

bool PhysicsSystem::Accepts(const ColliderRec& rec, LayerMask mask, QueryTriggerInteraction triggers) const {
    // A collider can leave or be excluded while Bullet still reports it, so the record's state
    // decides. The layer is read from the object at query time and a change counts at once.
    if (!rec.registered || rec.childIndex == -2) return false;
    if (!mask.Contains(rec.owner->gameObject().layer)) return false;
    if (rec.trigger) {
        bool hit = triggers == QueryTriggerInteraction::Collide ||
                   (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hit) return false;
    }
    return true;
}

namespace {

// Keeps the nearest hit that passes Accepts. The filtering is done per collider because the
// children of one compound can be on different layers, while Bullet knows one group for the whole
// body.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsSystem* sys;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    ColliderRec* best = nullptr;
    btVector3 normal{0, 0, 0};

    // Bullet's own group test is switched off, since it would reject whole bodies by their single
    // layer.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = sys->Resolve(r.m_collisionObject, child);
        // A rejected hit returns the unchanged fraction, so the ray is not cut short and still
        // reaches what lies behind it.
        if (!rec || !sys->Accepts(*rec, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = rec;
        // Depending on the shape, Bullet gives the normal in world or local space; local ones are
        // rotated by the object's basis.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Collects the distinct colliders a query shape touches. Bullet calls it once per contact point
// and may pass the two objects in either order.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const PhysicsSystem* sys;
    const btCollisionObject* query;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    std::vector<ColliderRec*>* out;
    bool stopAtFirst = false;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap and does not count as overlap.
        if (cp.getDistance() > 0.0f) return 0;
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = firstIsQuery ? index1 : index0;
        ColliderRec* rec = sys->Resolve(other, index);
        if (!rec || !sys->Accepts(*rec, mask, triggers)) return 0;
        // A collider can yield several points, for example one per mesh triangle, so it is added
        // on the first one only.
        if (std::find(out->begin(), out->end(), rec) == out->end()) out->push_back(rec);
        return 0;
    }
};

bool AabbOverlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax) {
    return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() && amax.y() >= bmin.y() &&
           amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

}  // namespace

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                            QueryTriggerInteraction triggers) {
    Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
    if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
    // An infinite distance is cut to the limit here, since Bullet needs a finite end point.
    float dist = std::min(maxDistance, kMaxQueryDistance);
    // Added or removed colliders and bodies are brought in first. Without such a change the ray
    // sees the poses of the last Sync.
    if (_structureDirty) Sync();
    RayCallback cb;
    cb.sys = this;
    cb.mask = mask;
    cb.triggers = triggers;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    _world->rayTest(from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        // The fraction runs along the cut distance, not the one asked for: 0.25 on a ray of length
        // 10 gives 2.5. On a miss, hit is left untouched.
        hit->distance = cb.m_closestHitFraction * dist;
        hit->point = origin + dir * hit->distance;
        hit->normal = FromBt(cb.normal).normalized();
        hit->collider = Ptr<Collider>(cb.best->owner);
    }
    return true;
}

void PhysicsSystem::Overlap(Vector3 center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                            bool stopAtFirst) {
    // The result list is reused between queries and cleared even when the radius is rejected, so a
    // caller does not see old results. The next call overwrites it.
    _overlap.clear();
    if (!(radius >= 0.0f)) return;
    if (_structureDirty) Sync();
    // A zero radius becomes a tiny sphere, so the query still works as a point test.
    _querySphere->setUnscaledRadius(std::max(radius, 1e-4f));
    _queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    btVector3 qmin, qmax;
    _querySphere->getAabb(_queryObject->getWorldTransform(), qmin, qmax);
    OverlapCallback cb;
    cb.sys = this;
    cb.query = _queryObject.get();
    cb.mask = mask;
    cb.triggers = triggers;
    cb.out = &_overlap;
    cb.stopAtFirst = stopAtFirst;
    // The bounds stored in the broadphase rule out distant objects cheaply before the exact shape
    // test. An object without a proxy is not in the world.
    auto test = [&](btCollisionObject* obj) {
        btBroadphaseProxy* proxy = obj->getBroadphaseHandle();
        if (!proxy || !AabbOverlap(qmin, qmax, proxy->m_aabbMin, proxy->m_aabbMax)) return;
        _world->contactPairTest(_queryObject.get(), obj, cb);
    };
    // Bodies are tested without a check of their layer, because each child collider has its own;
    // the callback filters them one by one.
    for (BodyRec* b : _bodies) {
        // The early stop works between objects, so a single compound can still contribute more
        // than one collider.
        if (stopAtFirst && !_overlap.empty()) break;
        if (b->inWorld && !b->empty) test(b->body.get());
    }
    for (ColliderRec* c : _colliders) {
        if (stopAtFirst && !_overlap.empty()) break;
        // A standalone object stands for one collider, so it can be rejected here before the
        // costly pair test.
        if (c->objectInWorld && Accepts(*c, mask, triggers)) test(c->object.get());
    }
    // Sorting by seq makes the result order independent of how bodies and standalone colliders
    // were visited.
    std::sort(_overlap.begin(), _overlap.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->seq < y->seq; });
}

}  // namespace engine::physics_detail
