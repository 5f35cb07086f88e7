// purlocat: the game in a window, or headless for tests, the bot and tools.

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessMain.h"
#if PURLOCAT_HAS_DESKTOP
#include "app/DesktopMain.h"
#endif

int main(int argc, char** argv) {
    CommandLine line;
    try {
        line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << "\n" << CommandLine::Usage();
        return 2;
    }
    if (line.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!line.headless) {
#if PURLOCAT_HAS_DESKTOP
        return RunDesktop(line);
#else
        std::cerr << "purlocat: this build has no desktop window; run with --headless\n";
        return 2;
#endif
    }
    return RunHeadless(line);
}
