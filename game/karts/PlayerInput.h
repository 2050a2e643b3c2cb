#pragma once
// PlayerInput: every frame, turns the scene's steering buttons into the player kart's input.
// The kart drives at full throttle, eased to 0.75 while a steering button is held; a slowed
// player (slowing effect) gets no input at all and coasts to a stop. Input is written also
// before the countdown ends and after the round: the kart ignores it while it is not started.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace moorgame {

class ButtonStick;
class KartController;

class PlayerInput : public engine::Component {
public:
    engine::Ptr<KartController> _playerKartController;  // set in the kart template
    float slowFactor = 0.0f;  // the last throttle reduction applied
    bool slowPlayer = false;  // set by the slowing effect; cleared on wake

    void Awake() override;
    void Update() override;

private:
    engine::Ptr<ButtonStick> _buttonStick;
    bool _buttonStickNotNull = false;
};

}  // namespace moorgame
