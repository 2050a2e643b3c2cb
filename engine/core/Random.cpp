/*
 * Keeps one process-wide generator state and derives each random result from it. NextUInt advances
 * the four state words; value and the integer Range take one draw each, while the float Range and
 * the shape helpers build on value. The order and number of calls therefore decide all later
 * results, and a saved State put back with SetState replays the same sequence.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

Random::State g_state = {{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u}, 0};

// k must lie in 1 to 31, since with 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Advances x through the reference, so repeated calls stretch one seed into different words.
uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t x = seed;
    for (auto& s : g_state.s) s = SplitMix(x);
    // An all-zero state would stay zero for good, as shifts, rotations and xors of zero give zero.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
    g_state.seed = seed;
}

uint32_t Random::seed() { return g_state.seed; }

uint32_t Random::NextUInt() {
    uint32_t* s = g_state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the full int range overflows an int. For Range(0, 10), a
    // draw of 0x80000000 gives 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth noticing.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

// 24 bits fit a float exactly, and dividing by the largest such number makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    // Points of the square outside the circle are redrawn, so the number of draws varies from call
    // to call.
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Vectors near zero are redrawn because they have no dependable direction to normalize.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(const State& s) { g_state = s; }

}  // namespace engine
