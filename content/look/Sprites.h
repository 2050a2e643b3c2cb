#pragma once
// Procedural sprites: the pictures of the countdown, the HUD's icons and the menus' panels,
// painted in code at the size the sprite asks for, so no art is downloaded or shipped.
//
// The renderer calls PaintSprite for a sprite that has neither pixels nor a file; the name is
// the sprite's (the last part of its path, "countdown_3"). Names are matched by the words in
// them: countdown_1..3 and countdown_go, heart, coin, gem, energy, laser, megaphone, taco,
// toilet (paper), shield, lock, star, arrow / left / right, close, and anything else becomes
// a rounded white panel that the image's colour tints.

#include <cstdint>
#include <string_view>
#include <vector>

namespace content::look {

// Fills rgba (rows from the top) with the picture; false when the size is out of range
// (1..4096 a side).
bool PaintSprite(std::string_view name, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace content::look
