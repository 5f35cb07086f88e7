/*
 * Plays shipped farm levels and checks two hazards in them: a gas cow's cloud that makes the cat
 * dizzy, and a ham that draws a dog to eat it. A test loads a level through PlayLevel, finds its
 * animals by tag, moves the cat next to them and runs frames until the effect should show. The
 * characters come from the scene itself, so the tests also depend on the chosen levels holding a
 * gas cow or a dog.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/GameScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/characters/Cow.h"
#include "game/characters/Dog.h"
#include "game/characters/Ham.h"
#include "game/characters/MyCat.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "tests/support/EngineFixture.h"

namespace {

// The hazards as the shipped level scenes build them.
class FarmHazardsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        engine::AudioDevice::Install(std::make_shared<engine::HeadlessAudioDevice>());
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
    }
    // The audio device is removed last, so it is still installed while the base fixture tears
    // down.
    void TearDown() override {
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        EngineFixture::TearDown();
        engine::AudioDevice::Install(nullptr);
    }
    // Returns null when the level has no cat, so callers assert on it first. The cat belongs to
    // the loaded scene and is good only until another one is loaded.
    static MyCat* PlayLevel(int level) {
        LoadNow(Utils::GetLevelSceneName(level));
        RunFrames(3);
        return MyCat::singleton.Get();
    }
};

TEST_F(FarmHazardsTest, AGasCowsCloudConfusesACatBehindIt) {
    MyCat* cat = PlayLevel(57);
    ASSERT_NE(cat, nullptr);
    const std::vector<engine::GameObject*> clouds = engine::FindGameObjectsWithTag(Cow::GAS_TAG);
    ASSERT_FALSE(clouds.empty());
    engine::GameObject* gas = clouds.front();
    Cow* cow = gas->GetComponentInParent<Cow>();
    ASSERT_NE(cow, nullptr);
    const engine::Transform& cowTransform = cow->GetTransform();
    bool confused = false;
    // Gives the cloud up to 180 frames, 3 seconds at 60 a second, and stops at the first frame in
    // which the cat is dizzy. The cat is put back behind the cloud before a frame runs, so neither
    // the cow's walking nor the cat's own movement can part them.
    for (int frame = 0; frame < 180 && !confused; ++frame) {
        // The cat stands a metre behind the cow's tail.
        cat->GetTransform().SetPosition(gas->GetTransform().GetPosition() -
                                        cowTransform.GetForward() * 1.0f -
                                        glm::vec3(0.0f, 0.5f, 0.0f));
        engine::Engine::Frame(1.0f / 60.0f);
        confused = cat->cowGasDizziness;
    }
    EXPECT_TRUE(confused);
}

TEST_F(FarmHazardsTest, ADogEatsTheHamTheBoosterDrops) {
    MyCat* cat = PlayLevel(12);  // dogs, and no first-visit hint to close
    ASSERT_NE(cat, nullptr);
    LevelManager* manager = LevelManager::singleton.Get();
    ASSERT_NE(manager, nullptr);
    const std::vector<engine::GameObject*> dogs = engine::FindGameObjectsWithTag("Dog");
    ASSERT_FALSE(dogs.empty());
    Dog* dog = dogs.front()->GetComponent<Dog>();
    ASSERT_NE(dog, nullptr);
    cat->GetTransform().SetPosition(dog->GetTransform().GetPosition() +
                                    glm::vec3(2.0f, 0.0f, 0.0f));
    // The booster spends one ham from this count, so there must be at least one to begin with.
    const int hams = CustomPlayerPrefs::GetCachedHams();
    ASSERT_GT(hams, 0);
    manager->SelectHam();
    EXPECT_EQ(CustomPlayerPrefs::GetCachedHams(), hams - 1);
    std::vector<Ham*> placed;
    for (Ham* ham : engine::FindObjectsOfType<Ham>())
        if (ham->GetGameObject().IsActiveInHierarchy()) placed.push_back(ham);
    ASSERT_EQ(placed.size(), 1u) << "the booster places the one live ham";
    // Held as a Ref and not as a raw pointer, because the ham may be destroyed during the 4
    // seconds. The Ref can then be tested, where a raw pointer would dangle.
    engine::Ref<Ham> ham = placed.front();
    RunSeconds(4.0);
    ASSERT_TRUE(ham) << "eaten for 10 s, not gone after 4";
    ASSERT_NE(ham->dog.Get(), nullptr);
    EXPECT_TRUE(ham->dog->IsEating());
    EXPECT_EQ(ham->GetTransform().GetParent(), &ham->dog->GetTransform()) << "held in the mouth";
}

}  // namespace
