/*
 * Hooks the button's click once, guarded by a flag, and routes it to the live SoundManager, doing
 * nothing when none exists.
 */
#include "audio/TapPlayer.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void TapPlayer::Start() {
    if (_wired) return;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(*this, &TapPlayer::playTap);
        _wired = true;
    }
}

void TapPlayer::playTap() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("sfx_ui_tap", false, true);
}
