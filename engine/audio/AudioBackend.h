#pragma once
// The output behind the audio system: the sound device (OpenAL Soft) or the null output of
// headless runs. The audio system keeps the playback state itself (what plays, how far it is,
// when it ends), so "is playing" reads the same whichever backend is behind it; a backend only
// turns that state into sound.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// What a voice should sound like this frame, already resolved by the audio system.
struct VoiceParams {
    float gain = 1.0f;   // linear: volume, mute, mixer groups and distance applied
    float pitch = 1.0f;  // playback rate, > 0
    bool loop = false;
    // Where the sound comes from, relative to the listener in its own axes (x right, y up,
    // z forward); its length is the spatial blend, so zero is "centred, not placed".
    Vector3 direction{};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // True when sound really comes out (a device, or a device writing to a file).
    virtual bool isDevice() const = 0;

    // A voice for one playing source, or -1 when none is free (the source then plays silently).
    virtual int AcquireVoice() = 0;
    virtual void ReleaseVoice(int voice) = 0;
    // Starts the clip offsetSeconds in; the backend keeps the clip alive while the voice holds it.
    virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                       const VoiceParams& params) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    // Called every frame for every playing voice.
    virtual void Update(int voice, const VoiceParams& params) = 0;
};

// The null output: voices exist, nothing is heard.
std::unique_ptr<AudioBackend> CreateNullAudioBackend();

// A sound device through OpenAL Soft (the system's default one when deviceName is empty); null,
// with error set, when it cannot be opened.
std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string* error, const std::string& deviceName = {});

}  // namespace engine
