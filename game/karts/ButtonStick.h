#pragma once
// ButtonStick: the two on-screen steering buttons as one stick. Pressing a button steers fully
// that way; releasing either one straightens the kart, even while the other is still held.
// The throttle is always full: the kart never stops driving forward.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace moorgame {

class ButtonStick : public engine::Component {
public:
    // (steering -1, 0 or +1, throttle 1).
    engine::Vector2 Direction() const { return {_horizontal, 1.0f}; }

    // Bound to the press and release events of the left and right buttons.
    void LeftPress();
    void RightPress();
    void LeftRelease();
    void RightRelease();

private:
    float _horizontal = 0.0f;
};

}  // namespace moorgame
