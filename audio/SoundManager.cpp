#include "audio/SoundManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {
engine::Ptr<SoundManager> g_instance;
}  // namespace

SoundManager* SoundManager::Instance() { return g_instance.get(); }

// ----- Life -----------------------------------------------------------------------------------

void SoundManager::Awake() {
    if (SoundManager* other = Instance(); other && other != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // The mixer comes with the sound manager unless the scene brought its own, so the master
    // volume and the effect groups exist wherever sound does.
    if (!engine::FindObjectOfType<AudioManager>(true)) gameObject().AddComponent<AudioManager>();
    LoadCollection();
    timer = 0.0f;
    paused = false;
    InitSetting(kMusicSetting);
    InitSetting(kSfxSetting);
    // Read now as well as at Start, so a sound played before our Start respects the settings.
    ReadSettings();
}

void SoundManager::Start() { ReadSettings(); }

void SoundManager::OnDestroy() {
    if (g_instance == this) g_instance.reset();
}

void SoundManager::LoadCollection() {
    collection = engine::Resources::Load<AudioDataCollection>(AudioDataCollection::kResourcePath);
    if (!collection) {
        engine::Log::Error("No sound collection at " + std::string(AudioDataCollection::kResourcePath) +
                           "; every sound is silent");
        collection = std::make_shared<AudioDataCollection>();
    }
    AudioDict.clear();
    _soundOfClip.clear();
    for (const AudioData& data : collection->audioDatas) {
        if (!AudioDict.emplace(data.AudioName, &data).second) {
            engine::Log::Error("Sound listed twice in the collection: " + data.AudioName);
            continue;
        }
        for (const auto& clip : data.clips) {
            if (clip) _soundOfClip.emplace(clip.get(), &data);
        }
    }
}

const AudioData* SoundManager::SoundOf(const engine::AudioSource& source) const {
    if (!source.clip()) return nullptr;
    auto it = _soundOfClip.find(source.clip().get());
    if (it != _soundOfClip.end()) return it->second;
    // A clip from outside the collection counts as the sound of its name.
    auto byName = AudioDict.find(source.clip()->name());
    return byName == AudioDict.end() ? nullptr : byName->second;
}

void SoundManager::ReadSettings() {
    mutedMusic = engine::Prefs::GetInt(kMusicSetting, 1) == 0;
    mutedSFX = engine::Prefs::GetInt(kSfxSetting, 1) == 0;
}

void SoundManager::InitSetting(std::string_view settingType) {
    if (!engine::Prefs::HasKey(settingType)) engine::Prefs::SetInt(settingType, 1);
}

// ----- Plays ----------------------------------------------------------------------------------

void SoundManager::Play(std::string_view audioName, bool loop, bool unique) {
    if (unique && CheckDuplicateClip(audioName)) return;
    engine::AudioSource* source = PrepareSource(audioName);
    if (!source) return;
    if (loop) source->loop = true;
    source->mute = ChannelMuted(audioName);
    source->Play();
}

void SoundManager::Play(std::string_view audioName) {
    engine::AudioSource* source = PrepareSource(audioName);
    if (!source || paused) return;  // paused: the source stays prepared and silent
    source->loop = false;
    if (ChannelMuted(audioName)) {
        source->mute = true;
        source->Stop();
    } else {
        source->mute = false;
        source->Play();
    }
}

void SoundManager::Play(std::string_view audioName, float time) {
    timer += engine::Time::deltaTime();
    if (timer >= time) {
        Play(audioName);
        timer = 0.0f;
    }
}

void SoundManager::Play(std::string_view audioName, bool loop) {
    engine::AudioSource* source = PrepareSource(audioName);
    if (!source) return;
    if (loop) source->loop = true;
    source->mute = ChannelMuted(audioName);
    source->Play();
}

// ----- Stopping and pausing -------------------------------------------------------------------

void SoundManager::Stop(std::string_view clipName) {
    const AudioData* data = Find(clipName);
    if (!data) return;
    for (const auto& s : sources) {
        // A paused one stops too, or ResumeSources would bring back a sound that was stopped.
        if (!s || !(s->isPlaying() || s->isPaused())) continue;
        if (std::find(data->clips.begin(), data->clips.end(), s->clip()) != data->clips.end()) s->Stop();
    }
}

void SoundManager::StopAll() {
    for (const auto& s : sources) {
        if (s && (s->isPlaying() || s->isPaused())) s->Stop();
    }
}

void SoundManager::PauseSources() {
    for (const auto& s : sources) {
        if (s) s->Pause();
    }
    paused = true;
}

void SoundManager::ResumeSources() {
    if (!paused) return;
    for (const auto& s : sources) {
        if (s) s->UnPause();
    }
    paused = false;
}

void SoundManager::DestroySources() {
    std::vector<engine::AudioSource*> idle;
    for (const auto& s : sources) {
        if (s && !s->isPlaying()) idle.push_back(s.get());
    }
    for (engine::AudioSource* s : idle) {
        engine::Log::Info("Destroying: " + (s->clip() ? s->clip()->name() : std::string()));
        std::erase(sources, engine::Ptr<engine::AudioSource>(s));
        engine::Destroy(s);
    }
    // Handles to sources destroyed by someone else go too.
    std::erase_if(sources, [](const engine::Ptr<engine::AudioSource>& s) { return !s; });
}

void SoundManager::ClearAllSources() { sources.clear(); }

// ----- Mute channels --------------------------------------------------------------------------

void SoundManager::SetMute(bool mute) {
    for (const auto& s : sources) {
        if (s) s->mute = mute;
    }
    mutedMusic = mute;
    mutedSFX = mute;
}

// A source's channel is that of the sound its clip belongs to, so a sound whose clips are not
// named after it still mutes with its channel.
bool SoundManager::PlaysMusic(const engine::AudioSource& source) const {
    const AudioData* data = SoundOf(source);
    return data && data->isMusic;
}

void SoundManager::SetMuteMusic(bool mute) {
    for (const auto& s : sources) {
        if (s && PlaysMusic(*s)) s->mute = mute;
    }
}

void SoundManager::SetMuteSFX(bool mute) {
    for (const auto& s : sources) {
        if (s && !PlaysMusic(*s)) s->mute = mute;
    }
}

void SoundManager::SetMusicMute() {
    mutedMusic = !mutedMusic;
    SetMuteMusic(mutedMusic);
    const int stored = mutedMusic ? 0 : 1;
    engine::Prefs::SetInt(kMusicSetting, stored);
    engine::Log::Info("Music PlayerPrefs: " + std::to_string(stored) +
                      " / mutedMusic? = " + (mutedMusic ? "true" : "false"));
}

void SoundManager::SetSoundMute() {
    mutedSFX = !mutedSFX;
    SetMuteSFX(mutedSFX);
    engine::Prefs::SetInt(kSfxSetting, mutedSFX ? 0 : 1);
}

bool SoundManager::IsMusic(std::string_view audioName) const {
    // The dictionary keeps the first entry of a name, as a scan of the collection would find.
    auto it = AudioDict.find(audioName);
    return it != AudioDict.end() && it->second->isMusic;
}

// ----- Pool -----------------------------------------------------------------------------------

const AudioData* SoundManager::Find(std::string_view audioName) const {
    auto it = AudioDict.find(audioName);
    if (it == AudioDict.end()) {
        engine::Log::Error("Sound not found: " + std::string(audioName));
        return nullptr;
    }
    return it->second;
}

engine::AudioSource* SoundManager::PrepareSource(std::string_view audioName) {
    const AudioData* data = Find(audioName);
    if (!data) return nullptr;
    engine::AudioSource* source = GetSource();
    source->SetClip(data->Clip());
    source->volume = data->volume;
    source->pitch = data->randomPitch ? engine::Random::Range(0.9f, 1.3f) : data->pitch;
    return source;
}

engine::AudioSource* SoundManager::GetSource() {
    for (const auto& s : sources) {
        // A paused source waits for ResumeSources; taking it would lose the paused sound.
        if (s && !s->isPlaying() && !s->isPaused()) {
            s->loop = false;
            return s.get();
        }
    }
    return CreateSource();
}

engine::AudioSource* SoundManager::CreateSource() {
    engine::AudioSource& source = gameObject().AddComponent<engine::AudioSource>();
    sources.emplace_back(&source);
    return &source;
}

bool SoundManager::CheckDuplicateClip(std::string_view sound) const {
    for (const auto& s : sources) {
        if (!s || !s->isPlaying() || !s->clip()) continue;
        if (s->clip()->name() == sound) return true;
        // Any clip of the sound counts, whatever that clip is called.
        const AudioData* data = SoundOf(*s);
        if (data && data->AudioName == sound) return true;
    }
    return false;
}
