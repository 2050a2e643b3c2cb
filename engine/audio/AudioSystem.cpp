/*
 * Keeps the playback state of sources and passes it to a backend. StartSource puts a source on
 * _active and tries to get it a voice; OnLateFrame then advances its time, ends or wraps it, and
 * sends fresh VoiceParams from ParamsFor. Time is counted here and not read back from the backend,
 * so a source without a voice still ends on schedule. _active and _listeners hold raw pointers, so
 * sources and listeners have to unregister before they die.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Read when an AudioSystem is default-constructed; later changes do not touch existing systems.
AudioOutput g_defaultOutput = AudioOutput::Null;
std::string g_defaultDevice;

std::unique_ptr<AudioBackend> OpenDefault() {
    if (g_defaultOutput == AudioOutput::Device) {
        std::string error;
        if (auto device = CreateOpenALBackend(&error, g_defaultDevice)) return device;
        Log::Warning("No sound device could be opened (" + error + "); carrying on without sound");
    }
    return CreateNullAudioBackend();
}

// NaN must not reach the playback time: the end-of-clip comparison would then stay false and the
// source would never stop. The 0.01 floor keeps time moving forward.
float SanePitch(float p) { return std::isnan(p) ? 1.0f : std::clamp(p, 0.01f, 3.0f); }
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem() : _backend(OpenDefault()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : CreateNullAudioBackend()) {}

// Runs while _backend still exists, so voices can be given back. Clearing _listed and _voice
// leaves the surviving sources with no tie to this system.
AudioSystem::~AudioSystem() {
    for (AudioSource* s : _active) {
        if (s->_voice >= 0) _backend->ReleaseVoice(s->_voice);
        s->_voice = -1;
        s->_listed = false;
        s->_state = AudioSource::State::Stopped;
    }
    _active.clear();
}

void AudioSystem::SetDefaultOutput(AudioOutput output, std::string deviceName) {
    g_defaultOutput = output;
    g_defaultDevice = std::move(deviceName);
}
AudioOutput AudioSystem::defaultOutput() { return g_defaultOutput; }

AudioSystem& SetUpAudio(World& world, bool wantDevice, std::string deviceName) {
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
    // Stored before AddSystem, because the new system's default constructor reads it.
    AudioSystem::SetDefaultOutput(wantDevice ? AudioOutput::Device : AudioOutput::Null, std::move(deviceName));
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    if (wantDevice && !audio.usingDevice()) AudioSystem::SetDefaultOutput(AudioOutput::Null);
    return audio;
}

// ----- Source state ---------------------------------------------------------------------------

void AudioSystem::StartSource(AudioSource& s) {
    s._state = AudioSource::State::Playing;
    s._time = 0.0;
    if (!s._listed) {
        _active.push_back(&s);
        s._listed = true;
    }
    // A restarted source keeps the voice it has; one that got none earlier tries again here.
    if (s._voice < 0) {
        s._voice = _backend->AcquireVoice();
        if (s._voice < 0 && !_warnedNoVoice) {
            _warnedNoVoice = true;
            Log::Warning("Out of sound voices; some sounds play silently");
        }
    }
    if (s._voice >= 0) _backend->Start(s._voice, s._clip, 0.0, ParamsFor(s));
}

// Gives back the voice and leaves the list. It does nothing the second time, so Stop followed by
// Forget is fine.
void AudioSystem::Unlist(AudioSource& s) {
    if (s._voice >= 0) _backend->ReleaseVoice(s._voice);
    s._voice = -1;
    if (s._listed) {
        auto it = std::find(_active.begin(), _active.end(), &s);
        if (it != _active.end()) _active.erase(it);
        s._listed = false;
    }
}

void AudioSystem::StopSource(AudioSource& s) {
    s._state = AudioSource::State::Stopped;
    s._time = 0.0;
    Unlist(s);
}

// A paused source stays listed and keeps its voice, so it can resume where it was.
void AudioSystem::PauseSource(AudioSource& s) {
    s._state = AudioSource::State::Paused;
    if (s._voice >= 0) _backend->Pause(s._voice);
}

void AudioSystem::ResumeSource(AudioSource& s) {
    s._state = AudioSource::State::Playing;
    if (s._voice >= 0) {
        // OnLateFrame sends no updates to paused sources, so settings changed meanwhile are
        // applied before the sound continues.
        _backend->Update(s._voice, ParamsFor(s));
        _backend->Resume(s._voice);
    }
}

void AudioSystem::Forget(AudioSource& s) {
    s._state = AudioSource::State::Stopped;
    Unlist(s);
}

void AudioSystem::AddListener(AudioListener& l) {
    // Removing first avoids duplicates and moves the listener to the back, which is the one
    // ParamsFor uses.
    RemoveListener(l);
    _listeners.push_back(&l);
}

void AudioSystem::RemoveListener(AudioListener& l) { std::erase(_listeners, &l); }

// ----- Mixing ---------------------------------------------------------------------------------

VoiceParams AudioSystem::ParamsFor(const AudioSource& s) const {
    VoiceParams p;
    p.pitch = SanePitch(s.pitch);
    p.loop = s.loop;
    float gain = s.mute ? 0.0f : Unit(s.volume);
    if (s.outputAudioMixerGroup) {
        gain *= s.outputAudioMixerGroup->gain();
    } else if (_mainMixer) {
        gain *= _mainMixer->master()->gain();
    }
    float blend = Unit(s.spatialBlend);
    if (blend > 0.0f) {
        Vector3 listenerPos{};
        Quaternion listenerRot{};
        if (!_listeners.empty()) {
            const Transform& t = _listeners.back()->transform();
            listenerPos = t.position();
            listenerRot = t.rotation();
        }
        // The inverse rotation turns the world offset into the listener's own axes.
        Vector3 offset = Quaternion::Inverse(listenerRot) * (s.transform().position() - listenerPos);
        float distance = offset.magnitude();
        // A floor above zero avoids 0/0 for a source right at the listener, and maxD >= minD is
        // what std::clamp requires.
        float minD = std::max(s.minDistance, 0.01f);
        float maxD = std::max(s.maxDistance, minD);
        // Inverse-distance rolloff: full volume inside minDistance, no quieter beyond maxDistance.
        float attenuation = minD / std::clamp(distance, minD, maxD);
        // Blends between no attenuation and full attenuation: with minDistance 1, distance 4 and
        // blend 0.5, attenuation is 0.25 and the factor is 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (attenuation - 1.0f) * blend;
        // Scales the offset to length blend. Practically at the listener there is no direction to
        // normalise, so it stays zero, meaning centred.
        if (distance > 1e-4f) p.direction = offset * (blend / distance);
    }
    p.gain = gain;
    return p;
}

float AudioSystem::EffectiveGain(const AudioSource& source) const { return ParamsFor(source).gain; }

void AudioSystem::OnLateFrame(float) {
    const double dt = Time::unscaledDeltaTime();
    // Compacts the list in place: sources that stay move down to slot keep, which never passes i,
    // so their order holds and no erase is needed inside the loop.
    size_t keep = 0;
    for (size_t i = 0; i < _active.size(); ++i) {
        AudioSource* s = _active[i];
        bool stays = true;
        if (s->_state == AudioSource::State::Playing) {
            const double length = s->_clip ? s->_clip->length() : 0.0;
            s->_time += dt * SanePitch(s->pitch);
            if (s->_time >= length) {
                if (s->loop && length > 0.0) {
                    // Keeps the overshoot so loops do not drift: 2.3 s into a 2 s clip becomes 0.3
                    // s. A zero length takes the other branch, since fmod by zero is NaN.
                    s->_time = std::fmod(s->_time, length);
                } else {
                    s->_state = AudioSource::State::Stopped;
                    s->_time = 0.0;
                    stays = false;
                }
            }
        } else if (s->_state == AudioSource::State::Stopped) {
            stays = false;
        }
        if (stays) {
            if (s->_state == AudioSource::State::Playing && s->_voice >= 0) _backend->Update(s->_voice, ParamsFor(*s));
            _active[keep++] = s;
        } else {
            if (s->_voice >= 0) _backend->ReleaseVoice(s->_voice);
            s->_voice = -1;
            s->_listed = false;
        }
    }
    _active.resize(keep);
}

// ----- Null output ----------------------------------------------------------------------------

namespace {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    bool isDevice() const override { return false; }
    // The same id serves all sources, as the other calls ignore it; not returning -1 also avoids
    // the out-of-voices warning.
    int AcquireVoice() override { return 0; }
    void ReleaseVoice(int) override {}
    void Start(int, const std::shared_ptr<const AudioClip>&, double, const VoiceParams&) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Update(int, const VoiceParams&) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
