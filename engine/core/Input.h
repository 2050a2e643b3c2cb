#pragma once
// Keyboard state. The windowed runtime sets keys as their events arrive (frame step 1); tests
// set them directly; the headless runtime has no keyboard, so every key reads as up. Game code
// reads keys only to press on-screen controls (the shortcuts), never to drive anything itself.

#include <cstdint>

namespace engine {

enum class KeyCode : uint8_t {
    None = 0,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    W,
    S,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Return,
    Backspace,
    Tab,
    F1,
    BackQuote,
    Count  // not a key
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static void SetKey(KeyCode key, bool down);
    // Every key up (focus lost, tests between cases).
    static void ReleaseAllKeys();
};

}  // namespace engine
