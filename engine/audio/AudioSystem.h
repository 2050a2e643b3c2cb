#pragma once
// AudioSystem: the engine system (frame order 300) that advances every playing source, resolves
// its volume through the mixer and the listener, and drives the backend.
//
// Design decisions:
// - The output is chosen once per process by the runtime (SetDefaultOutput) before the first
//   source appears: Device for the windowed game, Null for --headless and for tests (the
//   default). A device that cannot be opened gives one warning and the null output.
// - Only playing and paused sources are on the per-frame list, so idle sources cost nothing.
// - Playback advances in unscaled frame time, so slowing the game does not stretch the sound.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;

enum class AudioOutput { Null, Device };

class AudioSystem final : public EngineSystem {
public:
    // Uses the process-wide default output.
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // deviceName picks one of the system's sound devices; empty is the system's default.
    static void SetDefaultOutput(AudioOutput output, std::string deviceName = {});
    static AudioOutput defaultOutput();

    int order() const override { return 300; }
    void OnLateFrame(float dt) override;

    AudioBackend& backend() { return *_backend; }
    bool usingDevice() const { return _backend->isDevice(); }

    // Sources without an output group play through this mixer's master group.
    void SetMainMixer(std::shared_ptr<AudioMixer> mixer) { _mainMixer = std::move(mixer); }
    const std::shared_ptr<AudioMixer>& mainMixer() const { return _mainMixer; }

    // The gain the source is heard at now (volume, mute, mixer, distance).
    float EffectiveGain(const AudioSource& source) const;
    // Sources playing or paused.
    int activeSourceCount() const { return static_cast<int>(_active.size()); }

private:
    friend class AudioSource;
    friend class AudioListener;
    void StartSource(AudioSource& s);
    void StopSource(AudioSource& s);
    void PauseSource(AudioSource& s);
    void ResumeSource(AudioSource& s);
    void Forget(AudioSource& s);
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);
    VoiceParams ParamsFor(const AudioSource& s) const;
    void Unlist(AudioSource& s);

    std::unique_ptr<AudioBackend> _backend;
    std::shared_ptr<AudioMixer> _mainMixer;
    std::vector<AudioSource*> _active;
    std::vector<AudioListener*> _listeners;
    bool _warnedNoVoice = false;
};

// The one call a runtime makes for sound: the world gets its audio system on the sound device
// (OpenAL Soft) when wantDevice is set and a device opens, and on the null output otherwise. A
// wanted device that cannot be opened gives one warning, and later worlds of the process then go
// straight to the null output without trying again. A world that already has its audio system
// keeps it. Returns the world's audio system.
AudioSystem& SetUpAudio(World& world, bool wantDevice, std::string deviceName = {});

}  // namespace engine
