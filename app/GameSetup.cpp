/*
 * Turns the parsed options into the state a backend needs before its first frame, then asks for
 * the start scene. The order matters: the data folder is settled before the preference store and
 * the sound cache take their paths from it, and the scenes are registered before the start scene
 * is looked up.
 */
#include "app/GameSetup.h"

#include <filesystem>
#include <stdexcept>

#include "content/GameScenes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/TtfTextMeasurer.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"

std::string PrepareGame(const CommandLine& line) {
    if (line.dataDir) {
        std::error_code error;
        // Only an existing path that is no folder is refused; a missing one passes.
        if (std::filesystem::exists(*line.dataDir, error) &&
            !std::filesystem::is_directory(*line.dataDir, error))
            throw std::runtime_error("data folder '" + *line.dataDir + "' is not a folder");
        engine::DataPaths::SetDataFolderOverride(*line.dataDir);
    }
    engine::PlayerPrefs::UseFolder(engine::DataPaths::DataFolder());
    // The costly clips are made once and read back by later starts.
    engine::SoundLibrary::UseCacheFolder(engine::DataPaths::DataFolder() / "sounds");

    engine::Settings::Install(engine::Settings::Load(
        line.settings ? std::optional<std::filesystem::path>(*line.settings) : std::nullopt));

    if (line.seed) {
        engine::Random::InitState(*line.seed);
        engine::Guid::InitState(*line.seed);
    }

    // Layouts measure text with the fonts the window draws with.
    engine::TtfTextMeasurer::Install();

    content::RegisterGameScenes();

    std::string start = CustomSceneManager::START_MENU;
    if (line.scene) {
        start = *line.scene;
    } else if (line.level) {
        // As if the player had picked it on the levels map of a journey.
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        start = Utils::GetLevelSceneName(*line.level);
    }
    // A duel takes precedence over --scene and --level, and the returned text is a label, not a
    // scene name.
    if (line.duel) {
        CustomSceneManager::PlayDuel(*line.duel);
        return "a duel";
    }
    // Also catches a --level whose scene is not registered, as no range is checked here.
    if (engine::SceneManager::GetBuildIndexByScenePath(start) < 0)
        throw std::runtime_error("no scene '" + start + "' in the build");
    // The scene is swapped in by the first frame, not by this call.
    engine::SceneManager::LoadScene(start);
    return start;
}
