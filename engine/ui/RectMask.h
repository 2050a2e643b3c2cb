#pragma once
// RectMask: clips the drawing and the touches of its children to its own rectangle (a carousel's
// viewport, a scroll list).

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
