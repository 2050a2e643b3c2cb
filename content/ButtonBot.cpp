/*
 * Steers the player's kart by sending pointer presses to the on-screen buttons. Each Update turns
 * the circle's steering value into a wanted side, and Press and Release keep _held in step with
 * the pointer events sent. A scene load only raises a flag, and the next Update rescans.
 */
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

void ButtonBot::Awake() {
    _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe([this](engine::Scene&) { _rescan = true; });
}

void ButtonBot::OnDisable() { Release(); }

void ButtonBot::Rescan() {
    _rescan = false;
    _buttons = nullptr;
    _kart = nullptr;
    _held = 0;  // the old scene's buttons went with it
    _circle = AutoplayCircle::ForActiveScene();
}

void ButtonBot::Press(int side) {
    Release();
    if (!_buttons) return;
    const engine::Ptr<engine::Button>& button = side < 0 ? _buttons->leftButton : _buttons->rightButton;
    if (!button) return;
    // Kept so that Release lifts the pointer at the very spot where it went down.
    _pressedAt = SteeringButtons::ScreenCentre(*button);
    engine::EventSystem::PointerDown(kPointerId, _pressedAt);
    _held = side;
    ++(side < 0 ? _leftPresses : _rightPresses);
}

void ButtonBot::Release() {
    if (_held == 0) return;
    // Cleared before the event goes out, so a nested call to Release returns at once.
    _held = 0;
    if (engine::World::HasCurrent()) engine::EventSystem::PointerUp(kPointerId, _pressedAt);
}

void ButtonBot::Update() {
    if (_rescan) Rescan();
    if (!_circle) return;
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
    const float steer = _circle->SteerTowards(t.position(), t.forward(), lookAhead, fullLockAngle);
    const int want = steer > pressThreshold ? 1 : (steer < -pressThreshold ? -1 : 0);
    if (want != 0 && want != _held) {
        Press(want);
    } else if (_held != 0 && steer * static_cast<float>(_held) < releaseThreshold) {
        // Multiplying by _held measures steering towards the held side. Holding right with the
        // defaults, 0.2 keeps the button down, while 0.05 or -0.2 lets it go; the gap up to 0.3
        // prevents rapid tapping.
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
