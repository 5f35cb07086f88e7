#pragma once

// The real game's scenes in a desktop window, for the window tests: a clean
// engine with every scene registered, and a window without vsync.

#include <memory>

#include "content/GameScenes.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Screen.h"
#include "game/level/Level.h"
#include "game/state/StaticDTO.h"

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

}  // namespace desktop_test
