#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens addresses with the desktop's own handler (SDL_OpenURL).
class SdlUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
};

}  // namespace engine
