#pragma once
// ParticleSystem: short-lived sprites emitted from a shape (boost flames, pickup sparkles,
// death puffs, the shield's cloud, the boost look's speed streaks).
//
// Design decisions:
// - Simulated once per frame after every LateUpdate (RenderWorld), headless too, so game code
//   that asks isPlaying() gets the same answer with or without a window.
// - Each system draws from its own random sequence: particles never disturb the game's seeded
//   random generator, so a round plays the same with or without visuals.
// - Particle storage is reserved up to maxParticles; a running system does not allocate.
//
// Lifecycle: Play() starts emitting (restarting a finished system); Stop() stops emitting and
// lets live particles fade out (isPlaying() is false at once); Stop(StopEmittingAndClear) also
// removes them. A non-looping system stops playing by itself once its duration has passed and
// its last particle died. With playOnAwake the system plays whenever it is enabled; disabling
// it (or its object) clears it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSpace { Local = 0, World = 1 };
enum class ParticleShape { Point = 0, Sphere = 1, Cone = 2, Box = 3, Ring = 4 };
enum class ParticleRenderMode { Billboard = 0, Stretched = 1 };
enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees
    float lifetime = 1.0f;
    float age = 0.0f;
};

class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        FloatRange startLifetime{1.0f};
        FloatRange startSpeed{5.0f};
        FloatRange startSize{0.5f};
        FloatRange startRotation{0.0f};
        Color startColor = Color::white();
        Color startColorB = Color::white();  // each particle starts somewhere between the two
        float gravityModifier = 0.0f;        // multiples of 9.81 m/s² downwards
        float drag = 0.0f;                   // fraction of speed lost per second
        int maxParticles = 1000;
        ParticleSpace simulationSpace = ParticleSpace::Local;
        float simulationSpeed = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;     // particles per second
        float rateOverDistance = 0.0f;  // particles per metre the system moves
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.0f;  // cone half-angle, degrees; the cone opens along local +z
        float radius = 0.5f;
        Vector3 boxSize{1, 1, 1};
        bool randomDirection = false;  // otherwise outwards (sphere, ring) or along the cone
    };
    struct LookModule {
        bool colorOverLifetime = false;  // fade from the start colour to endColor
        Color endColor = Color::clear();
        float endSize = 1.0f;  // size multiplier at the end of life
        ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
        float lengthScale = 2.0f;  // stretched particles: length per unit of speed × size
        BlendMode blend = BlendMode::Additive;
        std::shared_ptr<Texture> texture;  // null: a soft round dot
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LookModule look;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Emits count particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances the system by dt seconds (RenderWorld calls it once a frame).
    void Simulate(float dt);

private:
    friend class RenderWorld;
    void EmitOne(const Matrix4x4& toSpace, const Quaternion& rotationToSpace);
    float RandomValue();
    float RandomRange(FloatRange r) { return r.min + (r.max - r.min) * RandomValue(); }
    void EnforceCap();

    std::vector<Particle> _particles;
    uint32_t _rng = 0;
    float _time = 0.0f;      // time in the current cycle
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f; // fractional particles owed
    float _distanceCarry = 0.0f;
    Vector3 _lastPosition;
    bool _hasLastPosition = false;
    bool _playing = false;
    bool _emitting = false;
    bool _freshCycle = false;  // bursts at time 0 of the cycle are still due
    int _slot = -1;
};

}  // namespace engine
