#include "audio/TapPlayer.h"

#include "audio/SoundManager.h"

void TapPlayer::playTap() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("sfx_ui_tap", false, true);
}
