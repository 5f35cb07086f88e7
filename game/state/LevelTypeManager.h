#pragma once

#include "engine/core/Component.h"

// Placed in every level scene next to the three disabled mode controllers;
// at the scene's start it enables the one that StaticDTO::levelType names.
class LevelTypeManager : public engine::Component {
    ENGINE_COMPONENT(LevelTypeManager)
  public:
    void Start() override;

    // Each enables its one controller; none disables the others.
    void SwitchToDuel();
    void SwitchToKingdom();
    void SwitchToJourney();

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Component> journeyLevelManager;
    engine::Ref<engine::Component> duelLevelManager;
    engine::Ref<engine::Component> kingdomLevelManager;
};
