#include "game/karts/PlayerInput.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/karts/ButtonStick.h"
#include "game/karts/KartController.h"

namespace moorgame {

void PlayerInput::Awake() {
    _buttonStick = engine::FindObjectOfType<ButtonStick>();
    _buttonStickNotNull = static_cast<bool>(_buttonStick);
    slowPlayer = false;
}

void PlayerInput::Update() {
    // The handle also goes null if the controls are destroyed with their canvas.
    if (!_buttonStickNotNull || !_buttonStick) return;
    engine::Vector2 v = _buttonStick->Direction();
    if (v.x != 0.0f) {
        slowFactor = std::fabs(v.x) * 0.25f;
        v.y -= slowFactor;
    }
    if (slowPlayer) v = engine::Vector2::zero();
    if (_playerKartController) _playerKartController->SetInputs(v);
}

}  // namespace moorgame
