/*
 * Plays the picture slideshow in a small scene built by hand and samples it at chosen moments.
 * Build makes the scene with its pictures hidden, RunSeconds moves the engine's clock on, and
 * Shown and Opacity then read which pictures are active and how far a fade has come. The samples
 * keep clear of the moments of change, so a frame more or less does not matter. The last test
 * leaves the slideshow alone and checks the address that Download opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "game/menus/MoreGames.h"
#include "tests/support/EngineFixture.h"

namespace {

// A slideshow of `count` hidden pictures, as the start menu holds it.
class MoreGamesTest : public testing_support::EngineFixture {
  protected:
    void Build(int count) {
        // The builder runs at the load, so it keeps its own copy of `count`.
        engine::SceneManager::RegisterScene("Panel", [count](engine::Scene& scene) {
            engine::GameObject* folder = scene.CreateGameObject("Assets");
            for (int i = 0; i < count; ++i) {
                engine::GameObject* picture =
                    scene.CreateGameObject("Picture" + std::to_string(i), &folder->GetTransform());
                picture->AddComponent<engine::Image>();
                // Hidden from the start, so a picture seen later was switched on by the slideshow.
                picture->SetActive(false);
            }
            scene.CreateGameObject("MoreGames")->AddComponent<MoreGames>()->assetsContainer =
                folder;
        });
        LoadNow("Panel");
        assets = engine::SceneManager::GetActiveScene()->FindByPath("Assets");
    }
    // The pictures shown now, by index.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        // Goes by the active flag and not by the opacity: a picture that is on but still fully
        // transparent is in the list.
        for (int i = 0; i < assets->GetTransform().GetChildCount(); ++i)
            if (assets->GetTransform().GetChild(i)->GetGameObject().IsActiveSelf())
                shown.push_back(i);
        return shown;
    }
    float Opacity(int index) const {
        return assets->GetTransform()
            .GetChild(index)
            ->GetGameObject()
            .GetComponent<engine::Image>()
            ->GetColor()
            .a;
    }

    engine::GameObject* assets = nullptr;
};

TEST_F(MoreGamesTest, PicturesCrossFadeInTheirOrderWithoutEnd) {
    Build(3);
    // Every 3.3 s the next picture takes the place of the last one.
    struct Step {
        double at;  // seconds since the start
        std::vector<int> shown;
    };
    // The changes fall at 3.3, 6.6, 9.9 and 13.2 s. Samples 0.15 s after them find the pause
    // between two pictures, samples 0.7 to 0.9 s after them find the next picture, and at 10.8 s
    // index 0 follows index 2.
    const Step steps[] = {{0.1, {}},  {1.0, {0}},  {3.45, {}},  {4.0, {1}},  {6.75, {}},
                          {7.5, {2}}, {10.05, {}}, {10.8, {0}}, {13.35, {}}, {14.0, {1}}};
    double now = 0.0;
    for (const Step& step : steps) {
        // RunSeconds takes a span and not a moment: going from 1.0 to 3.45 runs 2.45 s.
        RunSeconds(step.at - now);
        now = step.at;
        EXPECT_EQ(Shown(), step.shown) << "at " << step.at << " s";
    }
    EXPECT_FLOAT_EQ(Opacity(1), 1.0f) << "a fade in ends fully opaque";
}

TEST_F(MoreGamesTest, OnePictureFadesOutAndBackEveryCycle) {
    Build(1);
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    RunSeconds(2.45);  // 3.45 s: faded out, in the pause
    EXPECT_TRUE(Shown().empty());
    RunSeconds(0.55);  // 4.0 s: back
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(MoreGamesTest, AFadeWaitsWhileTheGameIsPaused) {
    Build(2);
    // The wait before the first picture goes on at time scale 0, while the fade depends on scaled
    // time.
    engine::Time::timeScale = 0.0f;
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), std::vector<int>{0}) << "the picture is shown";
    EXPECT_FLOAT_EQ(Opacity(0), 0.0f) << "but its fade makes no progress";
    engine::Time::timeScale = 1.0f;
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Opacity(0), 1.0f);
}

TEST_F(MoreGamesTest, APicturesLayersFadeWithItKeepingTheirColour) {
    Build(1);
    engine::GameObject* picture = &assets->GetTransform().GetChild(0)->GetGameObject();
    // The layer hangs under the picture and not under the folder, so it is no picture of its own.
    engine::GameObject* sun = engine::CreateGameObject("Sun", &picture->GetTransform());
    auto* layer = sun->AddComponent<engine::Image>();
    layer->SetColor({1.0f, 0.8f, 0.1f, 1.0f});
    RunSeconds(0.33);  // in the middle of the first fade in
    const glm::vec4 halfway = layer->GetColor();
    EXPECT_GT(halfway.a, 0.0f);
    EXPECT_LT(halfway.a, 1.0f);
    RunSeconds(1.0);
    // An exact comparison: the fade has to leave red, green and blue untouched and bring alpha
    // back to precisely 1.
    EXPECT_EQ(layer->GetColor(), glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
}

TEST_F(MoreGamesTest, NoPicturesShowNothing) {
    Build(0);
    RunSeconds(10.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MoreGamesTest, DownloadOpensZephtronsStorePage) {
    engine::Settings settings;
    settings.Set(engine::Settings::ANDROID_STORE_HOST, "https://store.example");
    engine::Settings::Install(settings);
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::UrlOpener::Install(opener);
    Build(1);
    engine::FindObjectOfType<MoreGames>()->Download();
    EXPECT_EQ(opener->GetOpened(),
              std::vector<std::string>{
                  "https://store.example/store/apps/details?id=com.Quorvane.Zephtron"});
}

}  // namespace
