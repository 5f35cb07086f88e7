/*
 * Initialises the share dialog on waking; a later tap asks the scene for a picture link and passes
 * it to the dialog with a text built from the settings.
 */
#include "game/services/FacebookShare.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareDialog.h"

namespace {
const std::string GAP = " \n \n";
}  // namespace

void FacebookShare::Awake() {
    engine::ShareDialog& dialog = engine::ShareDialog::Current();
    if (!dialog.IsInitialized()) dialog.Initialize();
}

std::string FacebookShare::ShareTitle() {
    const engine::Settings& settings = engine::Settings::Current();
    return GAME_TITLE + GAP +
           "Google Play: " + settings.GetString(engine::Settings::ANDROID_STORE_LINK) + GAP +
           "App Store: " + settings.GetString(engine::Settings::IOS_STORE_LINK);
}

void FacebookShare::ShareOnFb() {
    // An unset callback counts as no link, since calling an empty std::function would throw.
    const std::string link = pictureLink ? pictureLink() : "";
    if (link.empty()) {
        engine::Log::Warning("No level picture to share");
        return;
    }
    engine::ShareDialog& dialog = engine::ShareDialog::Current();
    dialog.SetMode(engine::ShareDialog::Mode::Native);
    dialog.ShareLink({link, ShareTitle(), GAME_TITLE, link});
}
