#include "audio/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

std::shared_ptr<engine::AudioMixer> AudioManager::CreateGameMixer() {
    auto m = std::make_shared<engine::AudioMixer>("GameMixer");
    m->ExposeParameter("MasterVolume", m->master());
    m->AddGroup("Music");
    auto sfx = m->AddGroup("SFX");
    for (const char* name : {"Collision", "Pickup", "HUDVictory", "HUDObjective"}) m->AddGroup(name, sfx);
    return m;
}

void AudioManager::Awake() {
    if (!mixer) mixer = CreateGameMixer();
    // Sources with no group of their own (the sound manager's) play through this mixer too, so
    // the master volume reaches every sound.
    engine::World::Current().System<engine::AudioSystem>().SetMainMixer(mixer);
}

void AudioManager::Update() {
    std::erase_if(_watched, [](const engine::Ptr<engine::AudioSource>& s) {
        if (!s) return true;
        if (s->isPlaying()) return false;
        engine::Destroy(s->gameObject());
        return true;
    });
}

void AudioManager::EnsureSFXDestruction(engine::AudioSource& source) { _watched.emplace_back(&source); }
