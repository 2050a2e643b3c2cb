#pragma once
// The sounds the progression managers ask for go through this hook, so this library does not
// depend on the audio module (the sound manager reads its settings keys from this one). The
// content layer connects it to the sound manager; while nothing is connected, a request plays
// nothing.

#include <functional>
#include <string>

namespace moorgame {

class ProgressionSounds {
public:
    // unique: do not start the sound again while it is already playing.
    using Player = std::function<void(const std::string& audioName, bool unique)>;
    static void SetPlayer(Player player);
    static void Play(const std::string& audioName, bool unique);
};

}  // namespace moorgame
