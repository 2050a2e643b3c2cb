#pragma once
// The one seedable random generator of the game (xoshiro128**, our own so a seed gives the same
// numbers on every platform and library version).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t seed();
    // [min, max) for integers; min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint32_t NextUInt();

    struct State {
        uint32_t s[4];
        uint32_t seed;
    };
    static State GetState();
    static void SetState(const State& s);
};

}  // namespace engine
