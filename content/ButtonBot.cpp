#include "content/ButtonBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ArenaLayout.h"
#include "content/PlayerControls.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/karts/KartController.h"
#include "game/karts/PlayerInput.h"

namespace content {

float ButtonBot::SteerTowardsCircle(engine::Vector3 position, engine::Vector3 forward, engine::Vector2 center,
                                   float radius, float lookAhead, float fullLockAngle) {
    const float px = position.x - center.x, pz = position.z - center.y;
    const float target = std::atan2(pz, px) + lookAhead / std::max(radius, 1.0f);
    const float tx = center.x + radius * std::cos(target) - position.x;
    const float tz = center.y + radius * std::sin(target) - position.z;
    // Signed angle from forward to the target about +y; positive turns right (from +z to +x).
    const float cross = forward.z * tx - forward.x * tz;
    const float dot = forward.x * tx + forward.z * tz;
    const float angle = std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
    return engine::Mathf::Clamp(angle / fullLockAngle, -1.0f, 1.0f);
}

void ButtonBot::Awake() {
    _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene&) { _rescan = true; });
}

void ButtonBot::OnDisable() { Release(); }

void ButtonBot::Rescan() {
    _rescan = false;
    _hasCircle = false;
    _buttons = nullptr;
    _kart = nullptr;
    _held = 0;  // the old scene's buttons went with it
    const std::string& sceneName = engine::SceneManager::GetActiveScene().name();
    const int index = engine::SceneManager::GetBuildIndexByName(sceneName);
    if (index != 3 && index != 4) return;  // only the arenas have a circle to drive
    std::string error;
    auto layout = ArenaLayout::Load(sceneName, error);
    if (!layout) return;  // the scene build has already reported it
    _center = layout->autoplayCenter;
    _radius = layout->autoplayRadius;
    _hasCircle = true;
}

void ButtonBot::Press(int side) {
    Release();
    if (!_buttons) return;
    const engine::Ptr<engine::Button>& button = side < 0 ? _buttons->leftButton : _buttons->rightButton;
    if (!button) return;
    _pressedAt = SteeringButtons::ScreenCentre(*button);
    engine::EventSystem::PointerDown(kPointerId, _pressedAt);
    _held = side;
    ++(side < 0 ? _leftPresses : _rightPresses);
}

void ButtonBot::Release() {
    if (_held == 0) return;
    _held = 0;
    if (engine::World::HasCurrent()) engine::EventSystem::PointerUp(kPointerId, _pressedAt);
}

void ButtonBot::Update() {
    if (_rescan) Rescan();
    if (!_hasCircle) return;
    // The kart and its controls may be built after the scene loaded (by the level build), so
    // they are looked for until they are there.
    if (!_buttons) _buttons = engine::FindObjectOfType<SteeringButtons>();
    if (!_kart) {
        if (auto* input = engine::FindObjectOfType<moorgame::PlayerInput>()) _kart = input->_playerKartController;
    }
    if (!_buttons || !_kart) {
        _held = 0;
        return;
    }
    engine::Transform& t = _kart->transform();
    const float steer = SteerTowardsCircle(t.position(), t.forward(), _center, _radius, lookAhead, fullLockAngle);
    const int want = steer > pressThreshold ? 1 : (steer < -pressThreshold ? -1 : 0);
    if (want != 0 && want != _held) {
        Press(want);
    } else if (_held != 0 && steer * static_cast<float>(_held) < releaseThreshold) {
        Release();
    }
}

void EnableButtonBot(engine::World& world) {
    (void)world;
    if (engine::FindObjectOfType<ButtonBot>()) return;
    engine::GameObject& obj = engine::GameObject::Create("ButtonBot");
    engine::DontDestroyOnLoad(obj);
    obj.AddComponent<ButtonBot>();
}

}  // namespace content
