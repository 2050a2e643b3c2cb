#pragma once
// A sprite: a named picture with a size in pixels, registered in the resource registry by path
// ("Sprites/countdown_3") and shown by Image. Headless runs need only the size; the renderer
// fills the texture slot the first time it draws the sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}

    std::string name;
    int width = 0;   // pixels
    int height = 0;  // pixels
    // Left, bottom, right, top borders in pixels for sliced drawing (all 0: not sliced).
    Vector4 border{};
    // Optional RGBA8 pixels, row by row from the top (width * height * 4 bytes); empty when the
    // picture comes from a file or a texture the renderer owns.
    std::vector<uint8_t> pixels;
    // File the picture is read from by the renderer, relative to the content folder (optional).
    std::string sourcePath;
    // The renderer's texture for this sprite, created on first draw; game code never touches it.
    mutable std::shared_ptr<void> texture;

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool hasPixels() const { return pixels.size() == static_cast<size_t>(width) * height * 4 && width > 0; }

    // Makes a sprite and registers it under path.
    static std::shared_ptr<Sprite> Create(std::string path, int width, int height);
    // The sprite registered under path, or null (the registry logs the miss).
    static std::shared_ptr<Sprite> Load(std::string_view path);
};

}  // namespace engine
