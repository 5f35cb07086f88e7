#include "engine/backend/desktop/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    // Only web addresses: a file or program path never reaches the opener.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Not a web address; it was not opened: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The address could not be opened: " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace engine
