#pragma once
// SoundManager: plays every sound of the game by name, from a pool of audio sources on its own
// object, with two mute channels (music and effects) whose settings are kept in the device
// store ("settings_music", "settings_sfx": 1 on, 0 off). One lives for the whole run.
//
// Design decisions:
// - The pool only grows: a play takes the first source that is neither playing nor paused (a
//   paused one waits for ResumeSources), or adds one. A
//   round start calls StopAll() then ClearAllSources(), which forgets the pool (the sources
//   stay on the object, idle).
// - A source's mute follows its sound's channel at every play, so a reused source never keeps
//   the mute of the sound it played before.
// - Names are looked up without allocating, so a sound played every frame costs no heap.
// - The manager brings an AudioManager (the mixer) to its object when no scene has one.
//
// [SECTION] plays   [SECTION] stopping and pausing   [SECTION] mute channels   [SECTION] pool

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio/AudioData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager : public engine::Component {
public:
    static constexpr const char* kMusicSetting = "settings_music";
    static constexpr const char* kSfxSetting = "settings_sfx";

    // The live manager, or null.
    static SoundManager* Instance();

    std::vector<engine::Ptr<engine::AudioSource>> sources;  // the pool
    std::shared_ptr<AudioDataCollection> collection;
    std::map<std::string, const AudioData*, std::less<>> AudioDict;  // by AudioName
    bool mutedMusic = false;
    bool mutedSFX = false;
    bool paused = false;  // set by PauseSources, cleared by ResumeSources
    float timer = 0.0f;   // seconds; shared by every throttled play

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ----- [SECTION] plays ---------------------------------------------------------------------
    // The general play; a unique sound already playing is not started again.
    void Play(std::string_view audioName, bool loop, bool unique);
    // A one-shot effect that respects PauseSources.
    void Play(std::string_view audioName);
    // For callers that call it every frame: plays once each time `time` seconds have gathered.
    void Play(std::string_view audioName, float time);
    // Plays without the duplicate or pause checks.
    void Play(std::string_view audioName, bool loop);

    // ----- [SECTION] stopping and pausing ------------------------------------------------------
    // Stops the sound wherever it plays or is paused, whichever of its clips.
    void Stop(std::string_view clipName);
    // Stops every playing or paused source.
    void StopAll();
    void PauseSources();
    void ResumeSources();
    // Removes and destroys every pool source that is not playing.
    void DestroySources();
    // Forgets the pool; the sources stay on the object.
    void ClearAllSources();

    // ----- [SECTION] mute channels -------------------------------------------------------------
    // Mute the current sources: all of them (and both channels), or one channel's.
    void SetMute(bool mute);
    void SetMuteMusic(bool mute);
    void SetMuteSFX(bool mute);
    // The settings switches: toggle a channel and store it.
    void SetMusicMute();
    void SetSoundMute();
    bool IsMusic(std::string_view audioName) const;
    // Stores 1 under the key when it is absent.
    void InitSetting(std::string_view settingType);

    // ----- [SECTION] pool ----------------------------------------------------------------------
    // A pool source holding one of the sound's clips at its volume and pitch; null (and an error
    // line) for an unknown name.
    engine::AudioSource* PrepareSource(std::string_view audioName);
    // The first pool source that is not playing (looping off), or a new one.
    engine::AudioSource* GetSource();
    engine::AudioSource* CreateSource();
    // True when a pool source is playing a clip of that name, or any clip of that sound.
    bool CheckDuplicateClip(std::string_view sound) const;

private:
    const AudioData* Find(std::string_view audioName) const;
    // The sound a source's clip belongs to (by clip, else by the clip's name); null if none.
    const AudioData* SoundOf(const engine::AudioSource& source) const;
    bool PlaysMusic(const engine::AudioSource& source) const;
    bool ChannelMuted(std::string_view audioName) const { return IsMusic(audioName) ? mutedMusic : mutedSFX; }
    void LoadCollection();
    void ReadSettings();

    std::unordered_map<const engine::AudioClip*, const AudioData*> _soundOfClip;
};
