// The level definition base: its creation step, its base answers and the
// singleton that outlives its scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "game/levels/CatalogueLevels.h"
#include "tests/game/level/LevelTestSupport.h"

namespace {

using level_testing::LevelSceneFixture;

// A definition that sets nothing beyond the base.
class BareLevel final : public Level {
    ENGINE_COMPONENT(BareLevel)
  public:
    int GetLevel() const override { return 42; }
    std::string GetJokeUrl() const override { return "bare"; }
    float GetTwoStarsTime() const override { return 2.0f; }
    float GetThreeStarsTime() const override { return 1.0f; }
};

class LevelSingletonTest : public LevelSceneFixture {};

TEST_F(LevelSingletonTest, BaseValuesAndAnswers) {
    // The builder runs while the scene loads, and the checks inside it see the component after it
    // is added but before its creation step.
    engine::SceneManager::RegisterScene("Bare", [](engine::Scene& scene) {
        auto* level = scene.CreateGameObject("Level")->AddComponent<BareLevel>();
        // The refill values hold before the creation step runs.
        EXPECT_EQ(level->GetMilkableMoodChangeMinTime(), 4.0f);
        EXPECT_EQ(level->GetMilkableMoodChangeMaxTime(), 8.0f);
        // Both writes are expected to be lost: the creation step runs later and sets the position
        // to (13, 0, 8.48) and the pause to 6 seconds, as the checks after the load show.
        level->SetCatPosition({0.0f, 0.0f, 0.0f});
        level->dogPauseAttackSeconds = 0;
    });
    LoadNow("Bare");
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetLevel(), 42);
    EXPECT_EQ(level->GetCatPosition(), glm::vec3(13.0f, 0.0f, 8.48f));
    EXPECT_EQ(level->dogAttackSeconds, 10);
    EXPECT_EQ(level->dogPauseAttackSeconds, 6);
    EXPECT_EQ(level->dogAttackSpeed, 1.2f);
    EXPECT_EQ(level->GetMilkableMoodChangeMinTime(), 4.0f);
    EXPECT_EQ(level->GetMilkableMoodChangeMaxTime(), 8.0f);
    EXPECT_EQ(level->GetMilkableMoodChangeMinSpeed(), 1);
    EXPECT_EQ(level->GetMilkableMoodChangeMaxSpeed(), 4);
    EXPECT_EQ(level->GetTimerSeconds(), -1.0f);
    EXPECT_FALSE(level->HasTutorial());

    // The size is asserted before the first element is read, since indexing an empty vector would
    // be undefined.
    const std::vector<ChatMessage> chat = level->GetChatMessages();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0], ChatMessage(ChatSender::CAT, "Congratulations! Level complete!"));
}

TEST_F(LevelSingletonTest, ReadableAfterItsSceneIsUnloaded) {
    // Held weakly so that the test does not keep the definition alive itself. The lock further
    // down matches only if another owner still holds the object after the scene is gone.
    const std::weak_ptr<Level> loaded = LoadLevel(37);
    LoadEmptyWinScene();
    const std::shared_ptr<Level>& level = Level::GetSingleton();
    ASSERT_TRUE(level);
    EXPECT_EQ(level, loaded.lock());
    // Destroyed is a state of the component and does not mean its memory is freed, so the getters
    // below can still be called.
    EXPECT_TRUE(level->IsDestroyed());
    EXPECT_EQ(level->GetLevel(), 37);
    // Levels count from 1 and the list from 0, so level 37 reads entry 36.
    EXPECT_EQ(level->GetJokeUrl(),
              engine::Settings::Current().GetStringList(engine::Settings::LEVEL_SHARE_LINKS)[36]);
    EXPECT_EQ(level->GetChatMessages().back().GetMessage(), "...");
    // Engine reset drops every scene; the definition's answers still stand.
    engine::Engine::Reset();
    EXPECT_EQ(Level::GetSingleton()->GetLevel(), 37);
}

TEST_F(LevelSingletonTest, DefinitionOfAnUnloadedSceneIsReplaced) {
    // Level 3's definition is already destroyed when level 4 loads, so the new one takes its place
    // instead of stepping aside as a duplicate.
    LoadLevel(3);
    LoadEmptyWinScene();
    const std::shared_ptr<Level> next = LoadLevel(4);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetLevel(), 4);
    EXPECT_FALSE(next->IsDestroyed());
}

TEST_F(LevelSingletonTest, SecondDefinitionInTheSameSceneRemovesItsOwnComponent) {
    // Built by hand because LoadLevel puts a single definition in a scene. The first one added,
    // Level_1, is expected to stay registered.
    engine::SceneManager::RegisterScene("Level (1)", [](engine::Scene& scene) {
        scene.CreateGameObject("First")->AddComponent<Level_1>();
        scene.CreateGameObject("Second")->AddComponent<Level_2>();
    });
    LoadNow("Level (1)");
    RunFrames(1);
    ASSERT_TRUE(Level::GetSingleton());
    EXPECT_EQ(Level::GetSingleton()->GetLevel(), 1);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    engine::GameObject* second = scene->FindByPath("Second");
    ASSERT_NE(second, nullptr);
    // The lookup by base type would find a definition of any level, and the object itself was
    // found above, so only the component has gone.
    EXPECT_EQ(second->GetComponent<Level>(), nullptr);
    EXPECT_NE(scene->FindByPath("First")->GetComponent<Level_1>(), nullptr);
}

// A duplicate added later, outside the scene load, also steps aside.
TEST_F(LevelSingletonTest, LateDuplicateStepsAside) {
    const std::shared_ptr<Level> first = LoadLevel(5);
    engine::GameObject* other = engine::CreateGameObject("Other");
    auto* duplicate = other->AddComponent<Level_9>();
    // Its creation step still ran in full.
    EXPECT_EQ(duplicate->GetCatPosition(), glm::vec3(11.5f, 0.0f, 7.0f));
    // The duplicate is removed by the end of this frame, so its pointer must not be used after
    // this line.
    RunFrames(1);
    EXPECT_EQ(Level::GetSingleton(), first);
    EXPECT_EQ(other->GetComponent<Level>(), nullptr);
    EXPECT_FALSE(other->IsDestroyed());
}

// A definition destroyed in its own scene no longer counts as registered.
TEST_F(LevelSingletonTest, DestroyedDefinitionCountsAsAbsent) {
    const std::shared_ptr<Level> first = LoadLevel(5);
    // The shared pointer still keeps the destroyed definition in memory, so a replacement can
    // register only if the destroyed state is looked at and not just whether the pointer is empty.
    engine::Destroy(first.get());
    RunFrames(1);
    auto* replacement = engine::CreateGameObject("Other")->AddComponent<Level_8>();
    // No frame is run before this check: outside a scene load the component registers while it is
    // being added.
    EXPECT_EQ(Level::GetSingleton().get(), replacement);
}

}  // namespace
