/*
 * Emits, moves and retires particles on the CPU. Play resets the clock and the carries; each
 * Simulate call then ages and moves the live particles before it emits new ones, so a newborn
 * first moves in the next step. Emission comes from timed bursts, a rate over time and a rate over
 * distance, all of which end in EmitOne. Particles are stored in the emitter's space or in world
 * space, and the choice decides how spawn positions and gravity are converted.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxReserve = 8192;

// Scrambles a running counter so that systems seeded one after another get unrelated streams. Zero
// is avoided because RandomValue would stay at zero for good, and because zero marks a system as
// not yet seeded.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x ? x : 1u;
}

}  // namespace

void ParticleSystem::OnEnable() {
    if (_rng == 0) _rng = NextSeed();
    RenderWorld::Get().Add(*this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(ParticleStopBehavior::StopEmittingAndClear);
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

// A xorshift step. The top 24 bits fit a float exactly, so the result is at least 0 and stays
// below 1.
float ParticleSystem::RandomValue() {
    if (_rng == 0) _rng = NextSeed();
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    // No restart while emission is running. Once a single cycle has ended and its particles are
    // fading, Play begins a new cycle and keeps them.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = main.startDelay;
    _emitCarry = 0.0f;
    _distanceCarry = 0.0f;
    _hasLastPosition = false;
    _freshCycle = true;
    // Limits just the memory reserved up front; a larger maxParticles can still be reached as the
    // vector grows.
    int reserve = std::min(std::max(main.maxParticles, 0), kMaxReserve);
    if (static_cast<int>(_particles.capacity()) < reserve) _particles.reserve(static_cast<size_t>(reserve));
}

// Without the clear, live particles go on ageing, since Simulate returns early for a stopped
// system only when none are left.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _playing = false;
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    Matrix4x4 toSpace;
    Quaternion rot = Quaternion::identity();
    // World-space particles are converted once at birth and stay behind when the emitter moves;
    // local ones keep the identity transform.
    if (main.simulationSpace == ParticleSpace::World) {
        toSpace = transform().localToWorldMatrix();
        rot = transform().rotation();
    }
    for (int i = 0; i < count; ++i) EmitOne(toSpace, rot);
}

void ParticleSystem::EmitOne(const Matrix4x4& toSpace, const Quaternion& rotationToSpace) {
    // At the cap new particles are dropped; older ones are not replaced.
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    Vector3 pos, dir{0, 0, 1};
    auto randomUnit = [&] {
        // An even height plus an even angle covers the sphere evenly, with no crowding at the
        // poles.
        float z = RandomValue() * 2.0f - 1.0f;
        float a = RandomValue() * 2.0f * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    // Kept below 90 degrees, where the tangent has no finite value.
    const float tanAngle = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    switch (shape.shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
            dir = randomUnit();
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses one eighth of the ball.
            pos = dir * (shape.radius * std::cbrt(RandomValue()));
            break;
        case ParticleShape::Cone: {
            float a = RandomValue() * 2.0f * Mathf::PI;
            // The square root does the same for a disc: a draw of 0.25 gives half the radius,
            // which encloses a quarter of the area.
            float r = std::sqrt(RandomValue());
            Vector3 disc{std::cos(a) * r, std::sin(a) * r, 0};
            pos = disc * shape.radius;
            // The lean grows with distance from the axis: the centre goes straight along z and the
            // rim leans by the full angle.
            dir = (Vector3(0, 0, 1) + disc * tanAngle).normalized();
            break;
        }
        case ParticleShape::Box:
            pos = {(RandomValue() - 0.5f) * shape.boxSize.x, (RandomValue() - 0.5f) * shape.boxSize.y,
                   (RandomValue() - 0.5f) * shape.boxSize.z};
            break;
        case ParticleShape::Ring: {
            float a = RandomValue() * 2.0f * Mathf::PI;
            Vector3 edge{std::cos(a), std::sin(a), 0};
            pos = edge * shape.radius;
            dir = (Vector3(0, 0, 1) + edge * tanAngle).normalized();
            break;
        }
    }
    if (shape.randomDirection) dir = randomUnit();
    Particle p;
    p.position = toSpace.MultiplyPoint(pos);
    // Only the rotation is applied, so the emitter's scale changes spawn positions but not speeds.
    p.velocity = (rotationToSpace * dir) * RandomRange(main.startSpeed);
    p.color = Color::Lerp(main.startColor, main.startColorB, RandomValue());
    p.size = RandomRange(main.startSize);
    p.rotation = RandomRange(main.startRotation);
    p.lifetime = std::max(1e-3f, RandomRange(main.startLifetime));
    _particles.push_back(p);
}

void ParticleSystem::EnforceCap() {
    int cap = std::max(main.maxParticles, 0);
    if (static_cast<int>(_particles.size()) > cap) _particles.resize(static_cast<size_t>(cap));
}

void ParticleSystem::Simulate(float dt) {
    dt *= main.simulationSpeed;
    if (dt <= 0.0f || (!_playing && _particles.empty())) return;

    // Age, move and retire the live particles.
    Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    // Local particles live in the emitter's axes, so world down is turned back into them.
    if (main.simulationSpace == ParticleSpace::Local) gravity = Quaternion::Inverse(transform().rotation()) * gravity;
    // Floored at zero so that strong drag stops a particle instead of reversing it: drag 5 with a
    // step of 0.3 would give -0.5.
    float keep = std::max(0.0f, 1.0f - main.drag * dt);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle, which avoids shifting the rest but does not
            // keep their order. The index stays put because the moved particle still needs its
            // update.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    // maxParticles may have been lowered since the last step.
    EnforceCap();

    if (_playing && _emitting) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            _delayLeft -= dt;
            // Time left over after the delay still counts: a delay of 0.1 and a step of 0.25 leave
            // 0.15 to emit in.
            step = _delayLeft < 0.0f ? -_delayLeft : 0.0f;
            if (_delayLeft < 0.0f) _delayLeft = 0.0f;
        }
        Matrix4x4 toSpace;
        Quaternion rot = Quaternion::identity();
        if (main.simulationSpace == ParticleSpace::World) {
            toSpace = transform().localToWorldMatrix();
            rot = transform().rotation();
        }
        // The second test covers a delay that ends exactly on this step, so bursts at time 0 still
        // fire.
        if (step > 0.0f || (_freshCycle && _delayLeft <= 0.0f)) {
            float duration = std::max(main.duration, 0.0f);
            float prev = _time;
            float end = _time + step;
            // One pass per cycle touched. With duration 1, time 0.9 and a step of 0.3, the first
            // pass covers 0.9 to 1 and the second covers 0 to 0.2.
            while (true) {
                float segEnd = std::min(end, duration);
                if (emission.enabled) {
                    for (const ParticleBurst& b : emission.bursts) {
                        // The start is excluded and the end included, so a burst on a step
                        // boundary fires once. Bursts at time 0 depend on the fresh flag, and
                        // those later than the duration are not reached.
                        bool due = (_freshCycle && b.time <= 0.0f) || (b.time > prev && b.time <= segEnd);
                        if (due) {
                            for (int k = 0; k < b.count; ++k) EmitOne(toSpace, rot);
                        }
                    }
                    // The fraction is carried over: at 10 per second, steps of 0.25 emit 2, then
                    // 3.
                    _emitCarry += emission.rateOverTime * std::max(0.0f, segEnd - prev);
                    int n = static_cast<int>(_emitCarry);
                    _emitCarry -= static_cast<float>(n);
                    for (int k = 0; k < n; ++k) EmitOne(toSpace, rot);
                }
                _freshCycle = false;
                if (end < duration) {
                    _time = end;
                    break;
                }
                if (!main.loop) {  // one cycle only: live particles fade out
                    _time = duration;
                    _emitting = false;
                    break;
                }
                // A zero duration leaves no time over, so the loop ends after one pass.
                end = duration > 0.0f ? end - duration : 0.0f;
                prev = 0.0f;
                _freshCycle = true;
                if (end <= 0.0f) {
                    _time = 0.0f;
                    break;
                }
            }
        }
        // Trails that follow movement: particles per metre travelled.
        Vector3 here = transform().position();
        // The first step after Play just records the position, so distance covered before it emits
        // nothing.
        if (emission.enabled && emission.rateOverDistance > 0.0f && _hasLastPosition) {
            _distanceCarry += emission.rateOverDistance * Vector3::Distance(here, _lastPosition);
            int n = static_cast<int>(_distanceCarry);
            _distanceCarry -= static_cast<float>(n);
            for (int k = 0; k < n; ++k) EmitOne(toSpace, rot);
        }
        _lastPosition = here;
        _hasLastPosition = true;
    }
    // A finished single cycle counts as playing until its last particle is gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

}  // namespace engine
