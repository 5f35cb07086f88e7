// Settings files: content/data/settings.json and the user's --settings file.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzTarget.h"

// Merges the bytes as settings text, then dumps the result and reads four keys as string lists,
// whatever the text stored under them. Settings is built anew on each call, so no input's values
// reach the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Error);
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    engine::Settings settings;
    settings.MergeText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)settings.Dump();
    for (const char* key : {engine::Settings::SERVER_BASE_URL, engine::Settings::API_SECRET,
                            engine::Settings::TEST_DEVICE_IDS, engine::Settings::LEVEL_SHARE_LINKS})
        (void)settings.GetStringList(key);
    return 0;
}
