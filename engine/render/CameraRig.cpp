#include "engine/render/CameraRig.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// The share of the gap closed in dt with a damping time constant.
float Follow(float damping, float dt) { return damping > 0.0f ? 1.0f - std::exp(-dt / damping) : 1.0f; }

}  // namespace

void FollowCamera::OnEnable() {
    RenderWorld::Get().Add(*this);
    _snap = true;
}

void FollowCamera::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

void FollowCamera::SetTargets(Transform* follow, Transform* lookAt) {
    _follow = follow;
    _lookAt = lookAt;
    _snap = true;
}

void FollowCamera::Advance(float dt) {
    Transform& self = transform();
    Transform* follow = _follow.get();
    Transform* look = _lookAt.get();
    if (!follow && !look) return;

    if (follow) {
        // Offset turns with the heading only: a kart rolling on a slope does not roll the camera
        // with it.
        Vector3 fwd = follow->forward();
        const float ownYaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
        if (_snap || heading == Heading::Target) {
            _yaw = ownYaw;
        } else {
            // Travelling: turn towards the way it moved since the last frame, once it moves at a
            // walking pace or more (frames without a physics step see no movement and keep it).
            Vector3 moved = follow->position() - _lastFollowPosition;
            moved.y = 0.0f;
            if (dt > 0.0f && moved.magnitude() > 1.0f * dt) {
                const float travelYaw = std::atan2(moved.x, moved.z) * Mathf::Rad2Deg;
                _yaw += Mathf::DeltaAngle(_yaw, travelYaw) * Follow(rotationDamping * 2.0f, dt);
            }
        }
        _lastFollowPosition = follow->position();
        Vector3 goal = follow->position() + Quaternion::Euler(0.0f, _yaw, 0.0f) * followOffset;
        _smoothPosition = _snap ? goal : Vector3::LerpUnclamped(_smoothPosition, goal, Follow(positionDamping, dt));
    } else if (_snap) {
        _smoothPosition = self.position();
    }

    Vector3 shake;
    if (RenderWorld* rw = RenderWorld::Find()) shake = rw->ShakeAt(_smoothPosition);
    self.SetPosition(_smoothPosition + shake);

    if (look) {
        Vector3 dir = look->position() + Vector3(0, lookHeight, 0) - self.position();
        if (dir.sqrMagnitude() > 1e-8f) {
            Quaternion goal = Quaternion::LookRotation(dir);
            self.SetRotation(_snap ? goal : Quaternion::Slerp(self.rotation(), goal, Follow(rotationDamping, dt)));
        }
    }
    _snap = false;
}

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
    RenderWorld::Get().AddImpulse(transform().position(), velocity * amplitude, duration, radius);
}

void ImpulseSource::GenerateImpulse() { GenerateImpulse(transform().forward()); }

}  // namespace engine
