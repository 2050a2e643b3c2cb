#pragma once
// The game's build list: every scene by build index, as builder functions.

#include <vector>

#include "engine/core/World.h"

namespace content {

// Preboot 0, Boot 1, MainMenu 2, Island 3, Cyber 4, Horror 5, Candy 6.
std::vector<engine::SceneEntry> BuildList();

// Registers the assets every scene can load by path (sprites, sounds, data collections).
// Safe to call more than once.
void RegisterAssets();

}  // namespace content
