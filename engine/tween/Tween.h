#pragma once
// Tweens: values that move to an end value over a short time with an easing curve (fades,
// slides, pops, gauges), and sequences of them.
//
//   Tweens::Fade(group, 1.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { ShowButtons(); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(icon, 1.2f, 0.1f)).Append(Tweens::Scale(icon, 1.0f, 0.1f)).AppendCallback(...);
//
// Design decisions:
// - A tween reads its start value when it starts (after its delay), so a tween made while
//   another one still moves the same value continues from wherever that one left it.
// - Tweens advance once per frame in frame step 7 (after LateUpdate), on the scaled frame time
//   unless SetIgnoreTimeScale is set; a tween made during a frame starts moving in the next.
// - A tween whose target is destroyed stops silently: no further writes, no completion call.
//   The target is the component the tween writes (or the object given to SetTarget); killing or
//   completing by target matches it, and by a GameObject or its Transform matches every tween
//   on the object's components.
// - Tween and Sequence are small handles (slot and generation); a handle to a finished or
//   killed tween is inert, so game code may keep one and Kill it later without checks.
// - Running tweens do not allocate: setters are small callables stored in place, and finished
//   slots are reused.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;
class TweenManager;

enum class LoopType { Restart = 0, Yoyo = 1 };
// Fast turns each axis the short way round; Beyond360 goes exactly by the given difference.
enum class RotateMode { Fast = 0, Beyond360 = 1 };

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever (inside a sequence: once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The end value counts from the start value (a move by, not to).
    Tween& SetRelative(bool relative = true);
    // Kill and Complete by this object find the tween, and it stops when the object dies.
    Tween& SetTarget(const Object& target);
    // Start values instead of the current ones.
    Tween& From(float v);
    Tween& From(Vector2 v);
    Tween& From(Vector3 v);
    Tween& From(Color v);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops it where it is; with complete, jumps to the end and raises the completion first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played since the delay ended (0 before).
    float Elapsed() const;
    // One loop, without the delay.
    float Duration() const;

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class Tweens;
    Tween(TweenManager* m, uint32_t slot, uint32_t generation)
        : _m(m), _slot(slot), _generation(generation) {}
    struct TweenData* Data() const;
    TweenManager* _m = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens and calls. A tween put into a sequence is played by the sequence only;
// an ease set on the sequence itself has no effect (its tweens keep their own), and its loops
// always restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything already in the sequence.
    Sequence& Append(Tween t);
    // Together with the last thing appended (or inserted).
    Sequence& Join(Tween t);
    // At a time from the start of the sequence.
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetIgnoreTimeScale(bool ignore = true) {
        Tween::SetIgnoreTimeScale(ignore);
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(TweenManager* m, uint32_t slot, uint32_t generation) : Tween(m, slot, generation) {}
};

// Making and controlling tweens in the current world.
class Tweens {
public:
    // ----- Fades and colours ---------------------------------------------------------------
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);  // Image, Text
    static Tween Tint(Graphic& graphic, Color color, float duration);
    static Tween Fill(Image& image, float amount, float duration);

    // ----- Transforms (metres, degrees) ----------------------------------------------------
    static Tween Scale(Transform& t, Vector3 scale, float duration);
    static Tween Scale(Transform& t, float scale, float duration);
    static Tween Move(Transform& t, Vector3 position, float duration);
    static Tween MoveX(Transform& t, float x, float duration);
    static Tween MoveY(Transform& t, float y, float duration);
    static Tween MoveZ(Transform& t, float z, float duration);
    static Tween LocalMove(Transform& t, Vector3 position, float duration);
    static Tween LocalMoveX(Transform& t, float x, float duration);
    static Tween LocalMoveY(Transform& t, float y, float duration);
    static Tween LocalMoveZ(Transform& t, float z, float duration);
    static Tween Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

    // ----- UI rectangles (screen pixels for Move, canvas units otherwise) --------------------
    static Tween Move(RectTransform& rt, Vector2 screenPosition, float duration);
    static Tween LocalMove(RectTransform& rt, Vector2 localPosition, float duration);
    static Tween AnchorMove(RectTransform& rt, Vector2 anchoredPosition, float duration);
    static Tween AnchorMoveX(RectTransform& rt, float x, float duration);
    static Tween AnchorMoveY(RectTransform& rt, float y, float duration);
    static Tween Size(RectTransform& rt, Vector2 sizeDelta, float duration);
    // The rectangle's width or height in canvas units, whatever its anchors (the other stays).
    static Tween Width(RectTransform& rt, float width, float duration);
    static Tween Height(RectTransform& rt, float height, float duration);

    // ----- Anything else ---------------------------------------------------------------------
    // Moves a value read by get and written by set; target (optional) as for SetTarget.
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                       const Object* target = nullptr);
    // Calls set with values from from to to.
    static Tween Value(float from, float to, float duration, std::function<void(float)> set);
    // Calls fn after seconds (a tween without a value).
    static Tween Delay(float seconds, std::function<void()> fn);
    static Sequence NewSequence();

    // ----- By target -------------------------------------------------------------------------
    // Each returns how many tweens it stopped.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target) { return Kill(target, true); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
};

}  // namespace engine
