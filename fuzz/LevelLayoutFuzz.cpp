// Level layout files: content/data/levels/level-NN.json as the loader reads them.
#include <nlohmann/json.hpp>
#include <string>

#include "content/LevelLayout.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Check against the level the file names, so a shipped file gets past that test.
    int level = 1;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object() && root.contains("level") && root["level"].is_number_integer())
        level = root["level"].get<int>();
    std::string error;
    if (const auto layout = content::ParseLevelLayout(text, level, &error)) {
        // What the level builder asks of every layout it is given.
        (void)layout->GetFencePostPositions();
        (void)layout->GetNavMeshSource();
        (void)layout->GetFenceArea();
    }
    return 0;
}
