/*
 * Builds the text that main prints for --help and the shorter usage it shows after a bad command
 * line. Help() starts with Usage(), then sends options, script commands, exit codes, files and
 * variables through AddRow, which sets them in two columns. The option rows come from Options()
 * and the script rows from the test driver's own list; the usage text and the other rows are typed
 * here, so a change of option or exit code must be carried over by hand.
 */
#include <sstream>

#include "app/CommandLine.h"
#include "engine/backend/headless/DriverScript.h"
#include "engine/platform/ApplicationInfo.h"

namespace {

// Counted from 0; with the width below it leaves 57 characters of meaning on a row.
constexpr std::size_t NAME_COLUMN = 22;
constexpr std::size_t LINE_WIDTH = 79;

// A name and its meaning, the meaning wrapped at word breaks into its column.
void AddRow(std::ostringstream& out, const std::string& name, const std::string& meaning) {
    std::string line = "  " + name;
    // `DATA/prefs.sqlite3` is 20 long with its indent and just fits beside its meaning; `--duel
    // easy|medium|hard` is 25, so it takes a row alone and the meaning starts on the next.
    if (line.size() + 2 > NAME_COLUMN) {  // at least two spaces before the meaning
        out << line << "\n";
        line.clear();
    }
    std::istringstream words(meaning);
    std::string word;
    bool first = true;
    while (words >> word) {
        // A row may be exactly 79 long. The check of `first` lets a word too long for its row
        // overrun it, instead of putting out a row with no word.
        if (!first && line.size() + 1 + word.size() > LINE_WIDTH) {
            out << line << "\n";
            line.clear();
            first = true;
        }
        if (first) {
            // Pads either a short name or an empty line, so first and continued rows start their
            // words in the same column. The line is at most 20 long here, so nothing is cut off.
            line.resize(NAME_COLUMN, ' ');
        } else {
            line += ' ';
        }
        line += word;
        first = false;
    }
    // The loop writes a row only when the next word overflows it, so the last row is still
    // pending.
    out << line << "\n";
}

}  // namespace

const std::vector<CommandLine::Option>& CommandLine::Options() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Option> options = {
        {"--headless", "",
         "no window and no sound device; the clock runs as fast as the machine allows at "
         "1/60 s a frame"},
        {"--scene", "NAME", "start on that scene instead of \"StartMenu\""},
        {"--level", "N", "start journey level N (1 to 80), as if chosen on the levels map"},
        {"--duel", "easy|medium|hard", "start a duel on a random level"},
        {"--bot", "",
         "(headless, with --level N or --duel) the built-in bot plays the level or the duel "
         "by tapping, like a player"},
        {"--seconds", "S", "stop after S seconds of game time (0 to 86400)"},
        {"--seed", "N", "seed the shared random generator and the GUID source (0 to 4294967295)"},
        {"--data-dir", "DIR", "keep the preference store at DIR/prefs.sqlite3"},
        {"--settings", "FILE", "read settings from FILE instead of the user's settings file"},
        {"--screenshot", "FILE", "(window) write a PNG of the last frame when the run ends"},
        {"--script", "FILE",
         "(headless) run test-driver commands from FILE (a file or a pipe, such as "
         "/dev/stdin), one a line"},
        {"--version", "",
         "print the game's version (the one it sends to the game server) and exit"},
        {"--help", "", "print this help and exit (also -h)"},
    };
    return options;
}

const char* CommandLine::Usage() {
    // Ends in a newline because main and Help() append their text straight after it.
    return "usage: purlocat [--headless] [--scene NAME | --level N |\n"
           "                 --duel easy|medium|hard] [--bot] [--seconds S] [--seed N]\n"
           "                [--data-dir DIR] [--settings FILE] [--screenshot FILE]\n"
           "                [--script FILE] [--version] [--help]\n";
}

std::string CommandLine::Help() {
    std::ostringstream out;
    out << Usage() << "\nPurloCat " << engine::ApplicationInfo::Version()
        << ", a casual farm game: the game in a window, or headless for\n"
           "tests, the bot and tools.\n\nOptions:\n";
    // The space goes in only before a real argument: `--level N` gets one, the switch `--bot` has
    // none trailing.
    for (const Option& option : Options())
        AddRow(out, std::string(option.name) + (*option.argument ? " " : "") + option.argument,
               option.meaning);

    out << "\nScript commands (--script; one a line, # starts a comment; seconds 0 to 86400,\n"
           "coordinates within a million):\n";
    for (const auto& [form, meaning] : engine::DriverCommandForms()) AddRow(out, form, meaning);

    out << "\nA headless run ends by printing one JSON line: the scene, the result (win,\n"
           "tie, loss, ok or error), the time, the bottles, and for a won journey level or\n"
           "duel which one it was and its stars.\n"
           "\nExit codes:\n";
    // These repeat what main, RunDesktop and RunHeadless return; 1 comes only from a bot run.
    AddRow(out, "0", "success, or a win");
    AddRow(out, "1", "a loss");
    AddRow(out, "2",
           "an error: a bad command line, a file that cannot be used, a failed "
           "script command (with a message on stderr)");

    out << "\nFiles:\n";
    AddRow(out, "DATA/prefs.sqlite3", "progress and choices (the preference store)");
    AddRow(out, "DATA/notifications.json", "scheduled notifications");
    AddRow(out, "DATA",
           "--data-dir, else $PURLOCAT_DATA_DIR, else $XDG_DATA_HOME/purlocat, "
           "else ~/.local/share/purlocat");
    AddRow(out, "CONFIG/settings.json",
           "the user's settings, over the shipped ones; CONFIG is $XDG_CONFIG_HOME/purlocat, "
           "else ~/.config/purlocat; malformed, it is ignored with a warning");
    AddRow(out, "CONTENT/settings.json", "the shipped settings (no secrets)");

    out << "\nEnvironment:\n";
    AddRow(out, "PURLOCAT_<KEY>",
           "a setting, over every file: PURLOCAT_SERVER_BASE_URL for serverBaseUrl, "
           "PURLOCAT_API_SECRET for apiSecret");
    AddRow(out, "PURLOCAT_DATA_DIR", "the DATA folder, when --data-dir is not given");
    AddRow(out, "PURLOCAT_CONTENT_DIR",
           "the CONTENT folder (default: content/data of the "
           "source tree)");
    AddRow(out, "PURLOCAT_FONT_DIR", "the folder of the fonts the game draws and measures with");
    AddRow(out, "PURLOCAT_BOT_TRACE", "set: the bot prints what it does on stderr");
    AddRow(out, "XDG_DATA_HOME, XDG_CONFIG_HOME", "where DATA and CONFIG go by default");
    return out.str();
}
