#pragma once
// The sound collection: every sound the game plays, by name, as loaded from the resource
// "Audio/AudioDataCollection".

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

// One sound: alternatives to pick from per play, and how to play them.
struct AudioData {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float volume = 1.0f;
    float pitch = 1.0f;        // used when randomPitch is off
    bool randomPitch = false;  // each play draws a pitch from 0.9 to 1.3
    std::string AudioName;
    bool isMusic = false;      // on the music channel

    // One of the clips, chosen uniformly at random; null when there are none. The random
    // generator is only drawn from when there is a choice.
    std::shared_ptr<engine::AudioClip> Clip() const;
};

class AudioDataCollection {
public:
    static constexpr const char* kResourcePath = "Audio/AudioDataCollection";

    std::vector<AudioData> audioDatas;
    const std::vector<AudioData>& GetCollection() const { return audioDatas; }
};
