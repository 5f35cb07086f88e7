#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// One digit of a house's number on the levels map.
class HouseNumber : public engine::Component {
    ENGINE_COMPONENT(HouseNumber)
  public:
    // Each of the digit's parts gets two slots of the material.
    void SetMaterials(const std::shared_ptr<engine::Material>& material);

    // --- set in the scene ------------------------------------------------------------
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderes;
};
