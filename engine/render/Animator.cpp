/*
 * Builds a controller whose states refer to bones by index, then runs it on an object's child
 * transforms. The controller is shared and read-only while animating; parameters, current state
 * and blend live in each Animator. Evaluate binds the bones once, takes at most one transition,
 * advances the state and writes every bound bone's local pose. States must be added before the
 * transitions that name them and before the first evaluation.
 */
#include "engine/render/Animator.h"

#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// ----- Controller -----------------------------------------------------------------------------

void AnimatorController::AddState(AnimatorStateDesc desc) {
    State s;
    s.hash = Animator::StringToHash(desc.name);
    // All states share one bone list, so each path is bound once. If one state adds "Body" and
    // "Body/Head" as 0 and 1, a later state naming "Body/Head" reuses 1.
    for (const BoneTarget& b : desc.bones) {
        int index = -1;
        for (size_t i = 0; i < _bones.size(); ++i) {
            if (_bones[i] == b.bone) index = static_cast<int>(i);
        }
        if (index < 0) {
            index = static_cast<int>(_bones.size());
            _bones.push_back(b.bone);
        }
        s.targets.push_back({index, b.euler, b.offset, b.swing});
    }
    // Moved last, because the hash and the targets above are read from desc.
    s.desc = std::move(desc);
    _states.push_back(std::move(s));
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].desc.name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::AddAnyStateTransition(std::string_view trigger, std::string_view toState, bool consume) {
    // Names become indices here, so the state must already exist. Where asserts are compiled out,
    // an unknown name drops the transition.
    int to = FindState(toState);
    assert(to >= 0 && "transition to a state the controller does not have");
    if (to >= 0) _transitions.push_back({-1, Animator::StringToHash(trigger), to, consume});
}

void AnimatorController::AddTransition(std::string_view fromState, std::string_view trigger,
                                       std::string_view toState, bool consume) {
    int from = FindState(fromState), to = FindState(toState);
    assert(from >= 0 && to >= 0 && "transition between states the controller does not have");
    if (from >= 0 && to >= 0) _transitions.push_back({from, Animator::StringToHash(trigger), to, consume});
}

// ----- Animator -------------------------------------------------------------------------------

void Animator::OnEnable() { RenderWorld::Get().Add(*this); }
void Animator::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

// Clearing the binding and the state makes the next Evaluate bind the new bones and start in state
// 0. Parameters are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _bones.clear();
    _bound = false;
    _state = -1;
}

Animator::Param* Animator::FindParam(int id) {
    for (Param& p : _params) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
    for (const Param& p : _params) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// An id has a single slot whatever its kind, so setting it as another kind replaces the old value.
void Animator::SetParam(int id, ParamKind kind, float value) {
    if (Param* p = FindParam(id)) {
        p->kind = kind;
        p->value = value;
        return;
    }
    _params.push_back({id, kind, value});
}

void Animator::SetTrigger(int id) { SetParam(id, ParamKind::Trigger, 1.0f); }
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id)) p->value = 0.0f;
}
bool Animator::GetTrigger(int id) const {
    const Param* p = FindParam(id);
    // Only this getter checks the kind; GetBool also reads true for a set trigger or a non-zero
    // number.
    return p && p->kind == ParamKind::Trigger && p->value != 0.0f;
}
void Animator::SetBool(int id, bool value) { SetParam(id, ParamKind::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->value != 0.0f;
}
void Animator::SetFloat(int id, float value) { SetParam(id, ParamKind::Float, value); }
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    return p ? p->value : 0.0f;
}
// Stored as a float, so whole numbers are exact only up to 16777216 in size.
void Animator::SetInteger(int id, int value) { SetParam(id, ParamKind::Int, static_cast<float>(value)); }
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p ? static_cast<int>(p->value) : 0;
}

int Animator::currentStateHash() const {
    if (!_controller || _state < 0) return 0;
    return _controller->_states[static_cast<size_t>(_state)].hash;
}

std::string_view Animator::currentStateName() const {
    if (!_controller || _state < 0) return {};
    return _controller->_states[static_cast<size_t>(_state)].desc.name;
}

// The rest pose is whatever local pose the bones have at this moment, so it must be in place
// before the first evaluation. A missing bone still gets an entry, since the states' targets index
// this list.
void Animator::Bind() {
    _bound = true;
    _bones.clear();
    for (const std::string& path : _controller->_bones) {
        Bone b;
        Transform* t = transform().Find(path);
        if (!t) Log::Warning("Animator on " + name() + ": no bone " + path);
        b.t = t;
        if (t) {
            b.restPosition = b.fromPosition = t->localPosition();
            b.restRotation = b.fromRotation = t->localRotation();
        }
        _bones.push_back(b);
    }
}

void Animator::Enter(int state) {
    _state = state;
    _stateTime = 0.0f;
    _blend = 0.0f;
    // The fade starts from the present pose, not the old state's goal, so a change in mid-fade
    // does not jump.
    for (Bone& b : _bones) {
        if (Transform* t = b.t.get()) {
            b.fromPosition = t->localPosition();
            b.fromRotation = t->localRotation();
        }
    }
}

void Animator::Evaluate(float dt) {
    if (!_controller || _controller->_states.empty()) return;
    if (!_bound) Bind();
    if (_state < 0) Enter(0);
    // Scales the state clock and the cross-fade alike, so minSeconds and blendSeconds stretch at
    // lower speeds.
    dt *= speed;
    const auto& states = _controller->_states;

    // Triggers set during the wait are not consumed; they stay set and can fire once it is over.
    if (_stateTime >= states[static_cast<size_t>(_state)].desc.minSeconds) {
        for (const auto& tr : _controller->_transitions) {
            if (tr.from >= 0 && tr.from != _state) continue;
            Param* p = FindParam(tr.trigger);
            // Any non-zero parameter fires, so bools and numbers can drive transitions too.
            if (!p || p->value == 0.0f) continue;
            if (tr.consume) p->value = 0.0f;
            // A transition to the current state does not restart it, but it still consumes its
            // trigger and ends the search.
            if (tr.to != _state) Enter(tr.to);
            break;
        }
    }

    // Looked up after the transition check, which may have changed the state.
    const auto& st = states[static_cast<size_t>(_state)];
    _stateTime += dt;
    // With blendSeconds 0.15 and dt 0.05, the first step gives 1/3, which SmoothStep eases to
    // about 0.26. A blend of 0 seconds reaches the pose at once.
    _blend = st.desc.blendSeconds > 0.0f ? Mathf::Clamp01(_blend + dt / st.desc.blendSeconds) : 1.0f;
    float w = Mathf::SmoothStep(0.0f, 1.0f, _blend);
    // Enter zeroes the state time, so a swing starts from its middle: at 0.5 Hz it peaks after
    // half a second.
    float wave = st.desc.swingFrequency > 0.0f ? std::sin(2.0f * Mathf::PI * st.desc.swingFrequency * _stateTime) : 0.0f;

    // Bones the state does not name go back to rest.
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        Transform* t = b.t.get();
        if (!t) continue;
        Vector3 euler, offset;
        // If a state names a bone twice, the last entry wins.
        for (const auto& target : st.targets) {
            if (target.bone == static_cast<int>(i)) {
                euler = target.euler + target.swing * wave;
                offset = target.offset;
            }
        }
        // Multiplying on the right turns the bone about its own rest axes.
        Quaternion goal = b.restRotation * Quaternion::Euler(euler);
        t->SetLocalRotation(Quaternion::Slerp(b.fromRotation, goal, w));
        t->SetLocalPosition(Vector3::Lerp(b.fromPosition, b.restPosition + offset, w));
    }
}

}  // namespace engine
