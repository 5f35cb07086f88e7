#pragma once

#include <optional>
#include <string>
#include <vector>

// The purlocat command line, as tests and tools rely on it.
struct CommandLine {
    bool headless = false;
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> duel;  // easy | medium | hard
    bool bot = false;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> settings;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    bool help = false;
    bool version = false;

    // One option as --help lists it: "--level", "N", what it does.
    struct Option {
        const char* name;
        const char* argument;  // "" for a switch
        const char* meaning;
    };

    // Numbers must be whole where a count is meant, finite and in range.
    // Throws std::invalid_argument with a message naming the bad option.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const std::vector<Option>& Options();
    static const char* Usage();
    // Every option, the script commands, the exit codes, the files and the
    // environment variables.
    static std::string Help();
};
