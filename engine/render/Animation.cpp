/*
 * Keeps one entry per clip name and turns its playback time into local poses on the target
 * transforms. Advance moves the time of playing entries on; Advance, Play and Sample then all pose
 * through Apply, which looks up a clip's targets on first use and keeps them.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Animation::OnEnable() {
    RenderWorld::Get().Add(*this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    if (!c) return;
    if (Entry* e = Find(c->name)) {
        // The state's speed, time and playing flag survive a replacement, but the targets match
        // the old clip's tracks one to one, so they must be looked up again.
        e->clip = c;
        e->state.length = c->length;
        e->bound = false;
        return;
    }
    Entry e;
    e.state.name = c->name;
    e.state.length = std::max(c->length, 0.0f);
    e.clip = std::move(c);
    // Growing the list can move the entries, so a pointer from GetState must not be held across
    // AddClip.
    _clips.push_back(std::move(e));
    if (clip.empty()) clip = _clips.back().state.name;
}

Animation::Entry* Animation::Find(std::string_view name) {
    for (Entry& e : _clips) {
        if (e.state.name == name) return &e;
    }
    return nullptr;
}

const Animation::Entry* Animation::Find(std::string_view name) const {
    for (const Entry& e : _clips) {
        if (e.state.name == name) return &e;
    }
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    Entry* e = Find(name);
    return e ? &e->state : nullptr;
}

bool Animation::Play(std::string_view name) {
    Entry* e = Find(name);
    if (!e) return false;
    // The other clips keep their times, so a later Play resumes them from there.
    for (Entry& other : _clips) other.state.playing = false;
    AnimationState& s = e->state;
    s.time = Mathf::Clamp(s.time, 0.0f, s.length);
    // With length 2 and speed -1, a time of 0 becomes 2, so the clip has something to play.
    // Looping clips need no such restart because Advance wraps their time.
    if (!e->clip->loop) {
        if (s.speed >= 0.0f && s.time >= s.length) s.time = 0.0f;
        if (s.speed < 0.0f && s.time <= 0.0f) s.time = s.length;
    }
    s.playing = true;
    Apply(*e, s.time);
    return true;
}

void Animation::Stop() {
    for (Entry& e : _clips) e.state.playing = false;
}

void Animation::Stop(std::string_view name) {
    if (Entry* e = Find(name)) e->state.playing = false;
}

bool Animation::isPlaying() const {
    return std::any_of(_clips.begin(), _clips.end(), [](const Entry& e) { return e.state.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const Entry* e = Find(name);
    return e && e->state.playing;
}

void Animation::Advance(float dt) {
    for (Entry& e : _clips) {
        AnimationState& s = e.state;
        if (!s.playing) continue;
        s.time += dt * s.speed;
        if (e.clip->loop && s.length > 0.0f) {
            // With length 2, a time of 1.9 moved on by 0.3 gives 2.2, which wraps to 0.2.
            s.time = Mathf::Repeat(s.time, s.length);
        } else if ((s.speed > 0.0f && s.time >= s.length) || (s.speed < 0.0f && s.time <= 0.0f)) {
            // The clamp comes before Apply, so the last pose is exactly the end key's, even if the
            // frame overshot. At speed 0 neither test holds and the clip stays playing in place.
            s.time = Mathf::Clamp(s.time, 0.0f, s.length);
            s.playing = false;
        }
        Apply(e, s.time);
    }
}

void Animation::Sample(std::string_view name, float time) {
    if (Entry* e = Find(name)) Apply(*e, Mathf::Clamp(time, 0.0f, e->state.length));
}

void Animation::Apply(Entry& e, float time) {
    const AnimationClip& c = *e.clip;
    // A missing target still takes a slot, which keeps targets[i] paired with tracks[i]; binding
    // once also means one warning per missing target, not one per frame.
    if (!e.bound) {
        e.bound = true;
        e.targets.clear();
        for (const AnimationTrack& track : c.tracks) {
            Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!t) Log::Warning("Animation on " + name() + ": clip " + c.name + " has no target " + track.path);
            e.targets.emplace_back(t);
        }
    }
    for (size_t i = 0; i < c.tracks.size() && i < e.targets.size(); ++i) {
        const AnimationTrack& track = c.tracks[i];
        Transform* t = e.targets[i].get();
        if (!t || track.keys.empty()) continue;
        // The two keys around the time (keys are few, a linear scan is enough).
        size_t hi = 0;
        while (hi < track.keys.size() && track.keys[hi].time < time) ++hi;
        // With keys at 0, 1 and 3 and a time of 2, hi is 2, so a is the key at 1, b the key at 3
        // and u is 0.5. Before the first key or past the last, a and b are the same key.
        const AnimationKey& b = track.keys[std::min(hi, track.keys.size() - 1)];
        const AnimationKey& a = track.keys[hi == 0 ? 0 : hi - 1];
        float span = b.time - a.time;
        // Keys that share a time would divide by zero; u = 1 takes b's pose instead.
        float u = span > 1e-6f ? Mathf::Clamp01((time - a.time) / span) : 1.0f;
        if (track.position) t->SetLocalPosition(Vector3::Lerp(a.position, b.position, u));
        // The blend is between orientations, not angles: keys at 0 and 360 degrees are the same
        // rotation, so a full spin needs keys in between.
        if (track.rotation) t->SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(a.euler), Quaternion::Euler(b.euler), u));
        if (track.scale) t->SetLocalScale(Vector3::Lerp(a.scale, b.scale, u));
    }
}

}  // namespace engine
