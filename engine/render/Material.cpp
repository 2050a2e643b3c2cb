/*
 * Keeps texture pixels as 8-bit RGBA bytes in memory and builds shared materials from a few
 * presets. Writing a pixel does not raise the texture's version, so a caller can edit many pixels
 * and then call MarkChanged once. The presets start from Create and then switch fields on the new
 * material.
 */
#include "engine/render/Material.h"

#include <cassert>
#include <cmath>

namespace engine {

Texture::Texture(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width * height * 4), 255) {
    assert(width > 0 && height > 0 && "a texture needs a positive size");
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
    assert(_pixels.size() == static_cast<size_t>(width * height * 4) && "pixel data does not match the size");
}

Texture::~Texture() = default;

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Row-major offset: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = &_pixels[static_cast<size_t>((y * _width + x) * 4)];
    const float v[4] = {c.r, c.g, c.b, c.a};
    // Clamped before scaling, since a value above 1 would not fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(v[i]) * 255.0f));
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    const uint8_t* p = &_pixels[static_cast<size_t>((y * _width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::Unlit(std::string name, Color color) {
    auto m = Create(std::move(name), color);
    m->lit = false;
    return m;
}

std::shared_ptr<Material> Material::Glow(std::string name, Color color) {
    auto m = Create(std::move(name), color);
    m->lit = false;
    m->blend = BlendMode::Additive;
    m->fog = false;
    return m;
}

// Built on the first call and then shared, so an edit to it shows on each holder.
const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = Create("Default");
    return material;
}

}  // namespace engine
