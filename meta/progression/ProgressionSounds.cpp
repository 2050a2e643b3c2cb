/*
 * Sends each sound request to a replaceable function when one is set and otherwise to the sound
 * manager, with the function held in one static object shared by SetPlayer and Play.
 */
#include "meta/progression/ProgressionSounds.h"

#include "audio/SoundManager.h"

namespace moorgame {
namespace {

ProgressionSounds::Player& CurrentPlayer() {
    static ProgressionSounds::Player player;
    return player;
}

}  // namespace

void ProgressionSounds::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

void ProgressionSounds::Play(const std::string& audioName, bool unique) {
    if (auto& player = CurrentPlayer()) {
        player(audioName, unique);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->Play(audioName, false, unique);
    }
}

}  // namespace moorgame
