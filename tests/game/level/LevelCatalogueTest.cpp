// The 80 level definitions answer their catalogue rows and win chats, read
// through the classes as the level scenes create them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/DataPaths.h"
#include "engine/platform/Settings.h"
#include "game/levels/CatalogueLevels.h"
#include "game/levels/Level_6.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using level_testing::LevelSceneFixture;
using nlohmann::json;

// Resolves the path under the content folder. A file that cannot be opened first records a failure
// naming the path; json::parse then throws on the empty input, so the calling test ends there.
json ReadContent(const std::string& relative) {
    std::ifstream in(engine::DataPaths::ContentFolder() / relative);
    EXPECT_TRUE(in.good()) << relative;
    return json::parse(in);
}

// Both ends of a range belong to it: {3, 20} accepts 3 and 20 but not 21. An empty list gives
// false.
bool InRanges(int level, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges)
        if (level >= first && level <= last) return true;
    return false;
}

class LevelCatalogueTest : public LevelSceneFixture {};

TEST_F(LevelCatalogueTest, EveryLevelSceneRegistersItsOwnNumberWithNoGap) {
    for (int n = 1; n <= LevelCatalogue::LEVEL_COUNT; ++n) {
        const std::shared_ptr<Level> level = LoadLevel(n);
        // ASSERT leaves the test at once, so a level that fails to load is reported by number and
        // never dereferenced.
        ASSERT_TRUE(level) << n;
        EXPECT_EQ(level->GetLevel(), n);
        // The number alone could be right on the wrong class, so the type name has to carry it
        // too: level 7 must be a Level_7.
        EXPECT_EQ(std::string(level->TypeName()), "Level_" + std::to_string(n));
    }
}

TEST_F(LevelCatalogueTest, CountsOfTheCatalogue) {
    int countdowns = 0;
    std::vector<int> tutorials;
    // Tuples order themselves, which std::set needs and glm::vec3 does not offer. The floats are
    // compared exactly, so the slightest difference makes a new spot.
    std::set<std::tuple<float, float, float>> spots;
    for (int n = 1; n <= LevelCatalogue::LEVEL_COUNT; ++n) {
        const std::shared_ptr<Level> level = LoadLevel(n);
        ASSERT_TRUE(level) << n;
        const bool hasCountdown = level->GetTimerSeconds() != Level::NO_COUNTDOWN;
        // The inclusive ranges hold 18, 6 and 9 levels, which is the total of 33 expected after
        // the loop. A change to a range has to change that total as well.
        EXPECT_EQ(hasCountdown, InRanges(n, {{3, 20}, {44, 49}, {60, 68}})) << n;
        if (hasCountdown) ++countdowns;
        if (level->HasTutorial()) tutorials.push_back(n);
        const glm::vec3 spot = level->GetCatPosition();
        EXPECT_EQ(spot.y, 0.0f) << n;
        spots.emplace(spot.x, spot.y, spot.z);
        // Three stars ask for the faster run, so their time limit must be strictly the smaller
        // one.
        EXPECT_GT(level->GetTwoStarsTime(), level->GetThreeStarsTime()) << n;
        // Where this check applies, the countdown has to outlast the two-star time. Level 20 is
        // exempt, and its countdown is pinned in a test of its own.
        if (hasCountdown && n != 20) {
            EXPECT_GT(level->GetTimerSeconds(), level->GetTwoStarsTime()) << n;
        }
    }
    EXPECT_EQ(countdowns, 33);
    EXPECT_EQ(tutorials, (std::vector<int>{1, 11, 17}));
    // Levels may share a spot, as levels 1 and 2 do, so 80 levels give only 42 distinct ones.
    EXPECT_EQ(spots.size(), 42u);
}

TEST_F(LevelCatalogueTest, AnswersMatchCatalogueFile) {
    const json catalogue = ReadContent("levels/catalogue.json");
    const json& defaults = catalogue.at("defaults");
    for (const json& row : catalogue.at("levels")) {
        const int n = row.at("level").get<int>();
        const std::shared_ptr<Level> level = LoadLevel(n);
        ASSERT_TRUE(level) << n;
        SCOPED_TRACE("level " + std::to_string(n));
        // The file's decimals are parsed as double and then narrowed to float, which may differ in
        // the last bit from a float literal. EXPECT_FLOAT_EQ allows for that.
        EXPECT_FLOAT_EQ(level->GetTwoStarsTime(), row.at("twoStarsTime").get<float>());
        EXPECT_FLOAT_EQ(level->GetThreeStarsTime(), row.at("threeStarsTime").get<float>());
        // A row without timerSeconds stands for a level without a countdown, which answers -1.
        EXPECT_FLOAT_EQ(level->GetTimerSeconds(), row.value("timerSeconds", -1.0f));
        EXPECT_EQ(level->HasTutorial(), row.value("hasTutorial", false));
        const json& spot = row.at("catPosition");
        EXPECT_FLOAT_EQ(level->GetCatPosition().x, spot.at("x").get<float>());
        EXPECT_FLOAT_EQ(level->GetCatPosition().z, spot.at("z").get<float>());
        // A row may override the shared default. The default is looked up even when the row has
        // its own value, so the defaults object must hold both mood-change keys or at() throws.
        EXPECT_FLOAT_EQ(level->GetMilkableMoodChangeMinTime(),
                        row.value("milkableMoodChangeMinTime",
                                  defaults.at("milkableMoodChangeMinTime").get<float>()));
        EXPECT_FLOAT_EQ(level->GetMilkableMoodChangeMaxTime(),
                        row.value("milkableMoodChangeMaxTime",
                                  defaults.at("milkableMoodChangeMaxTime").get<float>()));
        // The index counts from zero: level 1 has 0 and level 80 has 79.
        EXPECT_EQ(row.at("jokeUrlIndex").get<int>(), n - 1);
    }
}

// The creation step's four shapes, and the tuning no level changes.
TEST_F(LevelCatalogueTest, CreationStepShapes) {
    struct Case {
        int level;
        glm::vec3 spot;
        float refillMin, refillMax;
    };
    // The cases sit on both sides of each change: the refill range goes from 4-8 to 3-6 at level 5
    // and to 2-4 at level 10, and is back at 4-8 for level 15. Level 3 differs from its neighbours
    // only in z.
    const Case cases[] = {
        {1, {13.0f, 0.0f, 8.48f}, 4.0f, 8.0f},  {2, {13.0f, 0.0f, 8.48f}, 4.0f, 8.0f},
        {4, {13.0f, 0.0f, 8.48f}, 4.0f, 8.0f},  {3, {13.0f, 0.0f, 7.0f}, 4.0f, 8.0f},
        {5, {13.0f, 0.0f, 8.48f}, 3.0f, 6.0f},  {6, {13.0f, 0.0f, 8.48f}, 3.0f, 6.0f},
        {7, {11.5f, 0.0f, 7.0f}, 3.0f, 6.0f},   {9, {11.5f, 0.0f, 7.0f}, 3.0f, 6.0f},
        {10, {11.5f, 0.0f, 7.0f}, 2.0f, 4.0f},  {13, {13.0f, 0.0f, 7.5f}, 2.0f, 4.0f},
        {14, {9.5f, 0.0f, 7.0f}, 2.0f, 4.0f},   {15, {13.22f, 0.0f, 8.7f}, 4.0f, 8.0f},
        {80, {25.18f, 0.0f, 8.3f}, 4.0f, 8.0f},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Level> level = LoadLevel(c.level);
        ASSERT_TRUE(level) << c.level;
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(level->GetCatPosition(), c.spot);
        EXPECT_EQ(level->GetMilkableMoodChangeMinTime(), c.refillMin);
        EXPECT_EQ(level->GetMilkableMoodChangeMaxTime(), c.refillMax);
        // From here on the expected values are the same for every case, so they stand in the loop
        // and not in the table.
        EXPECT_EQ(level->GetMilkableMoodChangeMinSpeed(), 1);
        EXPECT_EQ(level->GetMilkableMoodChangeMaxSpeed(), 4);
        EXPECT_EQ(level->dogAttackSeconds, 10);
        EXPECT_EQ(level->dogPauseAttackSeconds, 6);
        EXPECT_EQ(level->dogAttackSpeed, 1.2f);
    }
}

// A scene designer's stored values are replaced by the creation step.
TEST_F(LevelCatalogueTest, CreationStepOverwritesSceneValues) {
    engine::SceneManager::RegisterScene("Level (13)", [](engine::Scene& scene) {
        engine::GameObject* object = scene.CreateGameObject("Level");
        auto* level = object->AddComponent<Level_13>();
        // These values are set after AddComponent has returned. The test can pass only if the
        // creation step runs later than this builder, since it would otherwise be overwritten
        // itself.
        level->SetCatPosition({1.0f, 2.0f, 3.0f});
        level->dogAttackSeconds = 99;
        level->dogAttackSpeed = 9.0f;
        level->SetMilkableMoodChangeMaxTime(50.0f);
    });
    LoadNow("Level (13)");
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetCatPosition(), glm::vec3(13.0f, 0.0f, 7.5f));
    EXPECT_EQ(level->dogAttackSeconds, 10);
    EXPECT_EQ(level->dogAttackSpeed, 1.2f);
    EXPECT_EQ(level->GetMilkableMoodChangeMaxTime(), 4.0f);
}

TEST_F(LevelCatalogueTest, Level20CountsDownFrom12145) {
    const std::shared_ptr<Level> level = LoadLevel(20);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetTimerSeconds(), 12145.0f);
    // Level 21 is the first one past the 3 to 20 range, so it must report no countdown.
    EXPECT_EQ(LoadLevel(21)->GetTimerSeconds(), -1.0f);
}

TEST_F(LevelCatalogueTest, EveryChatMatchesChatsFile) {
    const json chats = ReadContent("chats.json");
    ASSERT_EQ(chats.at("levels").size(), 80u);
    int lines = 0;
    for (const json& script : chats.at("levels")) {
        const int n = script.at("level").get<int>();
        const std::shared_ptr<Level> level = LoadLevel(n);
        ASSERT_TRUE(level) << n;
        const std::vector<ChatMessage> messages = level->GetChatMessages();
        const json& expected = script.at("lines");
        // Equal sizes are required before the loop, because it indexes both lists with the same i.
        ASSERT_EQ(messages.size(), expected.size()) << "level " << n;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // Only "CAT" selects the cat; every other sender text is compared as the dog.
            const ChatSender sender = expected[i].at("sender").get<std::string>() == "CAT"
                                          ? ChatSender::CAT
                                          : ChatSender::DOG;
            EXPECT_EQ(messages[i], ChatMessage(sender, expected[i].at("text").get<std::string>()))
                << "level " << n << " line " << i + 1;
        }
        // Each script closes with this line from the dog. back() needs a non-empty list, so a
        // script must have at least one line.
        EXPECT_EQ(messages.back(), ChatMessage(ChatSender::DOG, "...")) << n;
        lines += static_cast<int>(messages.size());
    }
    // The total catches a line added to or dropped from both the file and the class, which the
    // comparison above would accept.
    EXPECT_EQ(lines, 406);
}

TEST_F(LevelCatalogueTest, ChatIsANewListOnEveryCall) {
    const std::shared_ptr<Level> level = LoadLevel(48);
    ASSERT_TRUE(level);
    std::vector<ChatMessage> first = level->GetChatMessages();
    // Both the text and the length of the first list are changed. If the level handed out a shared
    // list, the second call would show "changed" and three lines instead of four.
    first[0].SetMessage("changed");
    first.pop_back();
    const std::vector<ChatMessage> second = level->GetChatMessages();
    EXPECT_EQ(second.size(), 4u);
    EXPECT_NE(second[0].GetMessage(), "changed");
}

// Installed settings outlive a single test, so this fixture loads and installs the regular ones
// again after each test. Otherwise the short link lists used below would reach later tests.
class JokeUrlTest : public LevelSceneFixture {
  protected:
    void TearDown() override {
        engine::Settings::Install(engine::Settings::Load());
        LevelSceneFixture::TearDown();
    }
};

TEST_F(JokeUrlTest, ShippedLinksAreDistinctAndNameTheirLevel) {
    engine::Settings::Install(engine::Settings::Load());
    std::set<std::string> links;
    for (int n = 1; n <= LevelCatalogue::LEVEL_COUNT; ++n) {
        const std::string link = LoadLevel(n)->GetJokeUrl();
        // The ".png" right after the number keeps level 1 from matching the link of level 10:
        // "level-1.png" does not occur in "level-10.png".
        EXPECT_NE(link.find("level-" + std::to_string(n) + ".png"), std::string::npos) << link;
        links.insert(link);
    }
    EXPECT_EQ(links.size(), 80u);
}

TEST_F(JokeUrlTest, EntryOfTheSettingOrEmptyWhenMissing) {
    engine::Settings settings;
    // Level n reads entry n - 1. With two entries, levels 1 and 2 get a link, while level 3 falls
    // past the end and gets an empty string.
    settings.Set(engine::Settings::LEVEL_SHARE_LINKS,
                 std::vector<std::string>{"https://a/1.png", "https://a/2.png"});
    engine::Settings::Install(settings);
    EXPECT_EQ(LoadLevel(1)->GetJokeUrl(), "https://a/1.png");
    EXPECT_EQ(LoadLevel(2)->GetJokeUrl(), "https://a/2.png");
    EXPECT_EQ(LoadLevel(3)->GetJokeUrl(), "");

    engine::Settings none;
    // With an empty list even the first index is out of range, so level 1 has no link either.
    none.Set(engine::Settings::LEVEL_SHARE_LINKS, std::vector<std::string>{});
    engine::Settings::Install(none);
    EXPECT_EQ(LoadLevel(1)->GetJokeUrl(), "");
}

TEST_F(LevelCatalogueTest, FactoryRefusesNumbersOutsideTheCatalogue) {
    // The factory needs a game object, so it is called inside the scene builder, and these checks
    // run when LoadNow builds the scene. 0 and 81 are the nearest numbers outside 1 to 80.
    engine::SceneManager::RegisterScene("Odd", [](engine::Scene& scene) {
        engine::GameObject* object = scene.CreateGameObject("Level");
        EXPECT_EQ(LevelCatalogue::CreateLevelDefinition(*object, 0), nullptr);
        EXPECT_EQ(LevelCatalogue::CreateLevelDefinition(*object, 81), nullptr);
        // A refused number must also leave the object as it was, with no level component attached.
        EXPECT_EQ(object->GetComponent<Level>(), nullptr);
    });
    LoadNow("Odd");
    EXPECT_EQ(LevelCatalogue::Find(0), nullptr);
    EXPECT_EQ(LevelCatalogue::Find(81), nullptr);
    // The last valid number guards against a bound that is one too low. ASSERT comes first because
    // the next line dereferences the row.
    ASSERT_NE(LevelCatalogue::Find(80), nullptr);
    EXPECT_EQ(LevelCatalogue::Find(80)->level, 80);
}

}  // namespace
