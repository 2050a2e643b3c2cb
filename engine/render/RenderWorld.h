#pragma once
// RenderWorld: the world's registry of everything that draws, and the per-frame visual
// simulation (animators, transform clips, particles, the camera rig).
//
// Design decisions:
// - Components add themselves when enabled and leave when disabled, so the renderer walks
//   short flat lists instead of the scene graph; a list slot is kept in the component, so
//   leaving is O(1) and nothing allocates once the lists have grown.
// - The visuals advance in OnLateFrame (after every LateUpdate and after tweens), headless
//   too: game code that asks a particle system whether it plays gets the same answer with or
//   without a window.
// - The drawing itself is a RenderBackend (the windowed runtime's GL renderer) called in
//   OnRender; a headless run has none and pays nothing for it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Animator;
class Animation;
class FollowCamera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderEnvironment;
class WorldText;
class RenderWorld;

// Draws one frame of a RenderWorld (implemented by the windowed runtime).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(RenderWorld& world) = 0;
};

class RenderWorld final : public EngineSystem {
public:
    int order() const override { return 900; }
    void OnLateFrame(float dt) override;
    void OnRender() override;

    // The current world's registry, made on first use.
    static RenderWorld& Get();
    // The current world's registry if there is a world and it has one.
    static RenderWorld* Find();

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(RenderEnvironment& e);
    void Remove(RenderEnvironment& e);
    void Add(LineRenderer& l);
    void Remove(LineRenderer& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(WorldText& t);
    void Remove(WorldText& t);
    void Add(FollowCamera& c);
    void Remove(FollowCamera& c);

    // Starts a camera shake: every follow camera within reach feels it, fading with distance
    // from origin and over duration seconds. velocity is the direction and strength (metres).
    void AddImpulse(Vector3 origin, Vector3 velocity, float duration, float radius);
    // The summed shake offset at a point now (world metres).
    Vector3 ShakeAt(Vector3 point) const;

    const std::vector<MeshRenderer*>& meshRenderers() const { return _meshes; }
    const std::vector<LineRenderer*>& lineRenderers() const { return _lines; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }
    const std::vector<Animator*>& animators() const { return _animators; }
    const std::vector<Animation*>& animations() const { return _animations; }
    const std::vector<WorldText*>& worldTexts() const { return _texts; }
    const std::vector<FollowCamera*>& followCameras() const { return _followers; }
    // The most recently enabled sun and environment, or null.
    Light* sun() const { return _lights.empty() ? nullptr : _lights.back(); }
    RenderEnvironment* environment() const { return _environments.empty() ? nullptr : _environments.back(); }

    // Null detaches the backend; the caller keeps it alive while attached.
    void SetBackend(RenderBackend* backend) { _backend = backend; }
    RenderBackend* backend() const { return _backend; }

    // Seconds of visual time (drives sea waves, lava pulse, star twinkle).
    float visualTime() const { return _visualTime; }

private:
    struct Impulse {
        Vector3 origin, velocity;
        float duration, radius, age;
    };
    template <typename T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <typename T>
    static void RemoveFrom(std::vector<T*>& list, T& item);
    // Keeps enable order (the newest wins), for the sun and the environment.
    template <typename T>
    static void RemoveOrdered(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> _meshes;
    std::vector<Light*> _lights;
    std::vector<RenderEnvironment*> _environments;
    std::vector<LineRenderer*> _lines;
    std::vector<ParticleSystem*> _particles;
    std::vector<Animator*> _animators;
    std::vector<Animation*> _animations;
    std::vector<WorldText*> _texts;
    std::vector<FollowCamera*> _followers;
    std::vector<Impulse> _impulses;
    RenderBackend* _backend = nullptr;
    float _visualTime = 0.0f;
};

}  // namespace engine
