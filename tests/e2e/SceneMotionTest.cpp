/*
 * Runs shipped levels headless and judges movement from the JSON lines that print-scene writes.
 * The hazard tests take the samples of one object from Samples and reduce them with Travel, EverOn
 * and BoolSets to a distance or a mood. The last test writes its own script and compares three
 * moments of the cat and the camera. The seed is the same in each run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

// The hazards of the shipped farms move and change their mood on their
// own: print-scene, once a second over 20 s of a level, shows it.
class SceneMotionTest : public ::testing::Test {
  protected:
    // The process id keeps parallel runs apart. Tests within one process share the name, so the
    // folder is emptied first.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("purlocat-motion-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The print-scene lines of one object, one per sample.
    std::vector<nlohmann::json> Samples(int level, const std::string& setUp,
                                        const std::string& path) {
        const fs::path script = dir / "script.txt";
        std::ofstream file(script);
        file << setUp;
        for (int second = 0; second < 20; ++second) file << "wait 1\nprint-scene\n";
        // Closing writes out the buffered text before the game opens the script.
        file.close();
        const auto run =
            e2e::RunGame("--headless --level " + std::to_string(level) + " --seed 3 --data-dir " +
                         dir.string() + " --script " + script.string());
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The callers' check of the sample count stops a test whose run gave too little.
        EXPECT_EQ(run.exitCode, 0) << run.out.substr(0, 400);
        std::vector<nlohmann::json> samples;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // With exceptions off, a line that is not JSON becomes a discarded value, which
            // is_object turns away. That check must come first, as value() throws on anything but
            // an object.
            const auto object = nlohmann::json::parse(line, nullptr, false);
            if (object.is_object() && object.value("path", "") == path) samples.push_back(object);
        }
        return samples;
    }
    // The greatest straight distance on the ground between two samples, height left out; it is not
    // the length of the path. Samples at (0, 0), (3, 4) and (0, 0) give 5, so a hazard that
    // returns to its start still counts as moving. No samples, or one, give 0.
    static float Travel(const std::vector<nlohmann::json>& samples) {
        float longest = 0.0f;
        for (const auto& a : samples)
            for (const auto& b : samples) {
                const float dx = a["position"][0].get<float>() - b["position"][0].get<float>();
                const float dz = a["position"][2].get<float>() - b["position"][2].get<float>();
                longest = std::max(longest, std::sqrt(dx * dx + dz * dz));
            }
        return longest;
    }
    // Each distinct set of bools that was on, as a text.
    static std::set<std::string> BoolSets(const std::vector<nlohmann::json>& samples) {
        // The sets are compared as text, so the same names in another order would count as another
        // set. A sample without bools adds "null".
        std::set<std::string> sets;
        for (const auto& sample : samples)
            sets.insert(sample.value("bools", nlohmann::json()).dump());
        return sets;
    }
    // True when at least one sample has the bool in the wanted state. Off means the name is
    // missing from the list, so a sample without bools counts as off; with no samples the answer
    // is false either way.
    static bool EverOn(const std::vector<nlohmann::json>& samples, const std::string& name,
                       bool on) {
        for (const auto& sample : samples) {
            const auto bools = sample.value("bools", nlohmann::json::array());
            if ((std::find(bools.begin(), bools.end(), name) != bools.end()) == on) return true;
        }
        return false;
    }

    fs::path dir;
};

TEST_F(SceneMotionTest, TheDogOfLevel5WandersAndTurnsAngryAndCalm) {
    const auto dog = Samples(5, "", "LevelObjects/Dog (1)");
    // Stops here on a wrong count, because front() on an empty vector is undefined.
    ASSERT_EQ(dog.size(), 20u);
    EXPECT_EQ(dog.front()["tag"], "Dog");
    EXPECT_GT(Travel(dog), 2.0f);
    EXPECT_TRUE(EverOn(dog, "attackMood", true));
    EXPECT_TRUE(EverOn(dog, "attackMood", false));
    // Turning attackMood on and off accounts for two sets; a third needs another bool to change as
    // well.
    EXPECT_GE(BoolSets(dog).size(), 3u);
}

TEST_F(SceneMotionTest, TheLizardOfLevel17Roams) {
    // A first visit shows the level's tutorial pages first, on real time.
    const auto lizard = Samples(17, "wait-real 15\n", "LevelObjects/Lizard (1)");
    // The wait before the sampling prints no scene, so the count is still 20.
    ASSERT_EQ(lizard.size(), 20u);
    EXPECT_GT(Travel(lizard), 2.0f);
    EXPECT_TRUE(EverOn(lizard, "walk", true));
}

TEST_F(SceneMotionTest, TheTractorOfLevel25DrivesItsRoute) {
    const auto tractor = Samples(25, "", "LevelObjects/Tractor");
    ASSERT_EQ(tractor.size(), 20u);
    EXPECT_EQ(tractor.front()["tag"], "tractor");
    EXPECT_GT(Travel(tractor), 5.0f);
}

// A first visit of level 1 from a fresh store: the tutorial's pages run out
// on real time, then a tap on the ground sends the cat walking and the level
// camera follows it.
TEST_F(SceneMotionTest, AfterLevel1sTutorialATapSendsTheCatAndTheCameraFollows) {
    const fs::path script = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(script) << "print-scene\n"
                             "wait-real 14\n"  // four pages of 3 s each
                             "print-scene\n"
                             "tap-world 20 0 18\n"
                             "wait 2\n"
                             "print-scene\n";
    const auto run = e2e::RunGame("--headless --level 1 --seed 3 --data-dir " + dir.string() +
                                  " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 400);
    // Each print-scene starts again from the scene's first root, the camera.
    std::vector<nlohmann::json> camera, cat;
    // One entry for each camera line, that is, for each print-scene. A tutorial line marks the
    // latest entry, which relies on the camera being printed first.
    std::vector<bool> tutorialShown;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::json::parse(line, nullptr, false);
        if (!object.is_object()) continue;
        const std::string path = object.value("path", "");
        if (path == "Main Camera") {
            camera.push_back(object);
            tutorialShown.push_back(false);
        } else if (path == "LevelObjects/MyCat") {
            cat.push_back(object);
        } else if (path == "Canvas/ModalsCanvas/LevelTutorial" && !tutorialShown.empty()) {
            tutorialShown.back() = true;
        }
    }
    ASSERT_EQ(camera.size(), 3u);
    ASSERT_EQ(cat.size(), 3u);
    EXPECT_EQ(tutorialShown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(camera[0]["position"], camera[1]["position"]) << "still while the pages show";
    EXPECT_EQ(cat[2]["bools"], nlohmann::json::array({"walk"}));
    // Signed, later minus earlier, so walking the wrong way along z fails where a plain distance
    // would pass.
    const auto dz = [](const nlohmann::json& a, const nlohmann::json& b) {
        return b["position"][2].get<float>() - a["position"][2].get<float>();
    };
    EXPECT_GT(dz(cat[1], cat[2]), 3.0f) << "the cat walks towards the tap";
    EXPECT_GT(dz(camera[1], camera[2]), 3.0f) << "the camera comes along";
}

}  // namespace
