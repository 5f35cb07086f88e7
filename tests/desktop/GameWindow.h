#pragma once

// The real game's scenes in a desktop window, for the window tests: a clean
// engine with every scene registered, and a window without vsync.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/level/Level.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "tests/desktop/XServer.h"

namespace desktop_test {

inline std::unique_ptr<engine::DesktopBackend> OpenGameWindow() {
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    Level::SetSingleton(nullptr);
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    content::RegisterGameScenes();
    engine::DesktopWindow::Options options;
    options.vsync = false;
    return std::make_unique<engine::DesktopBackend>(options);
}

inline void CloseGameWindow(std::unique_ptr<engine::DesktopBackend>& backend) {
    Level::SetSingleton(nullptr);
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::NavMesh::SetCurrent(nullptr);
    backend.reset();
    engine::Screen::Reset();
}

// A left click at a screen point (bottom-left origin, drawable pixels), as SDL
// delivers it: the press, one frame, then the release. The caller runs the
// frames that should follow.
inline void ClickAt(engine::DesktopBackend& backend, const glm::vec2& at) {
    int w = 0, h = 0;
    SDL_GetWindowSize(backend.GetWindow().GetSdlWindow(), &w, &h);
    const glm::ivec2 drawable = backend.GetWindow().GetDrawableSize();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(at.x * w / drawable.x);
    event.button.y = int((drawable.y - at.y) * h / drawable.y);
    backend.HandleEvent(event);
    engine::Engine::Frame(1.0f / 60.0f);
    event.type = SDL_MOUSEBUTTONUP;
    backend.HandleEvent(event);
}

// A fixture with the game in a window on a fresh memory store; skipped
// where no display can be had.
class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string problem = EnsureDisplay();
        if (!problem.empty()) GTEST_SKIP() << problem;
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        backend = OpenGameWindow();
    }
    void TearDown() override {
        if (backend) CloseGameWindow(backend);
        engine::PlayerPrefs::Use(nullptr);
        CustomPlayerPrefs::ResetCachesForTests();
    }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Frame(1.0f / 60.0f);
    }
    // One frame, drawn and read back; kept in the temporary folder under the
    // name given, for a look when a check fails.
    engine::RgbaImage Frame(const std::string& pngName = "") {
        engine::Engine::Frame(1.0f / 60.0f);
        backend->PumpEvents();
        backend->Render();
        engine::RgbaImage image = backend->ReadFrame();
        if (!pngName.empty())
            engine::PngWriter::Write(image, std::filesystem::temp_directory_path() / pngName);
        return image;
    }
    engine::GameObject* Find(const std::string& path) {
        return engine::SceneManager::GetActiveScene()->FindByPath(path);
    }

    std::unique_ptr<engine::DesktopBackend> backend;
};

}  // namespace desktop_test
