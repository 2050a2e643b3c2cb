// Particle effects and the arena camera rig.
#include "content/look/Look.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"

namespace content::look {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;

namespace {

// The rotation is set before the component is added, so a system that starts playing as soon as it
// is added already faces the right way. The object stays at the parent's origin until the caller
// moves it.
ParticleSystem& Make(engine::Transform& parent, const char* name, Quaternion rotation = Quaternion::identity()) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalRotation(rotation);
    // Inside a template build it wakes after the settings below; outside one it has already
    // started playing, so each maker settles its own playing state.
    auto& ps = go.AddComponent<ParticleSystem>();
    return ps;
}

}  // namespace

// The half turn about y points the emitter's forward axis along the parent's -z. There is no Play
// at the end: the caller starts and stops the flame.
ParticleSystem& MakeBoostFlame(engine::Transform& parent) {
    ParticleSystem& ps = Make(parent, "BoostFlame", Quaternion::Euler(0, 180, 0));
    // Clears what a system already playing may have emitted with its default settings. Turning
    // playOnAwake off below covers the other case, a template build in which the component wakes
    // later.
    ps.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.18f, 0.3f};
    ps.main.startSpeed = {4.0f, 6.5f};
    ps.main.startSize = {0.22f, 0.34f};
    ps.main.startColor = Color::FromRgb(0xffd54f);
    ps.main.startColorB = Color::FromRgb(0xff6d00);
    ps.main.maxParticles = 60;
    // In world space the particles stay where they were emitted while the kart drives on, so the
    // flame trails behind instead of moving rigidly with it.
    ps.main.simulationSpace = engine::ParticleSpace::World;
    // With lifetimes up to 0.3 s, about 70 * 0.3 = 21 particles are alive at most, well under the
    // cap of 60.
    ps.emission.rateOverTime = 70.0f;
    ps.shape.shape = engine::ParticleShape::Cone;
    ps.shape.angle = 10.0f;
    ps.shape.radius = 0.05f;
    ps.look.colorOverLifetime = true;
    ps.look.endColor = Color(0.9f, 0.15f, 0.05f, 0.0f);
    ps.look.endSize = 0.3f;
    return ps;
}

// Stopped first, configured, then played, so the single burst at time 0 is emitted with these
// settings and not the defaults.
ParticleSystem& MakePickupSparkle(engine::Transform& parent) {
    ParticleSystem& ps = Make(parent, "PickupSparkle");
    ps.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    ps.main.loop = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = {0.4f, 0.8f};
    ps.main.startSpeed = {2.0f, 5.0f};
    ps.main.startSize = {0.12f, 0.25f};
    ps.main.startColor = Color::FromRgb(0xfff59d);
    ps.main.startColorB = Color::FromRgb(0x80deea);
    ps.main.gravityModifier = 0.4f;
    ps.main.maxParticles = 40;
    // With no steady rate the burst is the only source of particles. Its 30 fit under the cap of
    // 40; raise both together.
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 30}};
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.3f;
    ps.look.colorOverLifetime = true;
    ps.look.endColor = Color(1, 1, 1, 0);
    ps.Play();
    return ps;
}

ParticleSystem& MakeDeathPuff(engine::Transform& parent) {
    ParticleSystem& ps = Make(parent, "DeathPuff");
    ps.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    ps.main.loop = false;
    ps.main.duration = 0.8f;
    ps.main.startLifetime = {0.7f, 1.4f};
    ps.main.startSpeed = {1.5f, 5.0f};
    ps.main.startSize = {0.6f, 1.2f};
    ps.main.startColor = Color(0.25f, 0.24f, 0.24f, 0.8f);
    ps.main.startColorB = Color(1.0f, 0.55f, 0.1f, 0.9f);
    ps.main.drag = 1.5f;
    ps.main.maxParticles = 60;
    // Keeps the smoke where the burst happened, even if the parent moves on during the up to 1.4 s
    // that a particle lives.
    ps.main.simulationSpace = engine::ParticleSpace::World;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 40}};
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 0.5f;
    ps.look.colorOverLifetime = true;
    ps.look.endColor = Color(0.3f, 0.3f, 0.3f, 0.0f);
    ps.look.endSize = 2.2f;
    // Alpha blending lets the dark grey smoke cover what is behind it; additive blending can only
    // brighten.
    ps.look.blend = engine::BlendMode::Transparent;
    ps.Play();
    return ps;
}

// Unlike the other makers this one calls neither Stop nor Play, so its playing state is whatever
// the component has by itself when it is added or wakes.
ParticleSystem& MakeShieldCloud(engine::Transform& parent) {
    ParticleSystem& ps = Make(parent, "ShieldCloud");
    ps.main.startLifetime = {0.8f, 1.2f};
    ps.main.startSpeed = {0.05f, 0.2f};
    ps.main.startSize = {0.25f, 0.45f};
    ps.main.startColor = Color::FromRgb(0x80d8ff, 0.8f);
    ps.main.startColorB = Color::FromRgb(0xb388ff, 0.8f);
    // This cap is what sets the density: 30 per second living about 1 s would give some 30
    // particles, more than 24. Lowering maxParticles therefore thins the cloud at once, without
    // touching the rate.
    ps.main.maxParticles = 24;
    ps.emission.rateOverTime = 30.0f;
    ps.shape.shape = engine::ParticleShape::Sphere;
    ps.shape.radius = 1.2f;
    ps.shape.randomDirection = true;
    ps.look.colorOverLifetime = true;
    ps.look.endColor = Color(0.6f, 0.8f, 1.0f, 0.0f);
    return ps;
}

ParticleSystem& MakeSpeedStreaks(engine::Transform& camera) {
    // Emitted ahead of the camera and flying back past it, stretched along their motion.
    ParticleSystem& ps = Make(camera, "SpeedStreaks", Quaternion::Euler(0, 180, 0));
    ps.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    // At 30 to 40 units per second for 0.3 to 0.5 s a streak covers 9 to 20 units, so from 12
    // ahead the faster and longer-lived ones pass the camera.
    ps.gameObject().transform().SetLocalPosition({0, 0, 12});
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.3f, 0.5f};
    ps.main.startSpeed = {30.0f, 40.0f};
    ps.main.startSize = {0.04f, 0.07f};
    ps.main.startColor = Color(1, 1, 1, 0.7f);
    ps.main.startColorB = Color(0.8f, 0.95f, 1.0f, 0.5f);
    ps.main.maxParticles = 80;
    ps.emission.rateOverTime = 120.0f;
    ps.shape.shape = engine::ParticleShape::Ring;
    // The ring keeps the streaks around the edge of the view and leaves the middle, where the kart
    // is, clear.
    ps.shape.radius = 4.0f;
    ps.shape.angle = 0.0f;
    ps.look.renderMode = engine::ParticleRenderMode::Stretched;
    ps.look.lengthScale = 3.0f;
    return ps;
}

// May be called again on the same camera: the existing follow component is reused and its settings
// are written afresh each time.
engine::FollowCamera& SetUpFollowCamera(GameObject& camera) {
    auto* follow = camera.GetComponent<engine::FollowCamera>();
    if (!follow) follow = &camera.AddComponent<engine::FollowCamera>();
    // The kart's sphere rolls, so "behind" is taken from the way it travels.
    follow->heading = engine::FollowCamera::Heading::Travel;
    follow->followOffset = {0.0f, 3.2f, -7.0f};
    follow->lookHeight = 1.0f;
    follow->positionDamping = 0.1f;
    follow->rotationDamping = 0.08f;
    // The impulse values are set only when the source is created here; a source already on the
    // camera keeps its own.
    if (!camera.GetComponent<engine::ImpulseSource>()) {
        auto& impulse = camera.AddComponent<engine::ImpulseSource>();
        impulse.amplitude = 0.35f;
        impulse.duration = 0.45f;
    }
    return *follow;
}

}  // namespace content::look
