/*
 * Computes how many screen pixels one canvas unit covers.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f ||
        screenHeight <= 0.0f) {
        return 1.0f;
    }
    float logW = std::log2(screenWidth / referenceResolution.x);
    float logH = std::log2(screenHeight / referenceResolution.y);
    float t = Mathf::Clamp01(matchWidthOrHeight);
    // A 2560x720 screen against 1280x720 has logs 1 and 0; at t = 0.5 the factor is 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * t);
}

}  // namespace engine
