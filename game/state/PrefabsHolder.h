#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Keeps the template of the loading overlay alive across scenes for the
// server client. The first holder wins; a later one removes its component.
class PrefabsHolder : public engine::Component {
    ENGINE_COMPONENT(PrefabsHolder)
  public:
    static engine::Ref<PrefabsHolder> singleton;

    void Awake() override;

    // The loading overlay template, set in the scene.
    engine::Ref<engine::GameObject> loading;
};
