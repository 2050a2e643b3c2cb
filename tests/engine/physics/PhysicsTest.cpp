// The physics layer in a headless world: forces, contacts, queries, activation, mesh seams.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Shared by every ContactLog, so the entries also show the order of callbacks across objects.
std::vector<std::string> g_contacts;

// Writes "<object>:<kind>:<other object>" for every contact callback it gets.
class ContactLog : public Component {
public:
    // Overwritten by each new collision, and taken from the first contact point alone.
    Vector3 lastNormal;
    void OnCollisionEnter(const Collision& c) override {
        g_contacts.push_back(gameObject().name + ":enter:" + c.gameObject->name);
        lastNormal = c.GetContact(0).normal;
    }
    void OnTriggerEnter(Collider& other) override {
        g_contacts.push_back(gameObject().name + ":trigger:" + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override {
        g_contacts.push_back(gameObject().name + ":exit:" + other.gameObject().name);
    }
};

class PhysicsTest : public testsupport::WorldFixture {
protected:
    // Runs before each test, so no entries carry over. With the fixed step at 0.02 s, a frame of
    // 0.02 s holds one physics step, and 50 steps make one second.
    PhysicsTest() {
        g_contacts.clear();
        Time::SetFixedDeltaTime(0.02f);
    }

    // With the default position and size the top face lies at y = -0.5 + 0.5 = 0, so a ball of
    // radius 0.5 comes to rest with its centre at y = 0.5. The tests rely on these heights.
    GameObject& Ground(Vector3 pos = {0, -0.5f, 0}, Vector3 size = {20, 1, 20}, int layer = Layers::Ground) {
        GameObject& g = GameObject::Create("ground");
        g.layer = layer;
        g.transform().SetPosition(pos);
        g.AddComponent<BoxCollider>().size = size;
        g.AddComponent<ContactLog>();
        return g;
    }
    // Creates a sphere with a contact log and a body, and returns the body; tests reach the object
    // through gameObject().
    Rigidbody& Ball(const std::string& name, Vector3 pos, float radius = 0.5f) {
        GameObject& b = GameObject::Create(name);
        b.transform().SetPosition(pos);
        b.AddComponent<SphereCollider>().radius = radius;
        b.AddComponent<ContactLog>();
        return b.AddComponent<Rigidbody>();
    }
    // Steps whole physics steps (frames of exactly the fixed step).
    void Steps(int n) { Step(n, 0.02f); }
};

TEST_F(PhysicsTest, AddForceModesScaleByMassAndActAtOnceOrOverTheStep) {
    struct Case {
        ForceMode mode;
        float beforeStep;  // velocity right after the call
        float afterStep;   // velocity after one step
    };
    // Mass 2, push of 10 along x, step 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 5.0f, 5.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody& rb = Ball("ball", {0, 10, 0});
        rb.mass = 2.0f;
        rb.useGravity = false;
        Step(1, 0.0f);  // joins the world
        rb.AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb.velocity().x, c.beforeStep, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
        // Forces do not carry over into the following step.
        Steps(1);
        EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
        // The next case creates its ball in the same place, so this one has to be gone at once or
        // the two would overlap.
        DestroyImmediate(&rb.gameObject());
    }
}

TEST_F(PhysicsTest, GravityDragAndKinematicBodies) {
    Rigidbody& falling = Ball("falling", {0, 100, 0});
    Rigidbody& floating = Ball("floating", {5, 100, 0});
    floating.useGravity = false;
    Rigidbody& dragged = Ball("dragged", {0, 200, 50});
    dragged.useGravity = false;
    dragged.drag = 2.0f;
    Rigidbody& kinematic = Ball("kinematic", {15, 100, 0});
    kinematic.isKinematic = true;
    Steps(50);  // one second
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    // The exact fall is 4.905 m. Adding up 50 steps misses that by about 0.1 m, depending on
    // whether speed or position is updated first, and the tolerance leaves room for it.
    EXPECT_NEAR(falling.transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 100.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 100.0f);
    // A constant push settles near acceleration / drag.
    for (int i = 0; i < 300; ++i) {
        // The push is repeated before each step because a force lasts for one step only. Drag 2
        // balances an acceleration of 4 at 4 / 2 = 2 m/s, and 300 steps are 6 s, long enough to
        // settle there.
        dragged.AddForce({4, 0, 0}, ForceMode::Acceleration);
        Steps(1);
    }
    EXPECT_NEAR(dragged.velocity().x, 2.0f, 0.1f);
}

// Each pair is reported to both objects, the one created first leading. Ball b is created before a
// and both land from the same height, so b comes first in the log: creation decides, not the name.
TEST_F(PhysicsTest, CollisionAndTriggerContactsReachBothSidesOnceInCreationOrder) {
    Ground();
    GameObject& gate = GameObject::Create("gate");
    gate.transform().SetPosition({5, 2, 0});
    // The gate is a box of size 1 around y = 2, so it spans 1.5 to 2.5. The sphere of radius 0.25
    // enters it near y = 2.75, leaves near 1.25 and lands at 0.25, which gives the order trigger,
    // exit, collision.
    gate.AddComponent<BoxCollider>().isTrigger = true;
    gate.AddComponent<ContactLog>();
    Ball("b", {0, 1, 0});
    Ball("a", {-3, 1, 0});
    Rigidbody& through = Ball("through", {5, 4, 0}, 0.25f);
    // Two seconds are enough for the longest fall, 3.75 m in about 0.9 s. The balls b and a drop
    // 0.5 m in about 0.3 s, before the third one reaches the gate after about 0.5 s.
    Steps(100);
    // Both balls land; the sphere that falls through the trigger enters and leaves it, and
    // lands afterwards.
    std::vector<std::string> expected = {
        "ground:enter:b", "b:enter:ground", "ground:enter:a", "a:enter:ground",
        "gate:trigger:through", "through:trigger:gate", "gate:exit:through", "through:exit:gate",
        "ground:enter:through", "through:enter:ground",
    };
    EXPECT_EQ(g_contacts, expected);
    // The normal points from the other collider towards the receiver.
    EXPECT_GT(through.GetComponent<ContactLog>()->lastNormal.y, 0.9f);
    EXPECT_LT(GameObject::Find("ground")->GetComponent<ContactLog>()->lastNormal.y, -0.9f);
    // Resting keeps the contact: no new enters.
    g_contacts.clear();
    // One more second at rest: a contact that flickered on and off would write new entries here.
    Steps(50);
    EXPECT_TRUE(g_contacts.empty());
}

TEST_F(PhysicsTest, ContactsOfAChildColliderAlsoReachItsBodysObject) {
    Ground();
    Rigidbody& body = Ball("body", {0, 3, 0}, 0.1f);
    // Without this the body could tip over on its foot, and neither the resting height nor the
    // list of contacts would be certain.
    body.freezeRotation = true;
    GameObject& foot = GameObject::Create("foot", &body.transform());
    foot.transform().SetLocalPosition({0, -1, 0});
    foot.AddComponent<BoxCollider>().size = {1, 0.2f, 1};
    foot.AddComponent<ContactLog>();
    Steps(100);
    // The callback goes to the object with the collider first and then to the object with the
    // body. The ground gets a single entry, and it names the foot, not the body.
    std::vector<std::string> expected = {"ground:enter:foot", "foot:enter:ground", "body:enter:ground"};
    EXPECT_EQ(g_contacts, expected);
    // The foot's centre hangs 1 below the body and its underside 0.1 lower, so the body stops at y
    // = 1.1.
    EXPECT_NEAR(body.transform().position().y, 1.1f, 0.02f);  // resting on its foot
    // Queries tell the body's colliders apart.
    auto hits = Physics::OverlapSphere(foot.transform().position(), 0.2f, LayerMask::Of(Layers::Default));
    // The sphere around the foot also reaches into the ground, which the layer mask filters out.
    // The body's own small sphere is about 1 m higher and out of reach.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0]->gameObject(), &foot);
}

// The sensor's sphere surrounds that of its own body from the start, yet no entry pairs the two.
// It reaches the ground first, after a fall of 1 m, while the solid ball needs 1.5 m; hence the
// triggers come before the collision.
TEST_F(PhysicsTest, TriggerCarriedByABodyMeetsStaticCollidersButNotItsOwnBody) {
    Ground();
    Rigidbody& body = Ball("body", {0, 2, 0});
    GameObject& sensor = GameObject::Create("sensor", &body.transform());
    auto& zone = sensor.AddComponent<SphereCollider>();
    zone.radius = 1.0f;
    zone.isTrigger = true;
    sensor.AddComponent<ContactLog>();
    Steps(60);
    std::vector<std::string> expected = {"ground:trigger:sensor", "sensor:trigger:ground", "body:trigger:ground",
                                         "ground:enter:body", "body:enter:ground"};
    EXPECT_EQ(g_contacts, expected);
    // The sensor has no body of its own, so the collider must have found the one on its parent.
    EXPECT_EQ(zone.attachedRigidbody(), &body);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);  // the trigger holds nothing up
}

TEST_F(PhysicsTest, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    Ground();
    Rigidbody& pusher = Ball("pusher", {-2, 0.5f, 0});
    pusher.isKinematic = true;
    Rigidbody& ball = Ball("ball", {0, 0.5f, 0});
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // The target is an absolute position 0.05 m further on each step, or 2.5 m/s, and the last
        // one is -2 + 0.05 * 50 = 0.5.
        pusher.MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
    // Two radii of 0.5 keep the centres about 1 m apart, so the ball should end near or beyond x =
    // 1.5; the bound of 1.2 allows for some overlap.
    EXPECT_GT(ball.transform().position().x, 1.2f);  // pushed ahead, not passed through
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    Ground({0, -0.5f, 0}, {20, 1, 20}, Layers::Scenery);
    Rigidbody& ball = Ball("ball", {0, 1, 0});
    ball.gameObject().layer = Layers::Karts;
    // This setting is static and not tied to the fixture's world, so the test puts it back after
    // the steps, ahead of its checks.
    Physics::IgnoreLayerCollision(Layers::Karts, Layers::Scenery);
    Steps(50);
    Physics::IgnoreLayerCollision(Layers::Karts, Layers::Scenery, false);
    // One second of free fall takes the ball from y = 1 to about -3.9. Had the ground held it, it
    // would rest at 0.5.
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_TRUE(g_contacts.empty());
}

TEST_F(PhysicsTest, RayCastsAndOverlapsHonourLayerMasksAndTriggers) {
    GameObject& ground = Ground();
    GameObject& wall = GameObject::Create("wall");
    wall.layer = Layers::Scenery;
    wall.transform().SetPosition({0, 1, 5});
    wall.AddComponent<BoxCollider>().size = {4, 2, 1};
    GameObject& zone = GameObject::Create("zone");
    zone.layer = Layers::Pickups;
    zone.transform().SetPosition({0, 1, 2});
    zone.AddComponent<SphereCollider>().isTrigger = true;
    // No step is run in this test, so the positions set above have to be handed to the physics
    // world by this call before a query is made.
    Physics::SyncTransforms();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit, 10.0f, LayerMask::Of(Layers::Ground)));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.gameObject(), &ground);
    // The ground is 5 m below the start, so a reach of 4.9 just misses it.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.9f, LayerMask::Of(Layers::Ground)));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 10.0f, LayerMask::Of(Layers::Scenery)));
    // A zero direction gives no hit rather than an error.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::zero(), 10.0f));

    // Along +z: the trigger first, then the wall; the mask and trigger setting pick.
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, Vector3::forward(), hit, 20.0f));
    // With the default arguments a ray also stops at triggers.
    EXPECT_EQ(hit.gameObject(), &zone);
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, Vector3::forward(), hit, 20.0f, Layers::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), &wall);
    // The wall is 1 thick around z = 5, so its near face is at 4.5, which is 7.5 from the start at
    // z = -3.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Here the trigger is passed over by its layer instead: Pickups is not among the named ones.
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, Vector3::forward(), hit, 20.0f,
                                 LayerMask::GetMask({"Scenery", "Ground"})));
    EXPECT_EQ(hit.gameObject(), &wall);

    // Overlaps: in creation order, filtered by mask.
    auto all = Physics::OverlapSphere({0, 0.5f, 1.5f}, 1.0f);
    // The query sphere reaches down to y = -0.5, into the ground, and forward to z = 2.5, well
    // short of the wall at 4.5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->gameObject(), &ground);
    EXPECT_EQ(&all[1]->gameObject(), &zone);
    EXPECT_TRUE(Physics::CheckSphere({0, 0.5f, 1.5f}, 1.0f, LayerMask::Of(Layers::Pickups)));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 1.5f}, 1.0f, LayerMask::Of(Layers::Scenery)));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.5f, 1.5f}, 1.0f, LayerMask::Of(Layers::Pickups), QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({0, 3, 0}, 0.5f));  // above everything
    Collider* buffer[1];
    // Two colliders overlap, but the buffer holds one. The return value counts what was written,
    // not what was found, and the first in creation order gets the place.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 1.5f}, 1.0f, buffer), 1);
    EXPECT_EQ(&buffer[0]->gameObject(), &ground);
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), Layers::Ground);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(Layers::Karts), "Karts");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LogCapture log;
    // An unknown name adds no bit and is logged, while the names around it still count. Its layer
    // number would be -1, which must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Nope", "Karts"}).value, (1u << Layers::Ground) | (1u << Layers::Karts));
    EXPECT_TRUE(log.Contains("Unknown layer 'Nope' left out of the mask."));
}

// Deactivation takes effect on queries at once, with no step or sync in between; the checks after
// SetActive(false) depend on that.
TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheWorldAndComeBackWhereTheirTransformIs) {
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>();
    Rigidbody& ball = Ball("ball", {3, 0, 0});
    ball.useGravity = false;
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10.0f));
    ASSERT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));

    wall.SetActive(false);
    ball.gameObject().SetActive(false);
    EXPECT_FALSE(wall.GetComponent<BoxCollider>()->inWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10.0f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.1f));
    // Steps with both objects inactive, so their return is tested after the world has moved on.
    Steps(5);

    // Both objects are moved while they are out of the world, so on return they must take their
    // place from the Transform and not from where they left.
    wall.transform().SetPosition({0, 0, 8});
    wall.SetActive(true);
    ball.transform().SetPosition({-3, 0, 0});
    ball.gameObject().SetActive(true);
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 10.0f));
    // The wall's near face is now at 8 - 0.5 = 7.5; the old place would have given 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_TRUE(Physics::CheckSphere({-3, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.1f));
}

TEST_F(PhysicsTest, MovedTransformsResizedBoxesAndChildColliders) {
    GameObject& box = GameObject::Create("box");
    box.transform().SetPosition({0, 0, 5});
    BoxCollider& bc = box.AddComponent<BoxCollider>();
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 20.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Size and centre change while running; a static collider follows its Transform.
    bc.size = {1, 1, 3};
    // The box is now 3 deep around z = 5, so its near face moves from 4.5 to 5 - 1.5 = 3.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 20.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The centre is an offset from the object: the box now lies around z = 10 + 1 = 11, and its
    // near face is at 11 - 1.5 = 9.5.
    bc.center = {0, 0, 1};
    box.transform().SetPosition({0, 0, 10});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 20.0f));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // A collider on a child of a body moves with the body; a teleport keeps the velocity.
    Rigidbody& body = Ball("body", {20, 0, 0});
    body.useGravity = false;
    GameObject& arm = GameObject::Create("arm", &body.transform());
    arm.transform().SetLocalPosition({0, 0, 2});
    arm.AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(arm.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    // The velocity is set before the teleport on purpose: one second at 1 m/s must then bring the
    // body to z = 1 from its new place.
    body.SetVelocity({0, 0, 1});
    body.SetPosition({30, 0, 0});
    Steps(50);
    EXPECT_NEAR(body.transform().position().z, 1.0f, 0.02f);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
    // The arm sits 2 ahead of the body, so it is at z = 1 + 2 = 3 by now. The ray comes down
    // there, clear of the body's own sphere, which ends at 1.5.
    ASSERT_TRUE(Physics::Raycast({30, 5, 3}, Vector3::down(), hit, 10.0f));
    // A hit names the object that holds the collider, while rigidbody() gives the body that
    // carries it.
    EXPECT_EQ(hit.gameObject(), &arm);
    EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(PhysicsTest, SphereRollsAcrossMeshSeamsWithoutBouncing) {
    // A flat 40 m grid of 1 m cells: every metre is a seam between triangles.
    const int n = 41;
    // 41 heights a side make 40 cells; all are zero, so any upward motion must come from the seams
    // and not from the ground's shape.
    std::vector<float> heights(static_cast<size_t>(n * n), 0.0f);
    auto mesh = std::make_shared<CollisionMesh>(CollisionMesh::FromHeightfield(n, n, 1.0f, heights));
    GameObject& terrain = GameObject::Create("terrain");
    terrain.layer = Layers::Ground;
    terrain.AddComponent<MeshCollider>().sharedMesh = mesh;
    // Starts just touching the surface, its centre one radius above it, so there is no drop that
    // could cause a bounce.
    Rigidbody& ball = Ball("ball", {-15, 0.5f, 0.3f});
    ball.SetVelocity({15, 0, 0});
    float maxUp = 0.0f, maxY = 0.0f;
    // The peaks are gathered over every step because a hop at one seam may be over again by the
    // end. At 15 m/s the ball covers about 0.3 m a step, so it is checked several times per cell.
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxUp = std::max(maxUp, ball.velocity().y);
        maxY = std::max(maxY, ball.transform().position().y);
    }
    EXPECT_GT(ball.transform().position().x, 5.0f);
    EXPECT_LT(maxUp, 0.2f);
    // Resting height is 0.5, so the ball may rise by less than 2 cm.
    EXPECT_LT(maxY, 0.52f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3.5f, 2, 0.5f}, Vector3::down(), hit, 5.0f, LayerMask::Of(Layers::Ground)));
    EXPECT_EQ(hit.gameObject(), &terrain);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, BadMeshIsRefusedAndMeshOnBodyIsLeftOut) {
    LogCapture log;
    auto bad = std::make_shared<CollisionMesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The mesh has 3 vertices, so 2 is its highest valid index.
    bad->indices = {0, 1, 7};
    GameObject& broken = GameObject::Create("broken");
    broken.AddComponent<MeshCollider>().sharedMesh = bad;
    Rigidbody& body = Ball("body", {5, 0, 0});
    body.useGravity = false;
    auto good = std::make_shared<CollisionMesh>(CollisionMesh::FromHeightfield(2, 2, 1.0f, std::vector<float>(4, 0.0f)));
    // This mesh is valid in itself; it is refused for being on a body.
    body.gameObject().AddComponent<MeshCollider>().sharedMesh = good;
    Steps(1);
    EXPECT_TRUE(log.Contains("Collision mesh index 7 is past its 3 vertices."));
    EXPECT_TRUE(log.Contains("Mesh collider on 'body' belongs to a rigid body and is left out: moving meshes are not supported."));
    // The point lies inside the triangle the three vertices would form, so a hit would mean that
    // the broken mesh got into the world after all.
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, Vector3::down(), 2.0f));
    EXPECT_TRUE(Physics::CheckSphere({5, 0, 0}, 0.1f));  // the body's sphere still counts
}

// Each bad value is refused as a whole, not component by component: the last velocity has a valid
// x of 0, yet x stays 1. After one step the ball is at 1 * 0.02 = 0.02. Had a NaN got in, the
// comparisons would fail.
TEST_F(PhysicsTest, NonFiniteValuesAreRefusedAndTheBodyKeepsItsState) {
    LogCapture log;
    Rigidbody& ball = Ball("ball", {0, 5, 0});
    ball.useGravity = false;
    ball.SetVelocity({1, 0, 0});
    const float nan = std::nanf("");
    ball.AddForce({nan, 0, 0}, ForceMode::VelocityChange);
    ball.AddForce({0, INFINITY, 0});
    ball.SetPosition({nan, 0, 0});
    ball.SetVelocity({0, nan, 0});
    Steps(1);
    EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-4f);
    EXPECT_TRUE(log.Contains("Rigidbody on 'ball': a force that is not a finite number refused."));
    EXPECT_TRUE(log.Contains("Rigidbody on 'ball': a position that is not a finite number refused."));
    EXPECT_TRUE(log.Contains("Rigidbody on 'ball': a velocity that is not a finite number refused."));
}

TEST_F(PhysicsTest, DestroyingFromAContactCallbackIsSafe) {
    class Breaker : public Component {
    public:
        // Destroys the other object while the contact between the two is still being reported.
        void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.gameObject); }
    };
    GameObject& ground = Ground();
    // Added after the ground's ContactLog, which therefore still gets to write its entry before
    // the ball is gone.
    ground.AddComponent<Breaker>();
    Ball("ball", {0, 1, 0});
    Steps(60);
    EXPECT_EQ(GameObject::Find("ball"), nullptr);
    // The ball's own half of the pair is missing: a destroyed object gets no callback.
    EXPECT_EQ(g_contacts, std::vector<std::string>{"ground:enter:ball"});
}

}  // namespace
