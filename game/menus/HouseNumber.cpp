/*
 * Puts one shared material in both slots of the digit's mesh parts, skipping unset references.
 */
#include "game/menus/HouseNumber.h"

void HouseNumber::SetMaterials(const std::shared_ptr<engine::Material>& material) {
    for (const engine::Ref<engine::MeshRenderer>& part : meshRenderes)
        if (engine::MeshRenderer* renderer = part.Get())
            renderer->SetSharedMaterials({material, material});
}
