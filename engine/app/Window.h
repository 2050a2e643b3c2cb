#pragma once
// GameWindow: the SDL2 window with its OpenGL 3.3 core context, and the platform input that
// enters the engine through it: mouse and fingers become UI pointers, typed text goes to the
// focused input field, keys update the Keyboard.
//
// Pointer ids: 0 is the mouse; fingers get 1, 2, ... in the order they touch, and keep their
// id until lifted, so one finger can hold a steering button while another taps fire. Positions
// are drawable pixels with the origin at the lower left (the UI's screen space).

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Brawlmoor";
    int width = 1280;  // window size in screen points; the drawable may be larger (high DPI)
    int height = 720;
    // false: the pictures are only read back (tests, screenshots); without a reachable display,
    // SDL's invisible offscreen driver then serves instead of refusing.
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

class GameWindow {
public:
    // Null with the reason in error when there is no display or no OpenGL 3.3 core context.
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Drawable pixels (what the renderer draws at).
    void DrawableSize(int& width, int& height) const;
    void SetVsync(bool on);
    void Swap();
    // Feeds pending input to the engine; false once the window was asked to close.
    bool PumpEvents();

private:
    GameWindow();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
