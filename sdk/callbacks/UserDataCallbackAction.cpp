#include "sdk/callbacks/UserDataCallbackAction.h"

#include <cstdio>
#include <random>

namespace VanteloSDK::Base::SDK::Callbacks {

UserDataCallbackAction::UserDataCallbackAction() : CallbackId(NewGuid()) {}

std::string UserDataCallbackAction::NewGuid() {
    // Its own generator: callback ids must not draw from the game's seeded random numbers, or a
    // player-data request would change the rounds that follow it.
    static std::mt19937_64 generator{std::random_device{}()};
    const uint64_t hi = generator();
    const uint64_t lo = generator();
    // Version 4 (random) and the RFC 4122 variant.
    const uint64_t h = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const uint64_t l = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(h >> 32),
                  static_cast<unsigned>((h >> 16) & 0xFFFF), static_cast<unsigned>(h & 0xFFFF),
                  static_cast<unsigned>(l >> 48), static_cast<unsigned long long>(l & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace VanteloSDK::Base::SDK::Callbacks
