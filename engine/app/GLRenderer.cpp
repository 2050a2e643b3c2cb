/*
 * Draws frames with OpenGL into an off-screen target and copies them to the window. Render calls
 * DrawScene for the 3D view (opaque meshes, sky, sorted transparent meshes, then particles, lines
 * and labels) and draws the UI over it. Effects and UI share one path: BatchFor opens or continues
 * a batch, vertices are appended to a common list, and FlushSprites uploads and draws them in
 * order. Meshes, textures and sprites carry GPU handles that are made on first use and tied to
 * this renderer's context token. The GL context must be current from Create to the destructor.
 */
#include "engine/app/GLRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/app/Fonts.h"
#include "engine/app/GLCommon.h"
#include "engine/app/Shaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// ----- Matrices -------------------------------------------------------------------------------

struct Mat4 {
    float m[16];  // column-major, as GL takes it
};

Mat4 ToGl(const Matrix4x4& a) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = a.m[c][row];
    }
    return r;
}

// fovDeg is the vertical angle. At 60 degrees f is 1 / tan(30 degrees) = 1.732, and with an aspect
// of 2 the x scale is 0.866. The -1 in m[2][3] puts -z in w, so points in front of the GL camera
// are divided by a positive distance.
Matrix4x4 Perspective(float fovDeg, float aspect, float nearZ, float farZ) {
    Matrix4x4 p;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (farZ + nearZ) / (nearZ - farZ);
    p.m[2][3] = -1.0f;
    p.m[3][2] = 2.0f * farZ * nearZ / (nearZ - farZ);
    p.m[3][3] = 0.0f;
    return p;
}

Matrix4x4 Orthographic(float halfW, float halfH, float nearZ, float farZ) {
    Matrix4x4 p;
    p.m[0][0] = 1.0f / halfW;
    p.m[1][1] = 1.0f / halfH;
    p.m[2][2] = -2.0f / (farZ - nearZ);
    p.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    return p;
}

// The one place where engine space meets GL space: the camera looks along +z in engine space
// and along -z in GL's.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    Matrix4x4 flip;
    flip.m[2][2] = -1.0f;
    return flip * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

struct Plane {
    float a, b, c, d;
};

// The six clip planes of a view-projection matrix, normalised.
void FrustumPlanes(const Matrix4x4& vp, Plane out[6]) {
    // GL keeps a point when x, y and z lie between -w and w, so each plane is the fourth row plus
    // or minus another one: r3 + r0 is the left plane, x + w >= 0. Points inside give positive
    // values.
    auto row = [&](int i) { return Plane{vp.m[0][i], vp.m[1][i], vp.m[2][i], vp.m[3][i]}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane x, Plane y, float s) { return Plane{x.a + s * y.a, x.b + s * y.b, x.c + s * y.c, x.d + s * y.d}; };
    out[0] = add(r3, r0, 1);
    out[1] = add(r3, r0, -1);
    out[2] = add(r3, r1, 1);
    out[3] = add(r3, r1, -1);
    out[4] = add(r3, r2, 1);
    out[5] = add(r3, r2, -1);
    for (int i = 0; i < 6; ++i) {
        // With unit normals the plane equation gives a true distance, which SphereVisible compares
        // with a radius.
        float n = std::sqrt(out[i].a * out[i].a + out[i].b * out[i].b + out[i].c * out[i].c);
        if (n > 0) out[i] = {out[i].a / n, out[i].b / n, out[i].c / n, out[i].d / n};
    }
}

// Rejects a sphere only when it lies wholly outside one plane. With radius 2, a centre 1.5 outside
// still counts as visible and one 2.5 outside does not. A sphere near a corner of the view may
// pass although nothing of it shows, which costs a draw but loses no visible mesh.
bool SphereVisible(const Plane planes[6], Vector3 c, float radius) {
    for (int i = 0; i < 6; ++i) {
        if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -radius) return false;
    }
    return true;
}

struct SpriteVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

enum SpriteMode { kModeTexture = 0, kModeDot = 1, kModeLine = 2 };

struct Batch {
    int first = 0;
    int count = 0;
    GLuint texture = 0;
    int mode = kModeTexture;
    BlendMode blend = BlendMode::Transparent;
    bool scissor = false;
    Rect clip;
};

struct EnvValues {
    Color ambient{0.45f, 0.48f, 0.55f};
    bool fog = false;
    Color fogColor{0.75f, 0.89f, 0.96f};
    float fogStart = 60.0f, fogEnd = 220.0f;
    SkySettings sky;
};

struct TextEntry {
    std::shared_ptr<gl::GpuTexture> texture;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
};

}  // namespace

// ----- Implementation -------------------------------------------------------------------------

struct GLRenderer::Impl {
    RendererSettings settings;
    // Its lifetime stands for the GL context's: the renderer holds the strong reference and the
    // handles hold weak ones, so resetting it disowns them at once.
    gl::ContextToken token = std::make_shared<int>(0);
    std::shared_ptr<FontLibrary> fonts;
    gl::Program skyProg, streakProg, spriteProg;

    // Mesh programs, one per feature combination a material needs, built on first use.
    enum MeshFeature { kLit = 1, kFog = 2, kGrid = 4, kWave = 8, kTex = 16, kPulse = 32, kFeatureCombos = 64 };
    // A location is -1 when the variant does not contain that uniform, and GL ignores writes to
    // -1. That lets Use set the shared values without checking the mask.
    struct MeshUniforms {
        GLint model, viewProj, normalMat, wave, color, emission, sunDir, sunColor, ambient, fog, fogColor, camPos, pulse,
            time, tex, grid, gridColor;
    };
    struct MeshVariant {
        gl::Program program;
        MeshUniforms u{};
        bool tried = false;
        bool ok = false;
        int64_t frameSet = -1;  // the frame whose shared uniforms it holds
    };
    std::array<MeshVariant, kFeatureCombos> variants;
    // The mesh program in use, or null when another pass may have changed it. A stale value would
    // make Use skip glUseProgram and draw with the wrong program.
    MeshVariant* active = nullptr;
    std::string firstShaderError;
    struct {
        GLint invViewProj, kind, zenith, horizon, ground, toSun, sunColor, sunSize, stars, time;
    } su{};
    struct {
        GLint amount, time, aspect;
    } ku{};
    struct {
        GLint viewProj, mode, tex;
    } pu{};

    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int width = 0, height = 0;
    // A core profile refuses to draw without a vertex array, so passes that read no vertex data
    // bind the empty one.
    GLuint emptyVao = 0, streamVao = 0, streamVbo = 0;
    size_t streamBytes = 0;
    GLuint whiteTex = 0;

    std::vector<SpriteVertex> verts;
    std::vector<Batch> batches;
    std::vector<UIDrawItem> items;
    std::vector<std::pair<float, MeshRenderer*>> transparent;
    std::vector<Vector3> linePoints;
    std::unordered_map<std::string, TextEntry> texts;
    std::unordered_set<const void*> missingSprites;
    std::string keyScratch;
    int64_t frame = 0;
    float boost = 0.0f;  // 0 normal look .. 1 boost look
    float visualTime = 0.0f;
    RenderStats stats;

    // Per-frame view.
    Matrix4x4 viewProj;
    Vector3 camPos, camRight, camUp, camForward;
    EnvValues env;
    Vector3 sunDir{0.35f, -0.8f, 0.45f};
    Color sunColor{1.0f, 0.96f, 0.88f};

    bool Init(std::string& error);
    bool BuildVariant(int mask);
    MeshVariant* Use(int mask);
    void ResizeTarget(int w, int h);
    gl::GpuBuffers* Buffers(const Mesh& mesh);
    GLuint TextureOf(const Texture& t);
    GLuint SpriteTexture(const Sprite& s);
    const TextEntry* TextPicture(std::string_view text, std::string_view font, FontStyle style, int px, int wrap,
                                 TextAlign align);
    void DrawScene(RenderWorld& rw);
    void DrawMesh(MeshRenderer& r, Mesh& mesh, const Matrix4x4& model);
    void DrawSky(const Camera& cam, float fov, float aspect);
    void CollectEffects(RenderWorld& rw);
    void CollectUI();
    void FlushSprites(const Matrix4x4& vp, bool depthTest);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, Color color);
    Batch& BatchFor(GLuint tex, int mode, BlendMode blend, bool scissor, Rect clip);
};

// Loads the fonts, then builds shaders, buffers and the white texture. It stops at the first
// failure with a message in error; Create then destroys the renderer, which frees what was already
// made.
bool GLRenderer::Impl::Init(std::string& error) {
    std::string fontError;
    auto lib = FontLibrary::Open(settings.fontDir, fontError);
    if (!lib) {
        error = fontError;
        return false;
    }
    fonts = std::move(lib);
    // The metrics share ownership of the library and are installed globally, so layouts measure
    // with the same faces that draw the text.
    Text::SetFontMetrics(std::make_shared<TtfFontMetrics>(fonts));

    // The everyday combinations are built now, so a driver that cannot build them stops the
    // start-up instead of drawing half a picture.
    for (int mask : {0, int{kLit}, int{kFog}, kLit | kFog}) {
        if (!BuildVariant(mask)) {
            error = firstShaderError;
            return false;
        }
    }
    if (!skyProg.Build("sky", shaders::kFullscreenVertex, shaders::kSkyFragment, error)) return false;
    if (!streakProg.Build("speed streaks", shaders::kFullscreenVertex, shaders::kStreakFragment, error)) return false;
    if (!spriteProg.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error)) return false;

    GLuint p = skyProg.id();
    su = {glGetUniformLocation(p, "uInvViewProj"), glGetUniformLocation(p, "uKind"),
          glGetUniformLocation(p, "uZenith"),      glGetUniformLocation(p, "uHorizon"),
          glGetUniformLocation(p, "uGround"),      glGetUniformLocation(p, "uToSun"),
          glGetUniformLocation(p, "uSunColor"),    glGetUniformLocation(p, "uSunSize"),
          glGetUniformLocation(p, "uStars"),       glGetUniformLocation(p, "uTime")};
    p = streakProg.id();
    ku = {glGetUniformLocation(p, "uAmount"), glGetUniformLocation(p, "uTime"), glGetUniformLocation(p, "uAspect")};
    p = spriteProg.id();
    pu = {glGetUniformLocation(p, "uViewProj"), glGetUniformLocation(p, "uMode"), glGetUniformLocation(p, "uTex")};

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    // The vertex array remembers streamVbo as its source. FlushSprites later replaces that
    // buffer's storage but not its name, so this set-up is needed only once.
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTex = gl::UploadTexture(white, 1, 1, false, false);
    verts.reserve(4096);
    batches.reserve(256);
    items.reserve(256);
    return true;
}

// Sizes below 1 become 1, since GL cannot draw into an empty target. An unchanged size returns
// early; otherwise the same renderbuffers get new storage and the old picture is lost.
void GLRenderer::Impl::ResizeTarget(int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == width && h == height && fbo) return;
    width = w;
    height = h;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorRb);
        glGenRenderbuffers(1, &depthRb);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the mesh's GPU copy, making it on first use and refreshing it when the mesh's version
// differs. Whoever changes vertices or indices must see that the version changes, or the old copy
// keeps being drawn.
gl::GpuBuffers* GLRenderer::Impl::Buffers(const Mesh& mesh) {
    std::shared_ptr<void>& handle = mesh.gpuHandle();
    auto* g = static_cast<gl::GpuBuffers*>(handle.get());
    // A handle made under an earlier renderer has an expired token, so it is replaced; its
    // destructor then leaves GL alone, because those names belong to the old context.
    if (!g || g->context.lock() != token) {
        auto made = std::make_shared<gl::GpuBuffers>();
        made->context = token;
        glGenVertexArrays(1, &made->vao);
        glGenBuffers(1, &made->vbo);
        glGenBuffers(1, &made->ibo);
        glBindVertexArray(made->vao);
        glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
        // The index buffer binding is part of the vertex array's state, so it is made while vao is
        // bound, and the later upload and draw need not bind it again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glBindVertexArray(0);
        g = made.get();
        handle = std::move(made);
    }
    if (g->version != mesh.version()) {
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        // Indices that point past the vertices would read outside the buffer: such a mesh is
        // not drawn rather than trusted.
        bool valid = true;
        for (uint32_t i : mesh.indices) valid = valid && i < mesh.vertices.size();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        // Leftover indices that do not fill a triangle are dropped: 10 / 3 * 3 = 9. An invalid
        // mesh gets 0, which DrawMesh takes as nothing to draw. The version is stored either way,
        // so the error is logged once for each version.
        g->indexCount = valid ? static_cast<GLsizei>(mesh.indices.size() / 3 * 3) : 0;
        if (!valid) Log::Error("mesh " + mesh.name + " has indices past its vertices; not drawn");
        g->version = mesh.version();
    }
    return g;
}

// Works like Buffers, keyed by the texture's version. The existing GL name is handed back for
// reuse, so an edited texture is refilled in place instead of getting a second name.
GLuint GLRenderer::Impl::TextureOf(const Texture& t) {
    std::shared_ptr<void>& handle = t.gpuHandle();
    auto* g = static_cast<gl::GpuTexture*>(handle.get());
    if (!g || g->context.lock() != token) {
        auto made = std::make_shared<gl::GpuTexture>();
        made->context = token;
        g = made.get();
        handle = std::move(made);
    }
    if (g->version != t.version()) {
        // A pixel array shorter than the size says would make the upload read past its end. The
        // version is left as it was, so the check runs again on the next use.
        if (t.pixels().size() != static_cast<size_t>(t.width()) * t.height() * 4) return whiteTex;
        g->name = gl::UploadTexture(t.pixels().data(), t.width(), t.height(), t.smooth, t.repeat, g->name);
        g->width = t.width();
        g->height = t.height();
        g->version = t.version();
    }
    return g->name;
}

// Takes the first source that applies: pixels held by the sprite, then the paintSprite callback
// when there is no path, then a PNG under the content root. The result, even a failed one with
// name 0, is stored on the sprite, so the work is done once for each context and a failure shows
// as white.
GLuint GLRenderer::Impl::SpriteTexture(const Sprite& s) {
    auto* g = static_cast<gl::GpuTexture*>(s.texture.get());
    if (g && g->context.lock() == token) return g->name ? g->name : whiteTex;
    auto made = std::make_shared<gl::GpuTexture>();
    made->context = token;
    // The callback is asked for at most 4096 by 4096 pixels, 64 MiB of RGBA, and its answer is
    // used only if it has exactly width * height * 4 bytes.
    std::vector<uint8_t> painted;
    if (s.hasPixels()) {
        made->name = gl::UploadTexture(s.pixels.data(), s.width, s.height, true, false);
    } else if (s.sourcePath.empty() && settings.paintSprite && s.width > 0 && s.height > 0 && s.width <= 4096 &&
               s.height <= 4096 && settings.paintSprite(s.name, s.width, s.height, painted) &&
               painted.size() == static_cast<size_t>(s.width) * s.height * 4) {
        made->name = gl::UploadTexture(painted.data(), s.width, s.height, true, false);
    } else if (!s.sourcePath.empty()) {
        // Sprite files are our own content: a path that climbs out of the content folder is
        // refused rather than followed.
        std::filesystem::path rel(s.sourcePath);
        bool safe = !rel.is_absolute();
        for (const auto& part : rel) safe = safe && part != "..";
        PngImage img;
        std::string error;
        std::string full = (std::filesystem::path(settings.contentRoot) / rel).string();
        if (safe && ReadPng(full, img, error)) {
            made->name = gl::UploadTexture(img.rgba.data(), img.width, img.height, true, false);
        } else if (missingSprites.insert(&s).second) {
            Log::Error("sprite " + s.name + ": cannot read " + (safe ? error : s.sourcePath + " (outside the content folder)"));
        }
    }
    GLuint name = made->name ? made->name : whiteTex;
    s.texture = std::move(made);
    return name;
}

// Returns the cached picture for this exact text and look, rendering it on a miss, or null if
// there is nothing to draw. Failures are not cached. The pointer stays good while other entries
// are added, since unordered_map does not move its elements, but not past the clean-up near the
// end of Render.
const TextEntry* GLRenderer::Impl::TextPicture(std::string_view text, std::string_view font, FontStyle style, int px,
                                               int wrap, TextAlign align) {
    // Style, size and alignment pack into one number: style 1, 48 pixels and alignment 1 give
    // 1000481. The text comes last, so a bar inside it is not mistaken for a separator. Reusing
    // keyScratch saves an allocation on most lookups.
    keyScratch.clear();
    keyScratch.append(font).append(1, '|').append(std::to_string(static_cast<int>(style) * 1000000 + px * 10 +
                                                                  static_cast<int>(align)));
    keyScratch.append(1, '|').append(std::to_string(wrap)).append(1, '|').append(text);
    auto it = texts.find(keyScratch);
    if (it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    // The namespace is needed because plain TextPicture means the member function here.
    engine::TextPicture pic;
    if (!fonts->Render(text, font, style, px, wrap, align, pic) || pic.width <= 0 || pic.height <= 0) return nullptr;
    TextEntry e;
    e.texture = std::make_shared<gl::GpuTexture>();
    e.texture->context = token;
    e.texture->name = gl::UploadTexture(pic.rgba.data(), pic.width, pic.height, true, false);
    e.width = pic.width;
    e.height = pic.height;
    e.lastUsed = frame;
    return &texts.emplace(keyScratch, std::move(e)).first->second;
}

// Appends the triangles abc and acd to the newest batch, so BatchFor must have been called first;
// batches.back() is undefined on an empty list.
void GLRenderer::Impl::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uv0, Vector2 uv1, Color k) {
    // a b c d counter-clockwise from the lower left; uv0 at a, uv1 at c.
    SpriteVertex va{a.x, a.y, a.z, uv0.x, uv0.y, k.r, k.g, k.b, k.a};
    SpriteVertex vb{b.x, b.y, b.z, uv1.x, uv0.y, k.r, k.g, k.b, k.a};
    SpriteVertex vc{c.x, c.y, c.z, uv1.x, uv1.y, k.r, k.g, k.b, k.a};
    SpriteVertex vd{d.x, d.y, d.z, uv0.x, uv1.y, k.r, k.g, k.b, k.a};
    verts.insert(verts.end(), {va, vb, vc, va, vc, vd});
    batches.back().count += 6;
}

// Continues the newest batch if nothing differs, else starts one at the current end of the vertex
// list. Older batches are not searched, because drawing out of order would change what blends over
// what. A batch must take its vertices before the next one is opened, and the returned reference
// may dangle once the list grows.
Batch& GLRenderer::Impl::BatchFor(GLuint tex, int mode, BlendMode blend, bool scissor, Rect clip) {
    if (!batches.empty()) {
        Batch& b = batches.back();
        if (b.texture == tex && b.mode == mode && b.blend == blend && b.scissor == scissor && (!scissor || b.clip == clip)) {
            return b;
        }
    }
    Batch b;
    b.first = static_cast<int>(verts.size());
    b.texture = tex;
    b.mode = mode;
    b.blend = blend;
    b.scissor = scissor;
    b.clip = clip;
    batches.push_back(b);
    return batches.back();
}

// Turns the mask into #define lines and builds that mesh program. tried is set before the build,
// so a failing combination is logged once and afterwards just returns false.
bool GLRenderer::Impl::BuildVariant(int mask) {
    MeshVariant& v = variants[static_cast<size_t>(mask)];
    if (v.tried) return v.ok;
    v.tried = true;
    std::string defines;
    if (mask & kLit) defines += "#define LIT\n";
    if (mask & kFog) defines += "#define FOG\n";
    if (mask & kGrid) defines += "#define GRID\n";
    if (mask & kWave) defines += "#define WAVE\n";
    if (mask & kTex) defines += "#define TEX\n";
    if (mask & kPulse) defines += "#define PULSE\n";
    std::string error;
    if (!v.program.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error, defines)) {
        if (firstShaderError.empty()) firstShaderError = error;
        Log::Error("mesh shader with " + defines + " does not build: " + error);
        return false;
    }
    GLuint p = v.program.id();
    // Must list the names in the field order of MeshUniforms; a swap would still compile, since
    // each field is a GLint.
    v.u = {glGetUniformLocation(p, "uModel"),    glGetUniformLocation(p, "uViewProj"),
           glGetUniformLocation(p, "uNormalMat"), glGetUniformLocation(p, "uWave"),
           glGetUniformLocation(p, "uColor"),    glGetUniformLocation(p, "uEmission"),
           glGetUniformLocation(p, "uSunDir"),   glGetUniformLocation(p, "uSunColor"),
           glGetUniformLocation(p, "uAmbient"),  glGetUniformLocation(p, "uFog"),
           glGetUniformLocation(p, "uFogColor"), glGetUniformLocation(p, "uCamPos"),
           glGetUniformLocation(p, "uPulse"),    glGetUniformLocation(p, "uTime"),
           glGetUniformLocation(p, "uTex"),      glGetUniformLocation(p, "uGrid"),
           glGetUniformLocation(p, "uGridColor")};
    v.ok = true;
    return true;
}

// Makes the variant current and returns it, or null if it does not build. Uniform values belong to
// the program and survive switching, so the shared ones are set once per frame and variant. The
// view, sun and environment must therefore be final before a frame's first call.
GLRenderer::Impl::MeshVariant* GLRenderer::Impl::Use(int mask) {
    if (!BuildVariant(mask)) return nullptr;
    MeshVariant* v = &variants[static_cast<size_t>(mask)];
    if (v != active) {
        glUseProgram(v->program.id());
        active = v;
    }
    if (v->frameSet != frame) {
        // What every mesh of this frame shares.
        v->frameSet = frame;
        const MeshUniforms& u = v->u;
        Mat4 vp = ToGl(viewProj);
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, vp.m);
        glUniform3f(u.sunDir, sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(u.sunColor, sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(u.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
        glUniform2f(u.fog, env.fogStart, env.fogEnd);
        glUniform3f(u.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
        glUniform3f(u.camPos, camPos.x, camPos.y, camPos.z);
        glUniform1f(u.time, visualTime);
        glUniform1i(u.tex, 0);
    }
    return v;
}

// Draws one mesh with the variant its material asks for; the caller has set blending and depth.
// Buffers may bind and unbind vertex arrays, so the mesh's own is bound only just before the draw.
void GLRenderer::Impl::DrawMesh(MeshRenderer& r, Mesh& mesh, const Matrix4x4& model) {
    gl::GpuBuffers* g = Buffers(mesh);
    if (g->indexCount == 0) return;
    const Material& m = *r.sharedMaterial();
    // Fog needs both the scene and the material to want it. A lit, textured material that takes
    // fog in a foggy scene gives 1 | 2 | 16 = 19.
    int mask = (m.lit ? kLit : 0) | (env.fog && m.fog ? kFog : 0) | (m.pattern == SurfacePattern::Grid ? kGrid : 0) |
               (m.waveAmplitude > 0.0f ? kWave : 0) | (m.texture ? kTex : 0) | (m.pulseSpeed > 0.0f ? kPulse : 0);
    MeshVariant* v = Use(mask);
    if (!v) return;
    const MeshUniforms& u = v->u;
    Mat4 mm = ToGl(model);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, mm.m);
    if (mask & kLit) {
        // Normals need the inverse transpose of the model's 3x3 part, hence the swapped indices in
        // inv.m[row][c]. Under a scale of (2, 1, 1) a normal's x is halved, which keeps it at
        // right angles to the stretched surface.
        Matrix4x4 inv = model.inverse();
        float n[9];
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) n[c * 3 + row] = inv.m[row][c];
        }
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, n);
    }
    if (mask & kWave) glUniform4f(u.wave, m.waveAmplitude, m.waveLength, m.waveSpeed, visualTime);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    if (mask & kPulse) glUniform1f(u.pulse, m.pulseSpeed);
    if (mask & kGrid) {
        glUniform2f(u.grid, std::max(m.patternScale, 0.01f), m.patternWidth);
        glUniform3f(u.gridColor, m.patternColor.r, m.patternColor.g, m.patternColor.b);
    }
    if (mask & kTex) glBindTexture(GL_TEXTURE_2D, TextureOf(*m.texture));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    if (m.doubleSided) glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    stats.triangles += g->indexCount / 3;
}

// Inverts a view that has the camera's rotation but not its position, so the sky turns with the
// camera and does not come closer. An orthographic camera's rays are parallel and would all see
// one sky colour, so it borrows a 60 degree perspective here.
void GLRenderer::Impl::DrawSky(const Camera& cam, float fov, float aspect) {
    Matrix4x4 proj = cam.orthographic ? Perspective(60.0f, aspect, 0.1f, 10.0f) : Perspective(fov, aspect, 0.1f, 10.0f);
    Matrix4x4 rotOnly = ViewMatrix(Vector3::zero(), cam.transform().rotation());
    Mat4 inv = ToGl((proj * rotOnly).inverse());
    glUseProgram(skyProg.id());
    glUniformMatrix4fv(su.invViewProj, 1, GL_FALSE, inv.m);
    const SkySettings& s = env.sky;
    glUniform1i(su.kind, static_cast<int>(s.kind));
    glUniform3f(su.zenith, s.zenith.r, s.zenith.g, s.zenith.b);
    glUniform3f(su.horizon, s.horizon.r, s.horizon.g, s.horizon.b);
    glUniform3f(su.ground, s.ground.r, s.ground.g, s.ground.b);
    Vector3 toSun = (-sunDir).normalized();
    glUniform3f(su.toSun, toSun.x, toSun.y, toSun.z);
    glUniform3f(su.sunColor, sunColor.r, sunColor.g, sunColor.b);
    glUniform1f(su.sunSize, s.sunSize);
    glUniform1f(su.stars, s.starDensity);
    glUniform1f(su.time, RenderWorld::Find() ? RenderWorld::Find()->visualTime() : 0.0f);
    // The sky comes after the opaque meshes and writes no depth. LEQUAL accepts fragments at depth
    // 1.0, the cleared value, which LESS would reject.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Reads camera, environment and sun, then draws the passes in an order that lets later ones test
// against the depth of the opaque meshes. Without a main camera the target is only cleared, and
// Render still draws the UI on it.
void GLRenderer::Impl::DrawScene(RenderWorld& rw) {
    Camera* cam = Camera::main();
    env = {};
    if (RenderEnvironment* e = rw.environment()) {
        env.ambient = e->ambient;
        env.fog = e->fog;
        env.fogColor = e->fogColor;
        env.fogStart = e->fogStart;
        env.fogEnd = e->fogEnd;
        env.sky = e->sky;
    }
    if (Light* sun = rw.sun()) {
        sunDir = sun->transform().forward();
        sunColor = sun->color * sun->intensity;
    } else {
        sunDir = Vector3(0.35f, -0.8f, 0.45f).normalized();
        sunColor = {1.0f, 0.96f, 0.88f};
    }

    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    Color clear = cam && cam->clearFlags == Camera::ClearFlags::SolidColor ? cam->backgroundColor : env.fogColor;
    if (!cam) clear = {0.08f, 0.09f, 0.12f, 1.0f};
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask as well as the scissor test, so both are reset first; otherwise
    // old depth could survive into this frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam) return;

    // The boost look eases in and out over a quarter second.
    float dt = World::HasCurrent() ? Time::unscaledDeltaTime() : 0.0f;
    float goal = cam->rendererIndex == 1 ? 1.0f : 0.0f;
    // At 60 frames a second dt / 0.25 is 0.067, so the full change takes 15 frames. Unscaled time
    // keeps it moving when game time is slowed or stopped.
    boost = Mathf::MoveTowards(boost, goal, dt / 0.25f);

    Rect r = cam->rect;
    int vx = static_cast<int>(r.x * width), vy = static_cast<int>(r.y * height);
    // cam->rect is in fractions of the target. At least one pixel is kept, so the aspect below
    // does not divide by zero.
    int vw = std::max(1, static_cast<int>(r.width * width)), vh = std::max(1, static_cast<int>(r.height * height));
    glViewport(vx, vy, vw, vh);
    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    // The boost look widens the view by up to 14 degrees; halfway, the smooth step is 0.5 and adds
    // 7.
    float fov = cam->fieldOfView + 14.0f * Mathf::SmoothStep(0.0f, 1.0f, boost);
    // A near plane of zero would collapse the depth range, and near equal to far would divide by
    // zero in the projection.
    float nearZ = std::max(cam->nearClipPlane, 0.01f), farZ = std::max(cam->farClipPlane, nearZ + 0.1f);
    Matrix4x4 proj = cam->orthographic
                         ? Orthographic(cam->orthographicSize * aspect, cam->orthographicSize, nearZ, farZ)
                         : Perspective(fov, aspect, nearZ, farZ);
    Transform& ct = cam->transform();
    camPos = ct.position();
    Quaternion cr = ct.rotation();
    camRight = cr * Vector3::right();
    camUp = cr * Vector3::up();
    camForward = cr * Vector3::forward();
    viewProj = proj * ViewMatrix(camPos, cr);
    Plane planes[6];
    FrustumPlanes(viewProj, planes);

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    float vt = rw.visualTime();
    glActiveTexture(GL_TEXTURE0);
    active = nullptr;  // other passes change the program
    visualTime = vt;
    transparent.clear();
    for (MeshRenderer* mr : rw.meshRenderers()) {
        Mesh* mesh = mr->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        Matrix4x4 model = mr->transform().localToWorldMatrix();
        Bounds b = mesh->bounds().Transformed(model);
        // The half diagonal of the box encloses it in a sphere: extents (3, 4, 0) give 5. The wave
        // amplitude is added because a waving surface can leave its resting bounds.
        float radius = b.extents.magnitude() + mr->sharedMaterial()->waveAmplitude;
        if (!SphereVisible(planes, b.center, radius)) {
            ++stats.meshesCulled;
            continue;
        }
        if (mr->sharedMaterial()->transparent()) {
            // Squared distance sorts the same as distance and saves the root. The centre of the
            // bounds stands for the whole mesh.
            transparent.emplace_back((b.center - camPos).sqrMagnitude(), mr);
            continue;
        }
        DrawMesh(*mr, *mesh, model);
    }

    if (cam->clearFlags == Camera::ClearFlags::Skybox) DrawSky(*cam, fov, aspect);

    // Transparent meshes, farthest first.
    std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!transparent.empty()) {
        active = nullptr;
        glEnable(GL_BLEND);
        // Depth is still tested against the opaque meshes but not written, so these surfaces do
        // not block the particles and labels drawn later.
        glDepthMask(GL_FALSE);
        for (auto& [dist, mr] : transparent) {
            const Material& m = *mr->sharedMaterial();
            if (m.blend == BlendMode::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            DrawMesh(*mr, *mr->mesh(), mr->transform().localToWorldMatrix());
        }
        glDepthMask(GL_TRUE);
    }

    // Particles, lines and labels in the world.
    verts.clear();
    batches.clear();
    CollectEffects(rw);
    // Quad winds counter-clockwise while the front face is set to clockwise, so culling would
    // remove quads that face the camera.
    glDisable(GL_CULL_FACE);
    FlushSprites(viewProj, true);

    if (boost > 0.01f) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glUseProgram(streakProg.id());
        glUniform1f(ku.amount, boost);
        glUniform1f(ku.time, vt);
        glUniform1f(ku.aspect, aspect);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    glViewport(0, 0, width, height);
}

// Fills the vertex list with particles, then lines, then world labels. They blend in that order,
// not by distance.
void GLRenderer::Impl::CollectEffects(RenderWorld& rw) {
    // Particle systems.
    for (ParticleSystem* ps : rw.particleSystems()) {
        const auto& parts = ps->particles();
        if (parts.empty()) continue;
        const auto& look = ps->look;
        GLuint tex = look.texture ? TextureOf(*look.texture) : whiteTex;
        BatchFor(tex, look.texture ? kModeTexture : kModeDot, look.blend, false, {});
        bool local = ps->main.simulationSpace == ParticleSpace::Local;
        Matrix4x4 toWorld = local ? ps->transform().localToWorldMatrix() : Matrix4x4();
        Quaternion rot = local ? ps->transform().rotation() : Quaternion::identity();
        for (const Particle& p : parts) {
            float t = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
            // Size runs from p.size to p.size * endSize: size 2, endSize 0.5 and t 0.5 give 1.5.
            float size = p.size * Mathf::LerpUnclamped(1.0f, look.endSize, t);
            Color c = look.colorOverLifetime ? Color::Lerp(p.color, look.endColor, t) : p.color;
            Vector3 pos = local ? toWorld.MultiplyPoint(p.position) : p.position;
            Vector3 right, up;
            // The speed is a divisor below, so a nearly still particle falls back to the
            // camera-facing quad.
            if (look.renderMode == ParticleRenderMode::Stretched && p.velocity.sqrMagnitude() > 1e-6f) {
                Vector3 v = local ? rot * p.velocity : p.velocity;
                float speed = v.magnitude();
                Vector3 axis = v / speed;
                Vector3 side = Vector3::Cross(axis, pos - camPos).normalized();
                right = side * (size * 0.5f);
                // Half the length along the motion. With size 1, lengthScale 2 and speed 10 the
                // factor is 2, twice as long as wide; the max keeps a slow particle from becoming
                // shorter than it is wide.
                up = axis * (size * 0.5f * std::max(1.0f, look.lengthScale * speed * 0.1f));
            } else {
                float a = p.rotation * Mathf::Deg2Rad;
                float cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
                right = camRight * cs + camUp * sn;
                up = camUp * cs - camRight * sn;
            }
            Quad(pos - right - up, pos + right - up, pos + right + up, pos - right + up, {0, 0}, {1, 1}, c);
        }
    }

    // Thick lines as ribbons that face the camera.
    for (LineRenderer* lr : rw.lineRenderers()) {
        lr->GetWorldPositions(linePoints);
        if (linePoints.size() < 2) continue;
        BatchFor(whiteTex, kModeLine, lr->blend, false, {});
        // The ribbon is widened to leave room for the glow, and core is the share of it that the
        // line itself fills: glow 1 gives spread 2 and core 0.5.
        float spread = 1.0f + std::max(lr->glow, 0.0f);
        float core = 1.0f / spread;
        size_t n = linePoints.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            Vector3 p0 = linePoints[i], p1 = linePoints[i + 1];
            Vector3 dir = p1 - p0;
            if (dir.sqrMagnitude() < 1e-10f) continue;
            // Places along the line go by point number, not by length: with 5 points, segment 1
            // runs from 0.25 to 0.5.
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            auto side = [&](Vector3 p, float t) {
                float w = Mathf::Lerp(lr->startWidth, lr->endWidth, t) * spread * 0.5f;
                // At right angles to both the segment and the view ray, so the ribbon shows its
                // full width to the camera.
                return Vector3::Cross(dir, p - camPos).normalized() * w;
            };
            Vector3 s0 = side(p0, t0), s1 = side(p1, t1);
            Color c0 = Color::Lerp(lr->startColor, lr->endColor, t0), c1 = Color::Lerp(lr->startColor, lr->endColor, t1);
            // u is the same at all four corners and carries core to the shader; v runs from 0 to 1
            // across the width.
            SpriteVertex a{p0.x - s0.x, p0.y - s0.y, p0.z - s0.z, core, 0, c0.r, c0.g, c0.b, c0.a};
            SpriteVertex b{p0.x + s0.x, p0.y + s0.y, p0.z + s0.z, core, 1, c0.r, c0.g, c0.b, c0.a};
            SpriteVertex c{p1.x + s1.x, p1.y + s1.y, p1.z + s1.z, core, 1, c1.r, c1.g, c1.b, c1.a};
            SpriteVertex d{p1.x - s1.x, p1.y - s1.y, p1.z - s1.z, core, 0, c1.r, c1.g, c1.b, c1.a};
            verts.insert(verts.end(), {a, b, c, a, c, d});
            batches.back().count += 6;
        }
    }

    // Labels in the world.
    for (WorldText* wt : rw.worldTexts()) {
        if (wt->text.empty() || wt->size <= 0.0f) continue;
        constexpr int kPx = 48;
        const TextEntry* e = TextPicture(wt->text, "DejaVuSans", wt->bold ? FontStyle::Bold : FontStyle::Normal, kPx, 0,
                                         TextAlign::Center);
        if (!e) continue;
        float lineSkip = fonts->LineSkipPixels("DejaVuSans", kPx);
        // size is the height of one line in world units. A two-line picture 112 pixels high, with
        // a line skip of 56 and size 0.5, comes to 1.0.
        float h = wt->size * static_cast<float>(e->height) / std::max(lineSkip, 1.0f);
        float w = h * static_cast<float>(e->width) / static_cast<float>(e->height);
        Vector3 pos = wt->transform().position();
        Vector3 right = wt->faceCamera ? camRight : wt->transform().right();
        Vector3 up = wt->faceCamera ? camUp : wt->transform().up();
        right *= w * 0.5f;
        up *= h * 0.5f;
        if (wt->outlineColor.a > 0.0f) {
            // A soft dark copy just behind gives the label its outline against bright ground.
            BatchFor(e->texture->name, kModeTexture, BlendMode::Transparent, false, {});
            Vector3 back = camForward * 0.02f;
            // One copy is shifted to the lower left and one to the lower right, by 4% of the
            // height. They come before the label in the vertex list, so the label blends over
            // them.
            for (float sx : {-1.0f, 1.0f}) {
                Vector3 o = pos + back + right.normalized() * (sx * h * 0.04f) - up.normalized() * (h * 0.04f);
                Quad(o - right - up, o + right - up, o + right + up, o - right + up, {0, 0}, {1, 1}, wt->outlineColor);
            }
        }
        BatchFor(e->texture->name, kModeTexture, BlendMode::Transparent, false, {});
        Quad(pos - right - up, pos + right - up, pos + right + up, pos - right + up, {0, 0}, {1, 1}, wt->color);
    }
}

// Uploads the whole vertex list in one go and draws each batch from its part of it. The lists are
// left filled; callers clear them before collecting again. With depthTest the sprites hide behind
// meshes but write no depth; without it they cover what is there.
void GLRenderer::Impl::FlushSprites(const Matrix4x4& vpm, bool depthTest) {
    if (verts.empty()) return;
    size_t bytes = verts.size() * sizeof(SpriteVertex);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    if (bytes > streamBytes) {
        // Growing at least doubles the buffer, so a slowly rising count seldom reallocates: from
        // 100 KB, a need of 120 KB gives 200 KB.
        streamBytes = std::max(bytes, streamBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamBytes), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamBytes), nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());
    glUseProgram(spriteProg.id());
    Mat4 vp = ToGl(vpm);
    glUniformMatrix4fv(pu.viewProj, 1, GL_FALSE, vp.m);
    glUniform1i(pu.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    for (const Batch& b : batches) {
        if (b.count == 0) continue;
        if (b.blend == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            // Alpha is blended by coverage, so an opaque target stays opaque: at source alpha 0.5
            // it becomes 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (b.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                      static_cast<GLsizei>(std::ceil(b.clip.width)), static_cast<GLsizei>(std::ceil(b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(pu.mode, b.mode);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
    }
    // Left on, the scissor would also cut the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// ----- UI -------------------------------------------------------------------------------------

namespace {

// Positive angles turn counter-clockwise with y upward: (1, 0) about the origin by 90 degrees
// becomes (0, 1).
Vector2 Rotate(Vector2 p, Vector2 pivot, float cs, float sn) {
    Vector2 d = p - pivot;
    return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
}

// Boundary point of the unit square [-1,1]² in the direction of angle (radians).
Vector2 SquareEdge(float a) {
    float x = std::cos(a), y = std::sin(a);
    // The larger of the two parts is at least 0.707, so it can be divided by. 45 degrees gives (1,
    // 1) and 0 gives (1, 0).
    float m = std::max(std::fabs(x), std::fabs(y));
    return {x / m, y / m};
}

}  // namespace

void GLRenderer::Impl::CollectUI() {
    items.clear();
    EventSystem::CollectDrawList(items);
    stats.uiItems = static_cast<int>(items.size());
    for (const UIDrawItem& it : items) {
        if (it.color.a <= 0.0f || it.screenRect.width <= 0.0f || it.screenRect.height <= 0.0f) continue;
        // An empty clip hides the item, and glScissor rejects a negative size.
        if (it.clipped && (it.clip.width <= 0.0f || it.clip.height <= 0.0f)) continue;
        float a = it.rotation * Mathf::Deg2Rad;
        float cs = std::cos(a), sn = std::sin(a);
        auto emit = [&](Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
            Vector2 q[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
            for (Vector2& v : q) v = Rotate(v, it.pivot, cs, sn);
            Quad({q[0].x, q[0].y, 0}, {q[1].x, q[1].y, 0}, {q[2].x, q[2].y, 0}, {q[3].x, q[3].y, 0}, uv0, uv1, it.color);
        };
        Rect r = it.screenRect;
        if (it.kind == GraphicKind::Image) {
            const auto* img = static_cast<const Image*>(it.graphic);
            GLuint tex = img->sprite ? SpriteTexture(*img->sprite) : whiteTex;
            BatchFor(tex, kModeTexture, BlendMode::Transparent, it.clipped, it.clip);
            if (img->preserveAspect && img->sprite && img->sprite->width > 0 && img->sprite->height > 0) {
                float sa = static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
                float ra = r.width / r.height;
                // The sprite is fitted inside the box and centred: a square sprite in a 200 by 100
                // box is 100 wide and starts 50 in.
                if (ra > sa) {
                    float w = r.height * sa;
                    r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
                } else {
                    float h = r.width / sa;
                    r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
                }
            }
            float fill = img->fillAmount();
            if (img->type == Image::Type::Filled) {
                // This also keeps sweep from being zero below, where angles are divided by it. A
                // batch opened for this image stays empty, and FlushSprites skips it.
                if (fill <= 0.0f) continue;
                if (img->fillMethod == Image::FillMethod::Horizontal) {
                    float w = r.width * fill;
                    // The picture is cut off, not squeezed. Width 200, fill 0.25 and origin 1 give
                    // a strip 50 wide starting at 150, with u from 0.75 to 1.
                    float x0 = img->fillOrigin == 1 ? r.xMax() - w : r.x;
                    float u0 = (x0 - r.x) / r.width;
                    emit({x0, r.y}, {x0 + w, r.yMax()}, {u0, 0}, {u0 + fill, 1});
                } else if (img->fillMethod == Image::FillMethod::Vertical) {
                    float h = r.height * fill;
                    float y0 = img->fillOrigin == 1 ? r.yMax() - h : r.y;
                    float v0 = (y0 - r.y) / r.height;
                    emit({r.x, y0}, {r.xMax(), y0 + h}, {0, v0}, {1, v0 + fill});
                } else {
                    // Radial: a fan from the centre, with the square's corners as extra points
                    // so the edges stay straight. Every radial method is drawn as a full turn.
                    static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom right top left, x PI
                    float start = kStart[std::clamp(img->fillOrigin, 0, 3)] * Mathf::PI;
                    // A quarter clockwise from the top starts at 0.5 PI with a sweep of -0.5 PI,
                    // so it ends at 0, on the right.
                    float sweep = fill * 2.0f * Mathf::PI * (img->fillClockwise ? -1.0f : 1.0f);
                    float angles[16];
                    int na = 0;
                    angles[na++] = start;
                    // Tries the corner directions from -3.75 PI to 4.25 PI, which covers a full
                    // turn either way from each start. Those strictly inside the sweep are kept:
                    // the quarter from the top picks up the one at 0.25 PI and becomes two
                    // triangles.
                    for (int k = -8; k <= 8 && na < 14; ++k) {
                        float corner = (0.25f + 0.5f * static_cast<float>(k)) * Mathf::PI;
                        float u = (corner - start) / sweep;
                        if (u > 0.0f && u < 1.0f) angles[na++] = corner;
                    }
                    angles[na++] = start + sweep;
                    // Ordered by share of the sweep, not by angle, so a clockwise fan also runs
                    // from start to end.
                    std::sort(angles, angles + na, [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
                    Vector2 c = r.center();
                    Vector2 half{r.width * 0.5f, r.height * 0.5f};
                    auto at = [&](float ang) {
                        Vector2 e = SquareEdge(ang);
                        return Vector2{c.x + e.x * half.x, c.y + e.y * half.y};
                    };
                    auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
                    for (int k = 0; k + 1 < na; ++k) {
                        Vector2 p0 = Rotate(c, it.pivot, cs, sn), p1 = Rotate(at(angles[k]), it.pivot, cs, sn),
                                p2 = Rotate(at(angles[k + 1]), it.pivot, cs, sn);
                        Vector2 t0 = uvOf(c), t1 = uvOf(at(angles[k])), t2 = uvOf(at(angles[k + 1]));
                        const Color& k4 = it.color;
                        verts.push_back({p0.x, p0.y, 0, t0.x, t0.y, k4.r, k4.g, k4.b, k4.a});
                        verts.push_back({p1.x, p1.y, 0, t1.x, t1.y, k4.r, k4.g, k4.b, k4.a});
                        verts.push_back({p2.x, p2.y, 0, t2.x, t2.y, k4.r, k4.g, k4.b, k4.a});
                        batches.back().count += 3;
                    }
                }
            } else if (img->type == Image::Type::Sliced && img->sprite &&
                       (img->sprite->border.x > 0 || img->sprite->border.y > 0 || img->sprite->border.z > 0 ||
                        img->sprite->border.w > 0)) {
                const Sprite& s = *img->sprite;
                float sw = static_cast<float>(std::max(s.width, 1)), sh = static_cast<float>(std::max(s.height, 1));
                // Borders keep their pixel size (times the element's scale), shrunk if the
                // element is smaller than both borders together.
                float l = s.border.x * it.scale.x, b = s.border.y * it.scale.y, rr = s.border.z * it.scale.x,
                      t = s.border.w * it.scale.y;
                float fx = std::min(1.0f, r.width / std::max(l + rr, 1e-3f)), fy = std::min(1.0f, r.height / std::max(b + t, 1e-3f));
                l *= fx, rr *= fx, b *= fy, t *= fy;
                float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
                float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
                // The cuts in the texture use the unscaled borders: a 16-pixel border on a
                // 64-pixel sprite is at 0.25.
                float us[4] = {0, s.border.x / sw, 1 - s.border.z / sw, 1};
                float vs[4] = {0, s.border.y / sh, 1 - s.border.w / sh, 1};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) {
                        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                        emit({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
                    }
                }
            } else {
                emit({r.x, r.y}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1});
            }
        } else if (it.kind == GraphicKind::Text) {
            const auto* text = static_cast<const Text*>(it.graphic);
            if (text->text.empty()) continue;
            const std::string shown = text->richText ? Text::StripRichText(text->text) : text->text;
            if (shown.empty()) continue;
            // The picture is made at its final pixel size and drawn one to one, so within the
            // clamp text is not stretched when the UI is scaled.
            int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(text->fontSize) * it.scale.y)), 4, 400);
            // alignment counts the nine positions row by row from the upper left: 5 is column 2,
            // row 1, so right and middle.
            int col = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
            TextAlign align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
            const TextEntry* e = TextPicture(shown, text->font, text->fontStyle, px,
                                             std::max(1, static_cast<int>(std::ceil(r.width))), align);
            if (!e) continue;
            float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
            float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
            // Row 0 is the top, which is yMax because y points up. Text taller than its box spills
            // over; only the clip cuts it.
            float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
            // Whole pixels keep texels on the pixel grid; in between, the linear filter would blur
            // the glyphs.
            x = std::round(x);
            y = std::round(y);
            BatchFor(e->texture->name, kModeTexture, BlendMode::Transparent, it.clipped, it.clip);
            emit({x, y}, {x + w, y + h}, {0, 0}, {1, 1});
        }
    }
}

// ----- GLRenderer -----------------------------------------------------------------------------

GLRenderer::GLRenderer() : _impl(std::make_unique<Impl>()) {}

// Must run with the GL context current: the deletes here, and those of the shader programs that go
// with _impl afterwards, call GL without asking the token. The zero checks matter after a failed
// Init, when only part of this exists.
GLRenderer::~GLRenderer() {
    if (!_impl) return;
    Impl& m = *_impl;
    // This comes before the token is reset, as these textures free their names only while it
    // lives.
    m.texts.clear();
    if (m.fbo) {
        glDeleteFramebuffers(1, &m.fbo);
        glDeleteRenderbuffers(1, &m.colorRb);
        glDeleteRenderbuffers(1, &m.depthRb);
    }
    if (m.streamVbo) glDeleteBuffers(1, &m.streamVbo);
    if (m.streamVao) glDeleteVertexArrays(1, &m.streamVao);
    if (m.emptyVao) glDeleteVertexArrays(1, &m.emptyVao);
    if (m.whiteTex) glDeleteTextures(1, &m.whiteTex);
    // Handles left on meshes and sprites see the token gone and never touch GL again.
    m.token.reset();
    // Layouts go back to the approximate metrics: the real fonts go with this renderer.
    Text::SetFontMetrics(std::make_shared<ApproximateFontMetrics>());
}

std::unique_ptr<GLRenderer> GLRenderer::Create(const RendererSettings& settings, std::string& error) {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    r->_impl->settings = settings;
    if (!r->_impl->Init(error)) return nullptr;
    return r;
}

void GLRenderer::SetViewport(int width, int height) { _impl->ResizeTarget(width, height); }
int GLRenderer::width() const { return _impl->width; }
int GLRenderer::height() const { return _impl->height; }
const RenderStats& GLRenderer::stats() const { return _impl->stats; }

// Draws a frame into the target and copies it to the default framebuffer; swapping is left to the
// caller. The frame number rises first, so each mesh variant sees its shared values as out of
// date.
void GLRenderer::Render(RenderWorld& world) {
    Impl& m = *_impl;
    if (!m.fbo) m.ResizeTarget(1280, 720);
    ++m.frame;
    m.stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    m.DrawScene(world);

    // The UI: one batched pass over the 3D frame in screen pixels (origin lower left).
    m.verts.clear();
    m.batches.clear();
    m.CollectUI();
    Matrix4x4 ortho;
    // Maps pixels to GL's -1..1: at width 1280, x = 0 gives -1, 640 gives 0 and 1280 gives 1.
    ortho.m[0][0] = 2.0f / static_cast<float>(m.width);
    ortho.m[1][1] = 2.0f / static_cast<float>(m.height);
    ortho.m[2][2] = -1.0f;
    ortho.m[3][0] = -1.0f;
    ortho.m[3][1] = -1.0f;
    glDisable(GL_CULL_FACE);
    m.FlushSprites(ortho, false);

    // Text pictures nobody drew for a few seconds are let go.
    if (m.frame % 120 == 0) {
        // An entry goes after 241 to 360 idle frames, 4 to 6 seconds at 60 a second. This runs
        // after the last flush because batches hold bare texture names.
        std::erase_if(m.texts, [&](const auto& kv) { return kv.second.lastUsed < m.frame - 240; });
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::Finish() const { glFinish(); }

// Reads the last frame back with the top row first, or gives an empty image before there is a
// target. GL's rows start at the bottom, so with height 4 row 0 is taken from raw row 3.
PngImage GLRenderer::ReadPixels() const {
    const Impl& m = *_impl;
    PngImage img;
    if (!m.fbo) return img;
    img.width = m.width;
    img.height = m.height;
    std::vector<uint8_t> raw(static_cast<size_t>(m.width) * m.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(m.width) * 4;
    for (int y = 0; y < m.height; ++y) {
        std::copy(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(m.height - 1 - y) * row),
                  raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(m.height - y) * row),
                  img.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    // Blending changes the target's alpha, so it is set to opaque; otherwise the picture could be
    // see-through in places.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
