/*
 * Checks whether a playback request fits the source's state and hands it to the current world's
 * AudioSystem, which changes the state, time and voice. The listener half registers and
 * unregisters itself the same way. Calls that can run during teardown cope with a missing system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Null when there is no current world or it has no audio system yet.
AudioSystem* ExistingSystem() {
    return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Stops first, so the voice lets go of the old clip before _clip changes.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    if (!enabled() || !gameObject().activeInHierarchy()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!_clip) return;
    World::Current().System<AudioSystem>().StartSource(*this);
}

void AudioSource::Stop() {
    if (_state == State::Stopped) return;
    if (AudioSystem* sys = ExistingSystem()) {
        sys->StopSource(*this);
    } else {
        _state = State::Stopped;
        _time = 0.0;
    }
}

void AudioSource::Pause() {
    if (_state != State::Playing) return;
    if (AudioSystem* sys = ExistingSystem()) sys->PauseSource(*this);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    if (AudioSystem* sys = ExistingSystem()) sys->ResumeSource(*this);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // The system lists sources by raw pointer, so this one must leave before its memory goes.
    if (AudioSystem* sys = ExistingSystem()) sys->Forget(*this);
}

AudioSource::~AudioSource() {
    // Components removed without OnDestroy (a world torn down mid-frame) still leave the list.
    if (_listed) {
        if (AudioSystem* sys = ExistingSystem()) sys->Forget(*this);
    }
}

void AudioListener::OnEnable() { World::Current().System<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
    if (AudioSystem* sys = ExistingSystem()) sys->RemoveListener(*this);
}

}  // namespace engine
