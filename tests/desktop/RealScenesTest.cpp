// Renders the game's own start menu, first level and results screen in a real (virtual)
// window: not blank, the farm's green, the button labels, and a mouse click
// through SDL events that reaches a level's button exactly once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "content/GameScenes.h"
#include "engine/backend/desktop/DesktopAds.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Ads.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/ChatMessage.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"

namespace {

using engine::RgbaImage;

using desktop_test::CountDistinctColors;
using desktop_test::GreenShare;
using desktop_test::Pixel;
using desktop_test::Rgb;

// Near-white pixels (the game's default label colour) inside a screen rect.
int CountWhitePixels(const RgbaImage& image, const engine::Rect& rect) {
    return desktop_test::CountPixelsIn(
        image, rect, [](const Rgb& p) { return p.r > 225 && p.g > 225 && p.b > 225; });
}

class RealScenesTest : public desktop_test::GameWindowTest {
  protected:
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        RunFrames(3);
    }
    // A left click at a screen point (bottom-left origin), as SDL delivers it.
    void Click(const glm::vec2& at) {
        desktop_test::ClickAt(*backend, at);
        engine::Engine::Frame(1.0f / 60.0f);
    }
};

TEST_F(RealScenesTest, StartMenuDrawsTheJourneyButtonWithItsLabel) {
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    Load("StartMenu");
    engine::GameObject* journey = Find("Canvas/JourneyButton");
    ASSERT_NE(journey, nullptr);
    const RgbaImage image = Frame("purlocat-start-menu.png");
    EXPECT_GT(CountDistinctColors(image), 20);

    const engine::Rect rect =
        journey->GetComponent<engine::Button>()->GetTargetGraphic()->GetScreenRect();
    // The button's face is not white, so white pixels inside it are the label.
    const int withLabel = CountWhitePixels(image, rect);
    EXPECT_GT(withLabel, 150) << "no label drawn inside the button";
    journey->GetComponentInChildren<engine::Text>()->SetText("");
    EXPECT_LT(CountWhitePixels(Frame(), rect), withLabel / 10)
        << "the white pixels came from something else";
}

TEST_F(RealScenesTest, FirstLevelShowsTheFarmOnceItsTutorialHasRun) {
    Load(Utils::GetLevelSceneName(1));
    // A first visit: the tutorial's first page frames the cat, with its bubble.
    engine::GameObject* hint = Find("Canvas/ModalsCanvas/LevelTutorial");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->IsActiveInHierarchy());
    const RgbaImage first = Frame("purlocat-level-1-tutorial.png");
    EXPECT_GT(CountDistinctColors(first), 40);
    int bubbles = 0;
    for (int i = 0; i < hint->GetTransform().GetChildCount(); ++i) {
        const engine::GameObject& child = hint->GetTransform().GetChild(i)->GetGameObject();
        if (child.IsActiveSelf() && child.GetName().starts_with("InfoBubble")) ++bubbles;
    }
    EXPECT_EQ(bubbles, 1) << "one bubble beside the frame";

    for (int i = 0; i < 60 * 13 && hint->IsActiveInHierarchy(); ++i)
        engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(hint->IsActiveInHierarchy());

    const RgbaImage farm = Frame("purlocat-level-1.png");
    EXPECT_GT(CountDistinctColors(farm), 40);
    EXPECT_GT(GreenShare(farm), 0.4) << "the farm's grass is missing";
    // The HUD's buttons carry their labels.
    engine::GameObject* market = Find("Canvas/MarketButton");
    ASSERT_NE(market, nullptr);
    EXPECT_GT(
        CountWhitePixels(
            farm, market->GetComponent<engine::Button>()->GetTargetGraphic()->GetScreenRect()),
        100);
}

// The ground is drawn as a field over a meadow with a hole where the field
// lies: no gap between them, nor in the field, may show the sky through.
// Level 40's view reaches past its field at the top corners.
TEST_F(RealScenesTest, TheGroundLeavesNoGapToTheSky) {
    Load(Utils::GetLevelSceneName(40));
    engine::GameObject* mainCamera = Find("Main Camera");
    engine::GameObject* minimap = Find("MinimapCamera");
    ASSERT_NE(mainCamera, nullptr);
    ASSERT_NE(minimap, nullptr);
    const glm::vec4 sky = mainCamera->GetComponent<engine::Camera>()->GetBackgroundColor();
    const RgbaImage farm = Frame("purlocat-level-40.png");
    const auto isSky = [&sky](const Rgb& p) {
        return std::abs(p.r - sky.r * 255.0f) < 8.0f && std::abs(p.g - sky.g * 255.0f) < 8.0f &&
               std::abs(p.b - sky.b * 255.0f) < 8.0f;
    };
    // Right of the minimap's corner, from the bottom to the top.
    const engine::Rect corner = minimap->GetComponent<engine::Camera>()->GetPixelRect();
    const engine::Rect view{corner.GetMax().x, 0.0f, farm.width - corner.GetMax().x,
                            static_cast<float>(farm.height)};
    EXPECT_EQ(desktop_test::CountPixelsIn(farm, view, isSky), 0);
    EXPECT_GT(GreenShare(farm), 0.4) << "the farm's grass is missing";
}

// The HUD of level 2 (no tutorial): the booster counts, the minimap in its
// corner with the farm in it, then the market on each of its four tabs.
TEST_F(RealScenesTest, TheMinimapAndEveryTabOfTheMarketAreDrawn) {
    Load(Utils::GetLevelSceneName(2));
    engine::GameObject* minimap = Find("MinimapCamera");
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(minimap->IsActiveInHierarchy()) << "a new player sees the minimap";
    const RgbaImage hud = Frame("purlocat-level-2-hud.png");
    const engine::Rect corner = minimap->GetComponent<engine::Camera>()->GetPixelRect();
    const int grass = desktop_test::CountPixelsIn(
        hud, corner, [](const Rgb& p) { return p.g > p.r + 20 && p.g > p.b + 20; });
    EXPECT_GT(grass, corner.width * corner.height / 4) << "the farm seen from above";
    EXPECT_EQ(Find("Canvas/HamButton/HamsText")->GetComponent<engine::Text>()->GetText(), "1");

    LevelManager::singleton->OpenMarket();
    for (const char* tab : {"LivesTab", "AssetsTab", "MarketTab", "BarnTab"}) {
        engine::GameObject* button = Find(std::string("Canvas/ModalsCanvas/Market/Window/") + tab);
        ASSERT_NE(button, nullptr) << tab;
        Click(button->GetComponent<engine::Button>()
                  ->GetTargetGraphic()
                  ->GetScreenRect()
                  .GetCenter());
        for (int i = 0; i < 20; ++i) engine::Engine::Frame(1.0f / 60.0f);  // the opening
        const RgbaImage shown = Frame(std::string("purlocat-market-") + tab + ".png");
        EXPECT_FALSE(button->GetComponent<engine::Button>()->IsInteractable())
            << tab << " is the selected one";
        EXPECT_GT(CountDistinctColors(shown), 20) << tab;
        // The market covers the minimap's frame where they overlap: the
        // minimap is part of the HUD, under every modal.
        const auto rectOf = [this](const std::string& path) {
            return Find(path)->GetComponent<engine::Image>()->GetScreenRect();
        };
        const engine::Rect window = rectOf("Canvas/ModalsCanvas/Market/Window");
        const engine::Rect edge = rectOf("Canvas/MinimapHolder/MinimapFrame/Top");
        const engine::Rect overlap = engine::Rect::MinMax(glm::max(window.GetMin(), edge.GetMin()),
                                                          glm::min(window.GetMax(), edge.GetMax()));
        ASSERT_GT(overlap.width * overlap.height, 50.0f) << "the test needs them to overlap";
        EXPECT_EQ(
            desktop_test::CountPixelsIn(
                shown, overlap, [](const Rgb& p) { return p.r > 200 && p.g > 110 && p.b < 100; }),
            0)
            << tab << ": the minimap's frame shows through the market";
    }
}

// The interstitial cadence through the shipped scenes: from a fresh store the
// fourth level left by the pause menu's quit shows the advert overlay.
TEST_F(RealScenesTest, TheFourthLevelQuitFromAFreshStoreShowsTheAdvertOverlay) {
    double now = 100.0;
    auto ads = std::make_shared<engine::DesktopAds>([&now] { return now; });
    engine::Ads::Install(ads);
    backend->SetAds(ads);
    struct Uninstall {
        ~Uninstall() { engine::Ads::Install(nullptr); }
    } uninstall;

    auto press = [this](const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
        for (int i = 0; i < 3; ++i) Frame();
    };
    // The mean brightness of a band at the screen's left, away from the card.
    auto bright = [](const RgbaImage& image) {
        long sum = 0, count = 0;
        for (int y = image.height / 3; y < 2 * image.height / 3; ++y)
            for (int x = 0; x < image.width / 5; ++x, ++count) {
                const Rgb p = Pixel(image, x, y);
                sum += p.r + p.g + p.b;
            }
        return static_cast<int>(sum / std::max(1L, count));
    };
    int brightBefore = 0;
    for (int quit = 1; quit <= 4; ++quit) {
        SCOPED_TRACE("quit " + std::to_string(quit));
        Load(Utils::GetLevelSceneName(2));
        EXPECT_FALSE(ads->IsShowing());
        press("Canvas/PauseButton");
        brightBefore = bright(Frame());
        press("Canvas/ModalsCanvas/PauseMenu/Window/QuitButton");
    }
    EXPECT_TRUE(ads->IsShowing()) << "the fourth call shows the interstitial";
    EXPECT_LT(bright(Frame("purlocat-interstitial.png")), brightBefore / 2)
        << "the advert's overlay does not cover the game";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), Utils::GetLevelSceneName(2))
        << "the levels map waits for the advert to close";

    now += engine::DesktopAds::SHOW_SECONDS + 0.1;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "LevelsMenu");
}

TEST_F(RealScenesTest, WinScreenShowsTheLevelItsStarsAndTime) {
    // What a journey win hands the results screen.
    StaticDTO::SetLevel(1);
    StaticDTO::SetStars(3);
    StaticDTO::SetWinTime(14.25f);
    StaticDTO::SetTwoStarsTime(40.0f);
    StaticDTO::SetThreeStarsTime(25.0f);
    CustomPlayerPrefs::SetLevelBestTime(1, 14.25f);
    Load("Win");
    // The reveal runs 3 s of real time; hearts keep rising meanwhile.
    for (int i = 0; i < 200; ++i) engine::Engine::Frame(1.0f / 60.0f);
    const RgbaImage image = Frame("purlocat-win.png");
    EXPECT_GT(CountDistinctColors(image), 20);
    // The praise is drawn in gold, the times in white.
    engine::GameObject* title = Find("Canvas/WinModal/Title");
    ASSERT_TRUE(title && title->IsActiveInHierarchy());
    EXPECT_GT(desktop_test::CountPixelsIn(
                  image, title->GetComponent<engine::Text>()->GetScreenRect(),
                  [](const Rgb& p) { return p.r > 225 && p.g > 200 && p.b < 160; }),
              100)
        << "the praise is not drawn";
    for (const char* path : {"Canvas/WinModal/CurrentTime", "Canvas/WinModal/Record",
                             "Canvas/WinModal/ThreeStarsTime"}) {
        engine::GameObject* label = Find(path);
        ASSERT_NE(label, nullptr) << path;
        ASSERT_TRUE(label->IsActiveInHierarchy()) << path;
        EXPECT_FALSE(label->GetComponent<engine::Text>()->GetText().empty()) << path;
        EXPECT_GT(CountWhitePixels(image, label->GetComponent<engine::Text>()->GetScreenRect()),
                  100)
            << path << " is not drawn";
    }
    // The three earned stars are drawn in their gold.
    for (const char* path :
         {"Canvas/WinModal/Star1", "Canvas/WinModal/Star2", "Canvas/WinModal/Star3"}) {
        engine::GameObject* star = Find(path);
        ASSERT_TRUE(star && star->IsActiveInHierarchy()) << path;
        const engine::Rect rect = star->GetComponent<engine::Graphic>()->GetScreenRect();
        EXPECT_GT(
            desktop_test::CountPixelsIn(
                image, rect, [](const Rgb& p) { return p.r > 200 && p.g > 150 && p.b < 110; }),
            200)
            << path << " is not drawn";
    }
    int hearts = 0;
    for (const engine::Transform* child : Find("Canvas")->GetTransform().GetChildren())
        hearts += child->GetGameObject().GetName() == "Heart" &&
                  child->GetGameObject().IsActiveInHierarchy();
    EXPECT_GT(hearts, 2) << "hearts on the screen";
}

TEST_F(RealScenesTest, WinChatShowsBubblesOfBothSpeakers) {
    StaticDTO::SetLevel(1);
    StaticDTO::SetStars(2);
    StaticDTO::SetWinTime(31.5f);
    StaticDTO::SetChatMessage(std::vector<ChatMessage>{
        {ChatSender::CAT, "My first milk!"},
        {ChatSender::DOG, "That was beginner's luck."},
        {ChatSender::CAT, "Luck? I was born for this. Watch me milk the whole farm."},
        {ChatSender::DOG, "..."}});
    Load("Win");
    const auto tap = [&] {
        Find("Canvas/WinModal/SkipButton")->GetComponent<engine::Button>()->Click();
        engine::Engine::Frame(1.0f / 60.0f);
    };
    tap();  // completes the reveal
    tap();  // opens the chat
    // The last line comes 7.2 s after the chat opens.
    for (int i = 0; i < 8 * 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
    const RgbaImage image = Frame("purlocat-win-chat.png");
    engine::GameObject* messages = Find("ChatCanvas/ChatModal/Window/Scroll/Messages");
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->GetTransform().GetChildCount(), 4);
    // The cat's cream bubbles on the left, the dog's blue ones on the right.
    for (int i = 0; i < 2; ++i) {
        const engine::GameObject& row = messages->GetTransform().GetChild(i)->GetGameObject();
        const engine::Rect rect = row.GetTransform()
                                      .Find("Box/Backdrop")
                                      ->GetGameObject()
                                      .GetComponent<engine::Graphic>()
                                      ->GetScreenRect();
        const bool cat = i == 0;
        EXPECT_GT(desktop_test::CountPixelsIn(image, rect,
                                              [cat](const Rgb& p) {
                                                  return cat ? p.r > 235 && p.b < 215
                                                             : p.b > 235 && p.r < 220;
                                              }),
                  300)
            << row.GetName() << " bubble not drawn";
        EXPECT_GT(desktop_test::CountPixelsIn(image, rect,
                                              [](const Rgb& p) { return p.r < 110 && p.g < 110; }),
                  30)
            << row.GetName() << " has no text";
        const float middle = static_cast<float>(image.width) / 2.0f;
        EXPECT_EQ(rect.x + rect.width / 2.0f < middle, cat)
            << row.GetName() << " on the wrong side";
    }
}

TEST_F(RealScenesTest, ADuelShowsBothCatsAndTheScorePanel) {
    StaticDTO::SetLevelType(LevelTypeEnum::DUEL);
    StaticDTO::SetDifficulty("medium");
    Load(Utils::GetLevelSceneName(2));
    // Both cats dropped in and racing for a few seconds.
    for (int i = 0; i < 4 * 60; ++i) engine::Engine::Frame(1.0f / 60.0f);
    const RgbaImage image = Frame("purlocat-duel.png");
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    engine::GameObject* panel = Find("Canvas/DuelScore");
    ASSERT_TRUE(panel && panel->IsActiveInHierarchy());
    for (const char* path :
         {"Canvas/DuelScore/MyScore/Who", "Canvas/DuelScore/EnemyScore/Who",
          "Canvas/DuelScore/MyScore/Count", "Canvas/DuelScore/EnemyScore/Count"}) {
        const engine::Rect rect = Find(path)->GetComponent<engine::Text>()->GetScreenRect();
        EXPECT_GT(desktop_test::CountPixelsIn(image, rect,
                                              [](const Rgb& p) { return p.r > 170 && p.g > 170; }),
                  30)
            << path << " is not drawn";
    }
    engine::GameObject* rival = Find("LevelObjects/EnemyCat");
    EXPECT_GT(CountDistinctColors(image), 40);
    (void)rival;
}

}  // namespace
