/*
 * Keeps one down flag per key code in a process-wide array; None or an out-of-range code reads as
 * up, and setting it does nothing.
 */
#include "engine/core/Input.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {
std::array<bool, static_cast<std::size_t>(KeyCode::Count)> g_keys{};

bool Valid(KeyCode key) { return key != KeyCode::None && static_cast<std::size_t>(key) < g_keys.size(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Valid(key) && g_keys[static_cast<std::size_t>(key)]; }

void Input::SetKey(KeyCode key, bool down) {
    if (Valid(key)) g_keys[static_cast<std::size_t>(key)] = down;
}

void Input::ReleaseAllKeys() { g_keys.fill(false); }

}  // namespace engine
