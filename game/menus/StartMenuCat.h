#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A menu cat that walks in place from the moment it is shown.
class StartMenuCat : public engine::Component {
    ENGINE_COMPONENT(StartMenuCat)
  public:
    static constexpr const char* WALK_PARAM = "walk";

    void OnEnable() override;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
};
