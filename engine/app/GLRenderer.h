#pragma once
// GLRenderer: draws a RenderWorld through the main camera, then the UI of every canvas in one
// batched pass on top, into its own frame buffer, and shows that frame in the window.
//
// Design decisions:
// - The frame is drawn into an off-screen buffer the size of the window's drawable area and
//   copied to the window at the end; screenshots and tests read that buffer, so what is saved
//   is exactly what was drawn, with or without a visible window.
// - Engine space (left-handed, z forward) becomes GL space (right-handed, looking down -z) in
//   one place: the view matrix flips z. Faces built outward by MeshBuilder wind clockwise on
//   screen, so that is the front face.
// - Renderer index 0 of a camera is the normal look; index 1 is the boost look: a wider field
//   of view, eased in and out, and speed streaks over the picture.
// - Opaque meshes draw first, then the sky behind them, then transparent meshes back to front,
//   then particles, lines and world text, then the UI. Nothing here allocates per frame once
//   its scratch vectors have grown, apart from new text pictures.
// - Needs a current OpenGL 3.3 core context; all shaders stay inside the GLES 3.0 subset.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Png.h"
#include "engine/render/RenderWorld.h"

namespace engine {

struct RendererSettings {
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    // Sprite files (Sprite::sourcePath) are read relative to this folder.
    std::string contentRoot = ".";
    // Paints a sprite that has neither pixels nor a file (name, width, height -> RGBA rows
    // from the top); false leaves it a plain white picture.
    std::function<bool(std::string_view name, int width, int height, std::vector<uint8_t>& rgba)> paintSprite;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshesCulled = 0;
    int uiItems = 0;
};

class GLRenderer final : public RenderBackend {
public:
    // Null with the reason in error when the fonts are missing or a shader does not build.
    static std::unique_ptr<GLRenderer> Create(const RendererSettings& settings, std::string& error);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The drawable size in pixels (the window's, high-DPI included).
    void SetViewport(int width, int height);
    int width() const;
    int height() const;

    void Render(RenderWorld& world) override;
    // Waits until the GPU (or the software rasteriser) has finished every frame drawn so far.
    void Finish() const;
    // The last frame, rows from the top.
    PngImage ReadPixels() const;
    const RenderStats& stats() const;

private:
    GLRenderer();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
