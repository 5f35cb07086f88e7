/*
 * Reads the shared level type once at scene start and enables the matching mode controller, so the
 * type has to be set before the scene starts.
 */
#include "game/state/LevelTypeManager.h"

#include "game/state/StaticDTO.h"

namespace {
// A reference that yields no component is skipped, so a scene may leave a controller unset.
void EnableController(const engine::Ref<engine::Component>& controller) {
    if (engine::Component* c = controller.Get()) c->SetEnabled(true);
}
}  // namespace

void LevelTypeManager::Start() {
    switch (StaticDTO::GetLevelType()) {
        case LevelTypeEnum::KINGDOM:
            SwitchToKingdom();
            break;
        case LevelTypeEnum::DUEL:
            SwitchToDuel();
            break;
        default:  // JOURNEY, and any value outside the enumeration
            SwitchToJourney();
            break;
    }
}

void LevelTypeManager::SwitchToDuel() {
    EnableController(duelLevelManager);
}

void LevelTypeManager::SwitchToKingdom() {
    EnableController(kingdomLevelManager);
}

void LevelTypeManager::SwitchToJourney() {
    EnableController(journeyLevelManager);
}
