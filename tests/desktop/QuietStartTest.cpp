/*
 * Runs the game as a child process without a usable sound card and checks that its stderr holds
 * one line, the game's own message. The test is skipped when no display can be had.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/desktop/XServer.h"

namespace {

namespace fs = std::filesystem;

// The window's stderr, for a run whose sound card cannot be found: ALSA is
// pointed at a card that does not exist, whatever this machine has.
std::string WindowStderrWithoutASoundCard(const fs::path& dataDir) {
    // The order of the redirections matters: stderr joins the pipe first, then stdout alone is
    // dropped. Leak detection is off because its report would add lines to stderr.
    const std::string command =
        "SDL_AUDIODRIVER=alsa ALSA_CARD=purlocat-no-such-card ASAN_OPTIONS=detect_leaks=0 " +
        std::string(PURLOCAT_EXECUTABLE) + " --seconds 0.3 --data-dir " + dataDir.string() +
        " 2>&1 >/dev/null";
    // If the pipe cannot be opened the result stays empty, and the test fails on its count of
    // sound messages.
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    if (pipe) pclose(pipe);
    return out;
}

TEST(QuietStartTest, AWindowWithoutSoundSaysSoOnceInItsOwnWords) {
    const std::string display = desktop_test::EnsureDisplay();
    if (!display.empty()) GTEST_SKIP() << display;
    const fs::path dir = fs::temp_directory_path() / ("purlocat-quiet-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string err = WindowStderrWithoutASoundCard(dir);
    fs::remove_all(dir);

    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    int lines = 0;
    int soundLines = 0;
    std::istringstream stream(err);
    for (std::string line; std::getline(stream, line);) {
        ++lines;
        if (line.find("No sound device was found, so the game plays without sound") !=
            std::string::npos)
            ++soundLines;
    }
    EXPECT_EQ(soundLines, 1) << err;
    // Counting all lines also catches noise that lacks the ALSA prefix.
    EXPECT_EQ(lines, 1) << err;
}

}  // namespace
