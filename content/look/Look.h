#pragma once
// The look of the game, as functions the scene builders and templates call: stylised low poly,
// flat shaded, coloured per face. Everything here is visual only (no colliders, no game
// state), and scatters its decoration from its own seed, so dressing a scene never changes the
// game's random sequence or its physics.
//
// [SECTION] arenas: DressIsland, DressCyber
// [SECTION] karts: BuildKartModel, BuildDriver
// [SECTION] effects: boost flames, pickup sparkles, death puffs, the shield's cloud, streaks
// [SECTION] camera: SetUpFollowCamera

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class AnimatorController;
class FollowCamera;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace content::look {

// ----- [SECTION] arenas ------------------------------------------------------------------------

struct IslandLook {
    // Ground height at world (x, z): the same function the arena's collision terrain uses, so
    // the drawn ground is where the karts drive.
    std::function<float(float x, float z)> height;
    float seaLevel = 0.0f;
    float islandRadius = 30.0f;  // where the beach begins
    float beachWidth = 8.0f;
    float terrainCell = 2.0f;    // metres per terrain facet
    engine::Vector3 volcanoPosition{-62.0f, 0.0f, 58.0f};  // base centre, out in the sea
    float volcanoHeight = 26.0f;
    float volcanoRadius = 20.0f;
    uint32_t seed = 1;  // decoration scatter
};

struct CyberLook {
    float width = 60.0f, depth = 60.0f, thickness = 2.0f;  // platform, top at y = 0
    uint32_t seed = 1;
};

// Adds the ground, sea, volcano and lava, rocks, palm islets, clouds, sky, fog and sun under
// root. Returns the sea object (its material waves; a scene may attach behaviour to it).
engine::GameObject& DressIsland(engine::GameObject& root, const IslandLook& look);
// The neon grid platform over a starfield void, with glowing edges, floating shapes and
// drifting sparks.
void DressCyber(engine::GameObject& root, const CyberLook& look);

// ----- [SECTION] karts -------------------------------------------------------------------------

struct KartLook {
    engine::Color body = engine::Color::FromRgb(0xe53935);
    engine::Color accent = engine::Color::FromRgb(0xfdd835);
    int model = 0;  // body shape variant, any value (wraps)
};

// The parts of a kart model that the kart's code moves or paints. Wheels turn about their own
// centre: spin about local x, front wheels also steer about local y.
struct KartParts {
    engine::GameObject* root = nullptr;
    engine::Transform* wheelFrontL = nullptr;
    engine::Transform* wheelFrontR = nullptr;
    engine::Transform* wheelBack = nullptr;  // both rear wheels on one axle
    engine::Transform* steeringWheel = nullptr;
    engine::Transform* characterPos = nullptr;
    engine::Transform* flagPos = nullptr;
    engine::Transform* trailPos = nullptr;
    engine::Transform* boostPosL = nullptr;
    engine::Transform* boostPosR = nullptr;
    // The painted renderers; each low-detail twin sits beside its main part, inactive.
    engine::MeshRenderer* meshBody = nullptr;
    engine::MeshRenderer* meshBodyLod = nullptr;
    engine::MeshRenderer* meshSteeringWheel = nullptr;
    engine::MeshRenderer* meshWheelBack = nullptr;
    engine::MeshRenderer* meshWheelBackLod = nullptr;
    engine::MeshRenderer* meshWheelFrontL = nullptr;
    engine::MeshRenderer* meshWheelFrontLLod = nullptr;
    engine::MeshRenderer* meshWheelFrontR = nullptr;
    engine::MeshRenderer* meshWheelFrontRLod = nullptr;
};

// A kart about 1.6 m long facing +z, its wheels on y = 0, built under parent.
KartParts BuildKartModel(engine::Transform& parent, const KartLook& look);

struct DriverLook {
    engine::Color suit = engine::Color::FromRgb(0x1e88e5);
    engine::Color skin = engine::Color::FromRgb(0xf2c29b);
    engine::Color helmet = engine::Color::white();
};

struct DriverParts {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* head = nullptr;  // where a hat goes
};

// A seated driver with an animator whose states answer the triggers "TurnLeft", "TurnRight",
// "Idle" (held: the game sets and resets them), and "Jump", "Throw", "Damage_01", "Damage_02"
// (one-shot: taking the state clears the trigger).
DriverParts BuildDriver(engine::Transform& parent, const DriverLook& look);
// The controller BuildDriver gives its animator (shared by every driver).
const std::shared_ptr<const engine::AnimatorController>& DriverController();

// ----- [SECTION] effects -----------------------------------------------------------------------
// Each makes a child object of parent carrying a particle system, and returns the system.

// Exhaust flame blowing backwards (-z of parent); not playing until played.
engine::ParticleSystem& MakeBoostFlame(engine::Transform& parent);
// A short burst of sparkles, played at once (an item box picked up).
engine::ParticleSystem& MakePickupSparkle(engine::Transform& parent);
// A burst of smoke and embers, played at once (a kart destroyed).
engine::ParticleSystem& MakeDeathPuff(engine::Transform& parent);
// The shield's bubble of glints around a kart; the game thins it by lowering maxParticles.
engine::ParticleSystem& MakeShieldCloud(engine::Transform& parent);
// Speed streaks rushing past the camera (the boost look), parented to the camera; not playing.
engine::ParticleSystem& MakeSpeedStreaks(engine::Transform& camera);

// ----- [SECTION] camera ------------------------------------------------------------------------

// Adds the follow camera and impulse source of the arena's camera rig to the camera object.
engine::FollowCamera& SetUpFollowCamera(engine::GameObject& camera);

}  // namespace content::look
