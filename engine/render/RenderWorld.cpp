/*
 * Keeps one flat list per kind of visual, advances the moving ones each late frame and passes
 * drawing to the backend. An item's _slot mirrors its index in its list, with -1 for unlisted, and
 * the add and remove helpers keep the two in step. Camera shakes are stored as impulses, which
 * OnLateFrame ages and drops, while ShakeAt works out their sum on demand.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return World::Current().System<RenderWorld>(); }

RenderWorld* RenderWorld::Find() { return World::HasCurrent() ? World::Current().GetSystem<RenderWorld>() : nullptr; }

template <typename T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item) {
    // A second Add of a listed item does nothing, so no item is advanced twice in a frame.
    if (item._slot >= 0) return;
    item._slot = static_cast<int>(list.size());
    list.push_back(&item);
}

// Fills the gap with the last item: removing A from [A, B, C] leaves [C, B] with C's slot now 0.
// List order is therefore not kept.
template <typename T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item) {
    int slot = item._slot;
    // An unlisted item, or a slot that now holds another item, makes the removal a no-op.
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<size_t>(slot)] != &item) return;
    T* last = list.back();
    list[static_cast<size_t>(slot)] = last;
    last->_slot = slot;
    list.pop_back();
    // Must come last: when item is itself the last entry, the swap above has just written its old
    // slot back.
    item._slot = -1;
}

// Erasing shifts the later items down, so back() stays the newest; their slots must then be
// renumbered, at linear cost.
template <typename T>
void RenderWorld::RemoveOrdered(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    list.erase(it);
    item._slot = -1;
    for (size_t i = 0; i < list.size(); ++i) list[i]->_slot = static_cast<int>(i);
}

void RenderWorld::Add(MeshRenderer& r) { AddTo(_meshes, r); }
void RenderWorld::Remove(MeshRenderer& r) { RemoveFrom(_meshes, r); }
void RenderWorld::Add(Light& l) { AddTo(_lights, l); }
void RenderWorld::Remove(Light& l) { RemoveOrdered(_lights, l); }
void RenderWorld::Add(RenderEnvironment& e) { AddTo(_environments, e); }
void RenderWorld::Remove(RenderEnvironment& e) { RemoveOrdered(_environments, e); }
void RenderWorld::Add(LineRenderer& l) { AddTo(_lines, l); }
void RenderWorld::Remove(LineRenderer& l) { RemoveFrom(_lines, l); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(_particles, p); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(_particles, p); }
void RenderWorld::Add(Animator& a) { AddTo(_animators, a); }
void RenderWorld::Remove(Animator& a) { RemoveFrom(_animators, a); }
void RenderWorld::Add(Animation& a) { AddTo(_animations, a); }
void RenderWorld::Remove(Animation& a) { RemoveFrom(_animations, a); }
void RenderWorld::Add(WorldText& t) { AddTo(_texts, t); }
void RenderWorld::Remove(WorldText& t) { RemoveFrom(_texts, t); }
void RenderWorld::Add(FollowCamera& c) { AddTo(_followers, c); }
void RenderWorld::Remove(FollowCamera& c) { RemoveFrom(_followers, c); }

void RenderWorld::AddImpulse(Vector3 origin, Vector3 velocity, float duration, float radius) {
    // Also keeps the division by duration in ShakeAt valid.
    if (duration <= 0.0f) return;
    // A shake storm (many explosions at once) keeps only the newest few.
    if (_impulses.size() >= 16) _impulses.erase(_impulses.begin());
    // A negative radius becomes 0, which ShakeAt reads as unlimited reach.
    _impulses.push_back({origin, velocity, duration, std::max(radius, 0.0f), 0.0f});
}

Vector3 RenderWorld::ShakeAt(Vector3 point) const {
    Vector3 sum;
    for (const Impulse& i : _impulses) {
        // With radius 10, a point 4 away feels 0.6 of the shake and one 10 or more away feels
        // none.
        float reach = i.radius > 0.0f ? 1.0f - Mathf::Clamp01(Vector3::Distance(point, i.origin) / i.radius) : 1.0f;
        if (reach <= 0.0f) continue;
        float t = i.age / i.duration;
        // Halfway through, a quarter of the strength is left.
        float fade = (1.0f - t) * (1.0f - t);
        // A few damped back-and-forth swings along the impulse direction.
        float swing = std::sin(t * 6.0f * Mathf::PI);
        sum += i.velocity * (swing * fade * reach);
    }
    return sum;
}

void RenderWorld::OnLateFrame(float dt) {
    _visualTime += dt;
    for (Impulse& i : _impulses) i.age += dt;
    // Dropped right after ageing, so the followers below do not meet an expired impulse.
    std::erase_if(_impulses, [](const Impulse& i) { return i.age >= i.duration; });
    // Index loops: a callback may enable or disable another visual (lists change size).
    for (size_t i = 0; i < _animations.size(); ++i) _animations[i]->Advance(dt);
    for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->Evaluate(dt);
    for (size_t i = 0; i < _particles.size(); ++i) _particles[i]->Simulate(dt);
    for (size_t i = 0; i < _followers.size(); ++i) _followers[i]->Advance(dt);
}

void RenderWorld::OnRender() {
    if (_backend) _backend->Render(*this);
}

}  // namespace engine
