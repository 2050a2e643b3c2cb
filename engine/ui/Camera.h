#pragma once
// Camera: what the renderer draws the 3D scene through, as plain data. The main camera is the
// first enabled camera on an active object tagged "MainCamera".

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera final : public Component {
public:
    enum class ClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, metres
    // Which of the renderer's pipelines draws this camera; -1 is the default one.
    int rendererIndex = -1;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;  // cameras draw in ascending depth
    int cullingMask = -1;
    Rect rect{0, 0, 1, 1};  // viewport, fractions of the screen

    static Camera* main();
    // Width over height of the camera's viewport on the current screen.
    float aspect() const;
    // Screen pixels (lower-left origin) and, in z, the distance in front of the camera in metres.
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
