// The frame-driven visuals in a headless world: particle systems, the animator, transform
// clips, the follow camera and shakes, and the render registry they enrol in.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Drives visual components through simulated frames and checks what calling code can observe:
// particle counts, bone and camera transforms, clip time and the list of renderers. The usual path
// is to build objects, set their public fields or call their control methods, advance with Step or
// StepSeconds, then compare. Where an expectation follows a call with no step between, as after
// Stop, SetActive or SetEnabled, the effect must be immediate. Numeric limits are mostly loose
// because the results depend on how time is cut into frames.
class VisualsTest : public testsupport::WorldFixture {};

// Sets the play flag between BeginBuild and EndBuild, and the tests rely on its effect as soon as
// this returns: playing with true, idle with false. Emission settings are left to the caller,
// which changes them afterwards on the live component.
ParticleSystem& MakeParticles(bool playOnAwake = false) {
    GameObject& go = GameObject::Create("fx");
    World::Current().BeginBuild();
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = playOnAwake;
    World::Current().EndBuild();
    return ps;
}

TEST_F(VisualsTest, ParticlesPlayStopAndFinish) {
    ParticleSystem& ps = MakeParticles();
    ps.main.loop = false;
    // Emission lasts 0.5 s and a particle 0.3 s, so a full one-shot run is over about 0.8 s after
    // Play.
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 0.3f;
    ps.emission.rateOverTime = 100.0f;
    EXPECT_FALSE(ps.isPlaying());

    ps.Play();
    // At 100 particles a second this gives about 20, and none has reached its 0.3 s lifetime yet;
    // the limit of 10 leaves room for frame rounding.
    StepSeconds(0.2f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 10);

    // Stop: no longer playing at once, but the live particles fade out.
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    int live = ps.particleCount();
    Step();
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LE(ps.particleCount(), live);
    // Longer than the 0.3 s lifetime, so even a particle born just before Stop has expired.
    StepSeconds(0.4f);
    EXPECT_EQ(ps.particleCount(), 0);

    // A one-shot system stops by itself once its cycle and last particle are over.
    ps.Play();
    // 0.6 s is past the 0.5 s cycle, but particles born near its end may live until about 0.8 s,
    // so only emission is checked here.
    StepSeconds(0.6f);
    EXPECT_FALSE(ps.isEmitting());
    // At 1.0 s in total the last particle is gone too, which is what ends isPlaying and IsAlive.
    StepSeconds(0.4f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(VisualsTest, ParticleCapAppliesAtOnceAndBurstsRespectIt) {
    ParticleSystem& ps = MakeParticles();
    // A lifetime far longer than the test and a zero rate leave the burst and the cap as the only
    // things that can change the count.
    ps.main.startLifetime = 10.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 50}};
    ps.main.maxParticles = 24;
    ps.Play();
    Step();
    EXPECT_EQ(ps.particleCount(), 24);
    // Lowering the maximum (the shield thinning out) trims the live particles.
    ps.main.maxParticles = 5;
    Step();
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(VisualsTest, PlayOnAwakePlaysWhenEnabledAndDisablingClears) {
    ParticleSystem& ps = MakeParticles(true);
    ps.emission.rateOverTime = 200.0f;
    EXPECT_TRUE(ps.isPlaying());
    Step(5);
    EXPECT_GT(ps.particleCount(), 0);
    // No step follows either SetActive call: disabling must stop the system and drop its particles
    // at once, and enabling must start it again without a call to Play.
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(VisualsTest, ParticlesDoNotTouchTheGameRandomSequence) {
    // Records the first value after seeding, seeds again and runs a busy particle system. If
    // creating or emitting particles drew from Random even once, the next value would no longer be
    // the first of the sequence.
    Random::InitState(7);
    float expected = Random::value();
    Random::InitState(7);
    ParticleSystem& ps = MakeParticles(true);
    ps.emission.rateOverTime = 500.0f;
    Step(10);
    EXPECT_FLOAT_EQ(Random::value(), expected);
}

// Each trigger shares its name with the state it leads to. The last argument of a transition
// decides whether taking it clears the trigger: false for TurnLeft and Idle, true for Jump.
// TurnLeft only rotates Body and Jump only moves it, so the test can tell which pose is in force.
std::shared_ptr<AnimatorController> DriverController() {
    auto c = std::make_shared<AnimatorController>("Driver");
    c->AddState({"Idle", {}, 0.1f});
    c->AddState({"TurnLeft", {{"Body", {0, 0, 20}, {}, {}}}, 0.1f});
    c->AddState({"Jump", {{"Body", {}, {0, 0.5f, 0}, {}}}, 0.05f});
    c->AddAnyStateTransition("TurnLeft", "TurnLeft", false);
    c->AddAnyStateTransition("Idle", "Idle", false);
    c->AddAnyStateTransition("Jump", "Jump", true);
    return c;
}

TEST_F(VisualsTest, AnimatorTriggersPickStatesAndPoseBones) {
    GameObject& driver = GameObject::Create("driver");
    // The controller's poses refer to this bone by the name Body, so the two strings must stay the
    // same.
    GameObject& body = GameObject::Create("Body", &driver.transform());
    auto& anim = driver.AddComponent<Animator>();
    anim.SetController(DriverController());
    static const int kTurnLeft = Animator::StringToHash("TurnLeft");
    static const int kIdle = Animator::StringToHash("Idle");
    static const int kJump = Animator::StringToHash("Jump");

    Step();
    EXPECT_TRUE(anim.IsInState("Idle"));

    anim.ResetTrigger(kIdle);
    anim.SetTrigger(kTurnLeft);
    StepSeconds(0.3f);
    EXPECT_TRUE(anim.IsInState("TurnLeft"));
    EXPECT_NEAR(body.transform().localEulerAngles().z, 20.0f, 0.5f);
    // A non-consuming transition leaves the trigger for the game to reset.
    EXPECT_TRUE(anim.GetTrigger(kTurnLeft));

    // A consuming one clears its trigger when taken.
    anim.ResetTrigger(kTurnLeft);
    // TurnLeft's trigger was still set until the reset just above; clearing it first leaves Jump
    // as the only request waiting.
    anim.SetTrigger(kJump);
    StepSeconds(0.2f);
    EXPECT_TRUE(anim.IsInState("Jump"));
    EXPECT_FALSE(anim.GetTrigger(kJump));
    EXPECT_NEAR(body.transform().localPosition().y, 0.5f, 0.01f);
    // Jump gives Body no rotation, so the 20 degrees from TurnLeft must return to zero and not
    // carry over into the new state.
    EXPECT_NEAR(body.transform().localEulerAngles().z, 0.0f, 0.5f);
}

TEST_F(VisualsTest, AnimationClipPlaysForwardThenBackwards) {
    GameObject& gun = GameObject::Create("gun");
    GameObject& barrel = GameObject::Create("Barrel", &gun.transform());
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Unfold";
    clip->length = 1.0f;
    // Two keys, at 0 s and 1 s, take the barrel from z 0 to z 2, so halfway through the clip z is
    // 1.
    clip->tracks.push_back({"Barrel", {{0.0f, {0, 0, 0}, {}, {}}, {1.0f, {0, 0, 2}, {90, 0, 0}, {}}}});
    auto& anim = gun.AddComponent<Animation>();
    anim.AddClip(clip);
    EXPECT_FALSE(anim.Play("Missing"));

    anim.GetState("Unfold")->speed = 2.0f;
    ASSERT_TRUE(anim.Play("Unfold"));
    // At speed 2, 0.25 s of world time is 0.5 s of clip time, hence z near 1.
    StepSeconds(0.25f);
    EXPECT_NEAR(barrel.transform().localPosition().z, 1.0f, 0.05f);
    // The total of 0.6 s would reach clip time 1.2; playback stops at the end and holds the last
    // key exactly.
    StepSeconds(0.35f);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(barrel.transform().localPosition().z, 2.0f, 1e-4f);

    // Folding away: negative speed from the end.
    AnimationState* s = anim.GetState("Unfold");
    s->speed = -1.0f;
    // Play keeps the state's time, so a backwards run has to be placed at the end first. From 1.0
    // at speed -1, half a second leads to clip time 0.5 and z 1.
    s->time = s->length;
    anim.Play("Unfold");
    StepSeconds(0.5f);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(barrel.transform().localPosition().z, 1.0f, 0.05f);
    StepSeconds(0.6f);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(barrel.transform().localPosition().z, 0.0f, 1e-4f);
    // The clip rests at time 0, which lets the forward run below begin from the start without
    // setting the time.
    EXPECT_NEAR(s->time, 0.0f, 1e-6f);

    // Played forwards again from where it ended.
    s->speed = 1.0f;
    anim.Play("Unfold");
    StepSeconds(0.5f);
    EXPECT_NEAR(barrel.transform().localPosition().z, 1.0f, 0.05f);
}

TEST_F(VisualsTest, FollowCameraSnapsThenTrailsAndShakes) {
    GameObject& kart = GameObject::Create("kart");
    GameObject& cam = GameObject::Create("cam");
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.followOffset = {0, 2, -5};
    follow.positionDamping = 0.5f;
    follow.SetTargets(&kart.transform(), &kart.transform());
    Step();
    // The first step puts the camera right at the offset despite the damping of 0.5; only later
    // moves are smoothed.
    EXPECT_NEAR(Vector3::Distance(cam.transform().position(), {0, 2, -5}), 0.0f, 1e-4f);
    EXPECT_GT(cam.transform().forward().z, 0.5f);

    // The kart turns right and drives off: the camera lags behind, then catches up.
    kart.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    Step();
    // The offset turns with the kart: at 90 degrees of yaw its (0, 2, -5) becomes (-5, 2, 0),
    // which added to (10, 0, 0) gives this point.
    Vector3 goal{5, 2, 0};
    float lag = Vector3::Distance(cam.transform().position(), goal);
    // The camera starts from (0, 2, -5), about 7.07 from the goal, so more than 5 left shows that
    // one step covers only part of the way.
    EXPECT_GT(lag, 5.0f);
    StepSeconds(4.0f);
    EXPECT_LT(Vector3::Distance(cam.transform().position(), goal), 0.05f);

    // An impulse shakes it away from the rest pose for a while, then it settles.
    auto& source = GameObject::Create("shaker").AddComponent<ImpulseSource>();
    source.duration = 0.5f;
    source.GenerateImpulse({0, 1, 0});
    float maxOffset = 0.0f;
    // Keeps the largest offset over twenty steps, since a single frame might catch the shake close
    // to the rest pose.
    for (int i = 0; i < 20; ++i) {
        Step();
        maxOffset = std::max(maxOffset, Vector3::Distance(cam.transform().position(), goal));
    }
    EXPECT_GT(maxOffset, 0.05f);
    // This wait alone is as long as the source's 0.5 s duration, so the impulse is over however
    // long the twenty steps took.
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(cam.transform().position(), goal), 0.05f);
}

TEST_F(VisualsTest, FollowCameraOnARollingTargetStaysBehindTheWayItTravels) {
    // A ball rolling along +x: its own forward spins about its right axis, so its own heading
    // flips back and forth; the camera must stay behind it all the same.
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& cam = GameObject::Create("cam");
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.heading = FollowCamera::Heading::Travel;
    follow.followOffset = {0, 2, -5};
    follow.positionDamping = 0.05f;
    follow.SetTargets(&ball.transform(), &ball.transform());
    float x = 0.0f, roll = 0.0f;
    for (int i = 0; i < 180; ++i) {
        x += 16.0f / 90.0f;
        // 37 degrees a step does not divide a full turn, so the ball's forward passes through many
        // different angles, often pointing against the travel.
        roll += 37.0f;
        ball.transform().SetPositionAndRotation({x, 0, 0}, Quaternion::Euler(roll, 90, 0));
        Step();
        // The first 21 frames are left out to give the camera time to take up its place behind the
        // ball.
        if (i > 20) {
            Vector3 fromBall = cam.transform().position() - ball.transform().position();
            // The ideal offset is -5 on x; a camera that followed the ball's own forward would
            // swing towards +5 and fail here.
            ASSERT_LT(fromBall.x, -3.0f) << "frame " << i;
            ASSERT_NEAR(fromBall.z, 0.0f, 0.5f) << "frame " << i;
        }
    }
}

TEST_F(VisualsTest, RegistryTracksEnabledRenderersAndNewestLight) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    AddMesh(a, Meshes::Box({1, 1, 1}));
    AddMesh(b, Meshes::Box({1, 1, 1}));
    RenderWorld& rw = RenderWorld::Get();
    EXPECT_EQ(rw.meshRenderers().size(), 2u);
    a.SetActive(false);
    // An ASSERT, because the next line indexes the list and must not run if it is empty.
    ASSERT_EQ(rw.meshRenderers().size(), 1u);
    EXPECT_EQ(&rw.meshRenderers()[0]->gameObject(), &b);
    Destroy(b);
    Step();
    EXPECT_TRUE(rw.meshRenderers().empty());

    auto& sun1 = GameObject::Create("sun1").AddComponent<Light>();
    auto& sun2 = GameObject::Create("sun2").AddComponent<Light>();
    // With two enabled lights the later one is the sun; disabling it hands the role back to the
    // earlier one at once.
    EXPECT_EQ(rw.sun(), &sun2);
    sun2.SetEnabled(false);
    EXPECT_EQ(rw.sun(), &sun1);
}

// An effect spawned from inside another system's callback (a contact, a tween's end) may be the
// world's first renderer: the registry is then made in the middle of the frame's system walk.
class SpawnsOnLateFrame final : public EngineSystem {
public:
    int order() const override { return 250; }
    void OnLateFrame(float) override {
        // Limits the system to one spawn, so the count stays at 1 after three steps.
        if (spawned) return;
        spawned = true;
        AddMesh(GameObject::Create("spark"), Meshes::Box({1, 1, 1}));
    }
    bool spawned = false;
};

TEST_F(VisualsTest, RegistryMadeDuringTheSystemWalkIsSafe) {
    world->AddSystem<SpawnsOnLateFrame>();
    // Find returns null while no registry exists, which proves that the one seen later was made
    // during the steps.
    ASSERT_EQ(RenderWorld::Find(), nullptr);
    Step(3);
    ASSERT_NE(RenderWorld::Find(), nullptr);
    EXPECT_EQ(RenderWorld::Find()->meshRenderers().size(), 1u);
}

TEST_F(VisualsTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
    auto shared = Material::Create("paint", Color::red());
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    MeshRenderer& ra = AddMesh(a, Meshes::Box({1, 1, 1}), shared);
    MeshRenderer& rb = AddMesh(b, Meshes::Box({1, 1, 1}), shared);
    // Asking for material() gives this renderer a copy of its own, so the blue reaches neither the
    // shared material nor the other renderer.
    ra.material().color = Color::blue();
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(rb.sharedMaterial().get(), shared.get());
    // A null shared material is replaced by the default one, so the getter still returns a
    // material.
    rb.SetSharedMaterial(nullptr);
    EXPECT_EQ(rb.sharedMaterial(), Material::Default());
}

}  // namespace
