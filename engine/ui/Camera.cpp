/*
 * Finds the scene's main camera and maps world points to screen pixels. Nothing is cached: aspect
 * and projection read the device size afresh and scale it by the viewport rect.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
    Camera* found = nullptr;
    World::Current().ForEachObject([&](GameObject& o) {
        // The walk is not cut short after a match; testing found first keeps the earliest camera.
        if (found || !o.activeInHierarchy() || o.destroyPending() || o.tag != "MainCamera") return;
        if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
    });
    return found;
}

float Camera::aspect() const {
    const DeviceInfo& d = Platform::device();
    float w = static_cast<float>(d.screenWidth) * rect.width;
    float h = static_cast<float>(d.screenHeight) * rect.height;
    return h > 0.0f ? w / h : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const DeviceInfo& d = Platform::device();
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    // At 60 degrees and 10 m ahead this is tan(30°) * 10 = 5.77, so a point 5.77 m up has ndcY 1,
    // the viewport's top edge.
    float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * local.z;
    // Keeps a point in the camera's own plane from dividing by zero.
    if (std::fabs(halfHeight) < 1e-9f) halfHeight = 1e-9f;
    float ndcY = local.y / halfHeight;
    float ndcX = local.x / (halfHeight * aspect());
    float vw = static_cast<float>(d.screenWidth) * rect.width;
    float vh = static_cast<float>(d.screenHeight) * rect.height;
    return {rect.x * static_cast<float>(d.screenWidth) + (ndcX * 0.5f + 0.5f) * vw,
            rect.y * static_cast<float>(d.screenHeight) + (ndcY * 0.5f + 0.5f) * vh, local.z};
}

}  // namespace engine
