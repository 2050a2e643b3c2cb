/*
 * Converts colours to bytes and handles axis-aligned boxes, which a mesh recomputes from its
 * vertices in MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color32 Color32::From(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The box can only grow and its present corners count, so start from a box at a real point.
void Bounds::Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // Centre moves as a point; each extent axis contributes its absolute rotated length.
    Vector3 c = m.MultiplyPoint(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Turned 45 degrees about y, extents (1, 1, 1) become about (1.41, 1, 1.41), so the result
        // can be looser than the shape.
        e[row] = std::fabs(m.m[0][row]) * extents.x + std::fabs(m.m[1][row]) * extents.y +
                 std::fabs(m.m[2][row]) * extents.z;
    }
    return {c, e};
}

Mesh::~Mesh() = default;

void Mesh::MarkChanged() {
    ++_version;
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    // Seeded from a vertex, not the origin, so a mesh far away is not stretched to reach it.
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
