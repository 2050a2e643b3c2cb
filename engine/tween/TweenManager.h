#pragma once
// TweenManager: the engine system that owns and advances every tween of a world (order 200,
// frame step 7). Game code uses the Tweens facade and the Tween handles (Tween.h); this header
// is for the engine and tests.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

struct SequenceCallback {
    float at = 0.0f;
    std::function<void()> fn;
    bool fired = false;
};

// One tween or sequence in its slot.
struct TweenData {
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    bool started = false;  // the delay is over and the start values are read
    bool completed = false;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool hasFrom = false;
    bool hasTarget = false;
    bool shortestAngles = false;
    int parent = -1;  // slot of the sequence playing it
    ObjectId target;  // what it writes (or SetTarget)
    ObjectId owner;   // the target's GameObject
    Ease ease = Easing::kDefault;
    float overshoot = Easing::kDefaultOvershoot;
    float duration = 0.0f;  // one loop, seconds
    float delay = 0.0f;
    float time = 0.0f;  // seconds since it began, delay included
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int loopsDone = 0;  // sequences: loops already played through
    int dims = 0;
    float from[4]{}, to[4]{};
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    std::function<void()> onStart, onUpdate, onComplete;
    // Sequences
    float seqStart = 0.0f;   // where it starts inside its sequence
    float seqEnd = 0.0f;     // the sequence's end so far (Append goes here)
    float lastStart = 0.0f;  // where the last appended item started (Join goes here)
    std::vector<uint32_t> children;
    std::vector<SequenceCallback> callbacks;
};

class TweenManager final : public EngineSystem {
public:
    TweenManager();
    int order() const override { return 200; }
    void OnLateFrame(float dt) override;

    static TweenManager& Get();

    // A new tween of dims floats moving to the values at to; it moves from this frame's step 7.
    Tween Create(int dims, const float* to, float duration, std::function<void(float*)> get,
                 std::function<void(const float*)> set, const Object* target);
    Sequence CreateSequence();

    TweenData* Resolve(uint32_t slot, uint32_t generation);
    void Kill(uint32_t slot, bool complete);
    // Moves a running tween into a sequence at a start time; false if it cannot go there.
    bool Adopt(uint32_t sequenceSlot, uint32_t childSlot, float at);
    // After a child's delay or loops changed: its sequence lasts long enough for it.
    void Regrow(uint32_t slot);
    int KillTarget(const Object& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object& target) const;

    // Tweens and sequences running on their own (not inside a sequence).
    int activeCount() const;

private:
    uint32_t Allocate();
    void Free(uint32_t slot);
    // Plays the tween (or sequence) to t seconds after it began; true once it is finished.
    bool Apply(uint32_t slot, float t);
    bool ApplyTween(TweenData& d, float t);
    bool ApplySequence(uint32_t slot, float t);
    void PlaySequenceTo(uint32_t slot, float local);
    void ResetSequence(uint32_t slot);
    void CompleteNow(uint32_t slot);
    void Start(TweenData& d);
    static float TotalLength(const TweenData& d);
    bool Matches(const TweenData& d, const Object& target, bool isGameObject) const;

    std::deque<TweenData> _slots;  // a deque: entries stay put while callbacks add tweens
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _running;
};

}  // namespace engine
