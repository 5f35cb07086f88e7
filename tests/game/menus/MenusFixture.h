/*
 * Shared ground for the tests of the levels map. Each test gets an in-memory preferences store and
 * cleared static state, then loads the real map scene through the driver and looks up its houses,
 * camera and dialogs there. The lookups work on whatever scene is active, so OpenMap has to run
 * before them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/LevelHouse.h"
#include "game/menus/LevelsMenu.h"
#include "game/menus/PanLevelsMenu.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "tests/support/EngineFixture.h"

namespace menus_test {

// The shipped levels map on a fresh store, driven by touches.
class MenusFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::Use(store);
        // The caches are static and could still hold values read from the previous test's store,
        // so they are cleared once the new store is in place.
        CustomPlayerPrefs::ResetCachesForTests();
        StaticDTO::ResetForTests();
        engine::Input::Reset();
        // Touches fed by hand reach the game as the driver's own do.
        engine::EventSystem::Install();
        content::RegisterGameScenes();
    }
    void TearDown() override {
        engine::Input::Reset();
        StaticDTO::ResetForTests();
        EngineFixture::TearDown();
        // The store goes before the caches are cleared, so that nothing read from it lasts into
        // the next test.
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
    }

    LevelsMenu* OpenMap() {
        driver.LoadScene("LevelsMenu");
        driver.RunFrames(1);
        return engine::FindObjectOfType<LevelsMenu>();
    }
    LevelHouse* House(int level) const {
        // Levels count from 1 and the list from 0: House(1) is entry 0.
        return engine::FindObjectOfType<LevelsMenu>()->GetHouses().at(level - 1);
    }
    static bool IsOpen(const LevelHouse& house) {
        return house.boxCollider->IsEnabled() && house.numberWrapper->IsActiveSelf();
    }
    static int StarsShown(const LevelHouse& house) {
        // Each flag adds 0 or 1, so two lit stars give 2.
        return house.star1->IsActiveSelf() + house.star2->IsActiveSelf() +
               house.star3->IsActiveSelf();
    }
    bool IsShown(const std::string& path) const {
        engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }
    engine::Transform& CameraBody() const { return engine::Camera::Main()->GetTransform(); }
    // Where the camera sees a house's middle, in screen pixels.
    glm::vec2 ScreenPointOf(int level) const {
        const glm::vec3 at = House(level)->GetTransform().GetPosition() + glm::vec3(0, 1.2f, 0);
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(at));
    }

    std::shared_ptr<engine::MemoryPrefsStore> store;
    engine::TestDriver driver;
};

}  // namespace menus_test
