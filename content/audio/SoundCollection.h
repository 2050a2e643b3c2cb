#pragma once
// The game's sound collection ("Audio/AudioDataCollection"), made by our synthesizer from the
// recipes in content/data/audio/SoundRecipes.json. No audio files are involved.
//
// Clips are lazy: the collection knows every clip's length at once, and a clip's samples are
// made the first time a sound device plays it, so headless runs never synthesize anything.
// A sound's first clip carries the sound's name, later alternatives "<name>_2", "<name>_3"...

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio/Synth.h"

class AudioDataCollection;

namespace content {

struct SoundRecipe {
    std::string name;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool randomPitch = false;
    bool isMusic = false;
    std::vector<synth::ClipRecipe> clips;
};

struct SoundRecipes {
    int sampleRate = 22050;
    std::vector<SoundRecipe> sounds;
};

inline constexpr const char* kSoundRecipesFile = "audio/SoundRecipes.json";

// Reads the recipes; nullopt, with error naming the field ("sounds[2].clips[0].layers[1].wave
// ..."), when the text is not a valid recipe file. Unknown fields are refused, so a misspelt
// field never silently falls back to its default.
std::optional<SoundRecipes> ParseSoundRecipes(std::string_view text, std::string& error);

std::shared_ptr<AudioDataCollection> BuildAudioCollection(const SoundRecipes& recipes);

// The collection from the data file; null, with error naming the file and the field, when the
// file is missing or malformed.
std::shared_ptr<AudioDataCollection> LoadAudioCollection(std::string& error);

// Makes every clip's samples on a background thread, music first, so the first play on a sound
// device does not stall a frame. The samples are the same whichever thread makes them, and a
// play that comes first simply waits for its clip. The thread stops at the next clip when the
// process exits.
void WarmAudioCollection(std::shared_ptr<const AudioDataCollection> collection);

// Registers the loader of "Audio/AudioDataCollection". A malformed recipe file stops the start:
// it logs "Cannot use data file <file>: <field> ..." and asks the application to quit. When the
// process plays through a sound device, the loaded collection is warmed at once; headless runs
// never make a sample.
void RegisterAudioCollection();

}  // namespace content
