/*
 * Turns the device's safe area from pixels into anchors, which are fractions of the screen. This
 * happens once, on waking, so a later change of the area is not followed.
 */
#include "game/flow/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/RectTransform.h"

namespace moorgame {

void SafeArea::Awake() {
    panel = GetComponent<engine::RectTransform>();
    const engine::DeviceInfo& device = engine::Platform::device();
    safeArea = device.safeArea;
    const float w = static_cast<float>(device.screenWidth);
    const float h = static_cast<float>(device.screenHeight);
    // Guards the divisions below.
    if (w <= 0.0f || h <= 0.0f) {
        engine::Log::Warning("[SafeArea] The screen has no size; the panel keeps its anchors.");
        return;
    }
    // On a 2000 pixel wide screen, an area from x 100 with width 1800 gives 0.05 and 0.95.
    minAnchor = {safeArea.x / w, safeArea.y / h};
    maxAnchor = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
    if (engine::RectTransform* rt = panel.get()) {
        rt->anchorMin = minAnchor;
        rt->anchorMax = maxAnchor;
    }
}

}  // namespace moorgame
