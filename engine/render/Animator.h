#pragma once
// Animator: a small state machine that poses a model's bones (child transforms) from trigger,
// bool, float and integer parameters. Parameters are addressed by ids hashed once from their
// names (Animator::StringToHash), so per-frame calls do no string work.
//
// Design decisions:
// - A state is a pose: rotation and position offsets from each bone's rest pose, plus an
//   optional swing (a sine on the rotation) for idle breathing or flailing arms. Changing state
//   cross-fades from wherever the bones are.
// - Transitions are checked in the order they were added; the first whose trigger is set and
//   whose source state matches (or any state) picks the state. A consuming transition clears
//   its trigger when taken; a non-consuming one leaves the trigger for the game to reset, which
//   suits code that sets and resets triggers every frame (the kart's driver).
// - Evaluated once per frame after every LateUpdate (RenderWorld), headless too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

struct BoneTarget {
    std::string bone;  // path below the animator's object ("Body/Head")
    Vector3 euler;     // degrees, added to the rest rotation
    Vector3 offset;    // metres, added to the rest position
    Vector3 swing;     // degrees of sine swing on top of euler
};

struct AnimatorStateDesc {
    std::string name;
    std::vector<BoneTarget> bones;
    float blendSeconds = 0.15f;  // cross-fade into this state
    float swingFrequency = 0.0f; // Hz of the bones' swing
    float minSeconds = 0.0f;     // transitions out wait this long
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : _name(std::move(name)) {}

    // The first state added is where the animator starts.
    void AddState(AnimatorStateDesc state);
    void AddAnyStateTransition(std::string_view trigger, std::string_view toState, bool consume = true);
    void AddTransition(std::string_view fromState, std::string_view trigger, std::string_view toState,
                       bool consume = true);

    int stateCount() const { return static_cast<int>(_states.size()); }
    int FindState(std::string_view name) const;  // -1 when unknown
    const std::string& name() const { return _name; }

private:
    friend class Animator;
    struct Target {
        int bone;
        Vector3 euler, offset, swing;
    };
    struct State {
        AnimatorStateDesc desc;
        int hash;
        std::vector<Target> targets;
    };
    struct Transition {
        int from;  // -1: any state
        int trigger;
        int to;
        bool consume;
    };
    std::string _name;
    std::vector<std::string> _bones;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
};

class Animator final : public Component {
public:
    // FNV-1a of the name; the same value in every run.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    void OnEnable() override;
    void OnDisable() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    float speed = 1.0f;

    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetTrigger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;

    // Hash of the current state's name (0 before the first evaluation or without a controller).
    int currentStateHash() const;
    std::string_view currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateHash() == StringToHash(name); }

    // Advances the state machine and poses the bones (RenderWorld calls it once a frame).
    void Evaluate(float dt);

private:
    friend class RenderWorld;
    enum class ParamKind : uint8_t { Trigger, Bool, Float, Int };
    struct Param {
        int id;
        ParamKind kind;
        float value;
    };
    struct Bone {
        Ptr<Transform> t;
        Vector3 restPosition, fromPosition;
        Quaternion restRotation, fromRotation;
    };
    Param* FindParam(int id);
    const Param* FindParam(int id) const;
    void SetParam(int id, ParamKind kind, float value);
    void Bind();
    void Enter(int state);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Param> _params;
    std::vector<Bone> _bones;
    bool _bound = false;
    int _state = -1;
    float _stateTime = 0.0f;
    float _blend = 1.0f;
    int _slot = -1;
};

}  // namespace engine
