/*
 * Returns the version string fixed when the program was built.
 */
#include "engine/platform/ApplicationInfo.h"

namespace engine {

std::string ApplicationInfo::Version() {
    return PURLOCAT_VERSION;
}

}  // namespace engine
