/*
 * Registers renderers with the render world while they are enabled and manages which material each
 * one uses. A renderer starts on a shared material and switches to a private copy when material()
 * is called. The mesh is looked up through the object's MeshFilter on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderWorld::Get().Add(*this); }

void MeshRenderer::OnDisable() {
    if (RenderWorld* rw = RenderWorld::Find()) rw->Remove(*this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : Material::Default();
    // Clearing this makes the next material() call copy again instead of editing the shared
    // material just set.
    _ownsCopy = false;
}

Material& MeshRenderer::material() {
    if (!_ownsCopy) {
        // The copy still points to the same Texture, so pixel edits reach the other users.
        _material = std::make_shared<Material>(*_material);
        _ownsCopy = true;
    }
    return *_material;
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return {transform().position(), {}};
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

MeshRenderer& AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    // Existing components are reused, so a second call swaps the mesh and material.
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = &object.AddComponent<MeshFilter>();
    filter->sharedMesh = std::move(mesh);
    MeshRenderer* r = object.GetComponent<MeshRenderer>();
    if (!r) r = &object.AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return *r;
}

}  // namespace engine
