#pragma once

#include <string>

namespace engine {

// What the running build says about itself: the version it shows for
// --version and sends to the game server.
class ApplicationInfo {
  public:
    // The project's version, as CMake's project() gives it ("0.1.0").
    static std::string Version();
};

}  // namespace engine
