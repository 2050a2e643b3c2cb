#pragma once
// Canvas: the root of a UI tree. Its RectTransform covers the whole screen (in canvas units, see
// RectTransform.h); canvases are drawn in ascending sortingOrder (ties in the order they were
// enabled), and inside a canvas elements draw depth first in sibling order, so later siblings and
// children lie on top.
//
// The draw walk (CollectDrawList) is what the renderer calls each frame: it lists every visible
// graphic with its screen rectangle and final colour, in draw order, without allocating once the
// output vector has grown.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera a ScreenSpaceCamera canvas is drawn through (the renderer falls back to overlay
    // drawing without one).
    Ptr<Camera> worldCamera;
    float planeDistance = 100.0f;  // metres in front of worldCamera
    int sortingOrder = 0;

    // Screen pixels per canvas unit: from a CanvasScaler on the same object, else 1.
    float scaleFactor() const;
    // No Canvas above this one.
    bool isRootCanvas() const;
    // The frame of the canvas's own rectangle (the whole screen for a root canvas).
    UIFrame rootFrame() const;

    // Appends the canvas's visible graphics in draw order.
    void CollectDrawList(std::vector<UIDrawItem>& out) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
