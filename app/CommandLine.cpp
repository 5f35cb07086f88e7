/*
 * Turns the program's argument strings into a CommandLine, or throws std::invalid_argument with a
 * message naming what was wrong. Parse walks the list once from left to right, and options that
 * take a value pull it from the next argument through Value. Numeric text then goes through a
 * range-checking helper before it is stored. Rules between options are checked after the walk, so
 * the order in which options are given does not matter to them.
 */
#include "app/CommandLine.h"

#include <stdexcept>

#include "content/GameScenes.h"
#include "engine/core/NumberText.h"

namespace {

// The test driver bounds its waits to a day; a run asked for longer is a typo.
constexpr double MAX_SECONDS = 24.0 * 3600.0;
// The largest 32-bit unsigned value, so the narrowing cast in Seed loses nothing where unsigned
// has 32 bits.
constexpr long long MAX_SEED = 4294967295LL;

// Moves the caller's index onto the value, so the loop's own increment then steps past it: for
// "--level 3" at i = 0 it returns "3" and leaves i at 1, and the loop goes on at 2. The next
// argument is taken whatever it looks like, even if it starts with dashes.
std::string Value(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

// Being noreturn, it lets callers dereference their parsed result right after the check without an
// else branch.
[[noreturn]] void Refuse(const std::string& option, const std::string& expected,
                         const std::string& text) {
    throw std::invalid_argument(option + " expects " + expected + ", not '" + text + "'");
}

int LevelNumber(const std::string& option, const std::string& text) {
    const auto n = engine::ParseWholeNumber(text, 1, content::LEVEL_COUNT);
    if (!n)
        Refuse(option, "a level number from 1 to " + std::to_string(content::LEVEL_COUNT), text);
    return static_cast<int>(*n);
}

double Seconds(const std::string& option, const std::string& text) {
    const auto seconds = engine::ParseFiniteNumber(text, 0.0, MAX_SECONDS);
    if (!seconds) Refuse(option, "seconds from 0 to 86400", text);
    return *seconds;
}

unsigned Seed(const std::string& option, const std::string& text) {
    const auto seed = engine::ParseWholeNumber(text, 0, MAX_SEED);
    if (!seed) Refuse(option, "a whole number from 0 to 4294967295", text);
    return static_cast<unsigned>(*seed);
}

void CheckCombinations(const CommandLine& line) {
    // Counts which options were given, not what they hold.
    const int starts = (line.scene ? 1 : 0) + (line.level ? 1 : 0) + (line.duel ? 1 : 0);
    if (starts > 1) throw std::invalid_argument("--scene, --level and --duel exclude each other");
    // Each of these does nothing in the other backend; running without it would
    // report success for a run that never did what was asked.
    if (!line.headless && line.script) throw std::invalid_argument("--script needs --headless");
    if (!line.headless && line.bot) throw std::invalid_argument("--bot needs --headless");
    if (line.headless && line.screenshot)
        throw std::invalid_argument("--screenshot needs the window (drop --headless)");
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option's name after Value has moved i, so error messages still name
        // the option.
        const std::string& arg = args[i];
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--scene") {
            line.scene = Value(args, i);
        } else if (arg == "--level") {
            // A repeated option overwrites the earlier value: "--level 2 --level 5" gives 5.
            line.level = LevelNumber(arg, Value(args, i));
        } else if (arg == "--duel") {
            line.duel = Value(args, i);
            if (*line.duel != "easy" && *line.duel != "medium" && *line.duel != "hard")
                Refuse(arg, "easy, medium or hard", *line.duel);
        } else if (arg == "--bot") {
            line.bot = true;
        } else if (arg == "--seconds") {
            line.seconds = Seconds(arg, Value(args, i));
        } else if (arg == "--seed") {
            line.seed = Seed(arg, Value(args, i));
        } else if (arg == "--data-dir") {
            line.dataDir = Value(args, i);
        } else if (arg == "--settings") {
            line.settings = Value(args, i);
        } else if (arg == "--screenshot") {
            line.screenshot = Value(args, i);
        } else if (arg == "--script") {
            line.script = Value(args, i);
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    // Asking for help or the version gets through despite conflicting options, but an unknown
    // option or a bad value has already thrown in the loop.
    if (!line.help && !line.version) CheckCombinations(line);
    return line;
}
