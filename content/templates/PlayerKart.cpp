#include "content/templates/PlayerKart.h"

#include "content/templates/KartTemplate.h"
#include "engine/core/Engine.h"
#include "game/karts/KartController.h"
#include "game/karts/PlayerInput.h"
#include "game/karts/PlayerKartController.h"

namespace content {
namespace {

// Everything the kart template and its builder set on a controller.
void CopySetUp(const moorgame::KartController& from, moorgame::KartController& to) {
    to.kartModel = from.kartModel;
    to.kartNormal = from.kartNormal;
    to.sphere = from.sphere;
    to.frontLeftWheel = from.frontLeftWheel;
    to.frontRightWheel = from.frontRightWheel;
    to.backWheels = from.backWheels;
    to.engineLevel = from.engineLevel;
    to.tyreLevel = from.tyreLevel;
    to.chassisLevel = from.chassisLevel;
    to.myParams = from.myParams;
    to.CharAnimator = from.CharAnimator;
    to.layerMask = from.layerMask;
    to.particlesBoosts = from.particlesBoosts;
    to.raycastOriginFront = from.raycastOriginFront;
    to.raycastOriginBack = from.raycastOriginBack;
    to._itemHandler = from._itemHandler;
    to._deathHandler = from._deathHandler;
    to._playerName = from._playerName;
    to.UpdateValues();
}

}  // namespace

engine::GameObject& MakePlayerKart() {
    engine::World& world = engine::World::Current();
    // One build around both steps: nothing wakes until the player's controller has taken the
    // plain one's place, so the plain one never subscribes to the round's events.
    world.BeginBuild();
    engine::GameObject& root = MakeKart("Player");
    moorgame::KartController* plain = root.GetComponentInChildren<moorgame::KartController>(true);
    if (!plain) {
        world.EndBuild();
        engine::Log::Error("The kart template has no kart controller; the player's kart cannot drive.");
        return root;
    }
    engine::GameObject& kartObject = plain->gameObject();
    auto& player = kartObject.AddComponent<moorgame::PlayerKartController>();
    CopySetUp(*plain, player);
    engine::DestroyImmediate(plain);
    kartObject.AddComponent<moorgame::PlayerInput>()._playerKartController = &player;
    world.EndBuild();
    return root;
}

engine::Template PlayerKartTemplate() {
    return []() -> engine::GameObject& { return MakePlayerKart(); };
}

}  // namespace content
