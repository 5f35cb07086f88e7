/*
 * Tests two ways for a component to claim a static singleton in Awake when several copies exist.
 * In both, the first claimant wins and a later duplicate's component is removed. A
 * ClaimFirstInstance holder goes away with its scene and the next scene's copy takes over, while a
 * ClaimPersistentInstance holder survives the load. Two small scenes, each with one component of
 * either kind, let the tests observe this across loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Filled by Manager::Start in the order of starting, which shows that a duplicate was removed
// before it could start.
std::vector<std::string> startedManagers;

class Manager : public engine::Component {
    ENGINE_COMPONENT(Manager)
  public:
    static inline engine::Ref<Manager> singleton;
    // The claim is made in Awake because that runs before Start, so a losing duplicate can be
    // taken away without ever starting.
    void Awake() override { engine::ClaimFirstInstance(singleton, *this); }
    void Start() override { startedManagers.push_back(GetGameObject().GetName()); }
};

class Keeper : public engine::Component {
    ENGINE_COMPONENT(Keeper)
  public:
    static inline engine::Ref<Keeper> singleton;
    // On success this also keeps the object alive across scene loads.
    void Awake() override { engine::ClaimPersistentInstance(singleton, *this); }
};

class FirstInstanceTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        startedManagers.clear();
        // The singletons and the list are static and outlive a test, so a claim left from the
        // previous one has to be cleared.
        Manager::singleton = nullptr;
        Keeper::singleton = nullptr;
        for (const char* name : {"A", "B"}) {
            engine::SceneManager::RegisterScene(
                std::string("Scenes/") + name, [name = std::string(name)](engine::Scene& scene) {
                    scene.CreateGameObject("manager " + name)->AddComponent<Manager>();
                    scene.CreateGameObject("keeper " + name)->AddComponent<Keeper>();
                });
        }
    }
};

TEST_F(FirstInstanceTest, ALaterDuplicateNeverStartsAndRemovesOnlyItsComponent) {
    engine::GameObject* first = engine::CreateGameObject("first");
    Manager* winner = first->AddComponent<Manager>();
    engine::GameObject* second = engine::CreateGameObject("second");
    // Held through a Ref because the component is about to be destroyed: the Ref then tests false,
    // where a raw pointer would dangle.
    engine::Ref<Manager> duplicate(second->AddComponent<Manager>());
    RunFrames(2);

    EXPECT_EQ(Manager::singleton.Get(), winner);
    EXPECT_FALSE(duplicate) << "the duplicate's component is gone";
    EXPECT_FALSE(second->IsDestroyed()) << "its object stays";
    EXPECT_EQ(startedManagers, std::vector<std::string>{"first"});
}

TEST_F(FirstInstanceTest, TheNextSceneReplacesAnUnloadedManagerButKeepsTheFirstPersistentOne) {
    LoadNow("A");
    // Kept as a raw pointer to compare identity after the next load; a replacement by B's keeper
    // would give another address.
    Keeper* keeper = Keeper::singleton.Get();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetGameObject().GetName(), "keeper A");

    LoadNow("B");
    RunFrames(1);
    EXPECT_EQ(Manager::singleton->GetGameObject().GetName(), "manager B");
    EXPECT_EQ(Keeper::singleton.Get(), keeper) << "kept across the load; B's copy gave way";
    // Passing true includes inactive objects, so a duplicate that was merely switched off would be
    // counted as well.
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_EQ(startedManagers, (std::vector<std::string>{"manager A", "manager B"}));
}

}  // namespace
