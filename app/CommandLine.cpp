#include "app/CommandLine.h"

#include <stdexcept>

namespace {

std::string Value(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

double Number(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size()) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        throw std::invalid_argument(option + " expects a number, not '" + text + "'");
    }
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--scene") {
            line.scene = Value(args, i);
        } else if (arg == "--level") {
            const double n = Number(arg, Value(args, i));
            if (n < 1 || n != static_cast<int>(n))
                throw std::invalid_argument("--level expects a level number from 1");
            line.level = static_cast<int>(n);
        } else if (arg == "--duel") {
            line.duel = Value(args, i);
            if (*line.duel != "easy" && *line.duel != "medium" && *line.duel != "hard")
                throw std::invalid_argument("--duel expects easy, medium or hard");
        } else if (arg == "--bot") {
            line.bot = true;
        } else if (arg == "--seconds") {
            line.seconds = Number(arg, Value(args, i));
            if (*line.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
        } else if (arg == "--seed") {
            const double n = Number(arg, Value(args, i));
            if (n < 0 || n > 4294967295.0)
                throw std::invalid_argument("--seed expects a whole number from 0");
            line.seed = static_cast<unsigned>(n);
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
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    const int starts = (line.scene ? 1 : 0) + (line.level ? 1 : 0) + (line.duel ? 1 : 0);
    if (starts > 1) throw std::invalid_argument("--scene, --level and --duel exclude each other");
    return line;
}

const char* CommandLine::Usage() {
    return "usage: purlocat [--headless] [--scene NAME | --level N | --duel easy|medium|hard]\n"
           "                [--bot] [--seconds S] [--seed N] [--data-dir DIR]\n"
           "                [--settings FILE] [--screenshot FILE] [--script FILE]\n";
}
