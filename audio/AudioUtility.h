#pragma once
// AudioUtility: positional one-shot effects routed to the mixer's groups, and the master volume.

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

class AudioUtility {
public:
    // Each names a group of the mixer.
    enum class AudioGroups { Collision = 0, Pickup = 1, HUDVictory = 2, HUDObjective = 3 };
    static const char* GroupName(AudioGroups group);

    // Plays the clip once from a new object "SFX_<clip name>" at the position; the object goes
    // when the sound ends. Returns its source (null without a clip).
    static engine::AudioSource* CreateSFX(std::shared_ptr<engine::AudioClip> clip, engine::Vector3 position,
                                          AudioGroups audioGroup, float spatialBlend, float rolloffDistanceMin);
    // The first mixer group matching the group's name; null, with a warning, when there is none.
    static std::shared_ptr<engine::AudioMixerGroup> GetAudioGroup(AudioGroups group);

    // Linear volume; 0 or less counts as 0.001 (-60 dB).
    static void SetMasterVolume(float value);
    static float GetMasterVolume();

private:
    static engine::AudioMixer* Mixer();
};
