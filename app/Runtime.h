#pragma once
// Setting up the platform services and running the game, headless or in its window.

#include "app/Options.h"

namespace app {

// Real services: the SQLite store in the data dir, the system clock, the device's id and
// locale. Returns false (after saying why) when the data dir cannot be used.
bool SetUpPlatform(const Options& options);

// The build index that --scene names, or -1.
int ResolveScene(const std::string& scene);

// Runs the frames at 1/90 s as fast as possible; prints the JSON report with --json.
int RunHeadless(const Options& options);

// Opens the game window on the sound device and plays from the requested scene until the window
// closes. Returns 1 when no window or GL context can be opened, 2 for an unknown scene.
int RunWindowedGame(const Options& options);

}  // namespace app
