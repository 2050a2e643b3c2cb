// The kart controller in a headless world: smoothing, ground and air, boost, firing, release
// and stop, presentation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"
#include "game/karts/KartController.h"
#include "tests/support/TestDoubles.h"

using namespace engine;
using namespace moorgame;

namespace {

// Drives the kart controller in a headless world, one physics step per frame, and compares its
// smoothing, gravity, boost, cool-down and presentation with numbers worked out from the
// parameters. MakeKart assembles the object tree and hooks in fakes, which record what the
// controller asks of its item and death handlers. A driving test steps one frame to run the kart's
// start and only then starts the kart, because that start clears the started flag. After that it
// sets inputs, steps frames and reads the controller, the sphere's velocity and the fakes. The
// last test needs no world: it feeds broken texts to the parameter parser.
class FakeItems : public Component, public KartItemHandler {
public:
    bool held = false;
    int fired = 0, boostUpdates = 0, shields = 0;
    bool HasActiveCollectable() const override { return held; }
    void UpdateBoost() override { ++boostUpdates; }
    void FireItem() override { ++fired; }
    void ShieldOn() override { ++shields; }
};

// Adds nothing of its own: the tests read the boosting flag and the player name that the
// controller writes into the handler base.
class FakeDeath : public Component, public KartDeathHandler {};

// Counts the camera hooks a player's kart would use.
class CountingKart : public KartController {
public:
    int camStarts = 0, camStops = 0;
    void camBoostStart() override { ++camStarts; }
    void camBoostStop() override { ++camStops; }
};

// The expected numbers in the tests rest on these values. Acceleration and floatiness are both 5,
// which gives the smoothing fraction 5 × dt = 5 / 90 per frame, and the two maximums lie close
// enough to the base values for upgrade levels to reach them.
std::shared_ptr<KartParameters> TestParams() {
    auto p = std::make_shared<KartParameters>();
    p->topSpeed = 20;
    p->topSpeedMax = 30;
    p->steering = 80;
    p->acceleration = 5;
    p->gravity = 10;
    p->gravityMax = 10.15f;
    p->gravityMultiplier = 0.5f;
    p->gravityShiftDelay = 0.25f;
    p->minJumpDistance = 0.15f;
    p->maxJumpDistance = 0.3f;
    p->deltaPos = {0, 0.4f, 0};
    p->floatiness = 5;
    p->turnMultiplier = 2.25f;
    return p;
}

// Plain pointers into the current world, valid only as long as that world and the kart live. The
// left flame is flames[0], the right one flames[1].
struct TestKart {
    CountingKart* kc;
    Rigidbody* sphere;
    FakeItems* items;
    FakeDeath* death;
    Animator* anim;
    ParticleSystem* flames[2];
    Transform* frontLeft;
    Transform* back;
};

// The kart object layout: root, the sphere with body, collider and tag, and the kart object
// with the controller, kartNormal (holding the model and its wheels) and two ray origins.
TestKart MakeKart(std::shared_ptr<const KartParameters> params, Vector3 at, bool gravity = false) {
    // The kart is assembled inside one build, so the controller's references, assigned further
    // down, are all in place when EndBuild closes it.
    World::Current().BeginBuild();
    GameObject& root = GameObject::Create("kart");
    root.transform().SetPosition(at);
    GameObject& sphereObj = GameObject::Create("sphere", &root.transform());
    sphereObj.tag = "Player";
    sphereObj.layer = Layers::Karts;
    sphereObj.AddComponent<SphereCollider>().radius = 0.5f;
    Rigidbody& rb = sphereObj.AddComponent<Rigidbody>();
    // Off by default, so that in the air a change of vertical speed comes from the controller's
    // own gravity alone.
    rb.useGravity = gravity;
    FakeDeath& death = sphereObj.AddComponent<FakeDeath>();
    GameObject& kartObj = GameObject::Create("kartObject", &root.transform());
    // The kart object hangs below the sphere by deltaPos, the same offset the presentation keeps
    // later: with the sphere at y = 0.5 it sits at 0.5 - 0.4 = 0.1.
    kartObj.transform().SetLocalPosition(-params->deltaPos);
    GameObject& normal = GameObject::Create("kartNormal", &kartObj.transform());
    GameObject& model = GameObject::Create("model", &normal.transform());
    Animator& anim = model.AddComponent<Animator>();
    GameObject& fl = GameObject::Create("wheelFL", &model.transform());
    GameObject& fr = GameObject::Create("wheelFR", &model.transform());
    GameObject& bw = GameObject::Create("wheelsBack", &model.transform());
    GameObject& flameL = GameObject::Create("flameL", &model.transform());
    GameObject& flameR = GameObject::Create("flameR", &model.transform());
    ParticleSystem& psL = flameL.AddComponent<ParticleSystem>();
    ParticleSystem& psR = flameR.AddComponent<ParticleSystem>();
    GameObject& front = GameObject::Create("rayFront", &kartObj.transform());
    // The two ray origins lie half a unit ahead of and behind the kart object and half a unit
    // above it, so on level ground the rays begin above the surface, at about y = 0.6.
    front.transform().SetLocalPosition({0, 0.5f, 0.5f});
    GameObject& rear = GameObject::Create("rayBack", &kartObj.transform());
    rear.transform().SetLocalPosition({0, 0.5f, -0.5f});
    FakeItems& items = kartObj.AddComponent<FakeItems>();
    CountingKart& kc = kartObj.AddComponent<CountingKart>();
    // The parameters are moved away here, so the read of deltaPos above has to come first;
    // afterwards the pointer is empty.
    kc.myParams = std::move(params);
    kc.sphere = &rb;
    kc.kartNormal = &normal.transform();
    kc.raycastOriginFront = &front.transform();
    kc.raycastOriginBack = &rear.transform();
    // Ground only: the kart's own sphere is on the Karts layer and must not count as ground under
    // the rays.
    kc.layerMask = LayerMask::Of(Layers::Ground);
    kc._itemHandler = &items;
    kc._deathHandler = &death;
    World::Current().EndBuild();
    kc.SetKartModel(&model.transform());
    kc.SetCharAnimator(&anim);
    kc.SetKartParts(&fl.transform(), &fr.transform(), &bw.transform());
    kc.SetParticles(&psL, &psR);
    return {&kc, &rb, &items, &death, &anim, {&psL, &psR}, &fl.transform(), &bw.transform()};
}

class KartControllerTest : public testsupport::WorldFixture {
protected:
    // A frame and a physics step are equally long, so expected values can be written as multiples
    // of dt.
    static constexpr float dt = 1.0f / 90.0f;
    KartControllerTest() { Time::SetFixedDeltaTime(dt); }  // one physics step per frame

    // The default slab has its top at -0.5 + 1 / 2 = 0, so a sphere of radius 0.5 placed at y =
    // 0.5 just touches it.
    GameObject& Ground(Vector3 center = {0, -0.5f, 0}, Vector3 size = {200, 1, 200}) {
        GameObject& g = GameObject::Create("ground");
        g.layer = Layers::Ground;
        g.transform().SetPosition(center);
        g.AddComponent<BoxCollider>().size = size;
        return g;
    }
    // Builds the kart resting on the ground and runs its start.
    TestKart GroundedKart() {
        Ground();
        TestKart k = MakeKart(TestParams(), {0, 0.5f, 0});
        // This frame runs the start, which clears the started flag. A test must call startKart
        // after it; an earlier call would be undone.
        Step(1);
        return k;
    }
};

TEST_F(KartControllerTest, UpgradeLevelsAreCappedAndTyresChangeNothing) {
    TestKart k = MakeKart(TestParams(), {0, 10, 0});
    struct Case {
        int engine, chassis, tyre;
        float topSpeed, gravity;
    };
    // Each engine level adds 5 to the top speed and each chassis level 0.1 to the gravity: level 1
    // gives 20 + 5 = 25 and 10 + 0.1 = 10.1. The tyre level of 5 in the second case must leave the
    // steering at 80.
    const Case cases[] = {
        {0, 0, 0, 20.0f, 10.0f},
        {1, 1, 5, 25.0f, 10.1f},
        {3, 2, 0, 30.0f, 10.15f},  // 20 + 15 and 10 + 0.2, both capped
    };
    for (const Case& c : cases) {
        k.kc->SetEngine(c.engine);
        k.kc->SetChassis(c.chassis);
        k.kc->SetTyre(c.tyre);
        EXPECT_FLOAT_EQ(k.kc->topSpeed, c.topSpeed) << c.engine;
        EXPECT_FLOAT_EQ(k.kc->gravity, c.gravity) << c.chassis;
        EXPECT_FLOAT_EQ(k.kc->steering, 80.0f);
        EXPECT_FLOAT_EQ(k.kc->turnMultiplier, 15.0f);  // 80 × 15 / 80: the lean at full input
    }
}

TEST_F(KartControllerTest, KartsStayStillUntilCountdownDoneAndStopAtTimeOut) {
    Ground();
    TestKart a = MakeKart(TestParams(), {0, 0.5f, 0});
    // A second kart shows that one raise of an event reaches both of them.
    TestKart b = MakeKart(TestParams(), {5, 0.5f, 0});
    a.kc->started = true;  // what the builder does; the start clears it
    Step(1);
    EXPECT_FALSE(a.kc->started);
    a.kc->SetInputs({0, 1});
    b.kc->SetInputs({0.5f, 1});
    // The throttle is held for 30 frames before the signal, so a kart that ignored the started
    // flag would have built up speed by now.
    Step(30);
    EXPECT_FLOAT_EQ(a.kc->currentSpeed, 0.0f);
    EXPECT_LT(a.sphere->velocity().magnitude(), 0.01f);

    Countdown::countdownDone.Raise();
    // The event runs its listeners at once; no frame is needed before the flag can be read.
    EXPECT_TRUE(a.kc->started);
    EXPECT_TRUE(b.kc->started);
    Step(30);
    EXPECT_GT(a.sphere->velocity().z, 0.5f);
    a.items->boostJuice = 2.0f;
    a.kc->StartBoost();

    MatchTimer::timeOut.Raise();
    // Time out clears the input and ends the boost, in the death handler too, but keeps
    // currentSpeed at its last value. That is why the speed is compared with itself below and not
    // with zero.
    for (const TestKart* k : {&a, &b}) {
        EXPECT_FALSE(k->kc->started);
        EXPECT_EQ(k->kc->input, Vector2());
    }
    EXPECT_FALSE(a.kc->boosting);
    EXPECT_FALSE(a.death->boosting);
    float speed = a.kc->currentSpeed;
    Step(10);
    EXPECT_FLOAT_EQ(a.kc->currentSpeed, speed);  // the input step no longer runs
}

TEST_F(KartControllerTest, FullThrottleFromRestSmoothsOneFrameBySmoothStep) {
    TestKart k = GroundedKart();
    k.kc->startKart();
    k.kc->SetInputs({0, 1});
    Step(1);
    const float t = 5.0f * dt;
    // With t = 5 / 90 = 0.0556 the smooth step is 3t² - 2t³ = 0.00892, so the first frame reaches
    // only 20 × 0.00892 = 0.178. A plain linear blend would already give 1.11.
    EXPECT_NEAR(k.kc->currentSpeed, 20.0f * (3 * t * t - 2 * t * t * t), 1e-5f);
    // The throttle is still held, yet speed reads 0 after the frame; currentSpeed is the value
    // that carries over to the next one.
    EXPECT_FLOAT_EQ(k.kc->speed, 0.0f);
}

TEST_F(KartControllerTest, SteeringTurnsOnTheGroundOnlyAndDecaysInTheAir) {
    TestKart k = GroundedKart();
    k.kc->startKart();
    k.kc->SetInputs({1, 0});
    Step(1);
    // Steering blends linearly, unlike the speed: 80 × 5 / 90 = 4.44 after one frame.
    EXPECT_NEAR(k.kc->currentRotate, 80.0f * 5.0f * dt, 1e-4f);

    // Lift the kart far off the ground: steering input no longer builds up, the rate decays
    // and the heading holds.
    k.sphere->SetPosition({0, 50, 0});
    Step(2);
    ASSERT_FALSE(k.kc->onGround);
    // Measured only once the kart is known to be airborne. The steering input is still 1, so a
    // shrinking rate proves that it is ignored: each frame keeps 1 - 5 / 90 = 94.4 % of the rate.
    const float heading = k.kc->transform().eulerAngles().y;
    const float before = k.kc->currentRotate;
    Step(1);
    EXPECT_NEAR(k.kc->currentRotate, before * (1.0f - 5.0f * dt), 1e-4f);
    EXPECT_FLOAT_EQ(k.kc->transform().eulerAngles().y, heading);
}

TEST_F(KartControllerTest, AirGravityLastsUntilGravityShiftDelayAfterLanding) {
    // The ground counts for the ground test but the sphere falls through it, so every step's
    // change of vertical speed shows which gravity acted.
    struct PassThrough {
        PassThrough() { Physics::IgnoreLayerCollision(Layers::Karts, Layers::Ground); }
        // ASSERT_TRUE below can leave the test early; the destructor turns the collision back on
        // in that case too.
        ~PassThrough() { Physics::IgnoreLayerCollision(Layers::Karts, Layers::Ground, false); }
    } passThrough;
    // The slab starts far below the kart, so the first steps are surely airborne.
    GameObject& ground = Ground({0, -200, 0}, {50, 10, 50});
    TestKart k = MakeKart(TestParams(), {0, 10, 0});
    Step(1);
    k.kc->startKart();
    float vy = k.sphere->velocity().y;
    for (int i = 0; i < 3; ++i) {
        Step(1);
        // Air gravity takes gravityMultiplier, 0.5, off the vertical speed each step without
        // scaling it by dt. Ordinary gravity takes 10 / 90 = 0.111, so the two are easy to tell
        // apart.
        EXPECT_NEAR(k.sphere->velocity().y - vy, -0.5f, 1e-4f);  // velocity change in full
        vy = k.sphere->velocity().y;
    }
    // Land: the ground is moved around the kart.
    ground.transform().SetPosition(k.kc->transform().position());
    // Brings the physics side up to date with the moved transform, so that the next ground rays
    // meet the slab at its new place. The slab is 10 high and centred on the kart, which falls
    // less than 5 units in the 40 steps below and so stays within it.
    Physics::SyncTransforms();
    int airSteps = 0;
    for (int i = 0; i < 40; ++i) {
        Step(1);
        ASSERT_TRUE(k.kc->onGround);
        float dv = k.sphere->velocity().y - vy;
        vy = k.sphere->velocity().y;
        if (std::fabs(dv + 0.5f) < 1e-4f) {
            // airSteps equals i only while every step so far was an air step. Once ordinary
            // gravity has acted, a later air step fails here.
            EXPECT_EQ(airSteps, i) << "air gravity came back at step " << i;
            ++airSteps;
        } else {
            EXPECT_NEAR(dv, -10.0f * dt, 1e-4f);
        }
    }
    // 0.25 s at 90 steps per second, less the count-down of the last airborne frame.
    EXPECT_EQ(airSteps, 22);
}

TEST_F(KartControllerTest, BoostDrivesAtOneAndAHalfTopSpeedUntilTheJuiceIsGone) {
    TestKart k = GroundedKart();
    k.kc->startKart();
    // Each boosting frame burns dt of juice. The odd half frame keeps the moment of running dry
    // clear of rounding: after 45 frames half a frame's worth is left, and the 46th uses it up.
    k.items->boostJuice = 0.5f + 0.5f * dt;  // 45.5 frames of fuel
    k.kc->StartBoost();
    k.kc->StartBoost();  // nothing new starts, the camera effect runs again
    EXPECT_TRUE(k.kc->boosting);
    EXPECT_TRUE(k.death->boosting);
    EXPECT_TRUE(k.flames[0]->isPlaying());
    EXPECT_TRUE(k.flames[1]->isPlaying());
    EXPECT_EQ(k.kc->camStarts, 2);

    Step(1);  // throttle 0
    const float t = 5.0f * dt;
    // No throttle is given, so the target of 20 × 1.5 = 30 comes from the boost alone.
    EXPECT_NEAR(k.kc->currentSpeed, 30.0f * (3 * t * t - 2 * t * t * t), 1e-4f);
    EXPECT_NEAR(k.items->boostJuice, 0.5f - 0.5f * dt, 1e-6f);
    EXPECT_EQ(k.items->boostUpdates, 1);

    // StopBoosts ends the flames and the camera effect; the boost itself runs on.
    k.kc->StopBoosts();
    EXPECT_FALSE(k.flames[0]->isPlaying());
    EXPECT_EQ(k.kc->camStops, 1);
    EXPECT_TRUE(k.kc->boosting);
    // That is 54 frames, more than the 44.5 frames of juice left. The last frame needs more than
    // there is, and the juice must stop at 0 instead of going negative.
    StepSeconds(0.6f);
    EXPECT_FALSE(k.kc->boosting);
    EXPECT_FALSE(k.death->boosting);
    EXPECT_FLOAT_EQ(k.items->boostJuice, 0.0f);
    EXPECT_EQ(k.kc->camStops, 1);  // the juice running out does not touch the camera
    EXPECT_EQ(k.items->boostUpdates, 46);  // every boosting frame, the one that ran dry included

    // An empty tank starts nothing and does not make the kart lethal.
    k.kc->StartBoost();
    EXPECT_FALSE(k.kc->boosting);
    EXPECT_FALSE(k.death->boosting);
    EXPECT_EQ(k.kc->camStarts, 2);
}

TEST_F(KartControllerTest, DieStopsTheBoostAndLiveComesBackWithAShield) {
    TestKart k = GroundedKart();
    k.kc->startKart();
    k.items->boostJuice = 3.0f;
    k.kc->StartBoost();
    k.kc->SetInputs({1, 1});
    k.kc->Die();
    EXPECT_FALSE(k.kc->started);
    EXPECT_FALSE(k.kc->boosting);
    EXPECT_FALSE(k.death->boosting);
    EXPECT_FALSE(k.flames[1]->isPlaying());
    EXPECT_EQ(k.kc->input, Vector2());
    // Dying puts the flames out without the camera hook, unlike StopBoosts, which calls it.
    EXPECT_EQ(k.kc->camStops, 0);
    k.kc->Live();
    // Coming back sets the started flag directly; no second countdown event is needed.
    EXPECT_TRUE(k.kc->started);
    EXPECT_EQ(k.items->shields, 1);
}

TEST_F(KartControllerTest, FireCoolDownAndNames) {
    TestKart k = GroundedKart();
    k.items->held = true;
    k.kc->Fire();  // the cool-down also runs from the kart's start
    EXPECT_EQ(k.items->fired, 0);
    Step(19);
    k.items->held = false;
    k.kc->Fire();  // empty hand: nothing, and no cool-down
    EXPECT_EQ(k.items->fired, 0);
    k.items->held = true;
    // The shot goes off although Fire was called with an empty hand just before, so that call
    // started no cool-down. The second call in the same frame is blocked.
    k.kc->Fire();
    k.kc->Fire();
    EXPECT_EQ(k.items->fired, 1);
    // 17 frames are 0.189 s and still too soon; the 2 below make it 19 frames, 0.211 s, which is
    // enough. The cool-down lies between the two.
    Step(17);
    k.kc->Fire();
    EXPECT_EQ(k.items->fired, 1);
    Step(2);
    k.kc->Fire();
    EXPECT_EQ(k.items->fired, 2);

    k.kc->SetName("grob#1234");
    EXPECT_EQ(k.kc->playerName(), "grob#1234");
    EXPECT_EQ(k.items->playerName, "grob#1234");
    EXPECT_EQ(k.death->playerName, "grob#1234");
}

TEST_F(KartControllerTest, PresentationFollowsTheSphereAndShowsSteering) {
    TestKart k = GroundedKart();  // not started: the presentation step still runs
    k.sphere->SetPosition({3, 0.5f, 4});
    k.kc->SetInputs({-0.5f, 0});
    Step(1);
    Vector3 kartPos = k.kc->transform().position();
    EXPECT_NEAR(kartPos.x, 3.0f, 1e-4f);
    EXPECT_NEAR(kartPos.y, 0.1f, 1e-3f);
    EXPECT_NEAR(kartPos.z, 4.0f, 1e-4f);
    // Half input to the left turns the front wheels by -15 degrees. The rolling angle wheelRotate
    // is shared with the back wheels, which do not steer.
    EXPECT_LT(Quaternion::Angle(k.frontLeft->localRotation(), Quaternion::Euler(k.kc->wheelRotate, -15.0f, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(k.back->localRotation(), Quaternion::Euler(k.kc->wheelRotate, 0, 0)), 0.01f);
    EXPECT_TRUE(k.anim->GetTrigger(KartController::TurnLeft));
    EXPECT_FALSE(k.anim->GetTrigger(KartController::Idle));
    // Going straight has to reset TurnLeft as well as set Idle; otherwise the trigger from the
    // last frame would still be set.
    k.kc->SetInputs({0, 0});
    Step(1);
    EXPECT_TRUE(k.anim->GetTrigger(KartController::Idle));
    EXPECT_FALSE(k.anim->GetTrigger(KartController::TurnLeft));
    EXPECT_EQ(k.kc->GetKartPosition(), k.kc->kartNormal.get());
}

TEST_F(KartControllerTest, GroundRaysTiltKartNormalOntoASlope) {
    GameObject& slope = Ground({0, -0.5f, 0}, {40, 1, 40});
    // The slab turns about its own centre, so above it at x = 0 the surface is at -0.5 + 0.5 / cos
    // 20° = 0.03, just below the kart's starting place.
    slope.transform().SetRotation(Quaternion::Euler(0, 0, 20));
    Physics::SyncTransforms();
    TestKart k = MakeKart(TestParams(), {0, 1.0f, 0});
    Step(1);
    k.kc->startKart();
    // Two thirds of a second for the kart to land and for its tilt to settle; the tolerance of 1.5
    // degrees covers what is left.
    Step(60);
    EXPECT_NEAR(Vector3::Angle(k.kc->kartNormal->up(), Vector3::up()), 20.0f, 1.5f);
}

TEST_F(KartControllerTest, MissingReferencesAreLoggedOnceAndTheKartStaysStill) {
    LogCapture log;
    GameObject& obj = GameObject::Create("bare");
    KartController& kc = obj.AddComponent<KartController>();
    Step(1);
    kc.startKart();
    kc.SetInputs({1, 1});
    // Several frames and calls without any reference set must pass without a crash, and the log
    // line must still come only once.
    Step(3);
    kc.StartBoost();
    kc.Fire();
    EXPECT_EQ(log.Count("KartController on 'bare' needs its KartParameters, sphere and kartNormal; the kart stays still."), 1);
}

TEST(KartParametersTest, ParseNamesTheBrokenField) {
    const char* good = R"({"kartLife":3,"kartlifeMax":3,"topSpeed":60,"topSpeedMax":80,"steering":80,
        "acceleration":9,"gravity":20,"gravityMax":22,"gravityMultiplier":0.4,"gravityShiftDelay":0.3,
        "minJumpDistance":0.2,"maxJumpDistance":0.45,"deltaPos":[0,0.45,0],"floatiness":8,"turnMultiplier":2.25})";
    std::string error;
    auto p = KartParameters::Parse(good, error);
    ASSERT_TRUE(p) << error;
    EXPECT_FLOAT_EQ(p->deltaPos.y, 0.45f);
    EXPECT_FLOAT_EQ(p->turnMultiplier, 2.25f);

    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"\"steering\":80,", "", "field 'steering' is missing"},
        {"\"gravity\":20", "\"gravity\":\"high\"", "field 'gravity' must be a number"},
        {"[0,0.45,0]", "[0,0.45]", "field 'deltaPos' must be an array of three numbers"},
        {"\"maxJumpDistance\":0.45", "\"maxJumpDistance\":-1", "field 'maxJumpDistance' must not be negative"},
        {"{", "[", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        // Changes the first match only, so each text must occur in the good one: find would return
        // npos otherwise and replace would throw. The closing quote in the gravity key keeps it
        // from matching gravityMax.
        text.replace(text.find(c.from), c.from.size(), c.to);
        EXPECT_FALSE(KartParameters::Parse(text, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
    // A path in place of a kind is refused, and the error repeats it as given.
    EXPECT_FALSE(KartParameters::LoadKind("../progression/ProgressionSettings", error));
    EXPECT_EQ(error, "karts: '../progression/ProgressionSettings' is not a kart kind");
}

}  // namespace
