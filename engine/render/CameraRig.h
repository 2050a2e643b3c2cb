#pragma once
// The camera rig: a follow camera that trails a target and keeps looking at another, and an
// impulse source whose impulses shake every follow camera within its reach.
//
// Both move in RenderWorld's late-frame pass, after the game's LateUpdates, so the camera sees
// the karts where this frame left them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class FollowCamera final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Follows `follow` and looks at `lookAt`; either may be null. The first frame after a new
    // target snaps into place instead of sweeping across the arena.
    void SetTargets(Transform* follow, Transform* lookAt);
    Transform* follow() const { return _follow.get(); }
    Transform* lookAt() const { return _lookAt.get(); }

    // Which way "behind" the follow target is: its own heading, or the way it travels (for a
    // target that rolls, such as a kart's sphere, whose own heading spins with the rolling).
    enum class Heading { Target, Travel };
    Heading heading = Heading::Target;
    // Where the camera sits, in the follow heading's frame (x right, y up, z forward).
    Vector3 followOffset{0.0f, 3.5f, -7.5f};
    // Aim point above the look-at target, metres.
    float lookHeight = 1.0f;
    // Seconds to close most of the gap (0: rigid).
    float positionDamping = 0.25f;
    float rotationDamping = 0.1f;

    // Moves and turns the camera (RenderWorld calls it once a frame).
    void Advance(float dt);

private:
    friend class RenderWorld;
    Ptr<Transform> _follow, _lookAt;
    Vector3 _smoothPosition;
    Vector3 _lastFollowPosition;
    float _yaw = 0.0f;  // degrees, the heading the offset turns with
    bool _snap = true;
    int _slot = -1;
};

// Emits camera shakes. The shake swings along the impulse's direction and fades out over
// `duration`; cameras farther than `radius` from the source feel nothing (0: everywhere).
class ImpulseSource final : public Component {
public:
    float amplitude = 0.4f;  // metres per unit of impulse
    float duration = 0.5f;   // seconds
    float radius = 0.0f;     // metres

    void GenerateImpulse(Vector3 velocity);
    // Along the source's own forward direction.
    void GenerateImpulse();
};

}  // namespace engine
