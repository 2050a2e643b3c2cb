#pragma once
// Procedural low-poly meshes: boxes, rounded boxes, cylinders, cones, spheres, capsules,
// planes and height-field terrain, flat-shaded with a colour per face.
//
// A MeshBuilder appends shapes under a transform stack and a current colour, so a whole model
// (a kart body, a palm tree) becomes one mesh and one draw. Every face is wound so that its
// normal points out of the shape, whatever the transform (mirroring included).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct TerrainDesc {
    Vector3 center;           // middle of the grid at height 0
    Vector2 size{100, 100};   // extent along x and z
    int cellsX = 32, cellsZ = 32;
    std::function<float(float x, float z)> height;  // world x, z (before the builder transform)
    // Colour of one triangle from its centre and normal; null: the builder's colour.
    std::function<Color(Vector3 center, Vector3 normal)> color;
};

class MeshBuilder {
public:
    MeshBuilder();

    void SetColor(Color c) { _color = Color32::From(c); }
    Color color() const { return _color.ToColor(); }

    // Later shapes are placed through this transform, on top of the current one.
    void PushTransform(Vector3 position, Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one());
    void PopTransform();

    // Raw faces in the order given (normal = (b - a) x (c - a)).
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    // Faces turned, if needed, so their normal points away from `inside`.
    void AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 inside);
    void AddQuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 inside);

    void AddBox(Vector3 center, Vector3 size);
    // A box whose edges and corners are rounded by `radius`, in `segments` steps.
    void AddRoundedBox(Vector3 center, Vector3 size, float radius, int segments = 2);
    // Axis along y, centred; a topRadius >= 0 makes a frustum.
    void AddCylinder(Vector3 center, float radius, float height, int segments = 12, float topRadius = -1.0f);
    // Base circle at baseCenter, apex `height` above it.
    void AddCone(Vector3 baseCenter, float radius, float height, int segments = 12);
    void AddSphere(Vector3 center, float radius, int rings = 6, int segments = 10);
    // Total height (tip to tip) along y; height < 2 radius gives a sphere.
    void AddCapsule(Vector3 center, float radius, float height, int rings = 6, int segments = 10);
    // Facing up (+y).
    void AddPlane(Vector3 center, Vector2 size, int cellsX = 1, int cellsZ = 1);
    void AddTerrain(const TerrainDesc& desc);
    // Copies another mesh's triangles through the current transform, keeping its colours.
    void AddMesh(const Mesh& mesh);

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    void Emit(Vector3 a, Vector3 b, Vector3 c, Color32 color);  // positions already transformed
    Vector3 Apply(Vector3 p) const { return _matrix.MultiplyPoint(p); }

    std::vector<Matrix4x4> _stack;
    Matrix4x4 _matrix;
    Color32 _color;
    std::vector<Vertex> _vertices;
};

// One-shape meshes in a single colour.
namespace Meshes {
std::shared_ptr<Mesh> Box(Vector3 size, Color color = Color::white());
std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, Color color = Color::white());
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12, Color color = Color::white());
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 12, Color color = Color::white());
std::shared_ptr<Mesh> Sphere(float radius, int rings = 6, int segments = 10, Color color = Color::white());
std::shared_ptr<Mesh> Capsule(float radius, float height, Color color = Color::white());
std::shared_ptr<Mesh> Plane(Vector2 size, int cells = 1, Color color = Color::white());
// A unit quad in the xy plane facing -z (towards a default camera), for sprites and markers.
std::shared_ptr<Mesh> Quad(Vector2 size, Color color = Color::white());
}  // namespace Meshes

}  // namespace engine
