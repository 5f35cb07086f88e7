// Checks the win chat scripts in chats.json against the shape the chat dialogue relies on:
// line counts, senders, blanks (which set the pause before the next line) and lengths
// (which decide whether a bubble wraps).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DataPaths.h"

namespace {

using nlohmann::json;

constexpr int LEVEL_COUNT = 80;
// Has no blanks, which is why the blank counts in the table below end in 0.
const std::string CLOSING_TEXT = "...";

// The shipped content folder, found as the game finds it.
std::string ContentDir() {
    return engine::DataPaths::ContentFolder().string();
}

// The sender is cut down to one letter so that a script's order of speakers can be compared as a
// single string.
struct Line {
    char sender;  // 'C' or 'D'
    std::string text;
};

struct Script {
    int level;
    std::vector<Line> lines;
};

// Counts single characters, not gaps: two blanks in a row add 2, and leading or trailing ones
// count too. Tabs and line breaks do not.
int CountBlanks(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

// Same arithmetic as the dialogue: a single-precision delay, (blanks + 1) / 3 per line.
float LastLineShownAt(const std::vector<Line>& lines) {
    // The first line appears at 0.5 s and each line sets the wait for the next, so the last line's
    // blanks play no part. Blanks of 11, 1 and 0 give 0.5 + 12/3 + 2/3 = 5.17 s.
    float delay = 0.5f;
    // Written as i + 1 < size() because size() - 1 would wrap around on an empty list; no lines,
    // or one, give 0.5.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        delay += (CountBlanks(lines[i].text) + 1) / 3.0f;
    }
    return delay;
}

class ChatScriptsTest : public ::testing::Test {
  protected:
    // Reads the scripts once for the suite and turns them into plain structs. The first problem
    // ends the load and stays in loadError, which SetUp checks before a test body runs.
    static void SetUpTestSuite() {
        const std::string path = ContentDir() + "/chats.json";
        std::ifstream in(path);
        if (!in) {
            loadError = "cannot open " + path;
            return;
        }
        try {
            const json document = json::parse(in);
            for (const json& entry : document.at("levels")) {
                Script script{entry.at("level").get<int>(), {}};
                for (const json& line : entry.at("lines")) {
                    const std::string sender = line.at("sender").get<std::string>();
                    // Has to come before the mapping below, which would turn an unknown sender
                    // into 'D'.
                    if (sender != "CAT" && sender != "DOG") {
                        loadError =
                            "level " + std::to_string(script.level) + ": unknown sender " + sender;
                        return;
                    }
                    script.lines.push_back(
                        {sender == "CAT" ? 'C' : 'D', line.at("text").get<std::string>()});
                }
                // Added after its lines have been read, so a script that fails halfway is left out
                // of the list.
                scripts.push_back(std::move(script));
            }
        } catch (const json::exception& error) {
            loadError = path + ": " + error.what();
        }
    }

    void SetUp() override { ASSERT_TRUE(loadError.empty()) << loadError; }

    // Searches by the stored level number, not by position, and gives null when there is no match.
    // The pointer leads into the static list, which stays unchanged once the suite is loaded.
    static const Script* Find(int level) {
        for (const Script& script : scripts) {
            if (script.level == level) return &script;
        }
        return nullptr;
    }

    // Flattens the scripts in file order. The pointers refer to the static list, so the texts are
    // not copied and the result can outlive this call.
    static std::vector<const Line*> AllLines() {
        std::vector<const Line*> all;
        for (const Script& script : scripts) {
            for (const Line& line : script.lines) all.push_back(&line);
        }
        return all;
    }

    static inline std::vector<Script> scripts;
    static inline std::string loadError;
};

TEST_F(ChatScriptsTest, HasOneScriptPerLevelInOrder) {
    // The size is asserted before the loop indexes 80 elements. Together the checks leave no room
    // for a missing, repeated or misplaced level.
    ASSERT_EQ(scripts.size(), static_cast<size_t>(LEVEL_COUNT));
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        EXPECT_EQ(scripts[i].level, i + 1);
    }
}

// The expected outline of a script, without its wording. The length of senders is also the
// expected number of lines, and lastShownAt is rounded to two decimals.
struct ScriptShape {
    int level;
    std::string senders;      // one letter per line, C = cat, D = dog
    std::vector<int> blanks;  // per line
    int longest;              // characters of the longest line
    float lastShownAt;        // seconds after the dialogue opens
};

// The last column follows from the blanks. For level 1 the eight lines before the last give 3 + 4
// + 6 + 2 + 4 + 4 + 3 + 3 = 29 thirds of a second, and 0.5 + 29/3 = 10.17. A changed text
// therefore needs its blanks, longest length and time updated together.
const std::vector<ScriptShape> SHAPES = {
    {1, "CDCDCCCCD", {2, 3, 5, 1, 3, 3, 2, 2, 0}, 26, 10.17f},
    {2, "CDCD", {10, 4, 2, 0}, 63, 6.83f},
    {3, "CDCD", {10, 4, 3, 0}, 50, 7.17f},
    {4, "CDCDCD", {4, 4, 0, 3, 4, 0}, 24, 7.17f},
    {5, "DDDCD", {6, 11, 6, 12, 0}, 58, 13.50f},
    {6, "CCDDCD", {0, 6, 0, 2, 17, 0}, 80, 10.50f},
    {7, "CCD", {11, 1, 0}, 47, 5.17f},
    {8, "DDCCD", {7, 4, 5, 4, 0}, 42, 8.50f},
    {9, "CDCDDCD", {5, 3, 6, 3, 3, 5, 0}, 32, 10.83f},
    {10, "CCCCDCD", {2, 4, 3, 6, 0, 4, 0}, 32, 8.83f},
    {11, "CDCCD", {6, 0, 9, 5, 0}, 43, 8.50f},
    {12, "CCDDCCD", {5, 2, 0, 4, 0, 6, 0}, 32, 8.17f},
    {13, "DCD", {8, 7, 0}, 43, 6.17f},
    {14, "DDDDCD", {9, 2, 2, 2, 3, 0}, 42, 8.17f},
    {15, "CDCD", {4, 3, 7, 0}, 34, 6.17f},
    {16, "CDCDDCCD", {4, 5, 9, 4, 3, 3, 5, 0}, 51, 13.83f},
    {17, "DDCCD", {3, 4, 5, 4, 0}, 40, 7.17f},
    {18, "DCDDDDCD", {3, 0, 3, 2, 5, 5, 9, 0}, 50, 11.83f},
    {19, "DCCCD", {13, 1, 1, 1, 0}, 75, 7.17f},
    {20, "DCCD", {3, 5, 8, 0}, 52, 6.83f},
    {21, "DDCD", {10, 4, 2, 0}, 47, 6.83f},
    {22, "DCDCDCDCD", {5, 2, 14, 2, 6, 2, 0, 0, 0}, 44, 13.50f},
    {23, "DDCD", {4, 5, 5, 0}, 38, 6.17f},
    {24, "DDCD", {5, 5, 9, 0}, 47, 7.83f},
    {25, "DDCDCD", {8, 3, 0, 3, 6, 0}, 49, 8.83f},
    {26, "CDCD", {9, 1, 7, 0}, 45, 7.17f},
    {27, "CDCCDCD", {6, 0, 5, 1, 1, 1, 0}, 35, 7.17f},
    {28, "CDCD", {3, 0, 8, 0}, 55, 5.17f},
    {29, "CDCD", {6, 1, 3, 0}, 49, 4.83f},
    {30, "CDCD", {5, 2, 6, 0}, 35, 5.83f},
    {31, "DCDCD", {4, 1, 5, 4, 0}, 24, 6.50f},
    {32, "DCDCD", {4, 9, 3, 9, 0}, 52, 10.17f},
    {33, "CDCCD", {6, 3, 2, 2, 0}, 38, 6.17f},
    {34, "CDCD", {7, 2, 4, 0}, 42, 5.83f},
    {35, "DDCCD", {5, 7, 8, 3, 0}, 41, 9.50f},
    {36, "CDCDCD", {2, 3, 8, 3, 2, 0}, 67, 8.17f},
    {37, "DCDCD", {6, 7, 3, 6, 0}, 40, 9.17f},
    {38, "DCCD", {7, 0, 6, 0}, 35, 5.83f},
    {39, "DCDCD", {7, 5, 2, 1, 0}, 41, 6.83f},
    {40, "DCDCD", {7, 3, 1, 3, 0}, 41, 6.50f},
    {41, "DDCDCD", {8, 4, 6, 6, 5, 0}, 39, 11.83f},
    {42, "CDCD", {10, 2, 2, 0}, 47, 6.17f},
    {43, "DCDCD", {2, 0, 7, 6, 0}, 34, 6.83f},
    {44, "CDCDDCD", {6, 1, 2, 1, 4, 1, 0}, 32, 7.50f},
    {45, "CDDCD", {8, 1, 1, 1, 0}, 44, 5.50f},
    {46, "DCDCD", {2, 5, 5, 4, 0}, 33, 7.17f},
    {47, "DDDDCD", {1, 7, 7, 7, 7, 0}, 40, 11.83f},
    {48, "CDCD", {4, 0, 0, 0}, 23, 2.83f},
    {49, "CDCD", {9, 0, 6, 0}, 47, 6.50f},
    {50, "CCD", {11, 3, 0}, 55, 5.83f},
    {51, "DCDCD", {3, 2, 5, 4, 0}, 29, 6.50f},
    {52, "DCDCDCD", {4, 0, 4, 3, 3, 1, 0}, 25, 7.50f},
    {53, "DCCD", {7, 6, 3, 0}, 39, 6.83f},
    {54, "DCDCD", {1, 2, 1, 5, 0}, 34, 4.83f},
    {55, "CDCD", {7, 1, 5, 0}, 38, 5.83f},
    {56, "DCDCCD", {4, 1, 4, 4, 1, 0}, 26, 6.83f},
    {57, "CCCCCDCD", {3, 5, 4, 4, 6, 4, 15, 0}, 76, 16.50f},
    {58, "CDCD", {3, 2, 2, 0}, 19, 3.83f},
    {59, "DCCD", {7, 5, 5, 0}, 38, 7.17f},
    {60, "DDCDCD", {5, 3, 5, 3, 3, 0}, 31, 8.50f},
    {61, "DCDCD", {4, 2, 13, 6, 0}, 68, 10.17f},
    {62, "DDCDCD", {5, 5, 7, 4, 9, 0}, 38, 12.17f},
    {63, "DCCD", {6, 19, 5, 0}, 95, 11.50f},
    {64, "DCDCD", {6, 1, 3, 1, 0}, 37, 5.50f},
    {65, "CCD", {4, 2, 0}, 20, 3.17f},
    {66, "CDCD", {8, 0, 6, 0}, 52, 6.17f},
    {67, "CDCDCDCDCD", {4, 0, 2, 0, 2, 0, 2, 4, 3, 0}, 22, 9.17f},
    {68, "CDCD", {5, 2, 2, 0}, 29, 4.50f},
    {69, "CDCD", {4, 1, 1, 0}, 19, 3.50f},
    {70, "CCCD", {7, 6, 6, 0}, 49, 7.83f},
    {71, "CDCDCD", {1, 1, 0, 0, 1, 0}, 15, 3.17f},
    {72, "DCD", {12, 4, 0}, 73, 6.50f},
    {73, "DCD", {14, 1, 0}, 73, 6.17f},
    {74, "CDCD", {13, 1, 0, 0}, 74, 6.17f},
    {75, "DCDCD", {3, 3, 5, 5, 0}, 31, 7.17f},
    {76, "CDCD", {5, 2, 6, 0}, 23, 5.83f},
    {77, "DCDCCD", {3, 3, 3, 0, 1, 0}, 24, 5.50f},
    {78, "CDCD", {6, 2, 10, 0}, 46, 7.50f},
    {79, "DDCCD", {7, 3, 5, 2, 0}, 44, 7.50f},
    {80, "DCDCD", {2, 8, 0, 4, 0}, 43, 6.50f},
};

TEST_F(ChatScriptsTest, EveryScriptHasItsShape) {
    ASSERT_EQ(SHAPES.size(), static_cast<size_t>(LEVEL_COUNT));
    for (const ScriptShape& shape : SHAPES) {
        SCOPED_TRACE("level " + std::to_string(shape.level));
        const Script* script = Find(shape.level);
        // An assertion, because the next line reads through the pointer.
        ASSERT_NE(script, nullptr);
        ASSERT_EQ(script->lines.size(), shape.senders.size());

        std::string senders;
        std::vector<int> blanks;
        size_t longest = 0;
        // Rebuilds the table's columns from the script, so a mismatch prints the whole speaker
        // order or blank list and not just one line.
        for (const Line& line : script->lines) {
            senders += line.sender;
            blanks.push_back(CountBlanks(line.text));
            longest = std::max(longest, line.text.size());
        }
        EXPECT_EQ(senders, shape.senders);
        EXPECT_EQ(blanks, shape.blanks);
        EXPECT_EQ(longest, static_cast<size_t>(shape.longest));
        // The tolerance covers the rounding in the table: level 1 comes to 10.1667 against 10.17,
        // which is 0.0033 apart.
        EXPECT_NEAR(LastLineShownAt(script->lines), shape.lastShownAt, 0.005f);
    }
}

TEST_F(ChatScriptsTest, EveryScriptEndsWithTheDogsDotsAndOnlyThere) {
    for (const Script& script : scripts) {
        SCOPED_TRACE("level " + std::to_string(script.level));
        // Asserted first because back() needs at least one line.
        ASSERT_FALSE(script.lines.empty());
        EXPECT_EQ(script.lines.back().sender, 'D');
        EXPECT_EQ(script.lines.back().text, CLOSING_TEXT);
        // Stops before the last line, which must hold the closing text that is forbidden here.
        for (size_t i = 0; i + 1 < script.lines.size(); ++i) {
            EXPECT_NE(script.lines[i].text, CLOSING_TEXT) << "line " << i + 1;
        }
    }
}

// Only blanks count as white space in the dialogue's timing as long as no tab, line break or
// non-ASCII space sneaks in; a line break would also break the bubble's height.
TEST_F(ChatScriptsTest, TextsArePrintableAsciiOfTwoToNinetyFiveCharacters) {
    for (const Script& script : scripts) {
        for (size_t i = 0; i < script.lines.size(); ++i) {
            const std::string& text = script.lines[i].text;
            SCOPED_TRACE("level " + std::to_string(script.level) + " line " +
                         std::to_string(i + 1));
            EXPECT_GE(text.size(), 2u);
            // The upper bound is reached: the longest line of level 63 has exactly 95 characters.
            EXPECT_LE(text.size(), 95u);
            // As unsigned char, bytes from 0x80 up stay positive and fail the upper limit. Tab
            // (0x09) and line feed (0x0a) fail the lower one, while the blank (0x20) passes.
            for (unsigned char c : text) {
                EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "character code " << int(c);
            }
        }
    }
}

TEST_F(ChatScriptsTest, WholeJourneyTotals) {
    const std::vector<const Line*> all = AllLines();
    EXPECT_EQ(all.size(), 406u);
    // The other 220 lines are the dog's, and 80 of those are the closing dots.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Line* l) { return l->sender == 'C'; }),
              186);

    std::map<size_t, int> scriptsByLength;
    int openedByCat = 0;
    for (const Script& script : scripts) {
        // A length seen for the first time starts at 0 in the map, so it needs no setup.
        ++scriptsByLength[script.lines.size()];
        if (!script.lines.empty() && script.lines.front().sender == 'C') ++openedByCat;
    }
    // Maps a number of lines to how many scripts have it. The counts add up to 80 scripts, and
    // weighted by their lengths to the 406 lines above: 18 + 112 + 110 + 72 + 42 + 24 + 18 + 10.
    const std::map<size_t, int> expected = {{3, 6}, {4, 28}, {5, 22}, {6, 12},
                                            {7, 6}, {8, 3},  {9, 2},  {10, 1}};
    EXPECT_EQ(scriptsByLength, expected);
    EXPECT_EQ(openedByCat, 39);

    std::vector<size_t> lengths;
    for (const Line* line : all) lengths.push_back(line->text.size());
    std::sort(lengths.begin(), lengths.end());
    // An even count has two middle values. With 406 lines they stand at positions 202 and 203
    // after sorting, and their sum of 40 means a median of 20 without a division.
    ASSERT_EQ(lengths.size() % 2, 0u);
    const size_t middle = lengths.size() / 2;
    EXPECT_EQ(lengths[middle - 1] + lengths[middle], 40u) << "median length must be 20";
    // These 45 include the 10 lines counted next, since a line over 60 characters is also over 40.
    EXPECT_EQ(std::count_if(lengths.begin(), lengths.end(), [](size_t n) { return n > 40; }), 45);
    EXPECT_EQ(std::count_if(lengths.begin(), lengths.end(), [](size_t n) { return n > 60; }), 10);
}

// Blanks are single and between words, except in a few lines that use them on purpose to
// stretch a pause; a stray double blank would silently add a third of a second.
TEST_F(ChatScriptsTest, BlankRunsAppearOnlyWhereIntended) {
    // One permitted run of blanks. The word in where selects the check made below, and length is
    // the number of blanks in the run.
    struct Run {
        int level;
        int line;  // 1-based
        std::string where;
        int length;
    };
    const std::vector<Run> runs = {
        {7, 1, "leading", 4}, {11, 3, "inner", 3},    {14, 1, "inner", 5},
        {22, 3, "inner", 7},  {75, 3, "trailing", 1}, {80, 4, "trailing", 1},
    };
    for (const Script& script : scripts) {
        for (size_t i = 0; i < script.lines.size(); ++i) {
            const std::string& text = script.lines[i].text;
            SCOPED_TRACE("level " + std::to_string(script.level) + " line " +
                         std::to_string(i + 1) + ": '" + text + "'");
            // The table counts lines from 1 and the loop from 0, hence the + 1. A line without an
            // entry falls under the strict rule that follows.
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) {
                return r.level == script.level && r.line == static_cast<int>(i) + 1;
            });
            if (run == runs.end()) {
                EXPECT_NE(text.front(), ' ');
                EXPECT_NE(text.back(), ' ');
                EXPECT_EQ(text.find("  "), std::string::npos);
                continue;
            }
            const std::string blanks(run->length, ' ');
            if (run->where == "leading") {
                // Searching backwards from position 0 can match at the start alone, so this tests
                // for a prefix. The next check makes the length exact: after 4 blanks, the
                // character at index 4 must be something else.
                EXPECT_EQ(text.rfind(blanks, 0), 0u);
                EXPECT_NE(text[run->length], ' ');
            } else if (run->where == "trailing") {
                // Both trailing entries are one blank long, so it is enough that the last
                // character is a blank and the one before it is not.
                EXPECT_EQ(text.back(), ' ');
                EXPECT_NE(text[text.size() - 2], ' ');
            } else {
                // find() gives the leftmost match, so no blank can stand directly before it. With
                // the check on the character after it, the run has exactly the listed length; a
                // run of 4 would fail an entry of 3.
                const size_t at = text.find(blanks);
                ASSERT_NE(at, std::string::npos);
                EXPECT_GT(at, 0u);
                EXPECT_NE(text[at + run->length], ' ');
                EXPECT_NE(text.front(), ' ');
                EXPECT_NE(text.back(), ' ');
            }
        }
    }
}

TEST_F(ChatScriptsTest, LineTimesFollowTheBlanks) {
    // Follows the rule of LastLineShownAt but keeps the time of each line. A time is stored before
    // the line's own wait is added, so the last wait goes unused.
    auto shownAt = [](const Script& script) {
        std::vector<float> times;
        float delay = 0.5f;
        for (const Line& line : script.lines) {
            times.push_back(delay);
            delay += (CountBlanks(line.text) + 1) / 3.0f;
        }
        return times;
    };

    const Script* level48 = Find(48);
    ASSERT_NE(level48, nullptr);
    const std::vector<float> times48 = shownAt(*level48);
    // Blanks of 4, 0, 0 and 0 give steps of 5/3, 1/3 and 1/3 s after the opening 0.5.
    const std::vector<float> expected48 = {0.5f, 2.17f, 2.5f, 2.83f};
    ASSERT_EQ(times48.size(), expected48.size());
    for (size_t i = 0; i < expected48.size(); ++i) {
        EXPECT_NEAR(times48[i], expected48[i], 0.005f) << "line " << i + 1;
    }

    // The leading blanks of level 7's opening line count like any other.
    const Script* level7 = Find(7);
    ASSERT_NE(level7, nullptr);
    const std::vector<float> times7 = shownAt(*level7);
    // That line has 11 blanks in total, 4 of them leading, so the wait is (11 + 1) / 3 = 4 s.
    // Without the leading ones it would be 8/3.
    EXPECT_NEAR(times7[1] - times7[0], 4.0f, 1e-4f);

    const Script* level57 = Find(57);
    ASSERT_NE(level57, nullptr);
    const std::vector<float> times57 = shownAt(*level57);
    // The seventh line has 15 blanks, which makes its wait 16/3 s. The expected value is exact
    // here, not rounded as in the table, so the tolerance can be tighter.
    EXPECT_NEAR(times57[7] - times57[6], 16.0f / 3.0f, 1e-4f);
    // The seven waits add up to 48 thirds, or 16 s, after the opening 0.5.
    EXPECT_NEAR(times57.back(), 16.5f, 0.005f);
}

}  // namespace
