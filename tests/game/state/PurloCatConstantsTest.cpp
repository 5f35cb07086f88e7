/*
 * Checks the fixed title lists, the cat palette and the server addresses. The palette is looked up
 * in both directions: a name finds a ColorDTO, and a ColorDTO finds its name through its four
 * channels alone. Equality and hash are tested together because an unordered set needs them to
 * agree. The endpoint test replaces the installed Settings, which other code shares, and loads
 * them again at its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

#include "engine/platform/Settings.h"
#include "game/state/PurloCatConstants.h"

TEST(PurloCatConstantsTest, TitleListsAreCompleteAndDistinct) {
    // The sizes are asserted first, so the fixed indexes below are not read from a list that is
    // too short.
    ASSERT_EQ(PurloCatConstants::CONGRATULATIONS.size(), 40u);
    ASSERT_EQ(PurloCatConstants::FAILURES.size(), 16u);
    EXPECT_EQ(PurloCatConstants::CONGRATULATIONS.front(), "Fantastic!");
    EXPECT_EQ(PurloCatConstants::CONGRATULATIONS[33], "You're the bee's knees!");
    EXPECT_EQ(PurloCatConstants::CONGRATULATIONS.back(), "You're pure awesomeness!");
    EXPECT_EQ(PurloCatConstants::FAILURES[3], "Feline failure");
    EXPECT_EQ(PurloCatConstants::FAILURES.back(), "Feline faux pas!");
    const auto& all = PurloCatConstants::CONGRATULATIONS;
    // A set drops repeats, so a size of 40 again means no title occurs twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 40u);
    EXPECT_EQ(PurloCatConstants::NEXT_LINE, "\r\n");
    EXPECT_EQ(PurloCatConstants::SEMICOLON, ":");
}

TEST(PurloCatConstantsTest, PaletteOrderAndLookups) {
    const std::vector<std::string> order = {"Brown", "Blue", "Red", "Green", "Magenta"};
    ASSERT_EQ(PurloCatConstants::COLORS.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(PurloCatConstants::COLORS[i].first, order[i]);
        EXPECT_EQ(PurloCatConstants::COLORS[i].second.name, order[i]);
    }
    // The name given here takes no part in the lookup, while an alpha of 254 instead of 255 is
    // enough to find nothing.
    const ColorDTO fromServer(61, 61, 134, 255, "whatever");
    EXPECT_EQ(PurloCatConstants::FindColorName(fromServer), "Blue");
    EXPECT_FALSE(PurloCatConstants::FindColorName(ColorDTO(61, 61, 134, 254, "Blue")));
    EXPECT_FALSE(PurloCatConstants::FindColorName(PurloCatConstants::WHITE_COLOR));
    EXPECT_EQ(PurloCatConstants::FindColor("Green")->g, 120);
    EXPECT_FALSE(PurloCatConstants::FindColor("White"));
}

TEST(ColorDTOTest, EqualityIgnoresTheName) {
    const ColorDTO blue = *PurloCatConstants::FindColor("Blue");
    const ColorDTO renamed(61, 61, 134, 255, "");
    EXPECT_TRUE(blue.Equals(&renamed));
    EXPECT_FALSE(blue.Equals(nullptr));
    EXPECT_EQ(blue.GetHashCode(), renamed.GetHashCode());
    std::unordered_set<ColorDTO> set = {blue};
    EXPECT_EQ(set.count(renamed), 1u);
    // Each colour differs from blue by one step in one channel and keeps the name, so a comparison
    // by name would wrongly accept it.
    for (const ColorDTO& other :
         {ColorDTO(62, 61, 134, 255, "Blue"), ColorDTO(61, 62, 134, 255, "Blue"),
          ColorDTO(61, 61, 135, 255, "Blue"), ColorDTO(61, 61, 134, 254, "Blue")}) {
        EXPECT_FALSE(blue.Equals(other));
    }
}

TEST(PurloCatConstantsTest, EndpointsJoinTheServerSetting) {
    engine::Settings settings;
    // The trailing slash must be dropped, or the joined endpoints would contain a double slash
    // before "api".
    settings.Set(engine::Settings::SERVER_BASE_URL, std::string("https://game.example/"));
    engine::Settings::Install(settings);
    EXPECT_EQ(PurloCatConstants::BASE_URL(), "https://game.example");
    EXPECT_EQ(PurloCatConstants::KINGDOMS_ENDPOINT(), "https://game.example/api/v1/kingdoms");
    EXPECT_EQ(PurloCatConstants::PLAYERS_ENDPOINT(), "https://game.example/api/v1/players");
    engine::Settings::Install(engine::Settings::Load());
}
