/*
 * Checks the level controller in small scenes that are built in code and stepped frame by frame.
 * The scene tests wire a disabled controller, enable it and run one frame to start it. They then
 * set its public fields or call its methods, step frames of a chosen length, and read back labels,
 * popups and engine::Time::timeScale. The time scale, the controller singleton and the static milk
 * quantity are shared state, which the fixture resets before each test. The fence tests call the
 * controller directly and need no frame.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FlyingRewardAnimation.h"
#include "game/hud/MilkReward.h"
#include "game/level/CharactersManager.h"
#include "game/level/FenceLayout.h"
#include "game/level/JourneyLevelManager.h"
#include "game/online/KingdomLevelManager.h"
#include "game/ui/Modal.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/game/level/LevelRunFixture.h"

using level_run_test::BareLevelManager;
using level_run_test::LevelRunFixture;

namespace {

// Stands for a limit that no point has narrowed. With an empty layout each minimum stays at
// FLOAT_MAX and each maximum at -FLOAT_MAX, so the range comes out inverted.
constexpr float FLOAT_MAX = std::numeric_limits<float>::max();

// --- fence ------------------------------------------------------------------------------

struct FenceCase {
    const char* name;
    std::vector<glm::vec3> points;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    std::vector<glm::vec3> expectedPoints;
    // The order is lowest x, highest x, lowest z, highest z; heights are left out. The plain shift
    // case has x from -1 to 11 and z from 3 to 8, giving {-1, 11, 3, 8}.
    std::vector<float> expectedLimits;
};

class FenceTest : public LevelRunFixture {};

TEST_F(FenceTest, PolygonIsTheLayoutShiftedByThePositionOnly) {
    // The last case turns the fence by 90 degrees and scales it, yet expects the position alone to
    // be added: {1, 0, 0} at {5, 0, 5} becomes {6, 0, 5}. Applying the full transform would fail
    // it.
    const std::vector<FenceCase> cases = {
        {"empty list",
         {},
         {3, 0, 4},
         {0, 0, 0},
         {1, 1, 1},
         {},
         {FLOAT_MAX, -FLOAT_MAX, FLOAT_MAX, -FLOAT_MAX}},
        {"plain shift",
         {{0, 0, 0}, {10, 1, 0}, {10, 0, 5}, {-2, 0, 5}},
         {1, 2, 3},
         {0, 0, 0},
         {1, 1, 1},
         {{1, 2, 3}, {11, 3, 3}, {11, 2, 8}, {-1, 2, 8}},
         {-1, 11, 3, 8}},
        {"rotated and scaled object",
         {{1, 0, 0}, {0, 0, 2}, {-3, 0, -1}},
         {5, 0, 5},
         {0, 90, 0},
         {2, 3, 4},
         {{6, 0, 5}, {5, 0, 7}, {2, 0, 4}},
         {2, 6, 4, 7}},
    };
    for (const FenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fences of earlier cases stay in the scene. They do not interfere, because each manager
        // is handed its own fence below.
        engine::GameObject* fence = engine::CreateGameObject(std::string("Fence ") + c.name);
        fence->GetTransform().SetPosition(c.position);
        fence->GetTransform().SetEulerAngles(c.euler);
        fence->GetTransform().SetLocalScale(c.scale);
        fence->AddComponent<FenceLayout>()->points = c.points;
        auto* manager = engine::CreateGameObject("Manager")->AddComponent<BareLevelManager>();
        manager->initialCatPositionFence = fence;

        manager->SetFencesPoints();

        // The sizes must agree before the loop indexes the controller's points.
        ASSERT_EQ(manager->GetFencesPoints().size(), c.expectedPoints.size());
        for (std::size_t i = 0; i < c.expectedPoints.size(); ++i) {
            EXPECT_NEAR(manager->GetFencesPoints()[i].x, c.expectedPoints[i].x, 1e-5f);
            EXPECT_NEAR(manager->GetFencesPoints()[i].y, c.expectedPoints[i].y, 1e-5f);
            EXPECT_NEAR(manager->GetFencesPoints()[i].z, c.expectedPoints[i].z, 1e-5f);
        }
        EXPECT_EQ(manager->GetFencesLimits(), c.expectedLimits);
    }
}

TEST_F(FenceTest, PostsAreTheActiveShear2ObjectsParentsFirst) {
    engine::GameObject* fence = engine::CreateGameObject("Fence");
    fence->AddComponent<FenceLayout>();
    fence->GetTransform().SetPosition({1, 0, 0});
    // The position is local to the parent, so offsets add up along the hierarchy.
    auto addChild = [](engine::GameObject* parent, const std::string& name, glm::vec3 local) {
        engine::GameObject* child = engine::CreateGameObject(name, &parent->GetTransform());
        child->GetTransform().SetLocalPosition(local);
        return child;
    };
    engine::GameObject* first = addChild(fence, "Shear2", {0, 0, 1});
    // A post nested in another post: its z of 1 is added to the parent's 1 and the fence's x of 1,
    // which gives {1, 0, 2}. It has to come before the fence's last child, so the walk goes down
    // before it goes on.
    addChild(first, "Shear2", {0, 0, 1});
    // The name must match in full, so "Shear" is no post. The hidden Shear2 that follows is
    // skipped because it is inactive.
    addChild(fence, "Shear", {5, 0, 5});
    engine::GameObject* hidden = addChild(fence, "Shear2", {9, 0, 9});
    hidden->SetActive(false);
    addChild(fence, "Shear2", {0, 0, 3});

    auto* manager = engine::CreateGameObject("Manager")->AddComponent<BareLevelManager>();
    manager->initialCatPositionFence = fence;
    manager->SetFencesPoints();

    const std::vector<glm::vec3> expected = {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}};
    EXPECT_EQ(manager->GetAllFencesPoints(), expected);
}

TEST_F(FenceTest, WithoutAFenceObjectThePolygonIsEmptyAndNoLimitsAreBuilt) {
    auto* manager = engine::CreateGameObject("Manager")->AddComponent<BareLevelManager>();
    // Without a fence object there are no limits at all. This differs from a fence with an empty
    // layout, which still yields four inverted values.
    EXPECT_TRUE(manager->GetFencesLimits().empty());
    EXPECT_TRUE(manager->GetFencesPoints().empty());
}

// --- a level scene with the HUD, popups and modals the controller drives ---------

class LevelSceneTest : public LevelRunFixture {
  protected:
    // Builds the animals, the popups and the HUD before the controller, because the controller
    // counts animals and gathers modals when it starts. The controller is returned disabled, so a
    // test can still set fields before calling StartController.
    template <class Manager>
    Manager* BuildScene(int animals) {
        for (int i = 0; i < animals; ++i)
            engine::CreateGameObject("Animal")->SetTag(CharactersManager::MILKABLE_TAG);

        LevelManager::SceneRefs parts = BuildSceneParts();
        otherModal = AddPopUp<Modal>("Other");

        engine::GameObject* holder = engine::CreateGameObject("Manager");
        parts.charactersManager = holder->AddComponent<CharactersManager>();
        auto* manager = holder->AddComponent<Manager>();
        // An enabled controller would start on the next frame, whether or not the test had
        // finished wiring it.
        manager->SetEnabled(false);
        manager->SetSceneRefs(parts);
        return manager;
    }

    // Enables the controller and runs the frame that starts it.
    static void StartController(LevelManager* manager, float frame = 1.0f / 60.0f) {
        // The starting frame already counts for a running timer: a 10 s countdown started with a
        // 0.25 s frame stands at 9.75 s afterwards.
        manager->SetEnabled(true);
        engine::Engine::Frame(frame);
    }

    // Set by BuildScene and null before it. It serves as a modal besides the market, and one test
    // uses it as the pause menu.
    Modal* otherModal = nullptr;
};

TEST_F(LevelSceneTest, SetUpCountsAnimalsRegistersAndCollectsModals) {
    auto* manager = BuildScene<BareLevelManager>(3);
    engine::CreateGameObject("Hidden animal")->SetTag(CharactersManager::MILKABLE_TAG);
    // Four animals are tagged by now. Whichever one the lookup lists last is hidden, so three
    // active ones are left to count.
    engine::FindGameObjectsWithTag(CharactersManager::MILKABLE_TAG).back()->SetActive(false);
    // Starting from stopped time shows that the controller's start sets the scale back to 1.
    engine::Time::timeScale = 0.0f;

    StartController(manager);

    EXPECT_EQ(manager->milkables, 3);
    EXPECT_EQ(milkablesLabel->GetText(), "3");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(LevelManager::singleton.Get(), manager);
    // The market and the other dialog; popups are not modals themselves.
    EXPECT_EQ(manager->modals.size(), 2u);
}

TEST_F(LevelSceneTest, ASecondControllerDoesNotReplaceTheRunningOne) {
    auto* first = BuildScene<BareLevelManager>(1);
    StartController(first);
    // A Ref turns false once its component is destroyed, which a raw pointer could not show.
    engine::Ref<BareLevelManager> second(
        engine::CreateGameObject("Second")->AddComponent<BareLevelManager>());
    // The second controller gets its start in this frame and has to give way to the registered
    // one.
    engine::Engine::Frame(1.0f / 60.0f);

    EXPECT_EQ(LevelManager::singleton.Get(), first);
    EXPECT_FALSE(second) << "the second controller removed its own component";
}

TEST_F(LevelSceneTest, TimerLabelShowsMinutesAndSeconds) {
    struct Case {
        float value;
        int direction;
        const char* expected;
    };
    const Case cases[] = {
        {65.4f, -1, "01:05"}, {9.7f, -1, "00:09"},  {0.001f, -1, "00:00"},
        {65.4f, 1, "01:05"},  {0.001f, 1, "00:00"},
    };
    auto* manager = BuildScene<BareLevelManager>(1);
    StartController(manager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // BareLevelManager has an empty EnableTimer, so the test switches the timer on by itself.
        manager->timerEnabled = true;
        manager->countDownDirection = c.direction;
        // One frame of 1 ms moves the value by a millisecond only.
        manager->timerSeconds = c.value - static_cast<float>(c.direction) * 0.001f;
        engine::Engine::Frame(0.001f);
        EXPECT_EQ(timerLabel->GetText(), c.expected);
    }
}

TEST_F(LevelSceneTest, CountdownRunsOutIntoGameOverTheFrameAfterItDropsBelowZero) {
    // The level must exist before the controller starts, since the countdown length comes from it.
    level_run_test::LevelRunFixture::AddLevel()->timerSeconds = 10.0f;
    auto* manager = BuildScene<JourneyLevelManager>(1);
    StartController(manager, 0.25f);
    EXPECT_TRUE(timerLabel->GetGameObject().IsActiveSelf());
    EXPECT_EQ(timerLabel->GetText(), "00:09");

    // 10 s at 0.25 s a frame: the first frame ran, 39 more reach exactly 0.
    RunFrames(39, 0.25f);
    // 0.25 has an exact binary form, so forty steps from 10 land on 0 without rounding error and
    // the exact comparison holds.
    EXPECT_EQ(manager->timerSeconds, 0.0f);
    // Zero itself does not end the run. This frame takes the timer to -0.25, and the popup is
    // still closed because the run-out is only noticed on the following frame.
    engine::Engine::Frame(0.25f);
    EXPECT_LT(manager->timerSeconds, 0.0f);
    EXPECT_FALSE(threeButtons->IsActive());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    engine::Engine::Frame(0.25f);
    EXPECT_TRUE(threeButtons->IsActive());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(manager->timerEnabled);
    // The one second chance of the scene is used up as soon as it is offered, so a later run-out
    // cannot offer it again.
    EXPECT_FALSE(manager->secondChance);
    ASSERT_TRUE(manager->secondChanceCallback);

    // A paid second chance: a little under 10 s more, time running again.
    manager->OnSecondChanceEarned();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(manager->timerEnabled);
    // Ten seconds are added to the -0.25 at which the timer ran out, giving 9.75.
    EXPECT_FLOAT_EQ(manager->timerSeconds, 9.75f);

    // The next run-out in the scene shows the plain game-over popup.
    RunFrames(41, 0.25f);
    // From 9.75, 39 frames reach 0, the 40th goes below it and the 41st opens the popup.
    EXPECT_TRUE(twoButtons->IsActive());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

TEST_F(LevelSceneTest, CountdownWithNoAnimalLeftEndsWithoutGameOver) {
    level_run_test::LevelRunFixture::AddLevel()->timerSeconds = 0.5f;
    auto* manager = BuildScene<JourneyLevelManager>(0);
    StartController(manager, 0.25f);
    // The starting frame leaves 0.25 s. The next frames reach 0, then -0.25, then notice the
    // run-out; the fourth is spare and shows that nothing follows.
    RunFrames(4, 0.25f);

    EXPECT_FALSE(manager->timerEnabled);
    // No popup was offered, so the second chance is still unspent.
    EXPECT_TRUE(manager->secondChance);
    EXPECT_FALSE(threeButtons->IsActive());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(milkablesLabel->GetText(), "0");
}

TEST_F(LevelSceneTest, NoCountdownWhenTheLevelHasNone) {
    // A TestLevel reports NO_COUNTDOWN unless a test sets its timerSeconds.
    level_run_test::LevelRunFixture::AddLevel();
    auto* manager = BuildScene<JourneyLevelManager>(1);
    StartController(manager);
    RunFrames(10);
    EXPECT_FALSE(manager->timerEnabled);
    EXPECT_FALSE(timerLabel->GetGameObject().IsActiveSelf());
}

TEST_F(LevelSceneTest, KingdomStopwatchCountsUpAndNeverEnds) {
    auto* manager = BuildScene<KingdomLevelManager>(1);
    StartController(manager, 0.5f);
    // 130 frames of half a second make 65 s. The starting frame can add only another half, which
    // the label drops, so it reads "01:05".
    RunFrames(130, 0.5f);
    EXPECT_TRUE(manager->timerEnabled);
    EXPECT_EQ(timerLabel->GetText(), "01:05");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(LevelSceneTest, TimerBoostersAndRunTimeStopWhileTimeScaleIsZero) {
    auto* manager = BuildScene<BareLevelManager>(1);
    StartController(manager);
    manager->timerEnabled = true;
    manager->timerSeconds = 30.0f;
    manager->mushroomSelected = true;
    manager->mushroomTimer = 5.0f;
    // Taken after the starting frame, so any later growth would come from the paused frames.
    const float total = manager->GetTotalTime();

    manager->Pause();
    // Frames still run during a pause, but the time they pass on is scaled to zero. That is why
    // the values below can be compared exactly.
    RunFrames(30);

    EXPECT_EQ(manager->timerSeconds, 30.0f);
    EXPECT_EQ(manager->mushroomTimer, 5.0f);
    EXPECT_EQ(manager->GetTotalTime(), total);
}

// --- milk count and flying bottles ------------------------------------------------------

class MilkCountTest : public LevelSceneTest {
  protected:
    // Adds what the bottle animation needs: a hidden template, the canvas object that holds it and
    // a target to fly to. All of it is assigned while the controller is still disabled.
    BareLevelManager* BuildMilkScene() {
        auto* manager = BuildScene<BareLevelManager>(1);
        engine::GameObject* flying = engine::CreateGameObject("Flying");
        engine::GameObject* bottle = engine::CreateUIObject("Bottle", &flying->GetTransform());
        bottle->AddComponent<FlyingRewardAnimation>();
        bottle->SetActive(false);
        engine::GameObject* target = engine::CreateGameObject("HudBottle");
        // The launch point sits 40 units above the anchor; fly one unit.
        target->GetTransform().SetPosition({0, 41, 0});
        manager->rewardAnimationTemplate = bottle->GetComponent<FlyingRewardAnimation>();
        manager->canvas2DObject = flying;
        manager->bottleTarget = &target->GetTransform();
        StartController(manager);
        return manager;
    }
    // One milking step. The controller's own count rises at once, while the HUD count waits until
    // the bottle started here has landed.
    static void Step(LevelManager* manager) {
        manager->IncrementMyCatBottles();
        manager->PlayMilkAnimation({0, 0, 0});
    }
};

TEST_F(MilkCountTest, BottlesCountAtEachStepAndTheHudWhenTheyLand) {
    auto* manager = BuildMilkScene();
    Step(manager);
    Step(manager);
    // Two steps at the default quantity of 2 make 4. The HUD still shows none, because no frame
    // has run since.
    EXPECT_EQ(manager->myCatBottles, 4);
    EXPECT_EQ(manager->uiMyCatBottles, 0);

    // One second is ample for the bottles to cover their single unit.
    RunSeconds(1.0);
    EXPECT_EQ(manager->uiMyCatBottles, 4);
    EXPECT_EQ(milkReward->text->GetText(), "4");
}

TEST_F(MilkCountTest, MushroomDoublesTheStepAndTheHudCountsAtLanding) {
    auto* manager = BuildMilkScene();
    manager->mushroomSelected = true;
    manager->mushroomTimer = 0.0f;  // ends on the next frame, before any bottle lands
    LevelManager::milkQuantity = LevelManager::MUSHROOM_MILK_QUANTITY;

    Step(manager);
    Step(manager);
    // Two steps at the mushroom quantity of 4 make 8.
    EXPECT_EQ(manager->myCatBottles, 8);

    RunSeconds(1.0);
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::DEFAULT_MILK_QUANTITY);
    EXPECT_FALSE(manager->mushroomSelected);
    // The HUD adds the quantity in force when a bottle lands. The mushroom is over by then, so two
    // bottles add 2 each, and the HUD's 4 stays behind the real count of 8.
    EXPECT_EQ(manager->uiMyCatBottles, 4);
    EXPECT_EQ(manager->myCatBottles, 8);
}

TEST_F(MilkCountTest, MushroomCountdownShowsSecondsThenEnds) {
    auto* manager = BuildMilkScene();
    manager->mushroomSelected = true;
    manager->mushroomTimer = LevelManager::DEFAULT_MUSHROOM_TIMER;
    LevelManager::milkQuantity = LevelManager::MUSHROOM_MILK_QUANTITY;

    engine::Engine::Frame(0.25f);
    EXPECT_EQ(mushroomTimerLabel->GetText(), "09");
    RunFrames(39, 0.25f);
    // Forty quarter-second frames have taken ten seconds off, and the mushroom still holds at that
    // point. It ends on the next frame, just as the level countdown does.
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::MUSHROOM_MILK_QUANTITY);
    engine::Engine::Frame(0.25f);
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::DEFAULT_MILK_QUANTITY);
    EXPECT_FALSE(mushroomTimerLabel->IsEnabled());
    // The timer is left at exactly 0, not at the negative value that one more step would give.
    EXPECT_EQ(manager->mushroomTimer, 0.0f);
}

TEST_F(MilkCountTest, LeavingDuringAMushroomRestoresTheMilkQuantity) {
    auto* manager = BuildMilkScene();
    // The quantity is static and would outlive the controller, so leaving in the middle of a
    // mushroom must put it back or the next level would start doubled.
    LevelManager::milkQuantity = LevelManager::MUSHROOM_MILK_QUANTITY;
    engine::Destroy(&manager->GetGameObject());
    // Lets the destruction take effect before the quantity and the singleton are read.
    engine::Engine::Frame(1.0f / 60.0f);
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::DEFAULT_MILK_QUANTITY);
    EXPECT_FALSE(LevelManager::singleton);
}

TEST_F(LevelSceneTest, MilkingTheLastAnimalWins) {
    auto* manager = BuildScene<BareLevelManager>(2);
    StartController(manager);
    manager->DecreaseSheeps(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The second call brings the count to 0, and the win stops time within the call itself; no
    // frame runs before the check.
    manager->DecreaseSheeps(1);
    EXPECT_EQ(milkablesLabel->GetText(), "0");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

// --- market and pause -----------------------------------------------------------------------

TEST_F(LevelSceneTest, ClosingTheMarketResumesTimeOnlyWhenNoOtherModalShows) {
    struct Case {
        bool otherShowing;
        float expectedScale;
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.otherShowing);
        // Clears the previous case's scene. Its controller would otherwise still be the registered
        // one, and the new controller would remove itself.
        engine::Engine::Reset();
        auto* manager = BuildScene<BareLevelManager>(1);
        StartController(manager);
        // Opened before the market, so closing the market leaves one modal showing in the first
        // case and none in the second.
        if (c.otherShowing) otherModal->Open();

        manager->OpenMarket();
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_TRUE(marketModal->GetGameObject().IsActiveSelf());

        manager->CloseMarket();
        // The market need not be hidden the moment CloseMarket returns, so a few frames run before
        // the check.
        RunFrames(3);
        EXPECT_FALSE(marketModal->GetGameObject().IsActiveSelf());
        EXPECT_EQ(engine::Time::timeScale, c.expectedScale);
    }
}

TEST_F(LevelSceneTest, PauseStopsTimeAndTouchResumeBringsThemBack) {
    auto* manager = BuildScene<BareLevelManager>(1);
    // Any object can serve as the menu, so the spare modal is used. It is assigned before the
    // controller starts.
    manager->pauseMenu = &otherModal->GetGameObject();
    StartController(manager);

    manager->Pause();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(otherModal->GetGameObject().IsActiveSelf());
    // The characters manager is switched off as well as time, and Resume has to switch both back
    // on.
    EXPECT_FALSE(manager->charactersManager->IsEnabled());

    manager->Resume();
    RunFrames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(otherModal->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(manager->charactersManager->IsEnabled());
}

TEST_F(LevelSceneTest, ASecondTwoButtonMessageGoesIntoACopy) {
    auto* manager = BuildScene<BareLevelManager>(1);
    StartController(manager);
    // With the second chance spent, GameOver goes straight to the two-button popup.
    manager->secondChance = false;
    manager->GameOver("first");
    ASSERT_TRUE(twoButtons->IsActive());

    // The first message is still showing, so this one may not overwrite it. It gets a copy of the
    // popup, which makes two under the modals canvas.
    manager->OnSecondChanceAdFailed();
    EXPECT_EQ(modalsCanvas->GetComponentsInChildren<TwoButtonsPopUp>(false).size(), 2u);
}

}  // namespace
