#pragma once
// The sounds the progression managers ask for. They go to the live sound manager; tests (or a
// tool) may route them elsewhere with SetPlayer. Without a sound manager a request plays nothing.

#include <functional>
#include <string>

namespace moorgame {

class ProgressionSounds {
public:
    // unique: do not start the sound again while it is already playing.
    using Player = std::function<void(const std::string& audioName, bool unique)>;
    // Routes every request to player; an empty player restores the sound manager.
    static void SetPlayer(Player player);
    static void Play(const std::string& audioName, bool unique);
};

}  // namespace moorgame
