// Values read back from the preference store: the stars map text and
// instants, through the decoders and through the facade that puts them in range.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzTarget.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/DateTime.h"
#include "game/state/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
    const std::string text(reinterpret_cast<const char*>(data), size);

    (void)Utils::TryJsonToDictionary(text);
    if (const auto instant = DateTime::FromStoredText(text)) {
        (void)instant->ToStoredText();
        (void)instant->ToUnixMilliseconds();
    }

    // The same text as every stored text the game reads, then a win on top.
    engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
    CustomPlayerPrefs::ResetCachesForTests();
    for (const std::string& key :
         {CustomPlayerPrefs::LEVELS_STARS_KEY, CustomPlayerPrefs::lifeLostTimeKey,
          CustomPlayerPrefs::levelForcedQuitTimeKey, CustomPlayerPrefs::LAST_REVIEW_TIME_KEY})
        engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::SetInt(CustomPlayerPrefs::livesKey, size > 0 ? data[0] - 128 : 3);
    (void)CustomPlayerPrefs::GetCachedLevelsStars();
    (void)CustomPlayerPrefs::GetCachedLifeLostTime();
    (void)CustomPlayerPrefs::GetLastReview();
    CustomPlayerPrefs::SetLevelForcedQuit(false);
    CustomPlayerPrefs::SetLevelStars(1 + static_cast<int>(size % 80), 3);
    return 0;
}
