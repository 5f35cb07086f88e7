#include "app/HeadlessMain.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/backend/headless/DriverScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/InputFile.h"
#include "engine/ui/EventSystem.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"

namespace {

// Stars appear only beside what earned them: a journey win that the
// cross-scene state still holds (a journey level's start clears it), which
// makes the run a "win"; so far no duel, whose win does not exist yet.
void PrintSummary(const std::string& result) {
    nlohmann::ordered_json summary;
    summary["scene"] = engine::SceneManager::GetActiveScene()->GetName();
    summary["result"] = result;
    summary["time"] = engine::Time::time;
    if (StaticDTO::GetLevel() > 0) {
        summary["level"] = StaticDTO::GetLevel();
        summary["stars"] = StaticDTO::GetStars();
    } else if (StaticDTO::GetLevelType() == LevelTypeEnum::DUEL && StaticDTO::GetDifficulty()) {
        summary["duel"] = *StaticDTO::GetDifficulty();
    }
    summary["bottles"] = CustomPlayerPrefs::GetBottles();
    std::cout << summary.dump() << std::endl;
}

// Game seconds a bot run may take before it counts as an error: far more
// than any level's two-star time.
constexpr double BOT_TIME_LIMIT = 600.0;

void PrintBotSummary(int level, const Bot::Outcome& outcome) {
    const bool won = outcome.result == Bot::Result::Win;
    float time = 0.0f;
    if (won) {
        time = StaticDTO::GetWinTime();
    } else if (const LevelManager* manager = LevelManager::singleton.Get()) {
        time = manager->GetTotalTime();
    }
    nlohmann::ordered_json summary;
    summary["level"] = level;
    summary["result"] = won ? "win" : outcome.result == Bot::Result::Loss ? "loss" : "error";
    summary["time"] = time;
    if (won) summary["stars"] = StaticDTO::GetStars();
    summary["bottles"] = CustomPlayerPrefs::GetBottles();
    summary["lives"] = CustomPlayerPrefs::GetCachedLives();
    summary["scene"] = engine::SceneManager::GetActiveScene()->GetName();
    std::cout << summary.dump() << std::endl;
}

// A duel's line: the level drawn, the result ("tie" when the counts are
// equal, which the player wins), both counts and the stars the win added.
void PrintDuelSummary(const Bot::Outcome& outcome) {
    const DuelLevelManager* duel = DuelLevelManager::singleton.Get();
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    const int mine = duel ? duel->myCatBottles : 0;
    const int rival = duel ? duel->GetEnemyCatBottles() : 0;
    const bool over = duel && duel->GetResult() != DuelLevelManager::Result::Racing;
    nlohmann::ordered_json summary;
    summary["duel"] = StaticDTO::GetDifficulty().value_or("");
    summary["level"] = level ? level->GetLevel() : 0;
    summary["result"] = !over                                 ? "error"
                        : outcome.result == Bot::Result::Loss ? "loss"
                        : mine == rival                       ? "tie"
                                                              : "win";
    summary["time"] = duel ? duel->GetTotalTime() : 0.0f;
    summary["bottles"] = mine;
    summary["rivalBottles"] = rival;
    summary["stars"] = over && outcome.result == Bot::Result::Win
                           ? DuelLevelManager::StarsFor(StaticDTO::GetDifficulty())
                           : 0;
    summary["totalStars"] = CustomPlayerPrefs::GetTotalStars();
    summary["scene"] = engine::SceneManager::GetActiveScene()->GetName();
    std::cout << summary.dump() << std::endl;
}

int RunBot(const CommandLine& line, engine::TestDriver& driver) {
    Bot bot(driver, line.seconds.value_or(BOT_TIME_LIMIT));
    const Bot::Outcome outcome = bot.Play();
    engine::Engine::SendApplicationQuit();
    if (outcome.result == Bot::Result::TimeOut)
        std::cerr << "purlocat: bot: " << outcome.reason << std::endl;
    if (bot.GetUiClicks() > 0)
        std::cerr << "purlocat: bot: " << bot.GetUiClicks()
                  << " dialog button(s) pressed by path, not by a tap" << std::endl;
    if (line.duel) {
        PrintDuelSummary(outcome);
    } else {
        PrintBotSummary(*line.level, outcome);
    }
    engine::Engine::Reset();
    switch (outcome.result) {
        case Bot::Result::Win:
            return 0;
        case Bot::Result::Loss:
            return 1;
        case Bot::Result::TimeOut:
            break;
    }
    return 2;
}

// The script's `bot` command: the same bot as --bot, on whatever level the
// script has opened; the script goes on in the scene the level ended in.
void PlayBotInScript(engine::TestDriver& driver) {
    const std::string scene = driver.ActiveSceneName();
    if (scene.rfind("Level (", 0) != 0)
        throw engine::DriverError("bot: no level is open (the scene is '" + scene + "')");
    Bot bot(driver, BOT_TIME_LIMIT);
    const Bot::Outcome outcome = bot.Play();
    if (outcome.result == Bot::Result::TimeOut) throw engine::DriverError("bot: " + outcome.reason);
}

}  // namespace

int RunHeadless(const CommandLine& line) {
    try {
        if (line.bot && (!(line.level || line.duel) || line.script || line.scene))
            throw std::invalid_argument(
                "--bot plays a journey level or a duel: give --level N or --duel D, without "
                "--scene or --script");
        // Before anything runs, so a script that cannot be read costs nothing.
        if (line.script) {
            if (auto problem =
                    engine::InputFileProblem(*line.script, engine::MAX_SCRIPT_FILE_BYTES, "script"))
                throw engine::InputFileError(*problem);
        }
        PrepareGame(line);
        engine::EventSystem::Install();
        engine::TestDriver driver;
        driver.RunFrames(1);  // swaps the start scene in
        if (line.bot) return RunBot(line, driver);

        if (line.script) {
            std::ifstream script(*line.script);
            if (!script)
                throw engine::InputFileError("script '" + *line.script + "' cannot be opened");
            driver.SetBotPlayer(PlayBotInScript);
            engine::RunDriverScript(driver, script, std::cout);
        }
        if (line.seconds) {
            driver.Wait(*line.seconds);
        } else if (!line.script) {
            driver.RunFrames(1);
        }
        engine::Engine::SendApplicationQuit();
        PrintSummary(StaticDTO::GetLevel() > 0 ? "win" : "ok");
        engine::Engine::Reset();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << std::endl;
        PrintSummary("error");
        return 2;
    }
}
