/*
 * Runs the start countdown as one coroutine that alternates waits with changes to a single image.
 * ShowSprite swaps the picture, while PopImage and BounceImage hand the motion to CountdownTweens.
 * A missing image or sound manager only drops its own effect, and the done event still follows.
 */
#include "game/flow/Countdown.h"

#include <string>

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/flow/CountdownTweens.h"

namespace moorgame {

void Countdown::Awake() { _wait = engine::WaitForSeconds{countdownInterval}; }

void Countdown::initiateCountdown() {
    if (_running) return;  // one sequence per countdown: a second call would raise twice
    _running = true;
    // Rebuilt here so that an interval changed after waking still counts.
    _wait = engine::WaitForSeconds{countdownInterval};
    StartCoroutine(Sequence());
}

void Countdown::ShowSprite(int index) {
    engine::Image* image = _countdownImage.get();
    if (!image) return;
    if (index < 0 || index >= static_cast<int>(countdownSprites.size()) || !countdownSprites[static_cast<size_t>(index)]) {
        engine::Log::Error("countdown: no sprite for " + std::to_string(index));
        return;
    }
    image->sprite = countdownSprites[static_cast<size_t>(index)];
    image->SetNativeSize();
}

void Countdown::PopImage() {
    if (engine::Image* image = _countdownImage.get()) CountdownTweens::Pop(*image);
}

void Countdown::BounceImage() {
    if (engine::Image* image = _countdownImage.get()) CountdownTweens::Bounce(*image);
}

engine::Routine Countdown::Sequence() {
    co_await _wait;
    // The pop comes before the swap, so each pass animates the sprite set by the pass before. From
    // 3 there are four passes: the pass for 2 pops the 3, and the pass for 0 pops the 1 and sets
    // the start image, leaving the counter at -1.
    while (_countdown >= 0) {
        engine::Log::Info("countdown: " + std::to_string(_countdown));
        PopImage();
        co_await _wait;
        ShowSprite(_countdown);
        if (SoundManager* sound = SoundManager::Instance()) sound->Play("sfx_countdownBeep", false);
        --_countdown;
    }
    ShowSprite(0);
    BounceImage();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("sfx_countdownGo", false, true);
    co_await _wait;
    countdownDone.Raise();
    engine::Destroy(gameObject());
}

}  // namespace moorgame
