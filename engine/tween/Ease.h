#pragma once
// Easing curves: map a tween's progress (0..1) to how far its value has moved (0..1 at the ends,
// possibly beyond in between for Back and Elastic).

namespace engine {

enum class Ease {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

namespace Easing {
// The ease every new tween gets unless told otherwise.
inline constexpr Ease kDefault = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;  // how far Back curves swing past the end
// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so tweens land on their end values.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
}  // namespace Easing

}  // namespace engine
