#pragma once
// The look's own random numbers: decoration is scattered from a seed of its own so it never
// draws from (or disturbs) the game's random generator.

#include <cstdint>

namespace content::look {

class Scatter {
public:
    explicit Scatter(uint32_t seed) : _s(seed * 2654435761u + 0x9e3779b9u) {
        if (_s == 0) _s = 1;
    }
    float value() {  // [0, 1)
        _s ^= _s << 13;
        _s ^= _s >> 17;
        _s ^= _s << 5;
        return static_cast<float>(_s >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    uint32_t _s;
};

// A stable pseudo-random value in [0, 1) for a point (per-face colour variation).
inline float Hash2(float x, float z) {
    uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(x * 7.13f)) * 73856093u;
    uint32_t b = static_cast<uint32_t>(static_cast<int32_t>(z * 7.13f)) * 19349663u;
    uint32_t h = a ^ b;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

}  // namespace content::look
