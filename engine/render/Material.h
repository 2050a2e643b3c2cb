#pragma once
// Materials and textures. A material is shared by every renderer that holds it; changing a
// shared material changes them all (that is how the see-through weapon boxes swap looks:
// each renderer is given another material, not an edited one).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// RGBA8 pixels, rows from the top. Uploaded by the renderer on first use and after MarkChanged.
class Texture {
public:
    Texture(int width, int height);
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    bool smooth = true;  // linear filtering; false: nearest (pixel art, masks)
    bool repeat = false;

    int width() const { return _width; }
    int height() const { return _height; }
    std::vector<uint8_t>& pixels() { return _pixels; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void MarkChanged() { ++_version; }
    uint64_t version() const { return _version; }

    std::shared_ptr<void>& gpuHandle() const { return _gpu; }

private:
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    mutable std::shared_ptr<void> _gpu;
};

enum class BlendMode {
    Opaque = 0,
    Transparent = 1,  // alpha blended, drawn back to front after the opaque pass
    Additive = 2,     // glows: flames, lasers, neon
};

// Procedural surface detail drawn by the shader, so large floors need no texture.
enum class SurfacePattern {
    None = 0,
    Grid = 1,  // glowing lines every patternScale units in world x and z
};

struct Material {
    std::string name;
    Color color = Color::white();  // multiplies the vertex colours
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Opaque;
    Color emission = Color::black();  // added after lighting
    bool lit = true;                  // false: colour as is (sky props, UI in the world)
    bool fog = true;
    bool doubleSided = false;
    // Vertex waves along world y (the sea, lava); amplitude 0 turns them off.
    float waveAmplitude = 0.0f;
    float waveLength = 8.0f;
    float waveSpeed = 1.0f;
    // Brightness pulse of the emission (lava glow): 0 is steady.
    float pulseSpeed = 0.0f;
    SurfacePattern pattern = SurfacePattern::None;
    float patternScale = 4.0f;
    float patternWidth = 0.06f;  // line width in units
    Color patternColor = Color::white();

    bool transparent() const { return blend != BlendMode::Opaque; }

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
    static std::shared_ptr<Material> Unlit(std::string name, Color color = Color::white());
    static std::shared_ptr<Material> Glow(std::string name, Color color);  // additive, unlit
    // The material renderers use when they have none: white, lit, vertex colours.
    static const std::shared_ptr<Material>& Default();
};

}  // namespace engine
