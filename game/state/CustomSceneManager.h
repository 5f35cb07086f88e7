#pragma once

#include <functional>
#include <string>
#include <vector>

// The one place that names the game's scenes and switches between them.
// Every load replaces the current scene and takes effect on the next frame.
class CustomSceneManager {
  public:
    static constexpr const char* START_MENU = "StartMenu";
    static constexpr const char* LEVELS_MENU = "LevelsMenu";
    static constexpr const char* KINGDOM_MENU = "KingdomMenu";
    static constexpr const char* WIN = "Win";

    // No arguments and no result, so they serve directly as button actions.
    static void LoadStartMenu();
    static void LoadLevelsMenu();
    static void LoadKingdomMenu();
    static void LoadWinScene();
    static void ReloadScene();

    static void LoadScene(const std::string& nameOrPath);
    static std::string GetActiveScene();
    // True when the scene's build index is greater than 0 (index 0, the start
    // menu, counts as absent like a scene outside the build).
    static bool ExistsLevel(const std::string& levelName);
    static bool ExistsLevel(int level);
    // The build's scene paths that contain "Level (", in build order.
    static std::vector<std::string> GetAllLevelsScenes();

    static void PlayDuel(const std::string& difficulty);
    static void PlayAttackKingdom(const std::string& kingdomId, int regionId);
    static void PlayAttackBackKingdom(const std::string& kingdomId, int regionId, int level);
    // Runs as each attack and attack-back begins, before its level loads: the
    // kingdom mode, a layer above, resets its per-attack state there. Set once
    // by whoever registers the game's scenes.
    static void SetAttackStartCallBack(std::function<void()> callBack);

  private:
    static void LoadRandomLevelScene();
    static void StartAttack(const std::string& kingdomId, int regionId, bool attackBack);

    static inline std::function<void()> attackStartCallBack;
};
