// The menus in a real (virtual) window: the start menu with its walking cat,
// the privacy dialog of a first launch, the more-games panel. Each frame is
// written as a PNG to the temporary folder for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/menus/StartMenu.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"

namespace {

using desktop_test::Rgb;
using engine::RgbaImage;

class MenuScreensTest : public desktop_test::GameWindowTest {
  protected:
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        RunFrames(30);  // the scene, and any dialog's opening
    }
    // The screen point of a world point, in the image's rows (top first).
    glm::ivec2 ImagePoint(const glm::vec3& world, const RgbaImage& image) {
        const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y)};
    }
    // Pixels near a point that are neither sky, grass nor a button's orange.
    static int CatPixels(const RgbaImage& image, glm::ivec2 at, int radius) {
        int count = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const Rgb p = desktop_test::Pixel(image, x, y);
                const bool sky = p.b > p.r + 40 && p.b > p.g;
                const bool grass = p.g > p.r + 20 && p.g > p.b + 20;
                if (!sky && !grass) ++count;
            }
        return count;
    }
};

TEST_F(MenuScreensTest, TheStartMenuShowsItsCatWalkingAcrossTheMeadow) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    Load("StartMenu");
    StartMenu* menu = StartMenu::singleton.Get();
    ASSERT_NE(menu, nullptr);
    RunFrames(120);  // two seconds to the right of the middle
    engine::Transform& cat = menu->cat->GetTransform();
    const glm::vec3 before = cat.GetPosition();
    EXPECT_GT(before.x, 1.5f);
    const RgbaImage image = Frame("purlocat-start-menu-cat.png");
    EXPECT_GT(desktop_test::CountDistinctColors(image), 20);
    const int radius = image.height / 30;
    EXPECT_GT(CatPixels(image, ImagePoint(before + glm::vec3(0, 0.3f, 0), image), radius),
              radius * radius / 2)
        << "no cat where the cat stands";
    EXPECT_LT(CatPixels(image, ImagePoint(before + glm::vec3(-4.0f, 0.3f, 0), image), radius),
              radius)
        << "the meadow behind it is bare";
    RunFrames(60);
    EXPECT_NEAR(cat.GetPosition().x - before.x, 1.0f, 0.05f) << "it walks a unit a second";
}

TEST_F(MenuScreensTest, AFirstLaunchShowsThePrivacyDialog) {
    Load("StartMenu");
    engine::GameObject* dialog = Find("Canvas/PrivacyPolicy");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsActiveInHierarchy());
    const RgbaImage image = Frame("purlocat-privacy-dialog.png");
    EXPECT_GT(desktop_test::CountDistinctColors(image), 20);
    const engine::Rect text =
        Find("Canvas/PrivacyPolicy/Window/Text")->GetComponent<engine::Graphic>()->GetScreenRect();
    EXPECT_GT(desktop_test::CountPixelsIn(
                  image, text, [](const Rgb& p) { return p.r > 225 && p.g > 225 && p.b > 225; }),
              2000)
        << "the policy's words are not drawn";
}

TEST_F(MenuScreensTest, TheMoreGamesPanelShowsAPicture) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    Load("StartMenu");
    ASSERT_TRUE(Find("Canvas/MoreGamesButton")->GetComponent<engine::Button>()->Click());
    RunFrames(60);  // the first picture has faded in
    engine::GameObject* day = Find("Canvas/MoreGames/Window/Assets/zephtronDay");
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(day->IsActiveInHierarchy());
    const RgbaImage image = Frame("purlocat-more-games.png");
    const engine::Rect picture = day->GetComponent<engine::Graphic>()->GetScreenRect();
    // The day picture: sky blue at its top, grass green at its bottom.
    const int sky = desktop_test::CountPixelsIn(
        image, {picture.x, picture.y + picture.height * 0.8f, picture.width, picture.height * 0.2f},
        [](const Rgb& p) { return p.b > p.r + 60; });
    const int grass = desktop_test::CountPixelsIn(
        image, {picture.x, picture.y, picture.width, picture.height * 0.2f},
        [](const Rgb& p) { return p.g > p.r + 30 && p.g > p.b + 30; });
    const int area = static_cast<int>(picture.width * picture.height * 0.2f);
    EXPECT_GT(sky, area / 2);
    EXPECT_GT(grass, area / 2);
}

TEST_F(MenuScreensTest, TheLevelsMapShowsItsHousesStarsAndRank) {
    CustomPlayerPrefs::CompleteLevelsMenuTutorial();
    for (int level = 1; level <= 4; ++level) {
        CustomPlayerPrefs::SetLevelFinished(level);
        CustomPlayerPrefs::SetLevelStars(level, level == 2 ? 2 : 3);
    }
    Load("LevelsMenu");
    RunFrames(150);  // the rank change waits half a second, its shower lasts 1.5 s
    EXPECT_EQ(Find("Canvas/Rank/RankButton/RankText")->GetComponent<engine::Text>()->GetText(),
              "Sheep Tender");
    const RgbaImage image = Frame("purlocat-levels-map.png");
    EXPECT_GT(desktop_test::CountDistinctColors(image), 40);
    EXPECT_GT(desktop_test::GreenShare(image), 0.2) << "the meadow";
    // The houses' walls are cream once open: some of them are in view.
    const int cream = desktop_test::CountPixelsIn(
        image, {0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)},
        [](const Rgb& p) { return p.r > 200 && p.g > 180 && p.b > 120 && p.b < 200; });
    EXPECT_GT(cream, 500);
    // Gold stars over the finished houses.
    const int gold = desktop_test::CountPixelsIn(
        image, {0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)},
        [](const Rgb& p) { return p.r > 200 && p.g > 160 && p.b < 90; });
    EXPECT_GT(gold, 200);
}

}  // namespace
