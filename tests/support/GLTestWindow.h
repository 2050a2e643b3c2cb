#pragma once
// A hidden window with a GL context for tests that draw and read pixels back. Include it only
// from tests that link the windowed runtime (engine/app).

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Window.h"

namespace testsupport {

// Null, with the reason to skip the test in skipReason, when there is no display or no GL 3.3
// context.
inline std::unique_ptr<engine::GameWindow> OpenHiddenTestWindow(std::string& skipReason) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        skipReason = "no display (DISPLAY is not set)";
        return nullptr;
    }
    engine::WindowSettings ws;
    ws.visible = false;
    ws.vsync = false;
    std::string error;
    auto window = engine::GameWindow::Open(ws, error);
    if (!window) skipReason = "no GL window: " + error;
    return window;
}

}  // namespace testsupport
