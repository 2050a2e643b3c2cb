#pragma once
// Mesh: triangles with per-vertex normals, colours and texture coordinates, kept on the CPU.
// The renderer uploads a mesh the first time it draws it and again after MarkChanged().
//
// Design decisions:
// - The look is flat-shaded low poly, so builders give every face its own vertices and normal;
//   a mesh is just vertices plus an index list, nothing smarter.
// - GPU buffers hang off the mesh as an opaque handle the renderer owns the type of; they are
//   freed with the mesh (or never made in a headless run).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// 8-bit RGBA colour, as vertices store it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

// Axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    void Encapsulate(Vector3 p);
    bool Contains(Vector3 p) const;
    // The box around this one after a transform.
    Bounds Transformed(const Matrix4x4& m) const;
};

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Bounds of the vertices in the mesh's own space (kept from the last MarkChanged).
    const Bounds& bounds() const { return _bounds; }
    // Call after editing vertices or indices: recomputes the bounds, and the renderer uploads
    // the mesh again before its next draw.
    void MarkChanged();
    uint64_t version() const { return _version; }

    // Renderer-owned GPU data; opaque here.
    std::shared_ptr<void>& gpuHandle() const { return _gpu; }

private:
    Bounds _bounds;
    uint64_t _version = 1;
    mutable std::shared_ptr<void> _gpu;
};

}  // namespace engine
