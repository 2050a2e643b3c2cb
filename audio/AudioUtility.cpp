/*
 * Creates one-shot effect objects, routes them to the mixer's groups and converts the master
 * volume between linear and decibel values. Effects and volume both start from the AudioManager
 * cached in g_manager. Without one, the volume falls back to the audio system's main mixer, while
 * an effect plays without a group and is removed by a timer.
 */
#include "audio/AudioUtility.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

engine::Ptr<AudioManager> g_manager;

AudioManager* Manager() {
    // The handle tests false once its manager is destroyed, so the next call searches again
    // instead of using a dead object.
    if (!g_manager) g_manager = engine::FindObjectOfType<AudioManager>();
    return g_manager.get();
}

}  // namespace

const char* AudioUtility::GroupName(AudioGroups group) {
    switch (group) {
        case AudioGroups::Collision: return "Collision";
        case AudioGroups::Pickup: return "Pickup";
        case AudioGroups::HUDVictory: return "HUDVictory";
        case AudioGroups::HUDObjective: return "HUDObjective";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "";
}

engine::AudioMixer* AudioUtility::Mixer() {
    if (AudioManager* m = Manager(); m && m->mixer) return m->mixer.get();
    if (auto* sys = engine::World::Current().GetSystem<engine::AudioSystem>()) return sys->mainMixer().get();
    return nullptr;
}

engine::AudioSource* AudioUtility::CreateSFX(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 position,
                                              AudioGroups audioGroup, float spatialBlend, float rolloffDistanceMin) {
    if (!clip) {
        engine::Log::Warning("CreateSFX without a clip");
        return nullptr;
    }
    engine::GameObject& obj = engine::GameObject::Create("SFX_" + clip->name());
    obj.transform().SetPosition(position);
    engine::AudioSource& source = obj.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.spatialBlend = spatialBlend;
    source.minDistance = rolloffDistanceMin;
    // Routed before it starts, so its first frame is already at the group's volume.
    source.outputAudioMixerGroup = GetAudioGroup(audioGroup);
    source.Play();
    // The source must be playing by the manager's next Update, which destroys any watched source
    // that is not.
    if (AudioManager* manager = Manager()) {
        manager->EnsureSFXDestruction(source);
    } else {
        // Nobody watches it: let it go once the clip has had time to end.
        engine::Destroy(obj, clip->length() / std::max(source.pitch, 0.01f));
    }
    // The source goes with its object when the sound ends, so callers must not hold on to this
    // pointer.
    return &source;
}

// Searches the manager's mixer only, without the fallback that Mixer() has.
std::shared_ptr<engine::AudioMixerGroup> AudioUtility::GetAudioGroup(AudioGroups group) {
    const char* name = GroupName(group);
    if (AudioManager* m = Manager(); m && m->mixer) {
        auto groups = m->mixer->FindMatchingGroups(name);
        if (!groups.empty()) return groups.front();
    }
    engine::Log::Warning(std::string("Didn't find audio group for ") + name);
    return nullptr;
}

void AudioUtility::SetMasterVolume(float value) {
    engine::AudioMixer* mixer = Mixer();
    if (!mixer) {
        engine::Log::Warning("No audio mixer: master volume left as it was");
        return;
    }
    if (!(value > 0.0f)) value = 0.001f;  // also catches NaN
    // A value of 1 gives 0 dB and 0.5 about -6 dB. The logarithm of 0 would be minus infinity,
    // which the floor above prevents.
    mixer->SetFloat("MasterVolume", 20.0f * std::log10(value));
}

// Inverts SetMasterVolume: -60 dB gives 0.001. With no mixer db stays 0 and the result is 1, full
// volume.
float AudioUtility::GetMasterVolume() {
    float db = 0.0f;
    if (engine::AudioMixer* mixer = Mixer()) mixer->GetFloat("MasterVolume", db);
    return std::pow(10.0f, db / 20.0f);
}
