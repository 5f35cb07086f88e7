// purlocat: the game in a window, or headless for tests, the bot and tools.

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessMain.h"
#include "engine/platform/ApplicationInfo.h"
#if PURLOCAT_HAS_DESKTOP
#include "app/DesktopMain.h"
#endif

int main(int argc, char** argv) {
    CommandLine line;
    // Only parsing is guarded here, as RunDesktop and RunHeadless turn their own exceptions into a
    // message and code 2.
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << "\n"
                  << CommandLine::Usage() << "(purlocat --help tells more)\n";
        return 2;
    }
    // Help and version are answered before a backend is chosen, so they work in a build without a
    // window too; given both, help wins.
    if (line.help) {
        std::cout << CommandLine::Help();
        return 0;
    }
    if (line.version) {
        std::cout << "purlocat " << engine::ApplicationInfo::Version() << "\n";
        return 0;
    }
    if (!line.headless) {
#if PURLOCAT_HAS_DESKTOP
        // Declared only when PURLOCAT_HAS_DESKTOP is set, hence the preprocessor branch.
        return RunDesktop(line);
#else
        std::cerr << "purlocat: this build has no desktop window; run with --headless\n";
        return 2;
#endif
    }
    return RunHeadless(line);
}
