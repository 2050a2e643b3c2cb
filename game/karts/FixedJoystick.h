#pragma once
// FixedJoystick: a joystick widget that stays where it was placed. A scene may carry one; the
// steering buttons drive the kart and nothing reads it.

#include "engine/core/Component.h"

namespace moorgame {

class FixedJoystick : public engine::Component {};

}  // namespace moorgame
