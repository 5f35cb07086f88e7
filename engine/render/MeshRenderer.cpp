/*
 * Manages a renderer's material list and derives its bounds. Materials stay shared until
 * GetMaterials clones them and sets ownsMaterials; assigning shared ones clears that flag, so the
 * next call clones again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      materials(other.materials),
      ownsMaterials(false),
      localBoundsOverride(other.localBoundsOverride),
      castShadows(other.castShadows) {}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    ownsMaterials = false;
}

std::shared_ptr<Material> MeshRenderer::GetSharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (materials.empty())
        materials.push_back(std::move(value));
    else
        materials.front() = std::move(value);
    // One replaced slot clears the flag for the whole list, so the next GetMaterials copies every
    // slot afresh and a Material reference taken earlier no longer reaches this renderer.
    ownsMaterials = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
    if (!ownsMaterials) {
        // An empty slot gets a default material, so GetMaterial can dereference the front one.
        for (auto& material : materials)
            material =
                material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        ownsMaterials = true;
    }
    return materials;
}

Material& MeshRenderer::GetMaterial() {
    if (materials.empty()) {
        materials.push_back(std::make_shared<Material>());
        ownsMaterials = false;
    }
    return *GetMaterials().front();
}

Bounds MeshRenderer::GetLocalBounds() const {
    return localBoundsOverride ? *localBoundsOverride : GetMeshEntry().localBounds;
}

Bounds MeshRenderer::GetBounds() const {
    return GetLocalBounds().Transformed(GetTransform().GetLocalToWorldMatrix());
}

}  // namespace engine
