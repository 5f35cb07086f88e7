/*
 * Compares the command-line forms that --help prints with those in the README's tables, and checks
 * the version line. Two parsers, one for each layout, reduce their text to the same pair of sets,
 * so order and repeats don't matter but a form found on one side only fails the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/GameRun.h"

namespace {

using e2e::RunGame;

// A form is kept as written, placeholder included, so "--level N" and "--level NUM" would count as
// different.
struct Forms {
    std::set<std::string> options;   // "--level N"
    std::set<std::string> commands;  // "wait S"
};

// The README's command-line section: the first cell of each table row.
Forms ReadmeForms() {
    std::ifstream file(std::filesystem::path(PURLOCAT_SOURCE_CONTENT_DIR) / ".." / ".." /
                       "README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    const auto start = all.find("## Command line");
    if (start == std::string::npos) return {};
    // The space after the two signs keeps "###" subheadings inside the section. With no later
    // heading, end is npos and substr runs to the end of the text.
    const auto end = all.find("\n## ", start + 1);
    std::istringstream section(all.substr(start, end - start));
    Forms forms;
    for (std::string line; std::getline(section, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        // In "| `wait S` |" the form starts at 3 and the closing backtick is at 9, which gives 6
        // characters: "wait S".
        std::string form = line.substr(3, line.find('`', 3) - 3);
        // A pipe inside a Markdown table cell is escaped; the help text has it bare, so the
        // backslash is dropped.
        for (auto at = form.find("\\|"); at != std::string::npos; at = form.find("\\|"))
            form.erase(at, 1);
        (form.rfind("--", 0) == 0 ? forms.options : forms.commands).insert(form);
    }
    return forms;
}

// --help: the rows of its "Options:" and "Script commands" lists, each an
// indented form followed by two spaces or the end of its line.
Forms HelpForms(const std::string& help) {
    Forms forms;
    std::set<std::string>* list = nullptr;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Options:", 0) == 0) {
            list = &forms.options;
        } else if (line.rfind("Script commands", 0) == 0) {
            list = &forms.commands;
        } else if (line.empty()) {
            // An empty line closes the list, so indented rows of later sections aren't taken for
            // forms.
            list = nullptr;
        } else if (list && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            // A line without a second double space gives npos, and substr then takes the rest.
            list->insert(line.substr(2, line.find("  ", 2) - 2));
        }
    }
    return forms;
}

TEST(HelpTest, HelpListsWhatTheReadmeListsAndNothingElse) {
    const auto run = RunGame("--help");
    ASSERT_EQ(run.exitCode, 0);
    const Forms help = HelpForms(run.out);
    const Forms readme = ReadmeForms();
    // Two empty sets would be equal, so these lower bounds catch a README section or table that
    // was no longer recognised.
    EXPECT_GE(readme.options.size(), 10u);
    EXPECT_GE(readme.commands.size(), 10u);
    EXPECT_EQ(help.options, readme.options);
    EXPECT_EQ(help.commands, readme.commands);
    for (const char* part : {"Exit codes:", "Files:", "Environment:", "prefs.sqlite3",
                             "settings.json", "PURLOCAT_DATA_DIR", "PURLOCAT_<KEY>"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(HelpTest, VersionIsTheProjectsVersion) {
    const auto run = RunGame("--version");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "purlocat " + std::string(PURLOCAT_PROJECT_VERSION) + "\n");
}

}  // namespace
