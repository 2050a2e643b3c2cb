#pragma once
// Countdown: shows three, two, one and the start image on one image, beeping on each number,
// then raises countdownDone, which releases every kart and starts the round, and destroys its
// own object. With the default interval the karts are released 4.5 s after initiateCountdown
// (six waits of 0.75 s).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace moorgame {

class Countdown : public engine::Component {
public:
    // Raised once when the countdown has finished.
    static inline engine::Event<> countdownDone;

    // Index 0 is the start image, index k the image for the number k; at least four entries.
    std::vector<std::shared_ptr<engine::Sprite>> countdownSprites;
    engine::Ptr<engine::Image> _countdownImage;
    float countdownInterval = 0.75f;  // seconds per step

    void Awake() override;
    // Starts the sequence; it runs across frames.
    void initiateCountdown();

    int counter() const { return _countdown; }

private:
    engine::Routine Sequence();
    // Sets the sprite and sizes the image to it; a missing entry is a scene set-up error,
    // reported once per index and skipped so the round still starts.
    void ShowSprite(int index);
    // The pop of each number, and the bounce of the start image.
    void PopImage();
    void BounceImage();

    int _countdown = 3;
    engine::WaitForSeconds _wait;
    bool _running = false;
};

}  // namespace moorgame
