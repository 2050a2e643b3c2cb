/*
 * Advances the tweens and sequences of a world once per frame. Creation takes a slot and puts it
 * on _running; OnLateFrame adds the frame time to each running slot and plays it to that absolute
 * time, and a sequence does the same for its children with times relative to their start. Playing
 * can run game callbacks that kill, complete or create tweens, so ending a tween only sets a flag,
 * and the slot is freed after the loop. Code that calls out must therefore test killed again
 * before it goes on. A freed slot gets a new generation, which turns old handles inert.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Frame times summed in floats fall a hair short (ten frames of 0.1 s make 0.99999994 s): ends
// within this much count as reached, so a tween takes the frames its duration says.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

TweenManager::TweenManager() {
    _running.reserve(256);
    _free.reserve(256);
}

TweenManager& TweenManager::Get() {
    World& world = World::Current();
    if (TweenManager* m = world.GetSystem<TweenManager>()) return *m;
    // Made first: a tween's callback may build the first canvas, and no system may be added
    // while the frame walks them.
    world.System<EventSystem>();
    return world.AddSystem<TweenManager>();
}

// ----- Slots ----------------------------------------------------------------------------------

uint32_t TweenManager::Allocate() {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    // The slot is reset to defaults except for its generation, which must survive: without it,
    // handles from the slot's previous use would match the new tween.
    TweenData& d = _slots[slot];
    // Keep the children list's storage for the next sequence in this slot.
    std::vector<uint32_t> children = std::move(d.children);
    children.clear();
    uint32_t generation = d.generation;
    d = TweenData{};
    d.generation = generation;
    d.children = std::move(children);
    d.inUse = true;
    return slot;
}

void TweenManager::Free(uint32_t slot) {
    TweenData& d = _slots[slot];
    if (!d.inUse) return;
    for (uint32_t child : d.children) Free(child);
    d.children.clear();
    d.inUse = false;
    d.killed = true;
    // Handles made before this point stop resolving. Zero is skipped on wrap-around because a
    // default-constructed Tween holds generation 0 and must never match a slot.
    if (++d.generation == 0) d.generation = 1;
    // Drops whatever the callables captured now, not when the slot is next used.
    d.get = nullptr;
    d.set = nullptr;
    d.onStart = nullptr;
    d.onUpdate = nullptr;
    d.onComplete = nullptr;
    _free.push_back(slot);
}

TweenData* TweenManager::Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= _slots.size()) return nullptr;
    TweenData& d = _slots[slot];
    return d.inUse && d.generation == generation ? &d : nullptr;
}

Tween TweenManager::Create(int dims, const float* to, float duration, std::function<void(float*)> get,
                           std::function<void(const float*)> set, const Object* target) {
    uint32_t slot = Allocate();
    TweenData& d = _slots[slot];
    // from and to hold four floats, so dims is kept within 0 to 4 before anything is copied.
    d.dims = std::clamp(dims, 0, 4);
    for (int i = 0; i < d.dims; ++i) d.to[i] = to[i];
    d.duration = duration > 0.0f ? duration : 0.0f;  // NaN and negatives: at once
    d.get = std::move(get);
    d.set = std::move(set);
    _running.push_back(slot);
    Tween t(this, slot, d.generation);
    if (target) t.SetTarget(*target);
    return t;
}

// The sequence is running as soon as it is made, so its items must be added before it starts,
// after which Adopt refuses them. One left empty has length 0 and completes on the first advance
// past its delay.
Sequence TweenManager::CreateSequence() {
    uint32_t slot = Allocate();
    TweenData& d = _slots[slot];
    d.isSequence = true;
    _running.push_back(slot);
    return Sequence(this, slot, d.generation);
}

// ----- Frame ----------------------------------------------------------------------------------

void TweenManager::OnLateFrame(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this loop are appended past n and move from the next frame.
    const size_t n = _running.size();
    // Walks by index because a callback that makes a tween pushes onto _running, which may move
    // its storage and would break an iterator.
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = _running[i];
        TweenData& d = _slots[slot];
        if (d.killed || d.completed || d.paused) continue;
        d.time += d.unscaled ? unscaled : dt;
        Apply(slot, d.time);
    }
    // Slots go back to the free list only here, after the loop, so no slot is reused while a
    // function further up the call stack still works on it.
    std::erase_if(_running, [this](uint32_t slot) {
        TweenData& d = _slots[slot];
        if (!d.killed && !d.completed) return false;
        Free(slot);
        return true;
    });
}

// Length inside a sequence: the delay counts once, the duration once per loop. Delay 0.5, duration
// 1 and 3 loops give 3.5. Endless or zero loops count as one.
float TweenManager::TotalLength(const TweenData& d) {
    float one = d.isSequence ? d.seqEnd : d.duration;
    return d.delay + one * static_cast<float>(std::max(1, d.loops));
}

bool TweenManager::Apply(uint32_t slot, float t) {
    return _slots[slot].isSequence ? ApplySequence(slot, t) : ApplyTween(_slots[slot], t);
}

// Fixes the start and end values, and may run only once per tween because it changes to in place;
// a second run would add a relative move twice. The started flag is set first, so a Complete from
// onStart does not come back in here.
void TweenManager::Start(TweenData& d) {
    d.started = true;
    if (d.hasFrom) {
        if (d.set) d.set(d.from);
    } else if (d.get) {
        d.get(d.from);
    }
    for (int i = 0; i < d.dims; ++i) {
        if (d.relative) d.to[i] += d.from[i];
        // Moves the end to within a short turn of the start: from 350 to 10 is a difference of 20,
        // so the end becomes 370 and the plain interpolation never swings back through 180.
        if (d.shortestAngles) d.to[i] = d.from[i] + Mathf::DeltaAngle(d.from[i], d.to[i]);
    }
    if (d.onStart) d.onStart();
}

bool TweenManager::ApplyTween(TweenData& d, float t) {
    if (d.killed || d.completed) return true;
    if (d.hasTarget && !Object::IsAlive(d.target)) {
        d.killed = true;  // the target is gone: stop without a word
        return true;
    }
    // t includes the delay, so local is negative until the delay is over.
    float local = t - d.delay;
    if (local + kTimeEpsilon < 0.0f) return false;
    local = std::max(local, 0.0f);
    if (!d.started) {
        Start(d);
        if (d.killed) return true;
    }
    const int loops = std::max(1, d.loops);
    bool done = false;
    int loop = 0;
    float frac = 1.0f;
    // Without a duration there is nothing to divide by, so the tween ends at once, even with
    // endless loops. The last loop is still picked so that Yoyo ends on the right side.
    if (d.duration <= 0.0f) {
        done = true;
        loop = d.loops > 0 ? loops - 1 : 0;
    } else if (d.loops >= 0 && local + kTimeEpsilon >= d.duration * static_cast<float>(loops)) {
        done = true;
        loop = loops - 1;
    } else {
        // With duration 0.5 and local 0.7 this gives loop 1 and frac 0.4. The epsilon can pick the
        // next loop a hair early, which makes frac slightly negative, hence the clamp.
        loop = static_cast<int>(std::floor((local + kTimeEpsilon) / d.duration));
        frac = std::clamp((local - static_cast<float>(loop) * d.duration) / d.duration, 0.0f, 1.0f);
    }
    // Odd loops run back. With two Yoyo loops the last is loop 1, so at the end the curve is
    // evaluated at 1 - 1 = 0 and the value lands on its start.
    const bool backwards = d.loopType == LoopType::Yoyo && (loop & 1);
    const float p = Easing::Evaluate(d.ease, backwards ? 1.0f - frac : frac, d.overshoot);
    if (d.set && d.dims > 0) {
        float v[4];
        for (int i = 0; i < d.dims; ++i) {
            // The ends are written exactly, not as from + (to - from).
            v[i] = p >= 1.0f ? d.to[i] : (p <= 0.0f ? d.from[i] : d.from[i] + (d.to[i] - d.from[i]) * p);
        }
        d.set(v);
    }
    if (d.onUpdate) d.onUpdate();
    // set or onUpdate may have killed the tween, and a killed tween must not raise its completion.
    if (d.killed) return true;
    if (done) {
        // Set before the call, so completing the tween again from inside onComplete does not raise
        // it twice.
        d.completed = true;
        if (d.onComplete) d.onComplete();
    }
    return done;
}

bool TweenManager::ApplySequence(uint32_t slot, float t) {
    TweenData& s = _slots[slot];
    if (s.killed || s.completed) return true;
    if (s.hasTarget && !Object::IsAlive(s.target)) {
        s.killed = true;
        return true;
    }
    float local = t - s.delay;
    if (local + kTimeEpsilon < 0.0f) return false;
    local = std::max(local, 0.0f);
    if (!s.started) {
        s.started = true;
        // Things inserted out of order play in time order (ties in the order they were added).
        auto& kids = s.children;
        // An insertion sort with a strict comparison, which keeps ties in order. It runs once, at
        // the start. Where two children write the same value, the later one writes last and wins.
        for (size_t i = 1; i < kids.size(); ++i) {
            for (size_t j = i; j > 0 && _slots[kids[j - 1]].seqStart > _slots[kids[j]].seqStart; --j) {
                std::swap(kids[j - 1], kids[j]);
            }
        }
        if (s.onStart) s.onStart();
        if (s.killed) return true;
    }
    const float length = s.seqEnd;
    bool done = false;
    if (length <= 0.0f) {
        PlaySequenceTo(slot, 0.0f);
        done = true;
    } else {
        // Counts whole loops passed, so a long frame still plays each one to its end. With length
        // 2, local 5 and 3 loops, reached is 2: two full loops are played, then the third up to 5
        // - 4 = 1.
        int reached = static_cast<int>(std::floor((local + kTimeEpsilon) / length));
        if (s.loops >= 0) reached = std::min(reached, std::max(1, s.loops));
        while (s.loopsDone < reached && !s.killed) {
            PlaySequenceTo(slot, length);
            ++s.loopsDone;
            // Leaves before the reset, so the children stay completed at their end values after
            // the last loop.
            if (s.loops >= 0 && s.loopsDone >= std::max(1, s.loops)) break;
            ResetSequence(slot);
        }
        if (s.killed) return true;
        if (s.loops >= 0 && s.loopsDone >= std::max(1, s.loops)) {
            done = true;
        } else {
            PlaySequenceTo(slot, local - static_cast<float>(s.loopsDone) * length);
        }
    }
    if (s.killed) return true;
    if (done) {
        s.completed = true;
        if (s.onComplete) s.onComplete();
    }
    return done;
}

void TweenManager::PlaySequenceTo(uint32_t slot, float local) {
    TweenData& s = _slots[slot];
    // The children list cannot change once the sequence has started (Adopt refuses).
    for (size_t i = 0; i < s.children.size(); ++i) {
        uint32_t child = s.children[i];
        TweenData& c = _slots[child];
        // A completed child is not written again until ResetSequence clears its flag for the next
        // loop.
        if (c.killed || c.completed) continue;
        float t = local - c.seqStart;
        if (t + kTimeEpsilon < 0.0f) continue;
        Apply(child, t);
        // A child's callback may have killed the whole sequence; the remaining children must then
        // not play.
        if (s.killed) return;
    }
}

// Makes the children playable again for the next loop. started stays set, so onStart is not raised
// again and relative ends are not added twice. Killed children stay out of later loops.
void TweenManager::ResetSequence(uint32_t slot) {
    TweenData& s = _slots[slot];
    for (uint32_t child : s.children) {
        TweenData& c = _slots[child];
        if (c.killed) continue;
        c.completed = false;  // start values stay as read the first time: a restart goes back there
        if (c.isSequence) {
            c.loopsDone = 0;
            ResetSequence(child);
        }
    }
}

// Jumps to the end, skipping any remaining delay. A sequence plays out its current loop only, not
// the loops still to come.
void TweenManager::CompleteNow(uint32_t slot) {
    TweenData& d = _slots[slot];
    if (d.killed || d.completed) return;
    if (d.hasTarget && !Object::IsAlive(d.target)) {
        d.killed = true;
        return;
    }
    if (d.isSequence) {
        if (!d.started) ApplySequence(slot, d.delay);  // starts it (and plays time 0)
        if (d.killed || d.completed) return;
        PlaySequenceTo(slot, d.seqEnd);
        for (uint32_t child : d.children) CompleteNow(child);  // children longer than the loop
    } else {
        if (!d.started) Start(d);
        if (d.killed) return;
        // An even number of Yoyo loops finishes where it began. An endless one has no last loop
        // and goes to the end value.
        const bool endsAtStart = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
        if (d.set && d.dims > 0) d.set(endsAtStart ? d.from : d.to);
        if (d.onUpdate) d.onUpdate();
    }
    if (d.killed || d.completed) return;
    d.completed = true;
    if (d.onComplete) d.onComplete();
}

// ----- Control --------------------------------------------------------------------------------

void TweenManager::Kill(uint32_t slot, bool complete) {
    TweenData& d = _slots[slot];
    if (!d.inUse || d.killed) return;
    // Must come before killed is set, since CompleteNow does nothing for a killed tween.
    if (complete) CompleteNow(slot);
    // Freed at the end of the next advance (a sequence frees its children with it).
    d.killed = true;
}

// On refusal nothing changes and the child keeps running on its own. A sequence that already has a
// parent takes no more children.
bool TweenManager::Adopt(uint32_t sequenceSlot, uint32_t childSlot, float at) {
    if (sequenceSlot == childSlot) return false;
    TweenData& s = _slots[sequenceSlot];
    TweenData& c = _slots[childSlot];
    if (!s.inUse || s.killed || s.started || s.parent >= 0 || !c.inUse || c.killed || c.started ||
        c.parent >= 0 || c.time > 0.0f) {
        Log::Warning("A tween can join a sequence only before either has started.");
        return false;
    }
    // From here only the sequence plays the child; left in _running, it would also be advanced by
    // OnLateFrame.
    auto it = std::find(_running.begin(), _running.end(), childSlot);
    if (it != _running.end()) _running.erase(it);
    // The sequence needs a finite end to place the next item, so an endless child plays once.
    if (c.loops < 0) c.loops = 1;
    c.parent = static_cast<int>(sequenceSlot);
    c.seqStart = std::max(0.0f, at);
    s.children.push_back(childSlot);
    s.lastStart = c.seqStart;
    s.seqEnd = std::max(s.seqEnd, c.seqStart + TotalLength(c));
    return true;
}

// Works up through the enclosing sequences, as a longer inner one may need a longer outer one.
// Ends only grow: a shortened child leaves its gap.
void TweenManager::Regrow(uint32_t slot) {
    TweenData& c = _slots[slot];
    if (c.parent < 0) return;
    TweenData& s = _slots[static_cast<uint32_t>(c.parent)];
    s.seqEnd = std::max(s.seqEnd, c.seqStart + TotalLength(c));
    Regrow(static_cast<uint32_t>(c.parent));
}

bool TweenManager::Matches(const TweenData& d, const Object& target, bool isGameObject) const {
    ObjectId id = target.id();
    if (auto* t = dynamic_cast<const Transform*>(&target)) id = t->gameObject().id();
    if (d.hasTarget && (d.target == id || (isGameObject && d.owner == id))) return true;
    // One matching child is enough, so killing by target stops the whole sequence around it, not
    // just that child.
    for (uint32_t child : d.children) {
        const TweenData& c = _slots[child];
        if (!c.killed && Matches(c, target, isGameObject)) return true;
    }
    return false;
}

namespace {
// A GameObject, or its Transform, stands for every tween on the object's components.
bool NamesAnObject(const Object& target) {
    return dynamic_cast<const GameObject*>(&target) || dynamic_cast<const Transform*>(&target);
}
}  // namespace

// A sequence counts as one, however many of its children match.
int TweenManager::KillTarget(const Object& target, bool complete) {
    const bool isGameObject = NamesAnObject(target);
    int count = 0;
    const size_t n = _running.size();  // completions may start new tweens: those are left alone
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = _running[i];
        const TweenData& d = _slots[slot];
        if (d.killed || d.completed || !Matches(d, target, isGameObject)) continue;
        Kill(slot, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    // Tweens started by completion calls lie past n and survive.
    const size_t n = _running.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t slot = _running[i];
        if (_slots[slot].killed || _slots[slot].completed) continue;
        Kill(slot, complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const Object& target) const {
    const bool isGameObject = NamesAnObject(target);
    for (uint32_t slot : _running) {
        const TweenData& d = _slots[slot];
        if (!d.killed && !d.completed && Matches(d, target, isGameObject)) return true;
    }
    return false;
}

// _running can still hold ended tweens until the next advance removes them, so its size would be
// too high. Paused and delayed ones count.
int TweenManager::activeCount() const {
    int n = 0;
    for (uint32_t slot : _running) n += (!_slots[slot].killed && !_slots[slot].completed) ? 1 : 0;
    return n;
}

}  // namespace engine
