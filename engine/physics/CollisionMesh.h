#pragma once
// Triangle geometry for static mesh colliders (terrain, platforms, scenery).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    // Three indices per triangle; a triangle's front face is wound so that
    // Cross(b - a, c - a) points out of the surface.
    std::vector<uint32_t> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Axis-aligned box around the vertices (both zero for an empty mesh).
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // False (with the reason logged) for an empty mesh or an index past the vertices.
    bool Validate() const;

    // A grid of (columns x rows) height samples, row-major, `spacing` metres apart, centred
    // on the origin in x and z; each cell becomes two upward-facing triangles.
    static CollisionMesh FromHeightfield(int columns, int rows, float spacing, std::span<const float> heights);
};

}  // namespace engine
