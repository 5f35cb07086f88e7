// A duel on the shipped level scenes: the rival's set-up and choices, the
// shared milk quantity, the result and its stars, and no lives at stake.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/GameScenes.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/characters/CatEnemy.h"
#include "game/characters/Dog.h"
#include "game/characters/MyCat.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/level/Milkable.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/ui/ClipNames.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
const std::string POPUP = "Canvas/ModalsCanvas/DuelFinishPopUp/Window/";

// The game keeps much of its state in statics that outlive a scene and a test, so this fixture
// clears them before a test and puts back the ones a duel changes afterwards.
class DuelSceneTest : public testing_support::EngineFixture {
  protected:
    // The in-memory store goes in before the caches are reset, so values cached afterwards come
    // from this test's own store. The singletons are cleared and the scenes registered before a
    // test loads a level.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        sound = std::make_shared<engine::HeadlessAudioDevice>();
        engine::AudioDevice::Install(sound);
        // Setting up a duel writes the rival's speed into this static, 3.5 on easy, so the value
        // found here is kept for TearDown to put back.
        savedSpeed = Cat::defaultMoveSpeed;
        content::RegisterGameScenes();
    }
    // Undoes what a test may leave in statics: the shared speed, a milk quantity raised by a
    // mushroom, and the chosen difficulty. Without this the next test would start from the last
    // duel's values.
    void TearDown() override {
        Cat::defaultMoveSpeed = savedSpeed;
        LevelManager::milkQuantity = LevelManager::DEFAULT_MILK_QUANTITY;
        StaticDTO::ResetForTests();
        Level::SetSingleton(nullptr);
        engine::NavMesh::SetCurrent(nullptr);
        engine::AudioDevice::Install(nullptr);
        EngineFixture::TearDown();
    }

    // Loads a level as a duel. The level type and difficulty must be in StaticDTO before the load,
    // and the two frames let the scene set itself up. The reference belongs to the loaded scene,
    // so it is good only until the next load.
    DuelLevelManager& Duel(std::optional<std::string> difficulty, int level = 5) {
        StaticDTO::SetLevelType(LevelTypeEnum::DUEL);
        StaticDTO::SetDifficulty(std::move(difficulty));
        driver.LoadScene("Level (" + std::to_string(level) + ")");
        driver.RunFrames(2);
        DuelLevelManager* duel = DuelLevelManager::singleton.Get();
        EXPECT_NE(duel, nullptr);
        return *duel;
    }
    // A path that finds no object counts as hidden, just like an object switched off itself or
    // through a parent. A false result therefore does not prove that the object exists.
    bool Shown(const std::string& path) const {
        const engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }
    // Goes by a popup's own IsActive and not by its presence, since the scenes hold popups that
    // are hidden until needed.
    int OpenPopUps() const {
        int open = 0;
        for (const OneButtonPopUp* popUp : engine::FindObjectsOfType<OneButtonPopUp>(true))
            open += popUp->IsActive() ? 1 : 0;
        return open;
    }

    engine::TestDriver driver{FRAME};
    std::shared_ptr<engine::HeadlessAudioDevice> sound;
    float savedSpeed = 4.5f;
};

TEST_F(DuelSceneTest, SetUpShowsTheScoresAndDropsTheRivalBehindTheStart) {
    DuelLevelManager& duel = Duel("medium");
    EXPECT_TRUE(Shown("Canvas/DuelScore"));
    EXPECT_FALSE(Shown("Canvas/Lives")) << "no lives in a duel";
    EXPECT_FALSE(Shown("Canvas/Timer"));
    CatEnemy* rival = duel.GetEnemyCat();
    ASSERT_NE(rival, nullptr);
    EXPECT_TRUE(rival->GetGameObject().IsActiveInHierarchy());
    const glm::vec3 start = Level::GetSingleton()->GetCatPosition() + CatEnemy::DROP_OFFSET;
    const glm::vec3 at = rival->GetTransform().GetPosition();
    // Height is left out because the rival is still dropping two frames after the load. The 0.3
    // leaves room for a little drift sideways.
    EXPECT_NEAR(at.x, start.x, 0.3f);
    EXPECT_NEAR(at.z, start.z, 0.3f);
    EXPECT_FALSE(rival->milkables.empty());
}

TEST_F(DuelSceneTest, EachDifficultySetsTheRivalAndTheSharedDefaultSpeed) {
    struct Case {
        std::optional<std::string> difficulty;
        float speed;
        float check;
        bool dogCheck;
    };
    // Matching is exact: "Hard" with a capital and no difficulty both get the speed and interval
    // of "hard", but not its dog check.
    const Case cases[] = {
        {"easy", 3.5f, 2.0f, false}, {"medium", 4.5f, 1.5f, false},     {"hard", 4.5f, 0.2f, true},
        {"Hard", 4.5f, 0.2f, false}, {std::nullopt, 4.5f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty.value_or("none"));
        const CatEnemy::Settings settings = CatEnemy::SettingsFor(c.difficulty);
        EXPECT_FLOAT_EQ(settings.moveSpeed, c.speed);
        EXPECT_FLOAT_EQ(settings.checkFrequency, c.check);
        EXPECT_EQ(settings.dogCheck, c.dogCheck);
    }
    // Easy is the one to load here, as its 3.5 differs from the 4.5 of the other cases. A default
    // that was never written would show up.
    Duel("easy");
    EXPECT_FLOAT_EQ(Cat::defaultMoveSpeed, 3.5f) << "kept for later levels";
    EXPECT_FLOAT_EQ(DuelLevelManager::singleton->GetEnemyCat()->GetAgentSpeed(), 3.5f);
}

TEST_F(DuelSceneTest, TheRivalHeadsForTheNearestAnimalAndTheEarlierOfTwoAsNear) {
    DuelLevelManager& duel = Duel("hard");
    CatEnemy& rival = *duel.GetEnemyCat();
    driver.Wait(1.5);  // dropped and landed
    ASSERT_FALSE(rival.falling);
    // The rival may have begun milking during the wait. Both steps return it to idle, so the calls
    // below choose from the positions set here.
    rival.StopMilking();
    rival.milking = false;
    const glm::vec3 at = rival.GetTransform().GetPosition();
    ASSERT_GE(rival.milkables.size(), 2u);
    // The last two in the list at the same distance on either side; the
    // others far away.
    std::vector<engine::GameObject*> animals;
    for (const auto& entry : rival.milkables)
        if (entry.object.Get()) animals.push_back(entry.object.Get());
    // About 56.6 away on the diagonal (40 on x and 40 on z), well beyond the two animals placed 3
    // away below. As these include the front of the list, a search that just kept its first entry
    // would fail.
    for (engine::GameObject* animal : animals)
        animal->GetTransform().SetPosition(at + glm::vec3(40.0f, 0.0f, 40.0f));
    engine::GameObject* earlier = animals[animals.size() - 2];
    engine::GameObject* later = animals.back();
    earlier->GetTransform().SetPosition(at + glm::vec3(3.0f, 0.0f, 0.0f));
    later->GetTransform().SetPosition(at + glm::vec3(-3.0f, 0.0f, 0.0f));
    rival.FindMilkableAndMilk();
    EXPECT_EQ(rival.selectedMilkable.Get(), earlier->GetComponent<Milkable>());
    // Now 2 against 3, so the later animal wins. Together with the tie above this pins the rule: a
    // candidate replaces the current best only when it is strictly nearer.
    later->GetTransform().SetPosition(at + glm::vec3(-2.0f, 0.0f, 0.0f));
    rival.FindMilkableAndMilk();
    EXPECT_EQ(rival.selectedMilkable.Get(), later->GetComponent<Milkable>()) << "strictly nearer";
}

TEST_F(DuelSceneTest, OnlyTheHardRivalBreaksOffWhenItsAttackingDogIsUponIt) {
    for (const char* difficulty : {"hard", "medium"}) {
        SCOPED_TRACE(difficulty);
        DuelLevelManager& duel = Duel(difficulty);
        CatEnemy& rival = *duel.GetEnemyCat();
        // A dog made by hand on a bare object, so the test alone decides where it stands and
        // whether it is in its attack phase.
        Dog& dog = *engine::SceneManager::GetActiveScene()
                        ->CreateGameObject("AttackingDog")
                        ->AddComponent<Dog>();
        driver.Wait(1.5);
        // The milking state is written straight into the rival instead of being played out. Which
        // animal it holds does not matter here, only that it is milking when the dog comes.
        rival.selectedMilkable = engine::FindObjectsOfType<Milkable>().front();
        rival.milking = true;
        rival.attackingDog = &dog;
        dog.attackMood = true;
        const bool hard = std::string(difficulty) == "hard";
        // Only the hard rival repeats the check, every 0.2 s.
        EXPECT_EQ(rival.IsInvoking<CatEnemy>(&CatEnemy::CheckIfDogIsApproaching), hard);
        if (!hard) continue;
        // Three steps follow: 0.2 away while attacking, on the same spot but not attacking, then
        // 0.05 away while attacking. Only the last ends the milking, so both conditions are needed
        // and the limit lies between 0.05 and 0.2.
        dog.GetTransform().SetPosition(rival.GetTransform().GetPosition() +
                                       glm::vec3(0.2f, 0.0f, 0.0f));
        // Called directly instead of waiting for the 0.2 s repeat, so the check sees exactly the
        // distance just set, before either character can move.
        rival.CheckIfDogIsApproaching();
        EXPECT_TRUE(rival.milking) << "0.2 away: not yet";
        dog.attackMood = false;
        dog.GetTransform().SetPosition(rival.GetTransform().GetPosition());
        rival.CheckIfDogIsApproaching();
        EXPECT_TRUE(rival.milking) << "out of its attack phase";
        dog.attackMood = true;
        dog.GetTransform().SetPosition(rival.GetTransform().GetPosition() +
                                       glm::vec3(0.05f, 0.0f, 0.0f));
        rival.CheckIfDogIsApproaching();
        EXPECT_FALSE(rival.milking);
    }
}

TEST_F(DuelSceneTest, TheRivalIsCreditedTheSharedQuantityAMushroomRaises) {
    DuelLevelManager& duel = Duel("easy");
    // One call is worth the current milkQuantity: 2 at the default, then 4 with the mushroom, so
    // the total goes 0, 2, 6. The quantity is a static, which TearDown resets.
    duel.IncrementEnemyCatBottles();
    EXPECT_EQ(duel.GetEnemyCatBottles(), 2);
    LevelManager::milkQuantity = LevelManager::MUSHROOM_MILK_QUANTITY;
    duel.IncrementEnemyCatBottles();
    EXPECT_EQ(duel.GetEnemyCatBottles(), 6) << "4 for both cats while the mushroom runs";
    // No frame is run after the increment, so the counter's text has to be written by the
    // increment itself.
    EXPECT_EQ(driver.ReadText("Canvas/DuelScore/EnemyScore/Count"), "6");
}

TEST_F(DuelSceneTest, TheResultPopUpShowsTheBankedCountsAndATieIsAWin) {
    struct Case {
        std::optional<std::string> difficulty;
        int mine, rival;
        bool won;
        int stars;
    };
    // A win pays by difficulty, 3 stars for hard, 2 for medium and 1 for easy. An unknown
    // difficulty or a loss pays nothing.
    const Case cases[] = {
        {"hard", 10, 10, true, 3},  // a tie: the player's win
        {"medium", 12, 8, true, 2}, {"easy", 12, 8, true, 1},
        {"Hard", 12, 8, true, 0},  // no such difficulty: nothing added
        {"hard", 6, 8, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty.value_or("none") + " " + std::to_string(c.mine) + "-" +
                     std::to_string(c.rival));
        // The stars carry over from case to case in the same store, so adding the negative of the
        // total brings it back to 0 before the duel.
        CustomPlayerPrefs::AddTotalStars(-CustomPlayerPrefs::GetTotalStars());
        DuelLevelManager& duel = Duel(c.difficulty);
        // The device lives for the whole test and its counts keep growing, so the checks below
        // compare against the counts taken here.
        const int wins = sound->CountPlays(ClipNames::WIN);
        const int losses = sound->CountPlays(ClipNames::GAME_OVER);
        // The banked count and the one on screen are set apart, for example 12 and 6. The popup
        // must show 12, which proves that it reads the banked count.
        duel.myCatBottles = c.mine;
        duel.uiMyCatBottles = c.mine / 2;  // bottles still flying to the counter
        // At the default quantity a call adds 2, so a rival count of 8 takes 4 calls. The counts
        // in the table must be even for this to reach them.
        for (int i = 0; i < c.rival / 2; ++i) duel.IncrementEnemyCatBottles();
        // Win ends the duel whichever side leads; the outcome comes from comparing the counts.
        // With 6 against 8 the same call gives Lost.
        duel.Win();
        driver.RunFrames(2);
        EXPECT_EQ(duel.GetResult(),
                  c.won ? DuelLevelManager::Result::Won : DuelLevelManager::Result::Lost);
        EXPECT_EQ(sound->CountPlays(ClipNames::WIN) - wins, c.won ? 1 : 0);
        EXPECT_EQ(sound->CountPlays(ClipNames::GAME_OVER) - losses, c.won ? 0 : 1);
        EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), c.stars);
        ASSERT_TRUE(Shown("Canvas/ModalsCanvas/DuelFinishPopUp"));
        EXPECT_EQ(driver.ReadText(POPUP + "MyCatScore"), std::to_string(c.mine));
        EXPECT_EQ(driver.ReadText(POPUP + "EnemyCatScore"), std::to_string(c.rival));
        EXPECT_EQ(driver.ReadText(POPUP + "OkButton/Text"), "Next");
        EXPECT_EQ(driver.ReadText(POPUP + "MiddleButton/Text"), "Restart");
        EXPECT_EQ(driver.ReadText(POPUP + "CloseButton/Text"), "Close");
        EXPECT_GT(engine::Time::timeScale, 0.0f) << "the level runs on under the result";
    }
}

TEST_F(DuelSceneTest, AThrowCostsNoLifeAndNoPopUpComes) {
    Duel("easy");
    // Read after the level is loaded, so the comparison covers the throw alone.
    const int lives = CustomPlayerPrefs::GetLives();
    driver.Wait(1.5);
    MyCat* cat = MyCat::singleton.Get();
    ASSERT_NE(cat, nullptr);
    // The hit is reported by hand, with a point one unit to the side of the cat, so no tractor has
    // to drive into it.
    CharactersManager::singleton->TractorCollide(
        cat->GetTransform().GetPosition() + glm::vec3(1.0f, 0.0f, 0.0f), cat);
    // Long enough for the throw to play out and for a popup that followed it to have appeared.
    driver.Wait(5.0);
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), lives);
    EXPECT_EQ(OpenPopUps(), 0);
    EXPECT_GT(engine::Time::timeScale, 0.0f);
}

TEST_F(DuelSceneTest, NextPlaysANewDuelAtTheSameDifficulty) {
    CustomPlayerPrefs::SetNextAd(50);
    DuelLevelManager& duel = Duel("medium", 9);
    duel.myCatBottles = 4;
    duel.Win();
    driver.Click(POPUP + "OkButton");
    driver.RunFrames(3);
    ASSERT_NE(DuelLevelManager::singleton.Get(), nullptr);
    // The old duel went with its scene, so its address is only compared here and must not be read
    // through.
    EXPECT_NE(DuelLevelManager::singleton.Get(), &duel);
    EXPECT_EQ(StaticDTO::GetDifficulty(), "medium");
    EXPECT_EQ(DuelLevelManager::singleton->GetResult(), DuelLevelManager::Result::Racing);
    // The driver refuses to click a button that is not showing, so the exception proves that the
    // new scene's popup starts hidden.
    EXPECT_THROW(driver.Click(POPUP + "CloseButton"), engine::DriverError)
        << "a fresh popup, hidden";

    // The popup clicked before belonged to the old scene. The new duel has to be won as well to
    // bring up a popup whose Close button can be tried.
    DuelLevelManager::singleton->myCatBottles = 4;
    DuelLevelManager::singleton->Win();
    driver.Click(POPUP + "CloseButton");
    driver.RunFrames(3);
    EXPECT_EQ(driver.ActiveSceneName(), "StartMenu");
}

}  // namespace
