#pragma once
// AudioSource: plays one clip at a time from its object, 2D or placed in space by its spatial
// blend, through a mixer group. Settings are plain fields read every frame by the audio system.
//
// Playback is tracked in frame time: a clip that is not looping stops once its length (scaled by
// the pitch) has passed, with or without a sound device. Paused sources are not "playing".

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource final : public Component {
public:
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, clamped to 0.01..3
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = fully placed at the object's position
    float minDistance = 1.0f;   // metres within which a placed sound is at full volume
    float maxDistance = 500.0f; // metres beyond which it gets no quieter
    // Null: straight to the main mixer's master group.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);

    // Starts the clip from its beginning (also when playing or paused). Does nothing without a
    // clip or on a disabled source.
    void Play();
    void Stop();
    void Pause();    // only a playing source pauses
    void UnPause();  // only a paused source resumes
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(_time); }

    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    friend class AudioSystem;
    enum class State : uint8_t { Stopped, Playing, Paused };

    std::shared_ptr<AudioClip> _clip;
    State _state = State::Stopped;
    double _time = 0.0;
    int _voice = -1;
    bool _listed = false;  // on the audio system's list of playing or paused sources
};

}  // namespace engine
