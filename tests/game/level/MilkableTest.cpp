/*
 * Checks how sheep and cows gain and lose milk bottles, and what their count does to the mood
 * icon, the cats and the level. Animals are built bare on tagged objects, and a test then either
 * sets the bottle count by hand or lets engine frames run the refill. A manager, where one is
 * started, keeps the number of animals left, and emptying the last one wins the level. Because a
 * frame also starts new animals and refills them, the order of setting counts and running frames
 * matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/Cat.h"
#include "game/characters/Cow.h"
#include "game/characters/Sheep.h"
#include "game/level/CharactersManager.h"
#include "tests/game/level/LevelRunFixture.h"

using level_run_test::BareLevelManager;
using level_run_test::LevelRunFixture;

namespace {

// Stands in for a real cat and only counts the two calls an animal makes on it. The overrides do
// not call the base, so no cat behaviour runs during the checks.
class RecordingCat : public Cat {
    ENGINE_COMPONENT(RecordingCat)
  public:
    int stops = 0;
    int shocks = 0;
    void StopMilking() override { ++stops; }
    void StepBackAndSit() override { ++shocks; }
};

class MilkableTest : public LevelRunFixture {
  protected:
    // Each mood gets a sprite name of its own, so a wrong icon shows up as a wrong string. No
    // frame is run here, so the caller can still change the animal before its start step.
    template <class Animal>
    Animal* AddAnimal(const std::string& name = "Animal") {
        engine::GameObject* object = engine::CreateGameObject(name);
        object->SetTag(CharactersManager::MILKABLE_TAG);
        auto* animal = object->AddComponent<Animal>();
        animal->sunSprite = "sun";
        animal->sunCloudSprite = "sunCloud";
        animal->cloudSprite = "cloud";
        animal->rainSprite = "rain";
        animal->thunderSprite = "thunder";
        return animal;
    }
    // Call this after adding the animals: the frame it runs lets the manager count them. That
    // frame also refills the animals, so bottle counts set before it do not hold.
    BareLevelManager* StartManager() {
        auto* manager = engine::CreateGameObject("Manager")->AddComponent<BareLevelManager>();
        engine::Engine::Frame(1.0f / 60.0f);
        return manager;
    }
    static RecordingCat* AddCat() {
        return engine::CreateGameObject("Cat")->AddComponent<RecordingCat>();
    }
};

TEST_F(MilkableTest, MoodIconFollowsTheThresholdsOfEachKind) {
    struct Case {
        int bottles;
        const char* sheep;
        const char* cow;
    };
    // The sheep's icon changes at 8, 12, 16 and 20 bottles and the cow's at 10, 15, 20 and 25. A
    // threshold belongs to the worse mood: 19 bottles still give a sheep rain, 20 give thunder.
    const Case cases[] = {
        {0, "sun", "sun"},
        {7, "sun", "sun"},
        {8, "sunCloud", "sun"},
        {9, "sunCloud", "sun"},
        {10, "sunCloud", "sunCloud"},
        {11, "sunCloud", "sunCloud"},
        {12, "cloud", "sunCloud"},
        {15, "cloud", "cloud"},
        {16, "rain", "cloud"},
        {19, "rain", "cloud"},
        {20, "thunder", "rain"},
        {24, "thunder", "rain"},
        {25, "thunder", "thunder"},
    };
    auto* sheep = AddAnimal<Sheep>();
    auto* cow = AddAnimal<Cow>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottles);
        EXPECT_EQ(sheep->GetMoodSprite(c.bottles), c.sheep);
        EXPECT_EQ(cow->GetMoodSprite(c.bottles), c.cow);
    }
    EXPECT_EQ(cow->GetThunderThreshold(), 25);
    EXPECT_EQ(sheep->GetThunderThreshold(), 20);
}

TEST_F(MilkableTest, AFullAnimalRefusesAndShocksTheCat) {
    struct Case {
        const char* kind;
        int bottles;
        bool accepted;
        int after;
    };
    // An animal is full at its thunder threshold, 20 for a sheep and 25 for a cow. A refusal costs
    // it ten bottles, so 22 become 12, while an accepted start leaves the count alone.
    const Case cases[] = {
        {"sheep", 19, true, 19}, {"sheep", 20, false, 10}, {"sheep", 22, false, 12},
        {"cow", 24, true, 24},   {"cow", 25, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.bottles));
        // The cast gives both branches one type, since Cow and Sheep pointers do not convert to
        // each other.
        Milkable* animal = std::string(c.kind) == "cow" ? static_cast<Milkable*>(AddAnimal<Cow>())
                                                        : AddAnimal<Sheep>();
        animal->milkBottles = c.bottles;
        RecordingCat* cat = AddCat();

        EXPECT_EQ(animal->StartMilking(cat), c.accepted);
        EXPECT_EQ(animal->milkBottles, c.after);
        EXPECT_EQ(cat->stops, c.accepted ? 0 : 1);
        EXPECT_EQ(cat->shocks, c.accepted ? 0 : 1);
    }
}

TEST_F(MilkableTest, RefillMayPassTheThresholdThenStops) {
    auto* sheep = AddAnimal<Sheep>();
    sheep->moodChangeSpeed = 3;
    sheep->milkBottles = 19;

    // The limit is checked before adding and the sum is not cut back: 19 is below 20, so the full
    // step of 3 gives 22, and at 22 nothing more is added.
    sheep->IncreaseBottles();
    EXPECT_EQ(sheep->milkBottles, 22);
    sheep->IncreaseBottles();
    EXPECT_EQ(sheep->milkBottles, 22);
    EXPECT_FALSE(sheep->StartMilking(AddCat()));
    EXPECT_EQ(sheep->milkBottles, 12);
}

TEST_F(MilkableTest, AFreshAnimalRefillsAtOnceWithinTheLevelTuning) {
    level_run_test::TestLevel* level = AddLevel();
    level->SetMilkableMoodChangeMinTime(2.0f);
    level->SetMilkableMoodChangeMaxTime(4.0f);
    // Step and period may differ from animal to animal within the tuned ranges, so twenty fresh
    // pairs are tried.
    for (int i = 0; i < 20; ++i) {
        auto* sheep = AddAnimal<Sheep>();
        auto* cow = AddAnimal<Cow>();
        engine::Engine::Frame(1.0f / 60.0f);
        SCOPED_TRACE(i);
        // One refill comes with the first frame. A sheep goes from 4 bottles to between 5 and 7
        // and a cow from 5 to between 6 and 8, so the step is 1 to 3.
        EXPECT_GE(sheep->milkBottles, 5);
        EXPECT_LE(sheep->milkBottles, 7);
        EXPECT_GE(cow->milkBottles, 6);
        EXPECT_LE(cow->milkBottles, 8);
        EXPECT_GE(sheep->GetRefillPeriod(), 2.0f);
        EXPECT_LE(sheep->GetRefillPeriod(), 4.0f);
    }
}

TEST_F(MilkableTest, ANonPositiveRefillPeriodIsRaisedAndLogged) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::Log::Level level, const std::string& message) {
        if (level == engine::Log::Level::Warning) warnings.push_back(message);
    });
    level_run_test::TestLevel* level = AddLevel();
    level->SetMilkableMoodChangeMinTime(0.0f);
    level->SetMilkableMoodChangeMaxTime(0.0f);
    level->SetMilkableMoodChangeMinSpeed(1);
    level->SetMilkableMoodChangeMaxSpeed(2);
    auto* sheep = AddAnimal<Sheep>();

    // One second at the raised period brings about ten further bottles. The total of about 15
    // stays under the sheep's limit of 20, so the limit does not hide a missed refill.
    RunSeconds(1.0);
    // The sink holds a reference to the local vector and must be removed before that goes out of
    // scope.
    engine::Log::SetSink(nullptr);

    EXPECT_EQ(sheep->GetRefillPeriod(), Milkable::MIN_REFILL_PERIOD);
    // The raised period is reported once, not again with each refill.
    EXPECT_EQ(warnings.size(), 1u);
    // 4 bottles, one at once and one every 0.1 s for a second.
    EXPECT_GE(sheep->milkBottles, 4 + 10);
}

TEST_F(MilkableTest, AnAnimalMilkedEmptyCountsOffOnceAndLeavesSmoke) {
    engine::GameObject* smoke = engine::CreateGameObject("Smoke");
    smoke->SetActive(false);
    auto* sheep = AddAnimal<Sheep>("Sheep");
    // A second animal keeps the level going. Milking the only one empty would win it and set the
    // time scale to 0.
    AddAnimal<Sheep>("Other");
    sheep->smoke = smoke;
    sheep->GetTransform().SetPosition({2, 0, 3});
    BareLevelManager* manager = StartManager();
    ASSERT_EQ(manager->milkables, 2);
    RecordingCat* first = AddCat();
    RecordingCat* second = AddCat();
    sheep->AddMilkingCat(first);
    sheep->AddMilkingCat(second);

    sheep->milkBottles = 3;
    // Both cats' steps land in the same frame.
    sheep->IncreaseBottles(-LevelManager::DEFAULT_MILK_QUANTITY);
    sheep->IncreaseBottles(-LevelManager::DEFAULT_MILK_QUANTITY);
    sheep->IncreaseBottles(-LevelManager::DEFAULT_MILK_QUANTITY);

    // Steps that come after the animal is empty must change nothing: the manager drops from 2 to 1
    // just once, and each cat is told to stop once.
    EXPECT_EQ(manager->milkables, 1);
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->stops, 1);
    engine::GameObject* puff = nullptr;
    // The puff carries the template's name, so the template has to be skipped by its address.
    for (engine::GameObject* root : engine::detail::AllRootObjects())
        if (root->GetName() == "Smoke" && root != smoke) puff = root;
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->IsActiveSelf());
    // The puff appears half a unit above the animal's position of (2, 0, 3).
    EXPECT_EQ(puff->GetTransform().GetPosition(), glm::vec3(2, 0.5f, 3));
    EXPECT_EQ(puff->GetTransform().GetLocalScale(), glm::vec3(0.3f));

    // These references turn false once their object is destroyed, whereas raw pointers could not
    // be tested after the frame.
    const engine::Ref<engine::GameObject> animalRef(&sheep->GetGameObject());
    const engine::Ref<engine::GameObject> puffRef(puff);
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_FALSE(animalRef);
    EXPECT_TRUE(puffRef);
    RunSeconds(1.6);
    EXPECT_FALSE(puffRef);
}

TEST_F(MilkableTest, MilkingTheLastAnimalEmptyWins) {
    auto* sheep = AddAnimal<Sheep>();
    StartManager();
    // Set after the manager's frame, because that frame also brings the first refill and would
    // change the count.
    sheep->milkBottles = 2;
    sheep->IncreaseBottles(-2);
    // Winning is recognised by the stopped game time.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

TEST_F(MilkableTest, CowStartsWithFiveBottles) {
    auto* cow = AddAnimal<Cow>();
    // Starting from 1 shows that the 5 comes from SetUpAnimal and is not left over from before.
    cow->milkBottles = 1;
    cow->moodChangeSpeed = 0;
    cow->SetUpAnimal();
    cow->CancelInvoke();
    EXPECT_EQ(cow->milkBottles, 5);
}

}  // namespace
