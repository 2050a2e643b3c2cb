/*
 * Runs a World inside a window: it opens the window and renderer, loads the first scene, then
 * repeats events, screen size, world step and swap until something ends the run. The step is
 * either a fixed time or the clamped real time since the previous frame. The RenderWorld holds the
 * renderer only as a raw pointer, so the two are separated before the renderer is destroyed.
 */
#include "engine/app/RunWindowed.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// Keeps the renderer's viewport and the device info equal to the window's drawable size. An empty
// size returns early, so both keep their last usable values.
void UpdateScreen(GameWindow& window, GLRenderer& renderer) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (w != renderer.width() || h != renderer.height()) renderer.SetViewport(w, h);
    DeviceInfo& d = Platform::device();
    d.screenWidth = w;
    d.screenHeight = h;
    d.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

int RunWindowed(World& world, const WindowedRunOptions& options, const std::function<bool()>& loadFirstScene) {
    std::string error;
    const bool shooting = !options.screenshotPath.empty();
    WindowSettings windowSettings = options.window;
    // A screenshot run is read back, never looked at: its window stays hidden.
    if (shooting) windowSettings.visible = false;
    auto window = GameWindow::Open(windowSettings, error);
    if (!window) {
        std::fprintf(stderr, "brawlmoor: %s\nRun it without a window instead: brawlmoor --headless\n", error.c_str());
        return kWindowedNoWindow;
    }
    auto renderer = GLRenderer::Create(options.renderer, error);
    if (!renderer) {
        std::fprintf(stderr, "brawlmoor: cannot start the renderer: %s\nRun it without a window instead: brawlmoor --headless\n",
                     error.c_str());
        return kWindowedNoWindow;
    }
    UpdateScreen(*window, *renderer);
    RenderWorld& rw = world.System<RenderWorld>();
    rw.SetBackend(renderer.get());

    int status = kWindowedOk;
    float fixed = options.fixedFrameTime > 0.0f ? options.fixedFrameTime : (shooting ? 1.0f / 90.0f : 0.0f);
    // Fixed steps do not follow the clock, so waiting for the display would only slow the run.
    if (fixed > 0.0f) window->SetVsync(false);

    if (!loadFirstScene()) {
        status = kWindowedNoScene;
    } else {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            if (!window->PumpEvents()) {
                Application::Quit();
                break;
            }
            UpdateScreen(*window, *renderer);
            float dt = fixed;
            if (dt <= 0.0f) {
                auto now = Clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
                // A stall (window dragged, debugger) must not become one huge step.
                dt = std::min(std::max(dt, 1e-4f), 0.1f);
            }
            world.Frame(dt);
            if (world.quitRequested()) break;
            // Half a step of tolerance absorbs rounding in the summed time. With 1/90 s steps and
            // screenshotAt = 1.0 the threshold is about 0.9944: the frame at 1.0 passes even if
            // its sum falls slightly short, the one at 0.9889 does not.
            if (shooting && Time::timeAsDouble() >= options.screenshotAt - fixed * 0.5) {
                PngImage img = renderer->ReadPixels();
                std::string why;
                if (!WritePng(options.screenshotPath, img, why)) {
                    std::fprintf(stderr, "brawlmoor: cannot write the screenshot: %s\n", why.c_str());
                    status = kWindowedScreenshotFailed;
                }
                break;
            }
            window->Swap();
            if (fixed <= 0.0f) {
                // Pace to the target frame rate when vsync does not (or runs faster).
                int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
                // Counted from this frame's start, so work already done shortens the sleep: at 60
                // fps a frame that took 10 ms sleeps about 6.7 ms.
                auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                if (Clock::now() < next) std::this_thread::sleep_until(next);
            }
        }
    }
    if (!Application::isQuitting()) world.RaiseApplicationQuit();
    // Detach first, then destroy the renderer while the window, which lives until the return,
    // still holds the GL context.
    rw.SetBackend(nullptr);
    renderer.reset();
    return status;
}

}  // namespace engine
