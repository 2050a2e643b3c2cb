#pragma once
// Animation: named clips that move an object's transforms along key frames (the laser gun
// unfolding and folding away, a spinning pickup, a bobbing parachute).
//
// Each clip has a playback state with a speed and a time; a negative speed plays the clip
// backwards. Play() carries on from the state's time, except that a clip already at its end
// for the direction it plays in starts over from the other end, so "speed -1, time = length,
// Play" folds a gun away and a later "speed 1, Play" unfolds it again. A clip that is not
// looping stops at its end and keeps its last pose.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

struct AnimationKey {
    float time = 0.0f;   // seconds into the clip
    Vector3 position;    // local position
    Vector3 euler;       // local rotation, degrees
    Vector3 scale{1, 1, 1};
};

struct AnimationTrack {
    std::string path;  // transform below the animation's object ("Barrel/Tip"); empty: itself
    std::vector<AnimationKey> keys;  // in time order
    bool position = true;
    bool rotation = true;
    bool scale = false;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

struct AnimationState {
    std::string name;
    float speed = 1.0f;
    float time = 0.0f;  // seconds, in [0, length]
    float length = 0.0f;
    bool playing = false;
};

class Animation final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The clip played when the object is enabled (if playAutomatically).
    std::string clip;
    bool playAutomatically = false;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    int clipCount() const { return static_cast<int>(_clips.size()); }
    // The clip's playback state, or null when there is no clip of that name.
    AnimationState* GetState(std::string_view name);

    // False (and nothing plays) when there is no clip of that name; playing one clip stops the
    // others.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Moves the playing clips on and poses the transforms (RenderWorld calls it each frame).
    void Advance(float dt);
    // Poses the transforms from a clip at a time without playing it.
    void Sample(std::string_view name, float time);

private:
    friend class RenderWorld;
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        AnimationState state;
        std::vector<Ptr<Transform>> targets;  // one per track, bound on first use
        bool bound = false;
    };
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;
    void Apply(Entry& e, float time);

    std::vector<Entry> _clips;
    int _slot = -1;
};

}  // namespace engine
