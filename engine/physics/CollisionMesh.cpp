/*
 * Builds and checks indexed triangle geometry. FromHeightfield turns a grid of heights into shared
 * vertices plus two triangles per cell, and reports bad arguments by returning an empty mesh.
 * Validate rejects such a mesh, so a caller can detect the failure there.
 */
#include "engine/physics/CollisionMesh.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Starts from a real vertex, because starting from zero would stretch the box to the origin:
// heights of 5 and 8 must give a minimum of 5.
Vector3 CollisionMesh::boundsMin() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front();
    for (const Vector3& v : vertices) m = Vector3::Min(m, v);
    return m;
}

Vector3 CollisionMesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front();
    for (const Vector3& v : vertices) m = Vector3::Max(m, v);
    return m;
}

bool CollisionMesh::Validate() const {
    if (vertices.empty() || indices.size() < 3) {
        Log::Error("Collision mesh has no triangles.");
        return false;
    }
    // Four indices pass the size test above but leave a partial triangle, so they fail here.
    if (indices.size() % 3 != 0) {
        Log::Error("Collision mesh index count " + std::to_string(indices.size()) + " is not a multiple of 3.");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Error("Collision mesh index " + std::to_string(i) + " is past its " + std::to_string(vertices.size()) +
                       " vertices.");
            return false;
        }
    }
    return true;
}

CollisionMesh CollisionMesh::FromHeightfield(int columns, int rows, float spacing, std::span<const float> heights) {
    CollisionMesh mesh;
    // Surplus heights are accepted and ignored; only too few are an error.
    if (columns < 2 || rows < 2 || spacing <= 0.0f ||
        heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        Log::Error("Heightfield needs at least 2 x 2 samples, a positive spacing and one height per sample.");
        return mesh;
    }
    // Half the grid's width to the left: 3 columns with a spacing of 2 start at -2 and put
    // vertices at -2, 0 and 2.
    const float x0 = -0.5f * spacing * static_cast<float>(columns - 1);
    const float z0 = -0.5f * spacing * static_cast<float>(rows - 1);
    mesh.vertices.reserve(static_cast<size_t>(columns * rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            mesh.vertices.push_back({x0 + spacing * static_cast<float>(c), heights[static_cast<size_t>(r * columns + c)],
                                     z0 + spacing * static_cast<float>(r)});
        }
    }
    mesh.indices.reserve(static_cast<size_t>((columns - 1) * (rows - 1) * 6));
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            // The first digit steps along the column, the second along the row. With 3 columns,
            // the cell at r = 1, c = 0 has corners 3, 4, 6 and 7, giving triangles (3, 6, 4) and
            // (4, 6, 7).
            uint32_t i00 = static_cast<uint32_t>(r * columns + c), i10 = i00 + 1;
            uint32_t i01 = i00 + static_cast<uint32_t>(columns), i11 = i01 + 1;
            // Cross(b - a, c - a) points up for both halves of the cell.
            mesh.indices.insert(mesh.indices.end(), {i00, i01, i10, i10, i01, i11});
        }
    }
    return mesh;
}

}  // namespace engine
