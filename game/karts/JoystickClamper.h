#pragma once
// JoystickClamper: limits for an on-screen joystick's travel. The steering buttons replaced the
// joystick; the values are kept with the player's kart but nothing reads them.

namespace moorgame {

struct JoystickClamper {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float yMax = 1.0f;
};

}  // namespace moorgame
