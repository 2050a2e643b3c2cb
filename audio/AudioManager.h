#pragma once
// AudioManager: holds the game's audio mixer and cleans up the one-shot effect objects that
// AudioUtility creates.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixer;
class AudioSource;
}  // namespace engine

class AudioManager : public engine::Component {
public:
    // The mixer; the game's own (CreateGameMixer) when none is configured before Awake.
    std::shared_ptr<engine::AudioMixer> mixer;

    // Master (with the exposed "MasterVolume" in dB) over Music and SFX; SFX holds Collision,
    // Pickup, HUDVictory and HUDObjective.
    static std::shared_ptr<engine::AudioMixer> CreateGameMixer();

    void Awake() override;
    // Checks every watched effect once per frame.
    void Update() override;

    // Destroys the source's object as soon as the source stops playing.
    void EnsureSFXDestruction(engine::AudioSource& source);

private:
    std::vector<engine::Ptr<engine::AudioSource>> _watched;
};
