/*
 * Builds the image's two motions as sequences whose steps play one after another. Both go through
 * Begin, which ties the sequence to the image's object so that the next motion can find and finish
 * it.
 */
#include "game/flow/CountdownTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace moorgame {
namespace {

// A new motion starts from the end of the last one, never from halfway through it.
engine::Sequence Begin(engine::Image& image) {
    engine::Tweens::Complete(image.gameObject());
    return engine::Tweens::NewSequence().SetTarget(image.gameObject());
}

}  // namespace

void CountdownTweens::Pop(engine::Image& image) {
    engine::Transform& t = image.transform();
    // Lasts 0.5 + 0.25 = 0.75 s, the countdown's default interval; a shorter interval would cut
    // the fade off.
    Begin(image)
        .Append(engine::Tweens::Fade(image, 1.0f, 0.0f))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.5f))
        .Append(engine::Tweens::Fade(image, 0.0f, 0.25f))
        .Append(engine::Tweens::Scale(t, 0.0f, 0.0f));
}

void CountdownTweens::Bounce(engine::Image& image) {
    engine::Transform& t = image.transform();
    // Takes 0.65 s in all, so it fits in the default wait before the countdown destroys its
    // object.
    Begin(image)
        .Append(engine::Tweens::Fade(image, 1.0f, 0.0f))
        .Append(engine::Tweens::Scale(t, 2.0f, 0.15f))
        .Append(engine::Tweens::Scale(t, 0.5f, 0.25f))
        .Append(engine::Tweens::Scale(t, 1.2f, 0.15f))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
}

}  // namespace moorgame
