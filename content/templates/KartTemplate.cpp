/*
 * Builds a kart of a given kind as an object tree and offers that as a reusable template. The
 * physics skeleton is made first, then the visible model is hung from its normal transform, and
 * the controller is handed references to both. The rolling sphere and the kart object are siblings
 * under one root, so the body's motion does not carry the visible kart along by parenting.
 */
#include "content/templates/KartTemplate.h"

#include "content/look/Look.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/karts/KartController.h"
#include "game/karts/KartParameters.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The sphere: its drag bounds the speed the drive reaches (about topSpeed / (drag + 0.4 ×
// angular drag) for a rolling ball), and sets how quickly it gets there.
constexpr float kSphereRadius = 0.5f;
constexpr float kSphereMass = 1.0f;
// With these values the divisor is 4 + 0.4 × 1 = 4.4, so a topSpeed of 44 would settle near 10.
// Both kinds of kart share them.
constexpr float kSphereDrag = 4.0f;
constexpr float kSphereAngularDrag = 1.0f;
constexpr float kSphereFriction = 1.0f;
// Ray origins: half a metre above the kart object, ahead of and behind its middle.
constexpr Vector3 kRayFront{0.0f, 0.5f, 0.6f};
constexpr Vector3 kRayBack{0.0f, 0.5f, -0.6f};

}  // namespace

KartFrame BuildKartFrame(std::string_view kind) {
    KartFrame f;
    auto params = moorgame::KartParameters::Get(kind);
    // Without parameters the offset falls back to the sphere's radius: the kart object then sits
    // at y = -0.5, level with the bottom of the ball, and the ray origins at the height of its
    // centre.
    const Vector3 deltaPos = params ? params->deltaPos : Vector3{0.0f, kSphereRadius, 0.0f};

    GameObject& root = GameObject::Create(std::string(kind) + "Kart");
    f.root = &root;

    GameObject& sphere = GameObject::Create("Sphere", &root.transform());
    // The match is exact and case-sensitive; any other kind is tagged as a computer kart, and
    // MakeKart colours it as one.
    sphere.tag = kind == "Player" ? "Player" : "AiPlayer";
    sphere.layer = engine::Layers::Karts;
    auto& collider = sphere.AddComponent<engine::SphereCollider>();
    collider.radius = kSphereRadius;
    collider.friction = kSphereFriction;
    auto& body = sphere.AddComponent<engine::Rigidbody>();
    body.mass = kSphereMass;
    body.drag = kSphereDrag;
    body.angularDrag = kSphereAngularDrag;
    f.sphere = &body;

    GameObject& kart = GameObject::Create("KartObject", &root.transform());
    kart.layer = engine::Layers::Karts;
    kart.transform().SetLocalPosition(-deltaPos);  // kart = sphere − deltaPos
    GameObject& normal = GameObject::Create("KartNormal", &kart.transform());
    GameObject& front = GameObject::Create("RaycastFront", &kart.transform());
    front.transform().SetLocalPosition(kRayFront);
    GameObject& back = GameObject::Create("RaycastBack", &kart.transform());
    back.transform().SetLocalPosition(kRayBack);
    f.kartNormal = &normal.transform();

    auto& kc = kart.AddComponent<moorgame::KartController>();
    kc.myParams = params;
    kc.sphere = &body;
    kc.kartNormal = &normal.transform();
    kc.raycastOriginFront = &front.transform();
    kc.raycastOriginBack = &back.transform();
    kc.layerMask = engine::LayerMask::Of(engine::Layers::Ground);
    f.controller = &kc;
    return f;
}

GameObject& MakeKart(std::string_view kind) {
    engine::World& world = engine::World::Current();
    // Keep component creation and controller wiring between BeginBuild and EndBuild, so the kart
    // is completed as one build.
    world.BeginBuild();
    KartFrame f = BuildKartFrame(kind);
    look::KartLook kartLook;
    look::DriverLook driverLook;
    if (kind != "Player") {
        kartLook.body = engine::Color::FromRgb(0x43a047);
        driverLook.suit = engine::Color::FromRgb(0x8e24aa);
    }
    look::KartParts model = look::BuildKartModel(*f.kartNormal, kartLook);
    moorgame::KartController& kc = *f.controller;
    kc.SetKartModel(&model.root->transform());
    kc.SetKartParts(model.wheelFrontL, model.wheelFrontR, model.wheelBack);
    // Flames need both mounts; with only one present, neither is made.
    if (model.boostPosL && model.boostPosR) {
        kc.SetParticles(&look::MakeBoostFlame(*model.boostPosL), &look::MakeBoostFlame(*model.boostPosR));
    }
    if (model.characterPos) kc.SetCharAnimator(look::BuildDriver(*model.characterPos, driverLook).animator);
    world.EndBuild();
    return *f.root;
}

// The closure owns its copy of the kind, so the template can outlive the caller's string. Each
// call looks up the parameters again and builds a new kart.
engine::Template KartTemplate(std::string kind) {
    return [kind = std::move(kind)]() -> GameObject& { return MakeKart(kind); };
}

}  // namespace content
