#pragma once

namespace moorgame {

class ExtensionMethods {
public:
    // Maps value from the range from1..to1 onto from2..to2, unclamped. An empty source range
    // (from1 == to1) maps everything to from2 rather than dividing by zero.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        const float span = to1 - from1;
        if (span == 0.0f) return from2;
        return (value - from1) / span * (to2 - from2) + from2;
    }
};

}  // namespace moorgame
