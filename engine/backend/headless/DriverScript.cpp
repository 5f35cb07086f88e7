/*
 * Turns lines of text into checked commands and carries them out on a TestDriver. One table of
 * forms drives both the parser and the help list; parsing touches no driver, while running picks
 * the driver call by name and trusts the parser to have filled in the numbers and text.
 * RunDriverScript joins the two: it reads, parses and runs one line before reading the next, so a
 * bad line is reported only after the earlier ones have had their effect. Failures travel as
 * DriverError and gain their line number there.
 */
#include "engine/backend/headless/DriverScript.h"

#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"

namespace engine {

namespace {

// A day: the longest a test-driver wait runs, in seconds and in frames at 60 a second.
constexpr double MAX_SECONDS = 24.0 * 3600.0;
// This is 5,184,000, which fits an int and is exact in a double, so a frame count survives being
// stored among the other numbers and cast back when the command runs.
constexpr long long MAX_FRAMES = 24LL * 3600 * 60;
// Screen pixels and world metres both stay far inside this.
constexpr double MAX_COORDINATE = 1.0e6;

// Seconds, Frames and Coordinate take one word each and land in DriverCommand::numbers. Text and
// Focus both write DriverCommand::text, so a form can hold just one of those two, and Text has to
// come last because it uses up the line.
enum class Argument {
    Seconds,
    Frames,
    Coordinate,
    Text,   // the rest of the line (object paths and scene names hold spaces)
    Focus,  // lost | gained
};

// One row of the command table. The order of `arguments` fixes the index at which RunDriverCommand
// finds each number: for drag, the seconds are n[4]. The views point at string literals, so they
// stay valid for the whole run.
struct CommandForm {
    std::string_view name;
    std::vector<Argument> arguments;
    std::string_view help;     // the arguments as a reader sees them
    std::string_view meaning;  // for --help
};

// Built on the first call and shared by parsing and help, which lists the rows in this order. A
// new row also needs a branch in RunDriverCommand; without one its lines parse but fail as unknown
// when run.
const std::vector<CommandForm>& Forms() {
    static const std::vector<CommandForm> forms = {
        {"wait", {Argument::Seconds}, "S", "run frames for S seconds of game time"},
        {"wait-real", {Argument::Seconds}, "S", "run frames for S seconds of real time"},
        {"frames", {Argument::Frames}, "N", "run N frames"},
        {"click",
         {Argument::Text},
         "PATH",
         "click the button at this object path from the scene root (an error when it is "
         "missing, hidden or not interactable)"},
        {"tap-screen",
         {Argument::Coordinate, Argument::Coordinate},
         "X Y",
         "tap the screen point X Y (pixels from the bottom-left)"},
        {"tap-world",
         {Argument::Coordinate, Argument::Coordinate, Argument::Coordinate},
         "X Y Z",
         "tap where the main camera sees the world point X Y Z"},
        {"drag",
         {Argument::Coordinate, Argument::Coordinate, Argument::Coordinate, Argument::Coordinate,
          Argument::Seconds},
         "X1 Y1 X2 Y2 S",
         "one finger pressed at X1 Y1, moved to X2 Y2 over S seconds and lifted"},
        {"pinch",
         {Argument::Coordinate, Argument::Coordinate, Argument::Coordinate, Argument::Coordinate,
          Argument::Seconds},
         "X Y FROM TO S",
         "two fingers around X Y, FROM pixels apart, spread or closed to TO over S seconds"},
        {"focus", {Argument::Focus}, "lost|gained", "the game loses or gains the focus"},
        {"load", {Argument::Text}, "SCENE", "load a scene by name"},
        {"bot",
         {},
         "",
         "the bot plays the open level to its end, as with --bot; the script goes on from "
         "there (an error when no level is open or the bot gives up)"},
        {"print-texts", {}, "", "print every active text as a JSON line with its path"},
        {"print-scene",
         {},
         "",
         "print every active object of the open scene as a JSON line: path, tag, world "
         "position, the animator bools that are on"},
        {"print-prefs", {}, "", "print the preference store as JSON lines"},
        {"expect-scene", {Argument::Text}, "NAME", "an error unless NAME is the active scene"},
        {"quit", {}, "", "end the run"},
    };
    return forms;
}

// The carriage return counts as a blank so that lines ending in CR LF parse like those ending in
// LF alone.
constexpr std::string_view BLANKS = " \t\r";

// Returns a view into the caller's text, so that text must outlive the result. "  a b " has begin
// 2 and end 4, giving the 3 characters "a b"; blanks inside are kept.
std::string_view Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(BLANKS);
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(BLANKS);
    return text.substr(begin, end - begin + 1);
}

// Cuts the next word off the front of `rest`.
std::string_view NextWord(std::string_view& rest) {
    // Trimming first keeps leading blanks from producing an empty word, so an empty result means
    // that nothing is left. From " 5 6" the word is "5" and `rest` becomes " 6".
    rest = Trim(rest);
    const auto end = rest.find_first_of(BLANKS);
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
}

// Returns every kind of number as a double so that they can share one vector. An empty word means
// the argument is missing, and the error then shows the whole form, such as "X Y".
double ReadNumber(const CommandForm& form, Argument argument, std::string_view word) {
    const std::string command(form.name);
    if (word.empty()) throw DriverError(command + ": expected " + std::string(form.help));
    switch (argument) {
        case Argument::Seconds:
            if (auto seconds = ParseFiniteNumber(word, 0.0, MAX_SECONDS)) return *seconds;
            throw DriverError(command + ": expected seconds from 0 to 86400, not '" +
                              std::string(word) + "'");
        case Argument::Frames:
            if (auto frames = ParseWholeNumber(word, 0, MAX_FRAMES))
                return static_cast<double>(*frames);
            throw DriverError(command + ": expected a whole number of frames from 0 to " +
                              std::to_string(MAX_FRAMES) + ", not '" + std::string(word) + "'");
        // Coordinates arrive here; ReadArguments handles Text and Focus itself and never passes
        // them on.
        default:
            if (auto coordinate = ParseFiniteNumber(word, -MAX_COORDINATE, MAX_COORDINATE))
                return *coordinate;
            throw DriverError(command + ": expected a coordinate within a million, not '" +
                              std::string(word) + "'");
    }
}

// Walks the form from left to right, each argument cutting its part off the front of `rest`.
// Whatever is still there at the end is an error rather than being ignored.
DriverCommand ReadArguments(const CommandForm& form, std::string_view rest) {
    DriverCommand command;
    command.name = form.name;
    const std::string name(form.name);
    for (const Argument argument : form.arguments) {
        if (argument == Argument::Text) {
            command.text = Trim(rest);
            // The text has taken the whole line, so nothing may remain for the leftover check
            // below.
            rest = {};
            if (command.text.empty())
                throw DriverError(name + ": expected " + std::string(form.help));
        } else if (argument == Argument::Focus) {
            command.text = NextWord(rest);
            if (command.text != "lost" && command.text != "gained")
                throw DriverError(name + ": expected 'lost' or 'gained'");
        } else {
            command.numbers.push_back(ReadNumber(form, argument, NextWord(rest)));
        }
    }
    // "wait 1 2" fails with "unexpected '2' after its arguments", and "quit now" with "unexpected
    // 'now' after the command".
    if (!Trim(rest).empty())
        throw DriverError(name + ": unexpected '" + std::string(Trim(rest)) + "' after " +
                          (form.arguments.empty() ? "the command" : "its arguments"));
    return command;
}

}  // namespace

std::optional<DriverCommand> ParseDriverLine(std::string_view line) {
    // The comment is cut off before words are split, so a '#' ends the line even inside an object
    // path. Without a '#', find gives npos and substr keeps the whole line.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) return std::nullopt;
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    for (const CommandForm& form : Forms())
        if (form.name == word) return ReadArguments(form, rest);
    throw DriverError("unknown command '" + std::string(word) + "'");
}

std::vector<std::pair<std::string, std::string>> DriverCommandForms() {
    std::vector<std::pair<std::string, std::string>> forms;
    // The space is added only when there are arguments, giving "wait S" but plain "quit".
    for (const CommandForm& form : Forms())
        forms.emplace_back(
            std::string(form.name) + (form.help.empty() ? "" : " ") + std::string(form.help),
            std::string(form.meaning));
    return forms;
}

// Indexes the numbers without checking how many there are, so a command built by hand must match
// its form as ParseDriverLine would have made it.
bool RunDriverCommand(TestDriver& driver, const DriverCommand& command, std::ostream& out) {
    const std::string& name = command.name;
    const std::vector<double>& n = command.numbers;
    if (name == "wait") {
        driver.Wait(n[0]);
    } else if (name == "wait-real") {
        driver.WaitRealtime(n[0]);
    } else if (name == "frames") {
        driver.RunFrames(static_cast<int>(n[0]));
    } else if (name == "click") {
        driver.Click(command.text);
    } else if (name == "tap-screen") {
        driver.TapScreen(static_cast<float>(n[0]), static_cast<float>(n[1]));
    } else if (name == "tap-world") {
        driver.TapWorld(static_cast<float>(n[0]), static_cast<float>(n[1]),
                        static_cast<float>(n[2]));
    } else if (name == "drag") {
        driver.Drag(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                    static_cast<float>(n[3]), n[4]);
    } else if (name == "pinch") {
        driver.Pinch(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                     static_cast<float>(n[3]), n[4]);
    } else if (name == "focus") {
        driver.SetFocus(command.text == "gained");
    } else if (name == "load") {
        driver.LoadScene(command.text);
    } else if (name == "bot") {
        driver.PlayBot();
    } else if (name == "print-texts") {
        for (const auto& text : driver.TextLines()) out << text << '\n';
    } else if (name == "print-scene") {
        for (const auto& object : driver.SceneLines()) out << object << '\n';
    } else if (name == "print-prefs") {
        for (const auto& pref : driver.PrefLines()) out << pref << '\n';
    } else if (name == "expect-scene") {
        driver.ExpectScene(command.text);
    } else if (name == "quit") {
        Engine::RequestQuit();
    } else {
        throw DriverError("unknown command '" + name + "'");
    }
    // Flushed after each command so that a program reading the output through a pipe sees it
    // before the next command runs.
    out.flush();
    // Asks the engine rather than comparing the name, so a quit requested by the game during a
    // wait also ends the script.
    return !Engine::IsQuitRequested();
}

namespace {

// End means that no bytes were left. A last line without a line break still counts as Line.
enum class LineRead { Line, End, TooLong };

// std::getline would grow without end on input with no line breaks.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        // Tested before the length, so a line of exactly 4096 bytes plus its break is accepted; a
        // 4097th byte makes it TooLong. The rest of such a line stays unread, which is fine
        // because the caller throws.
        if (c == '\n') return LineRead::Line;
        if (line.size() == MAX_SCRIPT_LINE_BYTES) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    // "a\nb" gives "a", then "b", then End. An empty line in the middle returns at its line break
    // and so does not look like the end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

bool RunDriverScript(TestDriver& driver, std::istream& script, std::ostream& out) {
    std::string raw;
    int lineNumber = 0;
    for (LineRead read = ReadLine(script, raw); read != LineRead::End;
         read = ReadLine(script, raw)) {
        // Blank and comment lines count too, so the number in an error matches the one a text
        // editor shows.
        ++lineNumber;
        try {
            if (read == LineRead::TooLong)
                throw DriverError("longer than " + std::to_string(MAX_SCRIPT_LINE_BYTES) +
                                  " bytes");
            const auto command = ParseDriverLine(raw);
            if (command && !RunDriverCommand(driver, *command, out)) return false;
        } catch (const DriverError& error) {
            throw DriverError("script line " + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return true;
}

}  // namespace engine
