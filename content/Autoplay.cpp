#include "content/Autoplay.h"

#include <cmath>

#include "content/ArenaLayout.h"
#include "engine/core/Engine.h"
#include "game/karts/KartController.h"
#include "game/karts/PlayerInput.h"

namespace content {

float AutoplayDriver::SteerTowardsCircle(engine::Vector3 position, engine::Vector3 forward, engine::Vector2 center,
                                         float radius, float lookAhead, float fullLockAngle) {
    float px = position.x - center.x, pz = position.z - center.y;
    float theta = std::atan2(pz, px);
    float target = theta + lookAhead / radius;
    float tx = center.x + radius * std::cos(target) - position.x;
    float tz = center.y + radius * std::sin(target) - position.z;
    // Signed angle from forward to the target about +Y; positive turns right (towards +X from
    // +Z).
    float cross = forward.z * tx - forward.x * tz;
    float dot = forward.x * tx + forward.z * tz;
    float angle = std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
    return engine::Mathf::Clamp(angle / fullLockAngle, -1.0f, 1.0f);
}

void AutoplayDriver::Awake() {
    _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene&) { _rescan = true; });
}

void AutoplayDriver::Rescan() {
    _rescan = false;
    _kart = nullptr;
    _hasCircle = false;
    const std::string& sceneName = engine::SceneManager::GetActiveScene().name();
    int index = engine::SceneManager::GetBuildIndexByName(sceneName);
    if (index != 3 && index != 4) return;  // only the arenas have a circle to drive
    std::string error;
    auto layout = ArenaLayout::Load(sceneName, error);
    if (!layout) return;  // the scene build has already reported it
    _center = layout->autoplayCenter;
    _radius = layout->autoplayRadius;
    _hasCircle = true;
}

void AutoplayDriver::Update() {
    if (_rescan) Rescan();
    if (!_hasCircle) return;
    if (!_kart) {
        // The kart may be built after the scene loaded (by the level build), so it is looked
        // for until one is there.
        _kart = engine::FindObjectOfType<moorgame::KartController>();
        if (!_kart) return;
        for (auto* input : engine::FindObjectsOfType<moorgame::PlayerInput>(true)) input->SetEnabled(false);
    }
    moorgame::KartController& kart = *_kart;
    engine::Transform& t = kart.transform();
    float steer = SteerTowardsCircle(t.position(), t.forward(), _center, _radius, lookAhead, fullLockAngle);
    kart.SetInputs({steer, 1.0f});
}

void EnableAutoplay(engine::World& world) {
    if (engine::FindObjectOfType<AutoplayDriver>()) return;
    (void)world;
    engine::GameObject& obj = engine::GameObject::Create("AutoplayDriver");
    engine::DontDestroyOnLoad(obj);
    obj.AddComponent<AutoplayDriver>();
}

}  // namespace content
