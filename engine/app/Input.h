#pragma once
// Keyboard state and keyboard shortcuts for on-screen controls.
//
// A key bound to a control holds that control down like a finger while the key is held (the
// steering buttons), and lifts it when the key is released (which clicks a button). So the
// keyboard needs no game code of its own: it presses the same UI the fingers press.

#include <string>

namespace engine {

enum class Key {
    Unknown = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    A = 5,
    D = 6,
    W = 7,
    S = 8,
    Space = 9,
    LeftShift = 10,
    RightShift = 11,
    Escape = 12,
    Return = 13,
    Backspace = 14,
};
inline constexpr int kKeyCount = 15;

class Keyboard {
public:
    static bool GetKey(Key key);
    // The key went down (or up) since the last BeginFrame.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Holds the active object at objectPath ("Canvas/SteerLeft", see GameObject::Find) while the
    // key is down. Binding a key again replaces its control.
    static void BindToControl(Key key, std::string objectPath);
    static void ClearBindings();

    // ----- Runtime side ----------------------------------------------------------------------
    static void BeginFrame();
    static void SetKey(Key key, bool down);
    // Releases every held key and control (the window lost focus).
    static void ReleaseAll();

    // Pointer ids used for key-held controls: kPointerBase + key value.
    static constexpr int kPointerBase = 1000;
};

}  // namespace engine
