#pragma once
// SafeArea: fits its panel into the screen's safe area (clear of notches and rounded corners)
// by setting the panel's anchors when it wakes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace moorgame {

class SafeArea : public engine::Component {
public:
    engine::Ptr<engine::RectTransform> panel;  // its own rect transform
    engine::Rect safeArea;                     // screen pixels, lower-left origin
    engine::Vector2 minAnchor;
    engine::Vector2 maxAnchor;

    void Awake() override;
};

}  // namespace moorgame
