#pragma once
// Engine-private GL helpers for the windowed runtime (only engine/app .cpp files include this).
//
// GPU objects are move-only RAII wrappers. Handles that hang off meshes, textures and sprites
// can outlive the renderer (a sprite in the resource registry lives for the whole process), so
// each one holds a token of the GL context it was made in and frees its names only while that
// context still lives; a later renderer sees the token expired and makes its own.

#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace engine::gl {

// Alive while the renderer's context is; GPU handles keep a weak reference.
using ContextToken = std::shared_ptr<int>;

struct GpuBuffers {
    std::weak_ptr<int> context;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    GpuBuffers() = default;
    GpuBuffers(const GpuBuffers&) = delete;
    GpuBuffers& operator=(const GpuBuffers&) = delete;
    ~GpuBuffers() {
        if (context.expired()) return;
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
    }
};

struct GpuTexture {
    std::weak_ptr<int> context;
    GLuint name = 0;
    int width = 0, height = 0;
    uint64_t version = 0;
    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() {
        if (!context.expired() && name) glDeleteTextures(1, &name);
    }
};

// Uploads RGBA8 rows (top row first) into a texture; GL's first row is the bottom one, so the
// texture coordinate v = 1 is the top of the picture.
GLuint UploadTexture(const unsigned char* rgbaTopFirst, int width, int height, bool smooth, bool repeat,
                     GLuint reuse = 0);

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();
    // Compiles both stages with the given #define lines; on failure returns false with the
    // compiler's log in error.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error,
               const std::string& defines = "");
    GLuint id() const { return _id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

}  // namespace engine::gl
