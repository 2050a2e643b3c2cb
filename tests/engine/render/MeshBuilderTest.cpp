// Procedural meshes: every shape is closed-looking with faces turned outwards, also through a
// mirroring transform, and bounds follow the vertices.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// One row of the shape table: how to add the shape, and the size its bounds must have. The shapes
// are built around the origin.
struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> add;
    Vector3 size;  // expected bounds size
};

// Every triangle's normal points away from the shape's centre (the shapes are convex).
void ExpectOutward(const Mesh& mesh, Vector3 center, const std::string& what) {
    // Without this an empty mesh would pass, since the loop would have nothing to check.
    ASSERT_GT(mesh.triangleCount(), 0) << what;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 mid = (a.position + b.position + c.position) / 3.0f;
        // The cross product follows the order of the indices, so it turns round if two of them are
        // swapped.
        Vector3 geometric = Vector3::Cross(b.position - a.position, c.position - a.position);
        // Compares with the vector from the centre to the triangle's middle; the small negative
        // limit allows for rounding.
        ASSERT_GT(Vector3::Dot(a.normal, mid - center), -1e-4f) << what << " triangle " << i / 3;
        // The stored normal and the winding must agree. A triangle without area fails too, as its
        // cross product is zero.
        ASSERT_GT(Vector3::Dot(geometric, a.normal), 0.0f) << what << " winding disagrees with normal";
    }
}

TEST(MeshBuilderTest, ShapesFaceOutwardsWithTheirSize) {
    const ShapeCase cases[] = {
        {"box", [](MeshBuilder& b) { b.AddBox({}, {2, 1, 4}); }, {2, 1, 4}},
        {"rounded box", [](MeshBuilder& b) { b.AddRoundedBox({}, {2, 1, 4}, 0.3f, 3); }, {2, 1, 4}},
        {"cylinder", [](MeshBuilder& b) { b.AddCylinder({}, 1.0f, 2.0f, 16); }, {2, 2, 2}},
        {"frustum", [](MeshBuilder& b) { b.AddCylinder({}, 1.0f, 2.0f, 16, 0.5f); }, {2, 2, 2}},
        {"sphere", [](MeshBuilder& b) { b.AddSphere({}, 1.5f, 8, 12); }, {3, 3, 3}},
        {"capsule", [](MeshBuilder& b) { b.AddCapsule({}, 0.5f, 3.0f); }, {1, 3, 1}},
    };
    // Every size comes from the arguments: the frustum's narrower top does not reduce its width of
    // 2 at the base, and the capsule's 3.0 is its full height with both caps.
    for (const ShapeCase& c : cases) {
        MeshBuilder b;
        c.add(b);
        auto mesh = b.Build(c.name);
        ExpectOutward(*mesh, {}, c.name);
        Vector3 s = mesh->bounds().size();
        EXPECT_NEAR(s.x, c.size.x, 0.05f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 0.05f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 0.05f) << c.name;
    }
}

TEST(MeshBuilderTest, ConeStandsOnItsBase) {
    MeshBuilder b;
    b.AddCone({0, 0, 0}, 1.0f, 2.0f, 10);
    auto mesh = b.Build("cone");
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().max().y, 2.0f, 1e-4f);
    // The reference point has to lie inside the solid, so it is half a unit above the base instead
    // of at the origin, which is on the base itself.
    ExpectOutward(*mesh, {0, 0.5f, 0}, "cone");
}

TEST(MeshBuilderTest, MirroringTransformKeepsFacesOutward) {
    MeshBuilder b;
    // A scale of -1 along one axis reverses the winding of each triangle, so the builder has to
    // turn it back; otherwise the winding check fails. The box ends up around (5, 0, 0), which is
    // the centre to test against.
    b.PushTransform({5, 0, 0}, Quaternion::Euler(0, 30, 0), {-1, 1, 1});
    b.AddBox({}, {1, 1, 1});
    b.PopTransform();
    auto mesh = b.Build("mirrored");
    ExpectOutward(*mesh, {5, 0, 0}, "mirrored box");
}

TEST(MeshBuilderTest, TerrainFollowsHeightAndFacesUp) {
    TerrainDesc d;
    d.size = {10, 10};
    d.cellsX = d.cellsZ = 4;
    d.height = [](float x, float z) { return 0.1f * x * x - 0.2f * z; };
    int colorCalls = 0;
    // Receives a position and a normal and is called once per triangle, not per vertex: 4 * 4
    // cells of 2 triangles give 32 calls.
    d.color = [&](Vector3, Vector3 n) {
        ++colorCalls;
        return n.y > 0.9f ? Color::green() : Color::gray();
    };
    MeshBuilder b;
    b.AddTerrain(d);
    auto mesh = b.Build("terrain");
    EXPECT_EQ(mesh->triangleCount(), 32);
    EXPECT_EQ(colorCalls, 32);
    for (const Vertex& v : mesh->vertices) {
        EXPECT_GT(v.normal.y, 0.0f);
        // Asks the height function again at each vertex, so the slopes in x and z must both be
        // right.
        EXPECT_NEAR(v.position.y, d.height(v.position.x, v.position.z), 1e-4f);
    }
}

TEST(MeshBuilderTest, BoundsTransformAndRecomputeOnChange) {
    auto mesh = Meshes::Box({2, 2, 2});
    Bounds w = mesh->bounds().Transformed(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}));
    EXPECT_NEAR(w.center.x, 10.0f, 1e-4f);
    // The box reaches 1 to each side. Turned by 45 degrees about y, its corners reach cos 45 + sin
    // 45 = 1.414 along x, while y stays at 1.
    EXPECT_NEAR(w.extents.x, std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(w.extents.y, 1.0f, 1e-4f);

    uint64_t v = mesh->version();
    for (Vertex& vert : mesh->vertices) vert.position.y += 5.0f;
    // The vertices were edited directly, so the mesh has to be told. This raises the version and
    // makes the bounds, already read once above, follow the move from centre height 0 to 5.
    mesh->MarkChanged();
    EXPECT_GT(mesh->version(), v);
    EXPECT_NEAR(mesh->bounds().center.y, 5.0f, 1e-4f);
}

}  // namespace
