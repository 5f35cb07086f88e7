// Plays the first level in a real (virtual) window the way a player does:
// SDL mouse clicks on the screen, first on the hint's button, then on a cow.
// The cat walks to it, milks it, and the HUD's milk counter goes up.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/characters/Cow.h"
#include "game/characters/MyCat.h"
#include "game/level/CharactersManager.h"
#include "game/level/Level.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "tests/desktop/GameWindow.h"
#include "tests/desktop/XServer.h"

namespace {

namespace fs = std::filesystem;

constexpr float FRAME = 1.0f / 60.0f;
// Game seconds the cat gets to walk over and fill a first bottle.
constexpr double MILKING_LIMIT_SECONDS = 40.0;

class PlayByClicksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string problem = desktop_test::EnsureDisplay();
        if (!problem.empty()) GTEST_SKIP() << problem;
        // A data folder of its own: a first visit, and no player's data touched.
        dataFolder =
            fs::temp_directory_path() / ("purlocat-play-by-clicks-" + std::to_string(::getpid()));
        fs::remove_all(dataFolder);
        fs::create_directories(dataFolder);
        engine::DataPaths::SetDataFolderOverride(dataFolder);
        ASSERT_TRUE(engine::PlayerPrefs::UseFolder(engine::DataPaths::DataFolder()));
        CustomPlayerPrefs::ResetCachesForTests();

        backend = desktop_test::OpenGameWindow();
    }
    void TearDown() override {
        desktop_test::CloseGameWindow(backend);
        // Closes the store file before its folder goes.
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        engine::DataPaths::SetDataFolderOverride({});
        if (!dataFolder.empty()) fs::remove_all(dataFolder);
    }

    // One frame as the window runs it; drawing is optional to keep long runs short.
    void Frame(bool draw = true) {
        backend->PumpEvents();
        engine::Engine::Frame(FRAME);
        if (draw) backend->Render();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    engine::GameObject* Find(const std::string& path) {
        return engine::SceneManager::GetActiveScene()->FindByPath(path);
    }
    // Queues an SDL left-button event at a screen point (pixels from the
    // bottom-left) in window coordinates (points from the top-left).
    void PushMouse(Uint32 type, const glm::vec2& screen) {
        SDL_Window* window = backend->GetWindow().GetSdlWindow();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const glm::ivec2 drawable = backend->GetWindow().GetDrawableSize();
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<int>(screen.x * w / drawable.x);
        event.button.y = static_cast<int>((drawable.y - screen.y) * h / drawable.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Click(const glm::vec2& screen) {
        PushMouse(SDL_MOUSEBUTTONDOWN, screen);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, screen);
        Frame();
    }
    // Where on screen a player would click the cow: a point of its body that
    // is in view, not under the HUD, and whose ray meets the cow first.
    std::optional<glm::vec2> ScreenPointOn(const Cow& cow) const {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera) return std::nullopt;
        for (const engine::Collider* collider :
             cow.GetGameObject().GetComponents<engine::Collider>()) {
            if (collider->IsTrigger() || !collider->IsEnabled()) continue;
            const engine::Bounds bounds = collider->GetBounds();
            for (const glm::vec3 offset :
                 {glm::vec3(0.0f), glm::vec3(0.0f, 0.4f, 0.0f), glm::vec3(0.4f, 0.0f, 0.0f),
                  glm::vec3(-0.4f, 0.0f, 0.0f)}) {
                const glm::vec3 screen =
                    camera->WorldToScreenPoint(bounds.center + offset * bounds.extents);
                const glm::vec2 at(screen);
                if (screen.z <= 0.0f || at.x < 20.0f || at.y < 20.0f ||
                    at.x > engine::Screen::width - 20.0f || at.y > engine::Screen::height - 20.0f)
                    continue;
                if (engine::EventSystem::IsPointerOverUI(at)) continue;
                engine::RaycastHit hit;
                if (!engine::Physics::Raycast(camera->ScreenPointToRay(at), hit, INFINITY,
                                              CharactersManager::GetTapLayerMask()))
                    continue;
                if (hit.gameObject && hit.gameObject->GetComponentInParent<Cow>() == &cow)
                    return at;
            }
        }
        return std::nullopt;
    }
    int MilkCounter() {
        engine::GameObject* counter = Find("Canvas/MilkReward/MilkRewardText");
        if (!counter) return -1;
        const std::string& text = counter->GetComponent<engine::Text>()->GetText();
        try {
            return std::stoi(text);
        } catch (const std::exception&) {
            ADD_FAILURE() << "the milk counter reads '" << text << "'";
            return -1;
        }
    }

    fs::path dataFolder;
    std::unique_ptr<engine::DesktopBackend> backend;
};

TEST_F(PlayByClicksTest, ClickingACowMilksItAndTheCounterRises) {
    engine::SceneManager::LoadScene(Utils::GetLevelSceneName(1));
    Frames(3);
    ASSERT_NE(Find("Canvas/MilkReward/MilkRewardText"), nullptr);
    EXPECT_EQ(MilkCounter(), 0);

    // The first visit's tutorial holds the level, paused, and gives it back
    // by itself after its pages.
    engine::GameObject* hint = Find("Canvas/ModalsCanvas/LevelTutorial");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->IsActiveInHierarchy()) << "a fresh data folder is a first visit";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    for (int i = 0; i < 60 * 13 && hint->IsActiveInHierarchy(); ++i)
        engine::Engine::Frame(1.0f / 60.0f);
    ASSERT_FALSE(hint->IsActiveInHierarchy()) << "the tutorial did not end";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    MyCat* cat = engine::FindObjectOfType<MyCat>();
    ASSERT_NE(cat, nullptr);
    // The cow nearest the cat that can be clicked.
    Cow* target = nullptr;
    glm::vec2 clickAt(0.0f);
    float nearest = INFINITY;
    for (Cow* cow : engine::FindObjectsOfType<Cow>()) {
        const auto at = ScreenPointOn(*cow);
        const float distance =
            glm::distance(cow->GetTransform().GetPosition(), cat->GetTransform().GetPosition());
        if (at && distance < nearest) {
            target = cow;
            clickAt = *at;
            nearest = distance;
        }
    }
    ASSERT_NE(target, nullptr) << "no cow in view to click";
    Click(clickAt);
    EXPECT_EQ(cat->selectedMilkable.Get(), target) << "the click did not choose the cow";

    const double start = engine::Time::time;
    bool milked = false;
    int frame = 0;
    while (MilkCounter() <= 0 && engine::Time::time - start < MILKING_LIMIT_SECONDS) {
        Frame(++frame % 6 == 0);
        milked = milked || (cat->milking && cat->selectedMilkable.Get() == target);
    }
    const double took = engine::Time::time - start;
    engine::PngWriter::Write(backend->ReadFrame(),
                             fs::temp_directory_path() / "purlocat-play-by-clicks.png");
    EXPECT_TRUE(milked) << "the cat never milked the clicked cow";
    EXPECT_GT(MilkCounter(), 0) << "no bottle after " << took << " s of game time";
    if (MilkCounter() > 0)
        std::cout << "first bottle after " << took << " s of game time (cow " << nearest
                  << " m from the cat)\n";
}

}  // namespace
