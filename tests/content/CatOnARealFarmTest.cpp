// The player's cat on a shipped level scene, with the scene's own body,
// collider and agent values: the opening drop, a shock's step-back, and a
// throw through the coordinator with its respawn and its life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/characters/CustomAIPath.h"
#include "game/characters/MyCat.h"
#include "game/characters/TerrainUtils.h"
#include "game/level/CharactersManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "tests/support/EngineFixture.h"

namespace {

// Game time advanced by one driven frame, so 60 frames make one second in the loops below.
constexpr float FRAME = 1.0f / 60.0f;
// Level 25 brings the tractor.
constexpr int LEVEL = 25;

class CatOnARealFarmTest : public testing_support::EngineFixture {
  protected:
    // Gives the test an in-memory store and cleared static state, then loads the level and takes
    // its cat. The store is replaced before the caches are reset and written to, and the tutorial
    // must be marked complete before the load to keep its hint away.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        CustomPlayerPrefs::CompleteLevelTutorial(LEVEL);  // no hint over the farm
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
        LoadNow(Utils::GetLevelSceneName(LEVEL));
        cat = MyCat::singleton.Get();
        ASSERT_NE(cat, nullptr);
    }
    // The level and the navigation mesh are reachable through static state, so they are cleared
    // here to keep this scene's objects out of the next test.
    void TearDown() override {
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
    }

    float Ground() const { return TerrainUtils::GetTerrainHeight(Position()); }
    glm::vec3 Position() const { return cat->GetTransform().GetPosition(); }
    float HeightAboveGround() const { return Position().y - Ground(); }
    // Leaves height out, so a straight fall measures 0. From (0, 5, 0) to (3, 0, 4) the result is
    // 5.
    static float Horizontal(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    // Seconds of game time until the cat stands on the ground (at most `limit`).
    float SecondsToLand(float limit = 10.0f) {
        float seconds = 0.0f;
        // A gap of up to 0.05 m counts as landed, and a cat already down gives 0. On a timeout the
        // result is about the limit, which fails the upper bounds of the tests that check it.
        while (HeightAboveGround() > 0.05f && seconds < limit) {
            engine::Engine::Frame(FRAME);
            seconds += FRAME;
        }
        return seconds;
    }

    MyCat* cat = nullptr;
};

TEST_F(CatOnARealFarmTest, TheOpeningDropFallsLikeACatThenTheCatWalks) {
    const glm::vec3 start = Position();
    EXPECT_GT(HeightAboveGround(), 4.0f) << "dropped from above the start spot";
    // A tap before landing gives its order; the walk waits for the ground.
    CharactersManager::singleton->CreateTouchObjectAndMoveCatPosition(start + glm::vec3(2, 0, 0));
    std::vector<float> heights;
    const float seconds = SecondsToLand();
    std::printf("[ info ] opening drop: %.2f s, %.2f m sideways\n", seconds,
                Horizontal(Position(), start));
    // Under standard gravity a 5 m fall takes sqrt(2 * 5 / 9.81), about 1.01 s, which sits inside
    // the two bounds.
    EXPECT_GT(seconds, 0.8f) << "a visible fall, not a snap to the ground";
    EXPECT_LT(seconds, 1.3f) << "about a free fall of 5 m (1.0 s)";
    EXPECT_LT(Horizontal(Position(), start), 0.3f) << "no walking in the air";
    engine::Engine::Frame(FRAME);
    // One more second lets the order given in the air take effect; the check asks for 0.5 m of the
    // 2 m ordered.
    for (int i = 0; i < 60; ++i) engine::Engine::Frame(FRAME);
    EXPECT_GT(Horizontal(Position(), start), 0.5f) << "the walk follows the landing";
}

TEST_F(CatOnARealFarmTest, AShockStepsTheCatBackAboutAMetreAndItStops) {
    SecondsToLand();
    // Two seconds for the cat to settle, so that the slide measured below belongs to the
    // step-back.
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(FRAME);
    const glm::vec3 before = Position();
    cat->StepBackAndSit();
    float moving = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += FRAME) {
        const glm::vec3 at = Position();
        engine::Engine::Frame(FRAME);
        // Keeps the end of the last frame with more than 1 mm of movement, so a brief halt is not
        // taken for rest. At 60 frames a second that threshold is a speed of 0.06 m/s.
        if (Horizontal(Position(), at) > 0.001f) moving = t + FRAME;
    }
    const float slide = Horizontal(Position(), before);
    std::printf("[ info ] step-back: %.2f m in %.2f s\n", slide, moving);
    EXPECT_GT(slide, 0.5f);
    EXPECT_LT(slide, 1.5f);
    EXPECT_LT(moving, 1.0f) << "at rest by the end of the shock";
    EXPECT_FALSE(cat->steppingBack);
}

// The throw of a tractor hit, through the coordinator as the hazards call it.
TEST_F(CatOnARealFarmTest, AThrowFliesItsWholeFlightThenTheCatFallsBackAndALifeGoes) {
    SecondsToLand();
    const glm::vec3 start = Level::GetSingleton()->GetCatPosition();
    // An arrival leaves a sit pending for 3 s; the throw comes 2 s into it.
    CharactersManager::singleton->CreateTouchObjectAndMoveCatPosition(start + glm::vec3(2, 0, 0));
    // The walk gets at most 120 frames, or 2 s. The further 2 s below then leave about one second
    // of the pending sit, which would fall inside the flight.
    for (int i = 0; i < 120 && cat->moving; ++i) engine::Engine::Frame(FRAME);
    ASSERT_FALSE(cat->moving) << "the cat did not arrive";
    for (float t = 0.0f; t < 2.0f; t += FRAME) engine::Engine::Frame(FRAME);

    engine::GameObject* tractor = engine::FindWithTag("tractor");
    ASSERT_NE(tractor, nullptr) << "level " << LEVEL << " has a tractor";
    // Read before the hit, so the later checks compare against this count and need no fixed
    // starting number of lives.
    const int lives = CustomPlayerPrefs::GetCachedLives();
    const float contact = engine::Time::time;
    CharactersManager::singleton->TractorCollide(tractor->GetTransform().GetPosition(), cat);
    ASSERT_TRUE(cat->flying);

    engine::TestDriver driver(FRAME);
    bool tapped = false;
    // Ends 0.05 s, three frames, ahead of the stop, so the last pass through the loop still checks
    // a cat in flight.
    while (engine::Time::time - contact < CharactersManager::THROW_STOP_DELAY - 0.05f) {
        if (!tapped && engine::Time::time - contact > 1.2f) {
            // A tap on the farm mid-flight gives no order.
            driver.TapWorld(start.x, Ground(), start.z);
            tapped = true;
        }
        engine::Engine::Frame(FRAME);
        ASSERT_TRUE(cat->flying) << engine::Time::time - contact << " s into the flight";
        ASSERT_FALSE(cat->aiPath->GetCanMove()) << "the agent steers a flying cat";
    }
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), lives) << "no life before 2 s";

    // The extra half frame carries the loop past the delay even when the summed frame times land
    // slightly short of it.
    while (engine::Time::time - contact < CharactersManager::LOSE_A_LIFE_DELAY + FRAME / 2)
        engine::Engine::Frame(FRAME);
    EXPECT_FALSE(cat->flying);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), lives - 1) << "one life, 2 s after the hit";
    EXPECT_LT(Horizontal(Position(), start), 0.5f) << "back over the start spot";
    EXPECT_GT(HeightAboveGround(), 4.0f) << "dropped from above";
    // The respawn has the same bounds as the opening drop, since both begin more than 4 m above
    // the ground.
    const float fall = SecondsToLand();
    std::printf("[ info ] respawn drop: %.2f s\n", fall);
    EXPECT_GT(fall, 0.8f) << "the respawn shows its fall";
    EXPECT_LT(fall, 1.3f);
}

}  // namespace
