#pragma once

// The real game's scenes in a desktop window, for the window tests: a clean
// engine with every scene registered, and a window without vsync.

#include <SDL.h>

#include <glm/glm.hpp>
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

}  // namespace desktop_test
