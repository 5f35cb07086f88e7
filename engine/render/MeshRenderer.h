#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

// Draws one procedural mesh, named in the MeshLibrary, at its object's
// transform with a list of materials (one per part of the mesh). Headless runs keep the data and
// draw nothing. Switched on and off with SetEnabled.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshName) : mesh(std::move(meshName)) {}
    // A copy shares the materials it was made with; its first GetMaterials
    // makes its own copies, so colouring a clone never colours the original.
    MeshRenderer(const MeshRenderer& other);

    const std::string& GetMeshName() const { return mesh; }
    void SetMeshName(std::string value) { mesh = std::move(value); }
    // The library's entry for the name (the cube's for an unknown one).
    const MeshEntry& GetMeshEntry() const { return MeshLibrary::Get(mesh); }

    // The materials as assigned, possibly shared with other renderers.
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own materials: the first call replaces each shared one
    // by a copy, after which changes stay on this renderer.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // The first own material (made when there is none).
    Material& GetMaterial();

    // The mesh box in world space (the local box through the transform).
    Bounds GetBounds() const;
    Bounds GetLocalBounds() const;
    // Replaces the mesh's own box, e.g. for a scaled-up ground tile.
    void SetLocalBounds(const Bounds& value) { localBoundsOverride = value; }

    bool GetCastShadows() const { return castShadows; }
    void SetCastShadows(bool value) { castShadows = value; }

  private:
    std::string mesh = MeshLibrary::CUBE;
    std::vector<std::shared_ptr<Material>> materials;
    bool ownsMaterials = false;
    std::optional<Bounds> localBoundsOverride;
    bool castShadows = true;
};

}  // namespace engine
