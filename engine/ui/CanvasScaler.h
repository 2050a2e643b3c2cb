#pragma once
// CanvasScaler: sizes a canvas's layout for the screen. With ScaleWithScreenSize (the default)
// a layout authored at referenceResolution keeps its proportions: the scale factor blends the
// width and height ratios logarithmically by matchWidthOrHeight (0 = match width, 1 = height).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only

    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
