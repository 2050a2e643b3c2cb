/*
 * Builds tweens for transforms, UI elements and plain callbacks, and steers them through light
 * handles. Each factory packs its property into at most four floats and gives the TweenManager the
 * end values with a getter and a setter. A handle holds only a manager, a slot and a generation;
 * each call looks the data up again and does nothing when the tween is gone. Sequences place other
 * tweens on their own timeline, using seqEnd for the next free time and lastStart for the latest
 * step. Timing settings such as delay and loops must be made before the tween has started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ----- Tween handle ---------------------------------------------------------------------------

TweenData* Tween::Data() const {
    // A handle kept past its world (tests make many) resolves to nothing.
    if (!_m || !World::HasCurrent() || World::Current().GetSystem<TweenManager>() != _m) return nullptr;
    // Up to here _m has only been compared, not dereferenced, so a handle may outlive its manager.
    return _m->Resolve(_slot, _generation);
}

// Has no started check, unlike SetDelay and SetLoops, so the curve can change in mid-run. Like the
// other setters it returns the handle even when the tween is gone, so chained calls need no check.
Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenData* d = Data()) {
        d->ease = ease;
        d->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data(); d && !d->started) {
        // Negative and NaN delays both become 0.
        d->delay = seconds > 0.0f ? seconds : 0.0f;
        _m->Regrow(_slot);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Data(); d && !d->started) {
        // Zero loops count as one. A negative count becomes -1 on a free tween but 1 on a child of
        // a sequence: -5 gives -1 or 1, while 3 stays 3.
        d->loops = loops == 0 ? 1 : (loops < 0 && d->parent >= 0 ? 1 : std::max(-1, loops));
        d->loopType = type;
        _m->Regrow(_slot);
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenData* d = Data()) d->unscaled = ignore;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenData* d = Data(); d && !d->started) d->relative = relative;
    return *this;
}

// Stores ids instead of pointers, so that a destroyed target can still be asked about. For a
// component, target is the component and owner its game object; for anything else both are the
// object's own id.
Tween& Tween::SetTarget(const Object& target) {
    if (TweenData* d = Data()) {
        d->hasTarget = true;
        d->target = target.id();
        if (auto* c = dynamic_cast<const Component*>(&target)) {
            d->owner = c->gameObject().id();
        } else {
            d->owner = target.id();
        }
    }
    return *this;
}

namespace {
// Shared by the From overloads. A tween that is gone or has started is left alone. The immediate
// write needs a setter and at least one float, which a Delay lacks, and a target, if set, must
// still be alive.
Tween& SetFrom(Tween& t, TweenData* d, const float* v, int n) {
    if (!d || d->started) return t;
    d->hasFrom = true;
    // Surplus components are ignored: a Vector3 given to a one-float fade uses only its x.
    for (int i = 0; i < std::min(n, d->dims); ++i) d->from[i] = v[i];
    // Shown at once, so a delayed tween does not flash its current value first.
    if (d->set && d->dims > 0 && (!d->hasTarget || Object::IsAlive(d->target))) d->set(d->from);
    return t;
}
}  // namespace

Tween& Tween::From(float v) { return SetFrom(*this, Data(), &v, 1); }
Tween& Tween::From(Vector2 v) {
    float f[2] = {v.x, v.y};
    return SetFrom(*this, Data(), f, 2);
}
Tween& Tween::From(Vector3 v) {
    float f[3] = {v.x, v.y, v.z};
    return SetFrom(*this, Data(), f, 3);
}
Tween& Tween::From(Color v) {
    float f[4] = {v.r, v.g, v.b, v.a};
    return SetFrom(*this, Data(), f, 4);
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onUpdate = std::move(fn);
    return *this;
}
// Replaces the earlier callback instead of adding to it. Tweens::Delay keeps its function here, so
// calling this on a Delay handle discards that function.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Data()) d->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // Kill gets only the slot, so Data() must first confirm that the slot still belongs to this
    // handle.
    if (Data()) _m->Kill(_slot, complete);
}

void Tween::Pause() {
    if (TweenData* d = Data()) d->paused = true;
}
void Tween::Play() {
    if (TweenData* d = Data()) d->paused = false;
}

// A paused tween still counts as active; IsPlaying is the one that excludes it.
bool Tween::IsActive() const {
    const TweenData* d = Data();
    return d && !d->killed && !d->completed;
}
bool Tween::IsPlaying() const {
    const TweenData* d = Data();
    return d && !d->killed && !d->completed && !d->paused;
}
float Tween::Elapsed() const {
    const TweenData* d = Data();
    // time runs through the delay as well: with a delay of 1, a time of 0.4 gives 0 and a time of
    // 1.5 gives 0.5.
    return d ? std::max(0.0f, d->time - d->delay) : 0.0f;
}
float Tween::Duration() const {
    const TweenData* d = Data();
    if (!d) return 0.0f;
    // A sequence's length is the end of its timeline so far, so it grows as steps are appended.
    // The delay is not added in either case.
    return d->isSequence ? d->seqEnd : d->duration;
}

// ----- Sequence -------------------------------------------------------------------------------

Sequence& Sequence::Append(Tween t) {
    // Starts t where the timeline ends now. If either handle no longer resolves, the sequence
    // stays as it was.
    if (TweenData* s = Data(); s && t.Data()) _m->Adopt(_slot, t._slot, s->seqEnd);
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    // Starts t together with the latest step instead of after it.
    if (TweenData* s = Data(); s && t.Data()) _m->Adopt(_slot, t._slot, s->lastStart);
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    if (Data() && t.Data()) _m->Adopt(_slot, t._slot, at);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // An interval is no tween, only a shift of the two marks. With seqEnd at 2, an interval of 1
    // sets lastStart to 2 and seqEnd to 3, so a following Append starts at 3 and a Join at 2. Zero
    // or negative lengths change nothing.
    if (TweenData* s = Data(); s && !s->started && seconds > 0.0f) {
        s->lastStart = s->seqEnd;
        s->seqEnd += seconds;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The callback is a zero-length Delay. It is made only if the sequence resolves; otherwise it
    // would be left without a parent and run fn on its own.
    if (TweenData* s = Data()) Insert(s->seqEnd, Tweens::Delay(0.0f, std::move(fn)));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (Data()) Insert(at, Tweens::Delay(0.0f, std::move(fn)));
    return *this;
}

// ----- Facade ---------------------------------------------------------------------------------

namespace {
// Looked up on each call and not cached, because the current world can change.
TweenManager& M() { return TweenManager::Get(); }
}  // namespace

// Setters write through a raw pointer: the manager checks that the target lives before every
// write, and the captures are small enough to be stored without allocating.

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    // Create takes the float count, the end values, the seconds, a getter, a setter and the
    // target. The count must match what the two lambdas touch in v. The end values point at a
    // parameter or local here, so they are valid only during the call.
    return M().Create(
        1, &alpha, duration, [p](float* v) { v[0] = p->alpha; }, [p](const float* v) { p->SetAlpha(v[0]); },
        &group);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* p = &graphic;
    // The clamp matters with Back and Elastic, which run past the ends: an alpha of 1.1 is stored
    // as 1.
    return M().Create(
        1, &alpha, duration, [p](float* v) { v[0] = p->color.a; },
        [p](const float* v) { p->color.a = Mathf::Clamp01(v[0]); }, &graphic);
}

// Drives alpha too, so a Fade running on the same graphic writes the same channel, and whichever
// writes last shows. Unlike Fade, it does not clamp the channels.
Tween Tweens::Tint(Graphic& graphic, Color color, float duration) {
    Graphic* p = &graphic;
    float to[4] = {color.r, color.g, color.b, color.a};
    return M().Create(
        4, to, duration,
        [p](float* v) {
            v[0] = p->color.r;
            v[1] = p->color.g;
            v[2] = p->color.b;
            v[3] = p->color.a;
        },
        [p](const float* v) {
            p->color = {v[0], v[1], v[2], v[3]};
        },
        &graphic);
}

Tween Tweens::Fill(Image& image, float amount, float duration) {
    Image* p = &image;
    return M().Create(
        1, &amount, duration, [p](float* v) { v[0] = p->fillAmount(); },
        [p](const float* v) { p->SetFillAmount(v[0]); }, &image);
}

namespace {

// Put and Get3 must agree on the order x, y, z, since getters fill the floats with one and setters
// read them with the other.
void Put(float* v, Vector3 x) {
    v[0] = x.x;
    v[1] = x.y;
    v[2] = x.z;
}
Vector3 Get3(const float* v) { return {v[0], v[1], v[2]}; }

// A tween of one Vector3 property of a transform.
template <typename GetF, typename SetF>
Tween Transform3(Transform& t, Vector3 to, float duration, GetF get, SetF set) {
    // get and set are copied into the closures, so they may be temporaries, as the lambdas passed
    // below are.
    Transform* p = &t;
    float target[3] = {to.x, to.y, to.z};
    return M().Create(
        3, target, duration, [p, get](float* v) { Put(v, get(*p)); },
        [p, set](const float* v) { set(*p, Get3(v)); }, &t);
}

// One axis of a transform's world or local position.
Tween TransformAxis(Transform& t, int axis, float to, float duration, bool world) {
    // Each write reads the position afresh and replaces one axis only. MoveX and MoveY can
    // therefore run together, and other code can move the remaining axes meanwhile, whereas Move
    // overwrites all three.
    Transform* p = &t;
    return M().Create(
        1, &to, duration,
        [p, axis, world](float* v) { v[0] = (world ? p->position() : p->localPosition())[axis]; },
        [p, axis, world](const float* v) {
            Vector3 pos = world ? p->position() : p->localPosition();
            pos[axis] = v[0];
            if (world) {
                p->SetPosition(pos);
            } else {
                p->SetLocalPosition(pos);
            }
        },
        &t);
}

// Tweens the Euler angles as three separate numbers; world only selects which pair of accessors is
// used.
Tween Rotation(Transform& t, Vector3 euler, float duration, bool world) {
    if (world) {
        return Transform3(
            t, euler, duration, [](Transform& x) { return x.eulerAngles(); },
            [](Transform& x, Vector3 e) { x.SetEulerAngles(e); });
    }
    return Transform3(
        t, euler, duration, [](Transform& x) { return x.localEulerAngles(); },
        [](Transform& x, Vector3 e) { x.SetLocalEulerAngles(e); });
}

// A tween of a RectTransform's 2D property.
template <typename GetF, typename SetF>
Tween Rect2(RectTransform& rt, Vector2 to, float duration, GetF get, SetF set) {
    // The 2D counterpart of Transform3: both components are written each time, so two such tweens
    // on one property overwrite each other.
    RectTransform* p = &rt;
    float target[2] = {to.x, to.y};
    return M().Create(
        2, target, duration,
        [p, get](float* v) {
            Vector2 x = get(*p);
            v[0] = x.x;
            v[1] = x.y;
        },
        [p, set](const float* v) {
            set(*p, Vector2{v[0], v[1]});
        },
        &rt);
}

// Axis 0 is x and any other value is y. Only that component is written, so AnchorMoveX and
// AnchorMoveY can run side by side.
Tween AnchorAxis(RectTransform& rt, int axis, float to, float duration) {
    RectTransform* p = &rt;
    return M().Create(
        1, &to, duration,
        [p, axis](float* v) { v[0] = axis == 0 ? p->anchoredPosition.x : p->anchoredPosition.y; },
        [p, axis](const float* v) { (axis == 0 ? p->anchoredPosition.x : p->anchoredPosition.y) = v[0]; },
        &rt);
}

}  // namespace

Tween Tweens::Scale(Transform& t, Vector3 scale, float duration) {
    return Transform3(
        t, scale, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, Vector3 s) { x.SetLocalScale(s); });
}
Tween Tweens::Scale(Transform& t, float scale, float duration) {
    return Scale(t, Vector3{scale, scale, scale}, duration);
}

Tween Tweens::Move(Transform& t, Vector3 position, float duration) {
    return Transform3(
        t, position, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, Vector3 p) { x.SetPosition(p); });
}
Tween Tweens::MoveX(Transform& t, float x, float duration) { return TransformAxis(t, 0, x, duration, true); }
Tween Tweens::MoveY(Transform& t, float y, float duration) { return TransformAxis(t, 1, y, duration, true); }
Tween Tweens::MoveZ(Transform& t, float z, float duration) { return TransformAxis(t, 2, z, duration, true); }

Tween Tweens::LocalMove(Transform& t, Vector3 position, float duration) {
    return Transform3(
        t, position, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, Vector3 p) { x.SetLocalPosition(p); });
}
Tween Tweens::LocalMoveX(Transform& t, float x, float duration) {
    return TransformAxis(t, 0, x, duration, false);
}
Tween Tweens::LocalMoveY(Transform& t, float y, float duration) {
    return TransformAxis(t, 1, y, duration, false);
}
Tween Tweens::LocalMoveZ(Transform& t, float z, float duration) {
    return TransformAxis(t, 2, z, duration, false);
}

Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    Tween tw = Rotation(t, euler, duration, true);
    // Create has no argument for the mode, so the flag is set on the new tween's data through its
    // handle. Fast turns it on and any other mode turns it off.
    if (TweenData* d = tw.Data()) d->shortestAngles = mode == RotateMode::Fast;
    return tw;
}
Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode) {
    Tween tw = Rotation(t, euler, duration, false);
    if (TweenData* d = tw.Data()) d->shortestAngles = mode == RotateMode::Fast;
    return tw;
}

Tween Tweens::Move(RectTransform& rt, Vector2 screenPosition, float duration) {
    return Rect2(
        rt, screenPosition, duration, [](RectTransform& x) { return x.position(); },
        [](RectTransform& x, Vector2 p) { x.SetPosition(p); });
}
Tween Tweens::LocalMove(RectTransform& rt, Vector2 localPosition, float duration) {
    return Rect2(
        rt, localPosition, duration, [](RectTransform& x) { return x.localPosition(); },
        [](RectTransform& x, Vector2 p) { x.SetLocalPosition(p); });
}
// anchoredPosition is a plain field, as is sizeDelta in Size, so these writes run no setter,
// unlike Move and LocalMove above.
Tween Tweens::AnchorMove(RectTransform& rt, Vector2 anchoredPosition, float duration) {
    return Rect2(
        rt, anchoredPosition, duration, [](RectTransform& x) { return x.anchoredPosition; },
        [](RectTransform& x, Vector2 p) { x.anchoredPosition = p; });
}
Tween Tweens::AnchorMoveX(RectTransform& rt, float x, float duration) {
    return AnchorAxis(rt, 0, x, duration);
}
Tween Tweens::AnchorMoveY(RectTransform& rt, float y, float duration) {
    return AnchorAxis(rt, 1, y, duration);
}
Tween Tweens::Size(RectTransform& rt, Vector2 sizeDelta, float duration) {
    return Rect2(
        rt, sizeDelta, duration, [](RectTransform& x) { return x.sizeDelta; },
        [](RectTransform& x, Vector2 s) { x.sizeDelta = s; });
}

namespace {
// Reads the actual size() but writes through SetSizeWithCurrentAnchors, so to is a size and not a
// sizeDelta as in Size. Only the chosen axis is passed on.
Tween SizeAxis(RectTransform& rt, bool horizontal, float to, float duration) {
    RectTransform* p = &rt;
    return M().Create(
        1, &to, duration, [p, horizontal](float* v) { v[0] = horizontal ? p->size().x : p->size().y; },
        [p, horizontal](const float* v) { p->SetSizeWithCurrentAnchors(horizontal, v[0]); }, &rt);
}
}  // namespace

Tween Tweens::Width(RectTransform& rt, float width, float duration) {
    return SizeAxis(rt, true, width, duration);
}
Tween Tweens::Height(RectTransform& rt, float height, float duration) {
    return SizeAxis(rt, false, height, duration);
}

// An empty get reads as 0 and an empty set is skipped. With a null target nothing ties the tween
// to an object's life, so whatever the callbacks capture must outlive it, or the caller must kill
// it first.
Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const Object* target) {
    return M().Create(
        1, &to, duration, [g = std::move(get)](float* v) { v[0] = g ? g() : 0.0f; },
        [s = std::move(set)](const float* v) {
            if (s) s(v[0]);
        },
        target);
}

// There is no getter, so the start value is put straight into the data with hasFrom set. Unlike
// From, this does not call set at once. The tween has no target, so the same lifetime rule holds
// as for Float without one, unless SetTarget is called.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> set) {
    Tween t = M().Create(
        1, &to, duration, nullptr,
        [s = std::move(set)](const float* v) {
            if (s) s(v[0]);
        },
        nullptr);
    if (TweenData* d = t.Data()) {
        d->hasFrom = true;
        d->from[0] = from;
    }
    return t;
}

Tween Tweens::Delay(float seconds, std::function<void()> fn) {
    // A tween of zero floats without getter or setter only lets time pass, and fn runs as its
    // completion callback.
    return M().Create(0, nullptr, seconds, nullptr, nullptr, nullptr).OnComplete(std::move(fn));
}

Sequence Tweens::NewSequence() { return M().CreateSequence(); }

int Tweens::Kill(const Object& target, bool complete) { return M().KillTarget(target, complete); }
int Tweens::KillAll(bool complete) { return M().KillAll(complete); }
bool Tweens::IsTweening(const Object& target) { return M().IsTweening(target); }

}  // namespace engine
