#pragma once
// Setting up the platform services and running the game headless.

#include "app/Options.h"

namespace app {

// Real services: the SQLite store in the data dir, the system clock, the device's id and
// locale. Returns false (after saying why) when the data dir cannot be used.
bool SetUpPlatform(const Options& options);

// The build index that --scene names, or -1.
int ResolveScene(const std::string& scene);

// Runs the frames at 1/90 s as fast as possible; prints the JSON report with --json.
int RunHeadless(const Options& options);

}  // namespace app
