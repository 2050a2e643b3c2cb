#pragma once
// The windowed runtime: a window, the GL renderer, platform input and the frame clock around a
// World.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/GLRenderer.h"
#include "engine/app/Window.h"

namespace engine {

class World;

struct WindowedRunOptions {
    WindowSettings window;
    RendererSettings renderer;
    // Ends the run after this many frames; -1 runs until the window closes or the game quits.
    int64_t frames = -1;
    // Writes the frame at screenshotAt simulated seconds to this PNG file, then ends the run.
    std::string screenshotPath;
    double screenshotAt = 0.0;
    // > 0: every frame advances exactly this many seconds, as fast as the machine draws (the
    // same picture on every machine). 0: real time, paced to Application::targetFrameRate()
    // (60 when unset). A screenshot run without a fixed frame time uses 1/90 s.
    float fixedFrameTime = 0.0f;
};

// Exit statuses of RunWindowed.
inline constexpr int kWindowedOk = 0;
inline constexpr int kWindowedNoWindow = 1;     // no window or GL 3.3 context, or fonts missing
inline constexpr int kWindowedNoScene = 2;      // loadFirstScene returned false
inline constexpr int kWindowedScreenshotFailed = 3;

// Opens the window and renderer (before any scene is built, so layouts measure with the real
// fonts), calls loadFirstScene, then runs frames. At the end the application-quit callbacks run
// once (unless the game already quit), the renderer goes, and the world is left to its owner.
// Failures are printed on stderr with what to do about them.
int RunWindowed(World& world, const WindowedRunOptions& options, const std::function<bool()>& loadFirstScene);

}  // namespace engine
