// Driver scripts (--script FILE): the command lines the test driver runs.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/backend/headless/DriverScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "fuzz/FuzzTarget.h"

namespace {

// A script may ask for as much game time as it likes: the driver runs it. The
// target keeps each input to a few seconds of game time so it tests the
// parsing and the commands rather than the clock; numbers the command line
// itself must refuse are the command-line parser's own tests.
bool AsksForLittleTime(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && !(std::isfinite(value) && std::abs(value) <= 60.0)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!AsksForLittleTime(text)) return 0;
    static const bool registered = [] {
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        engine::SceneManager::RegisterScene(
            "Farm", [](engine::Scene& scene) { scene.CreateGameObject("Ground"); });
        return true;
    }();
    (void)registered;
    engine::Engine::Reset();
    engine::SceneManager::LoadScene("Farm");
    engine::TestDriver driver(1.0f / 10.0f);
    std::istringstream script(text);
    std::ostringstream out;
    try {
        engine::RunDriverScript(driver, script, out);
    } catch (const engine::DriverError&) {
        // A bad line is an error the run reports; anything else is a finding.
    }
    return 0;
}
