/*
 * Keeps the list of loadable scenes and swaps the active one in two steps. LoadScene only checks
 * the request and notes its index; ApplyPendingLoad later tears down the old scene, builds and
 * wakes the new one, then tells the listeners. All of it shares one static state, in which a
 * scene's build index is its position in the registry.
 */
#include "engine/core/SceneManager.h"

#include <memory>
#include <optional>

#include "engine/core/EngineState.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct Entry {
    std::string path;
    std::string name;
    SceneManager::Builder builder;
};

struct SceneState {
    std::vector<Entry> registry;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::optional<int> pending;
    std::vector<std::function<void(Scene&)>> listeners;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// "Scenes/Main" gives "Main"; a path without a slash is its own name.
std::string NameOfPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SceneManager::RegisterScene(const std::string& path, Builder builder) {
    auto& registry = S().registry;
    for (auto& entry : registry) {
        if (entry.path == path) {
            // Registering a known path again swaps the builder and keeps the build index.
            entry.builder = std::move(builder);
            return;
        }
    }
    registry.push_back(Entry{path, NameOfPath(path), std::move(builder)});
}

void SceneManager::ClearRegistry() {
    S().registry.clear();
}

int SceneManager::GetSceneCountInBuildSettings() {
    return static_cast<int>(S().registry.size());
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    const auto& registry = S().registry;
    if (index < 0 || index >= static_cast<int>(registry.size())) return "";
    return registry[static_cast<std::size_t>(index)].path;
}

int SceneManager::GetBuildIndexByScenePath(const std::string& nameOrPath) {
    const auto& registry = S().registry;
    for (std::size_t i = 0; i < registry.size(); ++i)
        if (registry[i].path == nameOrPath || registry[i].name == nameOrPath)
            return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& nameOrPath) {
    const int index = GetBuildIndexByScenePath(nameOrPath);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '" + nameOrPath + "' in the build");
        return;
    }
    S().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= GetSceneCountInBuildSettings()) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range");
        return;
    }
    // A second request before the swap replaces the first.
    S().pending = buildIndex;
}

bool SceneManager::IsLoadPending() {
    return S().pending.has_value();
}

Scene* SceneManager::GetActiveScene() {
    auto& state = S();
    // Made on first use, so callers get a scene even before any load; index -1 matches no registry
    // entry.
    if (!state.active) state.active = std::make_unique<Scene>("Untitled", "", -1);
    return state.active.get();
}

Scene* SceneManager::GetPersistentScene() {
    auto& state = S();
    if (!state.persistent) state.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    return state.persistent.get();
}

bool SceneManager::ApplyPendingLoad() {
    auto& state = S();
    if (!state.pending) return false;
    const int index = *state.pending;
    // Cleared before the builder and listeners run, so a LoadScene call made by one of them stays
    // pending for the next swap.
    state.pending.reset();
    // A copy, because a builder that registers scenes may reallocate the registry.
    const Entry entry = state.registry[static_cast<std::size_t>(index)];

    if (state.active) detail::CoreAccess::TeardownScene(*state.active);
    // The old shell stays alive until the new scene is in place, so that
    // pointers to it held during the swap never dangle.
    std::unique_ptr<Scene> old = std::move(state.active);
    state.active = std::make_unique<Scene>(entry.name, entry.path, index);
    detail::LiveObjects::Changed();
    Scene& scene = *state.active;
    detail::CoreAccess::SetBuilding(scene, true);
    try {
        if (entry.builder) entry.builder(scene);
    } catch (const std::exception& error) {
        // A builder that throws a standard exception leaves a partly filled scene, which is still
        // woken and announced below.
        Log::Error("Building scene '" + entry.name + "' failed: " + error.what());
    }
    detail::CoreAccess::SetBuilding(scene, false);
    detail::CoreAccess::WakeScene(scene);
    // Iterates over a copy, so a listener may add another; the new one first hears of the next
    // load.
    const auto listeners = state.listeners;
    for (const auto& listener : listeners) listener(scene);
    return true;
}

void SceneManager::UnloadAll() {
    auto& state = S();
    state.pending.reset();
    // Both scenes are torn down before either is freed. The registry and listeners are kept.
    if (state.active) detail::CoreAccess::TeardownScene(*state.active);
    if (state.persistent) detail::CoreAccess::TeardownScene(*state.persistent);
    state.active.reset();
    state.persistent.reset();
    detail::LiveObjects::Changed();
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    S().listeners.push_back(std::move(listener));
}

}  // namespace engine
