/*
 * Drives a kart round the active arena's circle at full throttle. A scene load only raises a flag;
 * the next Update drops the old kart, fetches the new circle, finds a kart, switches the player
 * inputs off and then feeds it steering each frame.
 */
#include "content/Autoplay.h"

#include <cmath>

#include "content/ArenaLayout.h"
#include "engine/core/Engine.h"
#include "game/karts/KartController.h"
#include "game/karts/PlayerInput.h"

namespace content {

void AutoplayDriver::Awake() {
    _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene&) { _rescan = true; });
}

void AutoplayDriver::Rescan() {
    _rescan = false;
    _kart = nullptr;
    _circle = AutoplayCircle::ForActiveScene();
}

void AutoplayDriver::Update() {
    if (_rescan) Rescan();
    // Scenes without a circle stop here, so their player inputs stay as they are.
    if (!_circle) return;
    if (!_kart) {
        // The kart may be built after the scene loaded (by the level build), so it is looked
        // for until one is there.
        _kart = engine::FindObjectOfType<moorgame::KartController>();
        if (!_kart) return;
        for (auto* input : engine::FindObjectsOfType<moorgame::PlayerInput>(true)) input->SetEnabled(false);
    }
    moorgame::KartController& kart = *_kart;
    engine::Transform& t = kart.transform();
    float steer = _circle->SteerTowards(t.position(), t.forward(), lookAhead, fullLockAngle);
    kart.SetInputs({steer, 1.0f});
}

void EnableAutoplay(engine::World& world) {
    // A driver that already exists makes a second call do nothing.
    if (engine::FindObjectOfType<AutoplayDriver>()) return;
    (void)world;
    engine::GameObject& obj = engine::GameObject::Create("AutoplayDriver");
    engine::DontDestroyOnLoad(obj);
    obj.AddComponent<AutoplayDriver>();
}

}  // namespace content
