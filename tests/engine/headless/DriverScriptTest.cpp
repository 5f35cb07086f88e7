/*
 * Checks the text language that drives a headless run, from single lines to a whole script. Tables
 * of lines go through the line parser, which returns a command with a name, numbers and text,
 * returns nothing for blank or comment lines, and throws an error for malformed ones. The list of
 * command forms is held against the same parser, so the two cannot drift apart unnoticed. The last
 * test feeds whole streams to the script runner to check the limit on line length.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/DriverScript.h"

namespace {

using engine::DriverCommand;
using engine::DriverError;
using engine::ParseDriverLine;

TEST(DriverScriptTest, LinesParseIntoCommandsWithTheirArguments) {
    struct Case {
        const char* line;
        const char* name;
        std::vector<double> numbers;
        const char* text;
    };
    // A command fills either its numbers or its text. Paths and scene names keep their inner
    // spaces, while outer blanks, a trailing carriage return and a comment after '#' are dropped.
    const Case cases[] = {
        {"wait 1.5", "wait", {1.5}, ""},
        {"  wait-real 0  # a comment", "wait-real", {0.0}, ""},
        {"frames 5184000", "frames", {5184000.0}, ""},
        {"tap-screen -20 700.5", "tap-screen", {-20.0, 700.5}, ""},
        {"tap-world 1 0 -2", "tap-world", {1.0, 0.0, -2.0}, ""},
        {"click Canvas/Levels/Level (1)", "click", {}, "Canvas/Levels/Level (1)"},
        {"load Level (12)\r", "load", {}, "Level (12)"},
        {"focus\tlost", "focus", {}, "lost"},
        {"print-prefs", "print-prefs", {}, ""},
        {"bot", "bot", {}, ""},
        {"print-scene", "print-scene", {}, ""},
        {"quit", "quit", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto command = ParseDriverLine(c.line);
        // Stops the test at a line that gave no command, since the checks below read through the
        // optional.
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->name, c.name);
        EXPECT_EQ(command->numbers, c.numbers);
        EXPECT_EQ(command->text, c.text);
    }
    // Lines with nothing to do give an empty optional, not an error, so a script may contain them
    // freely.
    for (const char* blank : {"", "   ", "# only a comment", " \t# indented comment"})
        EXPECT_FALSE(ParseDriverLine(blank).has_value()) << "'" << blank << "'";
}

TEST(DriverScriptTest, MalformedLinesAreRefusedWithWhatWasExpected) {
    struct Case {
        const char* line;
        const char* message;  // a part of the error
    };
    // "frames 5184001" is one above the largest count accepted in the table before. Surplus
    // arguments are quoted in the message: as a single word for "wait 1 2", as the whole rest for
    // "print-texts all of them".
    const Case cases[] = {
        {"frames 1e10", "whole number of frames"},
        {"frames 1.5", "whole number of frames"},
        {"frames 5184001", "whole number of frames"},
        {"frames -1", "whole number of frames"},
        {"wait nan", "seconds from 0"},
        {"wait inf", "seconds from 0"},
        {"wait 1e308", "seconds from 0"},
        {"wait -1", "seconds from 0"},
        {"wait", "expected S"},
        {"wait 1 2", "unexpected '2'"},
        {"quit now", "unexpected 'now'"},
        {"bot 10", "unexpected '10'"},
        {"print-texts all of them", "unexpected 'all of them'"},
        {"tap-screen 10", "expected X Y"},
        {"tap-screen 10 nan", "coordinate"},
        {"tap-world 0 0 1e7", "coordinate"},
        {"tap-world 1 2 3 4", "unexpected '4'"},
        {"focus away", "'lost' or 'gained'"},
        {"focus lost again", "unexpected 'again'"},
        {"click", "expected PATH"},
        {"load   # nothing", "expected SCENE"},
        {"teleport 1 2", "unknown command 'teleport'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Caught by hand rather than with EXPECT_THROW, because the message has to be searched for
        // the expected part.
        try {
            ParseDriverLine(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const DriverError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(DriverScriptTest, EveryCommandHasAFormAndAMeaning) {
    const auto forms = engine::DriverCommandForms();
    // Without this, an empty list would skip the loop and pass.
    ASSERT_FALSE(forms.empty());
    for (const auto& [form, meaning] : forms) {
        EXPECT_FALSE(meaning.empty()) << form;
        // The form's word is a command the parser knows: it fails on its
        // arguments, never as an unknown command.
        const std::string word = form.substr(0, form.find(' '));
        // A command without arguments, such as "quit", parses and throws nothing, which is fine
        // here; one that needs arguments may complain about those.
        try {
            ParseDriverLine(word);
        } catch (const DriverError& error) {
            EXPECT_EQ(std::string(error.what()).find("unknown command"), std::string::npos) << form;
        }
    }
}

TEST(DriverScriptTest, ARunawayLineStopsTheScriptBeforeItRuns) {
    engine::TestDriver driver;
    // Ten bytes over the limit and with no line break, so the reader has to give up by length and
    // not wait for the end of a line.
    std::istringstream endless(std::string(engine::MAX_SCRIPT_LINE_BYTES + 10, 'a'));
    std::ostringstream out;
    try {
        engine::RunDriverScript(driver, endless, out);
        ADD_FAILURE() << "accepted";
    } catch (const DriverError& error) {
        EXPECT_NE(std::string(error.what()).find("script line 1: longer than"), std::string::npos)
            << error.what();
    }
    // A comment of any length within the bound is still a comment.
    std::istringstream comment("# " + std::string(engine::MAX_SCRIPT_LINE_BYTES - 2, 'c') + "\n");
    EXPECT_TRUE(engine::RunDriverScript(driver, comment, out));
}

}  // namespace
