#pragma once

// Runs of the purlocat executable, for the end-to-end suites.

#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

namespace e2e {

// Letters and digits from the system's random source, for the test server's
// credentials of one run.
inline std::string RandomToken(std::size_t length) {
    static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string token;
    for (std::size_t i = 0; i < length; ++i) token += LETTERS[random() % (sizeof LETTERS - 1)];
    return token;
}

// A whole file's bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

struct RunResult {
    int exitCode;
    std::string out;
};

// Runs a shell command line; its stdout is captured.
inline RunResult RunShell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs the game with arguments; stdout is captured, stderr dropped.
inline RunResult RunGame(const std::string& args) {
    return RunShell(std::string(PURLOCAT_EXECUTABLE) + " " + args + " 2>/dev/null");
}

// Runs the game with arguments; stderr is captured, stdout dropped.
inline RunResult RunGameForErrors(const std::string& args) {
    return RunShell(std::string(PURLOCAT_EXECUTABLE) + " " + args + " 2>&1 >/dev/null");
}

// The run's closing JSON line; an object that is discarded when it is not JSON.
inline nlohmann::json LastLine(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return nlohmann::json::object();
    const auto start = out.rfind('\n', end);
    const auto from = start == std::string::npos ? 0 : start + 1;
    return nlohmann::json::parse(out.substr(from, end - from + 1), nullptr, false);
}

// Every row of a preference store file, values as text; empty when it cannot be read.
inline std::map<std::string, std::string> ReadStore(const std::filesystem::path& file) {
    std::map<std::string, std::string> store;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return store;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            store[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return store;
}

}  // namespace e2e
