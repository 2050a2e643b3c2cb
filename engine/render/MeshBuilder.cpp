/*
 * Turns shapes into a flat list of triangles, three fresh vertices each, and copies that list into
 * a mesh on Build. The shape methods work in local coordinates and pass their faces to AddTriangle
 * or AddTriangleFacing, which apply the current matrix, settle the winding and hand the result to
 * Emit. Round shapes share one path: a profile of heights and radii that Revolve sweeps about the
 * y axis. The matrix and the colour are state that stays in force for later shapes until the
 * caller changes it.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// One corner of a silhouette: height relative to the shape's centre, and distance from the y axis.
struct ProfilePoint {
    float y;
    float radius;
};

// Determinant of the upper 3x3 part, indexed column first. Callers need just its sign: a scale of
// (-1, 1, 1) gives -1, which means the transform mirrors.
float Det3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

MeshBuilder::MeshBuilder() { _vertices.reserve(256); }

// Saves the combined matrix, so PopTransform restores it exactly without an inverse. The new
// transform is multiplied on the right and so acts on a point first: after pushing a move of (5,
// 0, 0) and then a scale of 2, the point (1, 0, 0) lands at (7, 0, 0).
void MeshBuilder::PushTransform(Vector3 position, Quaternion rotation, Vector3 scale) {
    _stack.push_back(_matrix);
    _matrix = _matrix * Matrix4x4::TRS(position, rotation, scale);
}

void MeshBuilder::PopTransform() {
    assert(!_stack.empty() && "PopTransform without a PushTransform");
    _matrix = _stack.back();
    _stack.pop_back();
}

void MeshBuilder::Emit(Vector3 a, Vector3 b, Vector3 c, Color32 color) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is twice the triangle's area, so this drops areas below about 5e-8, whose
    // normal would come from a division by almost zero.
    if (n.sqrMagnitude() < 1e-14f) return;  // degenerate (collapsed pole or corner)
    n = n.normalized();
    _vertices.push_back({a, n, color, {}});
    _vertices.push_back({b, n, color, {}});
    _vertices.push_back({c, n, color, {}});
}

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Emit takes the normal from the transformed corners, so uneven scales need no separate normal
    // matrix.
    Vector3 ta = Apply(a), tb = Apply(b), tc = Apply(c);
    // A mirroring transform flips the winding; undo that so the face keeps its side.
    if (Det3(_matrix) < 0) std::swap(tb, tc);
    Emit(ta, tb, tc, _color);
}

// The corners must run around the edge in order, because the quad is split along the a-c diagonal.
void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshBuilder::AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
    Vector3 ta = Apply(a), tb = Apply(b), tc = Apply(c), ti = Apply(inside);
    Vector3 n = Vector3::Cross(tb - ta, tc - ta);
    // From the inside point to the triangle's centroid. The test runs on transformed points, so a
    // mirroring matrix needs no extra handling here. A dot product of exactly zero keeps the given
    // order.
    Vector3 out = (ta + tb + tc) / 3.0f - ti;
    if (Vector3::Dot(n, out) < 0) std::swap(tb, tc);
    Emit(ta, tb, tc, _color);
}

void MeshBuilder::AddQuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside) {
    AddTriangleFacing(a, b, c, inside);
    AddTriangleFacing(a, c, d, inside);
}

void MeshBuilder::AddBox(Vector3 center, Vector3 size) { AddRoundedBox(center, size, 0.0f, 1); }

void MeshBuilder::AddRoundedBox(Vector3 center, Vector3 size, float radius, int segments) {
    Vector3 h = size * 0.5f;
    // More than half the shortest side would make the rounded bands overlap. With no radius there
    // are no band steps, and each face becomes a single quad.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    int s = r > 0 ? std::max(1, segments) : 0;
    // Grid coordinates along each axis: the rounded band at each end, one flat span between.
    auto coords = [&](float half) {
        // With half 1, r 0.25 and s 2 this gives -1, -0.875, -0.75, 0.75, 0.875, 1; with s 0 it
        // gives just -half and half.
        std::vector<float> c;
        for (int i = 0; i <= s; ++i) c.push_back(-half + (s ? r * i / s : 0.0f));
        for (int i = 0; i <= s; ++i) {
            float v = half - r + (s ? r * i / s : r);
            // Skips a repeated coordinate when the two bands meet: half 0.25 with r 0.25 would
            // otherwise list 0 twice and make empty cells.
            if (v > c.back() + 1e-6f) c.push_back(v);
        }
        if (c.back() < half - 1e-6f) c.push_back(half);
        return c;
    };
    std::vector<float> axes[3] = {coords(h.x), coords(h.y), coords(h.z)};
    Vector3 inner = h - Vector3(r, r, r);
    // Clamps the point to the inner box, then steps out by r along what is left. With half sizes 1
    // and r 0.25, the grid point (1, 1, 0) clamps to (0.75, 0.75, 0) and ends near (0.927, 0.927,
    // 0), while points over the flat part of a face stay where they are.
    auto project = [&](Vector3 p) {
        Vector3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                  std::clamp(p.z, -inner.z, inner.z)};
        Vector3 d = p - q;
        if (r > 0 && d.sqrMagnitude() > 1e-12f) q += d.normalized() * r;
        else q = p;
        return center + q;
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order: for axis 1 they are 2 and 0.
        int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            const auto& us = axes[ua];
            const auto& vs = axes[va];
            for (size_t i = 0; i + 1 < us.size(); ++i) {
                for (size_t j = 0; j + 1 < vs.size(); ++j) {
                    Vector3 p[4];
                    const float uu[4] = {us[i], us[i + 1], us[i + 1], us[i]};
                    const float vv[4] = {vs[j], vs[j], vs[j + 1], vs[j + 1]};
                    for (int k = 0; k < 4; ++k) {
                        Vector3 q;
                        q[axis] = side * h[axis];
                        q[ua] = uu[k];
                        q[va] = vv[k];
                        p[k] = project(q);
                    }
                    // The box is convex, so its centre is a valid inside point for both sides of
                    // each axis and the corner order does not matter.
                    AddQuadFacing(p[0], p[1], p[2], p[3], center);
                }
            }
        }
    }
}

namespace {

// Revolves a profile (top to bottom) about the y axis through `center`.
void Revolve(MeshBuilder& b, Vector3 center, const std::vector<ProfilePoint>& profile, int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    auto at = [&](const ProfilePoint& p, int j) {
        // The modulo makes the last column reuse the angle of the first, so the seam closes on
        // identical positions instead of nearly equal ones.
        float a = 2.0f * Mathf::PI * static_cast<float>(j % segments) / static_cast<float>(segments);
        return center + Vector3(std::sin(a) * p.radius, p.y, std::cos(a) * p.radius);
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vector3 inside = center + Vector3(0, (profile[i].y + profile[i + 1].y) * 0.5f, 0);
        for (int j = 0; j < segments; ++j) {
            // Where one end of the band has radius 0, two corners coincide; Emit drops the
            // collapsed triangle and keeps the other.
            b.AddQuadFacing(at(profile[i], j), at(profile[i], j + 1), at(profile[i + 1], j + 1), at(profile[i + 1], j),
                            inside);
        }
    }
    // Caps where the profile ends away from the axis.
    for (const ProfilePoint* cap : {&profile.front(), &profile.back()}) {
        if (cap->radius <= 1e-6f) continue;
        Vector3 mid = center + Vector3(0, cap->y, 0);
        Vector3 inside = center + Vector3(0, (profile.front().y + profile.back().y) * 0.5f, 0);
        // A profile of zero height puts the midpoint in the plane of the cap, where it cannot tell
        // up from down. The point is moved one unit below the front cap and one above the back
        // cap, so they face up and down.
        if (profile.front().y == profile.back().y) inside = mid - Vector3(0, cap == &profile.front() ? 1.0f : -1.0f, 0);
        for (int j = 0; j < segments; ++j) b.AddTriangleFacing(mid, at(*cap, j), at(*cap, j + 1), inside);
    }
}

// Profile from the top pole to the bottom one, with `rings` bands per half. Radius 1, no core and
// 2 rings give heights 1, 0.71, 0, -0.71, -1 with radii 0, 0.71, 1, 0.71, 0.
std::vector<ProfilePoint> Hemispheres(float radius, float halfCore, int rings) {
    rings = std::max(1, rings);
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        float t = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        p.push_back({halfCore + radius * std::cos(t), radius * std::sin(t)});
    }
    // With a core, the equator is listed again at -halfCore, and the band between the two copies
    // is the straight wall. Without one, the second copy would repeat the same point, so it is
    // skipped.
    for (int i = halfCore > 0 ? 0 : 1; i <= rings; ++i) {
        float t = 0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        p.push_back({-halfCore + radius * std::cos(t), radius * std::sin(t)});
    }
    return p;
}

}  // namespace

void MeshBuilder::AddCylinder(Vector3 center, float radius, float height, int segments, float topRadius) {
    // Zero is a real top radius and gives a point; a negative one means the same radius as the
    // bottom.
    float top = topRadius >= 0 ? topRadius : radius;
    Revolve(*this, center, {{height * 0.5f, top}, {-height * 0.5f, radius}}, segments);
}

void MeshBuilder::AddCone(Vector3 baseCenter, float radius, float height, int segments) {
    Revolve(*this, baseCenter, {{height, 0.0f}, {0.0f, radius}}, segments);
}

void MeshBuilder::AddSphere(Vector3 center, float radius, int rings, int segments) {
    // The rings are shared between two halves, so an odd count rounds down: 7 gives 3 per half.
    Revolve(*this, center, Hemispheres(radius, 0.0f, std::max(1, rings / 2)), segments);
}

void MeshBuilder::AddCapsule(Vector3 center, float radius, float height, int rings, int segments) {
    // Height 3 with radius 0.5 leaves a half core of 1, which is a straight wall 2 long.
    float halfCore = std::max(0.0f, height * 0.5f - radius);
    Revolve(*this, center, Hemispheres(radius, halfCore, std::max(1, rings / 2)), segments);
}

void MeshBuilder::AddPlane(Vector3 center, Vector2 size, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    float dx = size.x / cellsX, dz = size.y / cellsZ;
    Vector3 o = center - Vector3(size.x * 0.5f, 0, size.y * 0.5f);
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            Vector3 a = o + Vector3(i * dx, 0, j * dz);
            // Going along z before x makes the normal (b - a) x (c - a) point to +y.
            AddQuad(a, a + Vector3(0, 0, dz), a + Vector3(dx, 0, dz), a + Vector3(dx, 0, 0));
        }
    }
}

void MeshBuilder::AddTerrain(const TerrainDesc& d) {
    int nx = std::max(1, d.cellsX), nz = std::max(1, d.cellsZ);
    float dx = d.size.x / nx, dz = d.size.y / nz;
    float x0 = d.center.x - d.size.x * 0.5f, z0 = d.center.z - d.size.y * 0.5f;
    // One more point than cells in each direction. Each corner is sampled once and shared by the
    // cells around it, so neighbouring triangles meet without gaps.
    std::vector<Vector3> grid(static_cast<size_t>((nx + 1) * (nz + 1)));
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            float x = x0 + i * dx, z = z0 + j * dz;
            float y = d.center.y + (d.height ? d.height(x, z) : 0.0f);
            grid[static_cast<size_t>(j * (nx + 1) + i)] = {x, y, z};
        }
    }
    Color32 keep = _color;
    auto tri = [&](Vector3 a, Vector3 b, Vector3 c) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        // Turned upwards before the builder's transform, so the colour callback gets an upward
        // normal in the terrain's own coordinates, where a slope test on n.y works.
        if (n.y < 0) {
            std::swap(b, c);
            n = -n;
        }
        if (d.color) _color = Color32::From(d.color((a + b + c) / 3.0f, n.normalized()));
        AddTriangle(a, b, c);
    };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            Vector3 p00 = grid[static_cast<size_t>(j * (nx + 1) + i)];
            Vector3 p10 = grid[static_cast<size_t>(j * (nx + 1) + i + 1)];
            Vector3 p01 = grid[static_cast<size_t>((j + 1) * (nx + 1) + i)];
            Vector3 p11 = grid[static_cast<size_t>((j + 1) * (nx + 1) + i + 1)];
            // Alternate the diagonal so slopes read as facets, not as stripes.
            if ((i + j) % 2 == 0) {
                tri(p00, p01, p11);
                tri(p00, p11, p10);
            } else {
                tri(p00, p01, p10);
                tri(p10, p01, p11);
            }
        }
    }
    // The triangles may have overwritten the builder's colour, which the next shape relies on.
    _color = keep;
}

void MeshBuilder::AddMesh(const Mesh& mesh) {
    bool flip = Det3(_matrix) < 0;
    // Written as i + 2 < size so that an empty list does not wrap below zero and an incomplete
    // last triangle is skipped.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 pa = Apply(a.position), pb = Apply(b.position), pc = Apply(c.position);
        if (flip) std::swap(pb, pc);
        // The face takes the colour of its first vertex and a new flat normal; the source's
        // normals and texture coordinates are not carried over.
        Emit(pa, pb, pc, a.color);
    }
}

// Copies the vertices instead of moving them, so the builder can go on adding shapes and build
// again. Emit shares no vertices, so the indices simply count up. MarkChanged comes last because
// the bounds are computed from the filled vertices.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices = _vertices;
    mesh->indices.resize(_vertices.size());
    for (size_t i = 0; i < _vertices.size(); ++i) mesh->indices[i] = static_cast<uint32_t>(i);
    mesh->MarkChanged();
    return mesh;
}

namespace Meshes {
namespace {
// Each call uses a new builder, so no transform or colour carries over from one mesh to the next.
template <typename F>
std::shared_ptr<Mesh> One(const char* name, Color color, F&& add) {
    MeshBuilder b;
    b.SetColor(color);
    add(b);
    return b.Build(name);
}
}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size, Color color) {
    return One("Box", color, [&](MeshBuilder& b) { b.AddBox({}, size); });
}
std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, Color color) {
    return One("RoundedBox", color, [&](MeshBuilder& b) { b.AddRoundedBox({}, size, radius, 2); });
}
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color color) {
    return One("Cylinder", color, [&](MeshBuilder& b) { b.AddCylinder({}, radius, height, segments); });
}
std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Color color) {
    return One("Cone", color, [&](MeshBuilder& b) { b.AddCone({}, radius, height, segments); });
}
std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color color) {
    return One("Sphere", color, [&](MeshBuilder& b) { b.AddSphere({}, radius, rings, segments); });
}
std::shared_ptr<Mesh> Capsule(float radius, float height, Color color) {
    return One("Capsule", color, [&](MeshBuilder& b) { b.AddCapsule({}, radius, height); });
}
std::shared_ptr<Mesh> Plane(Vector2 size, int cells, Color color) {
    return One("Plane", color, [&](MeshBuilder& b) { b.AddPlane({}, size, cells, cells); });
}
// Made by hand because Emit leaves texture coordinates at their default. The four corners are
// shared by both triangles, and their order gives the same -z side as the stored normal.
std::shared_ptr<Mesh> Quad(Vector2 size, Color color) {
    auto mesh = std::make_shared<Mesh>("Quad");
    Color32 c = Color32::From(color);
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    Vector3 n{0, 0, -1};
    mesh->vertices = {{{-hx, -hy, 0}, n, c, {0, 0}},
                      {{-hx, hy, 0}, n, c, {0, 1}},
                      {{hx, hy, 0}, n, c, {1, 1}},
                      {{hx, -hy, 0}, n, c, {1, 0}}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->MarkChanged();
    return mesh;
}
}  // namespace Meshes

}  // namespace engine
