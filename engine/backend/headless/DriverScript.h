#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/headless/TestDriver.h"

namespace engine {

// A longer line is not a command but runaway input (a pipe from /dev/zero).
constexpr std::size_t MAX_SCRIPT_LINE_BYTES = 4096;
// Scripts named on the command line are at most this large when they are
// regular files (pipes are read line by line and only each line is bounded).
constexpr std::uintmax_t MAX_SCRIPT_FILE_BYTES = 16 * 1024 * 1024;

// One script line, parsed: the command word and its arguments, each checked
// against the command's form.
struct DriverCommand {
    std::string name;
    std::vector<double> numbers;
    std::string text;  // an object path, a scene name, "lost" or "gained"
};

// Test-driver commands, one a line, `#` starting a comment:
//   wait S | wait-real S | frames N | click PATH | tap-screen X Y |
//   tap-world X Y Z | drag X1 Y1 X2 Y2 S | pinch X Y FROM TO S |
//   focus lost|gained | load SCENE | bot | print-texts | print-scene |
//   print-prefs | expect-scene NAME | quit
// Seconds are finite and at most a day, frames a whole count of at most a day
// of frames, coordinates finite within a million. Returns nullopt for a blank
// or comment line; throws DriverError for an unknown command or a missing,
// extra, malformed or out-of-range argument. Needs no engine, so any text can
// be fed to it.
std::optional<DriverCommand> ParseDriverLine(std::string_view line);

// Every command's form ("wait S") with what it does, in the order above (for help).
std::vector<std::pair<std::string, std::string>> DriverCommandForms();

// Carries out one command; printed lines go to `out`, flushed. Returns false
// when the command ended the run (quit).
bool RunDriverCommand(TestDriver& driver, const DriverCommand& command, std::ostream& out);

// Reads and runs a script line by line as it arrives, so it may come from a
// pipe. Throws DriverError naming the line on failure. Returns false when the
// script ended with quit.
bool RunDriverScript(TestDriver& driver, std::istream& script, std::ostream& out);

}  // namespace engine
