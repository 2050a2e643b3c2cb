#pragma once
// CanvasCamera: gives its canvas the main camera to be drawn through, when it wakes.

#include "engine/core/Component.h"

namespace moorgame {

class CanvasCamera : public engine::Component {
public:
    void Awake() override;
};

}  // namespace moorgame
