#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scenes by name. Each scene is a builder function that fills an empty scene;
// the build list orders them (build index = position in the list). Loading is
// deferred: LoadScene asks for the scene, the next frame swaps it in.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of a scene and adds its path to the
    // build list when it is not there yet. The name is the path's last part.
    static void RegisterScene(const std::string& path, Builder builder);
    static void ClearRegistry();

    static int GetSceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int index);  // "" when out of range
    // Build index of a scene by name or by path; -1 when not in the build.
    static int GetBuildIndexByScenePath(const std::string& nameOrPath);

    // Asks for a scene by name or path; it replaces the active scene at the
    // start of the next frame. An unknown scene is logged and ignored.
    static void LoadScene(const std::string& nameOrPath);
    static void LoadScene(int buildIndex);
    static bool IsLoadPending();

    static Scene* GetActiveScene();
    // The scene that keeps DontDestroyOnLoad objects.
    static Scene* GetPersistentScene();

    // Called by the engine: swaps in the requested scene, if any. Returns
    // whether a scene was loaded.
    static bool ApplyPendingLoad();
    // Unloads every scene including the persistent one (tests, shutdown).
    static void UnloadAll();

    // Listeners run after a scene has been loaded and woken.
    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
