#include "app/HeadlessMain.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/backend/headless/DriverScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"

namespace {

void PrintSummary(const std::string& result) {
    nlohmann::ordered_json summary;
    summary["scene"] = engine::SceneManager::GetActiveScene()->GetName();
    summary["result"] = result;
    summary["time"] = engine::Time::time;
    summary["stars"] = StaticDTO::GetStars();
    summary["bottles"] = CustomPlayerPrefs::GetBottles();
    std::cout << summary.dump() << std::endl;
}

}  // namespace

int RunHeadless(const CommandLine& line) {
    try {
        PrepareGame(line);
        engine::EventSystem::Install();
        engine::TestDriver driver;
        driver.RunFrames(1);  // swaps the start scene in

        if (line.script) {
            std::ifstream script(*line.script);
            if (!script) throw engine::DriverError("cannot read script '" + *line.script + "'");
            engine::RunDriverScript(driver, script, std::cout);
        }
        if (line.seconds) {
            driver.Wait(*line.seconds);
        } else if (!line.script) {
            driver.RunFrames(1);
        }
        engine::Engine::SendApplicationQuit();
        PrintSummary("ok");
        engine::Engine::Reset();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << std::endl;
        PrintSummary("error");
        return 2;
    }
}
