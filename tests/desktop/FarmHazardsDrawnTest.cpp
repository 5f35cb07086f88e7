// The farm's hazards drawn on their own farms in a real (virtual) window: a
// dog on level 5, a lizard on level 17 and the tractor on level 25. Each is
// drawn where the camera sees it: hiding it changes the pixels around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/Utils.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"

namespace {

using engine::RgbaImage;

// Pixels that differ between two frames inside a square around a point.
int ChangedPixelsAround(const RgbaImage& a, const RgbaImage& b, const glm::vec2& centre,
                        int halfSide) {
    int changed = 0;
    for (int y = int(centre.y) - halfSide; y <= int(centre.y) + halfSide; ++y)
        for (int x = int(centre.x) - halfSide; x <= int(centre.x) + halfSide; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            // Screen points count from the bottom, image rows from the top.
            const auto p = desktop_test::Pixel(a, x, a.height - 1 - y);
            const auto q = desktop_test::Pixel(b, x, b.height - 1 - y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return changed;
}

class FarmHazardsDrawnTest : public desktop_test::GameWindowTest,
                             public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(FarmHazardsDrawnTest, TheHazardIsDrawnOnItsFarm) {
    const auto [level, path] = GetParam();
    // A first visit's hint would cover the farm.
    CustomPlayerPrefs::CompleteLevelTutorial(level);
    engine::SceneManager::LoadScene(Utils::GetLevelSceneName(level));
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(1.0f / 60.0f);  // two seconds of farm life
    engine::GameObject* hazard = engine::SceneManager::GetActiveScene()->FindByPath(path);
    ASSERT_NE(hazard, nullptr) << path;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    glm::vec3 screen = camera->WorldToScreenPoint(hazard->GetTransform().GetPosition());
    if (screen.z <= 0.0f || screen.x < 100 || screen.y < 100 ||
        screen.x > engine::Screen::width - 100 || screen.y > engine::Screen::height - 100) {
        // Where the camera does not see it yet: in front of the cat's start spot.
        const glm::vec3 look =
            camera->GetTransform().GetPosition() + camera->GetTransform().GetForward() * 20.0f;
        hazard->GetTransform().SetPosition({look.x, 0.0f, look.z});
        screen = camera->WorldToScreenPoint(hazard->GetTransform().GetPosition());
    }
    const std::string name = "purlocat-level-" + std::to_string(level) + "-hazard.png";
    const RgbaImage shown = Frame(name);
    hazard->SetActive(false);
    const RgbaImage hidden = Frame();
    EXPECT_GT(ChangedPixelsAround(shown, hidden, glm::vec2(screen) + glm::vec2(0, 10), 40), 150)
        << path << " is not drawn where the camera sees it";
}

INSTANTIATE_TEST_SUITE_P(Farms, FarmHazardsDrawnTest,
                         ::testing::Values(std::make_pair(5, "LevelObjects/Dog (1)"),
                                           std::make_pair(17, "LevelObjects/Lizard (1)"),
                                           std::make_pair(25, "LevelObjects/Tractor")),
                         [](const ::testing::TestParamInfo<std::pair<int, const char*>>& farm) {
                             return "Level" + std::to_string(farm.param.first);
                         });

}  // namespace
