#pragma once
// MeshFilter holds an object's mesh; MeshRenderer draws it with a material. Swapping looks is
// a matter of SetSharedMaterial; material() gives this renderer its own copy to tint.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    const std::shared_ptr<Mesh>& mesh() const { return sharedMesh; }
};

class MeshRenderer final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    // Null falls back to the default material.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first use, so edits stay here.
    Material& material();

    // The mesh of the MeshFilter on the same object (null when there is none).
    Mesh* mesh() const;
    // World-space box around the mesh.
    Bounds bounds() const;


private:
    friend class RenderWorld;
    std::shared_ptr<Material> _material = Material::Default();
    bool _ownsCopy = false;
    int _slot = -1;
};

// Adds a MeshFilter and a MeshRenderer in one go.
MeshRenderer& AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

}  // namespace engine
