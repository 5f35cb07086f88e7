#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/level/Level.h"
#include "game/levels/LevelCatalogue.h"
#include "tests/support/EngineFixture.h"

namespace level_testing {

inline std::string LevelSceneName(int level) {
    return "Level (" + std::to_string(level) + ")";
}

// A fixture that builds level scenes holding one definition object each.
class LevelSceneFixture : public testing_support::EngineFixture {
  protected:
    // Loads "Level (N)" with the definition of level N on an object named
    // "Level" and returns the registered singleton.
    std::shared_ptr<Level> LoadLevel(int level) {
        engine::SceneManager::RegisterScene(LevelSceneName(level), [level](engine::Scene& scene) {
            engine::GameObject* object = scene.CreateGameObject("Level");
            LevelCatalogue::CreateLevelDefinition(*object, level);
        });
        LoadNow(LevelSceneName(level));
        return Level::GetSingleton();
    }

    // Replaces the level scene with an empty "Win" scene.
    void LoadEmptyWinScene() {
        engine::SceneManager::RegisterScene("Win", [](engine::Scene&) {});
        LoadNow("Win");
    }
};

}  // namespace level_testing
