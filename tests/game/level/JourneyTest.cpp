/*
 * Plays a whole journey level through real scene loads and checks the rules for lives, countdown,
 * stars, tutorial, forced quits and stored win results. SetUp registers the scenes; Play stores
 * the lives and loads the level, whose builder, Build, creates the objects and enables one
 * controller. Tests then call the controller or click popups and run frames so that coroutines,
 * adverts and scene loads can finish. Preferences, StaticDTO and the time scale outlive a scene,
 * so they carry state from one Play to the next within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/CharactersManager.h"
#include "game/level/DuelLevelManager.h"
#include "game/level/JourneyLevelManager.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/game/level/LevelRunFixture.h"

namespace {

using engine::ScriptedAds;

// One name serves registration, loading and the checks. The retry cases keep pointers from its
// c_str(), which stay valid because the string is a constant at namespace scope.
const std::string LEVEL_SCENE = "Level (7)";

// The scene builder creates this component during the load, so a test cannot reach the instance
// beforehand. The countdown and the tutorial flag are therefore statics, to be set before Play and
// put back by SetUp.
class JourneyLevel : public Level {
    ENGINE_COMPONENT(JourneyLevel)
  public:
    static inline float timerSeconds = NO_COUNTDOWN;
    static inline bool tutorial = false;
    int GetLevel() const override { return 7; }
    std::string GetJokeUrl() const override { return ""; }
    float GetTimerSeconds() const override { return timerSeconds; }
    // Both limits are exclusive: 29.99 seconds earns three stars and 30.0 only two, while 60.0
    // drops to one.
    float GetTwoStarsTime() const override { return 60.0f; }
    float GetThreeStarsTime() const override { return 30.0f; }
    bool HasTutorial() const override { return tutorial; }
};

// A journey level scene as the level builder makes it: the definition, the
// popups, the market, the lives and title labels, the tutorial overlay and
// the three modes' controllers, one of them enabled.
class JourneyTest : public level_run_test::LevelRunFixture {
  protected:
    // The level scene's builder captures this fixture, so it may only run while the fixture lives.
    // AdMob is created once here and not in Build, so adverts after a level load depend on that
    // object surviving the scene change.
    void SetUp() override {
        LevelRunFixture::SetUp();
        StaticDTO::ResetForTests();
        JourneyLevel::timerSeconds = Level::NO_COUNTDOWN;
        JourneyLevel::tutorial = false;
        ads = std::make_shared<ScriptedAds>();
        engine::Ads::Install(ads);
        engine::SceneManager::RegisterScene("LevelsMenu", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("Win", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene(LEVEL_SCENE, [this](engine::Scene&) { Build(); });
        adMob = engine::CreateGameObject("AdMob")->AddComponent<AdMob>();
        RunFrames(2);
    }
    // StaticDTO is static state, so it is cleared on the way out as well as in SetUp, and no win
    // data reaches another test.
    void TearDown() override {
        LevelRunFixture::TearDown();
        engine::Ads::Install(nullptr);
        StaticDTO::ResetForTests();
    }

    // Lives and mode are stored before the load because Build and the controller's set-up read
    // them. The two frames let that set-up run. Each call replaces the scene, so pointers kept
    // from an earlier Play must not be used afterwards.
    JourneyLevelManager* Play(int lives, bool asDuel = false) {
        CustomPlayerPrefs::SetLives(lives);
        runDuel = asDuel;
        LoadNow(LEVEL_SCENE);
        RunFrames(2);
        return journey;
    }

    // Runs on every load of the level scene, including reloads started by the controller itself,
    // and points the fixture's members at the new objects each time.
    void Build() {
        ++builds;
        engine::CreateGameObject("Level")->AddComponent<JourneyLevel>();
        engine::CreateGameObject("Animal")->SetTag(CharactersManager::MILKABLE_TAG);
        LevelManager::SceneRefs parts = BuildSceneParts();
        livesObject = engine::CreateUIObject("Lives", &hud->GetTransform());
        // The lives, title and tutorial objects start hidden, so a test that finds one active
        // knows the controller switched it on.
        livesObject->SetActive(false);
        livesLabel = AddLabel(livesObject, "Count");
        titleLabel = AddLabel(hud, "Title");
        titleLabel->GetGameObject().SetActive(false);
        tutorialOverlay = engine::CreateUIObject("Tutorial", &hud->GetTransform());
        tutorialOverlay->SetActive(false);

        engine::GameObject* holder = engine::CreateGameObject("Managers");
        characters = holder->AddComponent<CharactersManager>();
        journey = holder->AddComponent<JourneyLevelManager>();
        // Exactly one of the two controllers is enabled. The journey controller still exists in a
        // duel, only disabled, and the focus and win-data tests depend on that.
        journey->SetEnabled(!runDuel);
        journey->livesText = livesLabel;
        journey->level = titleLabel;
        journey->livesObject = livesObject;
        journey->levelTutorial = tutorialOverlay;
        duel = holder->AddComponent<DuelLevelManager>();
        duel->SetEnabled(runDuel);
        // Both controllers get the same references, so the characters manager is filled in before
        // either receives them.
        parts.charactersManager = characters;
        journey->SetSceneRefs(parts);
        duel->SetSceneRefs(parts);
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->GetName(); }
    // Messages of the two-button popups on screen.
    std::vector<std::string> ShownTwoButtonMessages() const {
        std::vector<std::string> shown;
        // The second-chance offer also matches this lookup and has to be filtered out, or it would
        // count as a refusal or game-over popup.
        for (TwoButtonsPopUp* popup : modalsCanvas->GetComponentsInChildren<TwoButtonsPopUp>(false))
            if (!dynamic_cast<ThreeButtonsPopUp*>(popup))
                shown.push_back(popup->message->GetText());
        return shown;
    }
    // The advert pays at once: what "Watch Ad" leads to.
    void PaySecondChance() {
        // Call this only while the three-button offer is open. No script is set for the unit, so
        // it relies on the default outcome of ScriptedAds being a paid advert.
        threeButtons->okButton->Click();
        RunFrames(3);
    }

    std::shared_ptr<ScriptedAds> ads;
    AdMob* adMob = nullptr;
    bool runDuel = false;
    // Counts level builds. A reload opens a scene of the same name, so this number is what tells a
    // reload from staying put.
    int builds = 0;
    JourneyLevelManager* journey = nullptr;
    DuelLevelManager* duel = nullptr;
    CharactersManager* characters = nullptr;
    engine::GameObject* livesObject = nullptr;
    engine::Text* livesLabel = nullptr;
    engine::Text* titleLabel = nullptr;
    engine::GameObject* tutorialOverlay = nullptr;
};

TEST_F(JourneyTest, SetUpShowsLivesAndTitle) {
    Play(4);
    EXPECT_TRUE(livesObject->IsActiveSelf());
    EXPECT_EQ(livesLabel->GetText(), "4");
    EXPECT_TRUE(titleLabel->GetGameObject().IsActiveSelf());
    EXPECT_EQ(titleLabel->GetText(), "Level 7");
    // Two controllers share the scene, and the enabled one must be the one that holds the
    // singleton.
    EXPECT_EQ(LevelManager::singleton.Get(), journey);
    EXPECT_FALSE(journey->timerEnabled);
}

// A throw takes one life but never goes below zero: 3 becomes 2 and play goes on, 1 becomes 0 and
// ends the run, and 0 stays 0 and ends it too. A paid advert then leaves one life in both losing
// cases.
TEST_F(JourneyTest, ThrowsCostALifeAndTheLastOneEndsTheRun) {
    struct Case {
        int lives;
        bool expectGameOver;
        int livesAfterThrow;
        // Read only where a game over is expected, since the loop moves on to the next case before
        // the paid chance otherwise.
        int livesAfterPaidChance;
    };
    const Case cases[] = {{3, false, 2, 2}, {2, false, 1, 1}, {1, true, 0, 1}, {0, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        Play(c.lives);
        // Nothing may change after 1.0 second, and the life must be gone after 2.5, which places
        // the delay between those two times.
        journey->StartCoroutine(journey->LoseALife(CharactersManager::LOSE_A_LIFE_DELAY));
        RunSeconds(1.0);
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.lives);  // the delay runs on scaled time
        RunSeconds(1.5);

        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.livesAfterThrow);
        EXPECT_EQ(livesLabel->GetText(), std::to_string(c.livesAfterThrow));
        EXPECT_EQ(threeButtons->IsActive(), c.expectGameOver);
        EXPECT_EQ(journey->gameOver, c.expectGameOver);
        if (!c.expectGameOver) continue;
        EXPECT_EQ(threeButtons->message->GetText(),
                  JourneyLevelManager::NO_LIVES_GAME_OVER_MESSAGE);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);

        PaySecondChance();
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.livesAfterPaidChance);
        EXPECT_FALSE(threeButtons->IsActive());
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

// Lives go 3, 2, 3, 2: the first run-out takes one, the advert gives it back with ten more
// seconds, and the second run-out takes one again with no offer.
TEST_F(JourneyTest, ACountdownRunOutCostsALifeAndTheAdvertBuysItBackWithTenSeconds) {
    JourneyLevel::timerSeconds = 1.0f;
    Play(3);
    ASSERT_TRUE(journey->timerEnabled);
    EXPECT_TRUE(timerLabel->GetGameObject().IsActiveSelf());
    // Steps of 0.25 carry the one-second countdown past its end. The game over stops scaled time,
    // so the rest of the 1.5 seconds cannot cost a second life.
    RunSeconds(1.5, 0.25f);

    EXPECT_TRUE(threeButtons->IsActive());
    EXPECT_EQ(threeButtons->message->GetText(), LevelManager::COUNTDOWN_GAME_OVER_MESSAGE);
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 2);
    // The countdown is not clamped at zero; it keeps the overshoot of the step that ended it.
    const float left = journey->timerSeconds;
    EXPECT_LT(left, 0.0f);

    PaySecondChance();
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 3);
    EXPECT_TRUE(journey->timerEnabled);
    // A range is used because PaySecondChance runs frames, and some of the ten seconds may already
    // have passed by now.
    EXPECT_GT(journey->timerSeconds, 9.0f);
    EXPECT_LE(journey->timerSeconds, 10.0f);

    // The next run-out in the scene offers no advert and takes another life.
    RunSeconds(10.5, 0.25f);
    // At most ten seconds were left, so 10.5 run them out. The offer was used up earlier in this
    // scene, hence the plain game-over message.
    EXPECT_EQ(ShownTwoButtonMessages(), std::vector<std::string>{LevelManager::GAME_OVER_MESSAGE});
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 2);
}

// Retry needs one life and costs none. Restart costs one and must leave at least one, so 2 becomes
// 1 but 1 is refused and kept. Quit is not refused: it takes a life if there is one and leaves 0
// at 0.
TEST_F(JourneyTest, RetryRestartAndQuitFollowTheLivesRules) {
    enum class Action { Retry, Restart, Quit };
    struct Case {
        const char* name;
        Action action;
        int lives;
        bool expectPopUp;
        int livesAfter;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"retry with 1 life: free", Action::Retry, 1, false, 1, LEVEL_SCENE.c_str()},
        {"retry with 0 lives", Action::Retry, 0, true, 0, LEVEL_SCENE.c_str()},
        {"restart with 3 lives", Action::Restart, 3, false, 2, LEVEL_SCENE.c_str()},
        {"restart with 2 lives", Action::Restart, 2, false, 1, LEVEL_SCENE.c_str()},
        {"restart with 1 life", Action::Restart, 1, true, 1, LEVEL_SCENE.c_str()},
        {"quit with 3 lives", Action::Quit, 3, false, 2, "LevelsMenu"},
        {"quit with 0 lives", Action::Quit, 0, false, 0, "LevelsMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JourneyLevelManager* manager = Play(c.lives);
        // Read after Play, whose own load has already been counted, so only a reload caused by the
        // action adds to it.
        const int buildsBefore = builds;
        engine::Time::timeScale = 0.0f;  // as from the pause menu
        switch (c.action) {
            case Action::Retry:
                manager->Retry();
                break;
            case Action::Restart:
                manager->Restart();
                break;
            case Action::Quit:
                manager->Quit();
                break;
        }
        // Popups and lives are checked before any frame runs, because refusing or charging the
        // player happens inside the call itself.
        const std::vector<std::string> shown = ShownTwoButtonMessages();
        EXPECT_EQ(shown.size(), c.expectPopUp ? 1u : 0u);
        if (c.expectPopUp) {
            EXPECT_EQ(shown[0], PurloCatConstants::NOT_ENOUGH_LIVES);
            EXPECT_FALSE(engine::SceneManager::IsLoadPending());
        }
        EXPECT_EQ(CustomPlayerPrefs::GetLives(), c.livesAfter);
        if (c.action == Action::Quit) {
            // The time scale is global, so without this the menu would inherit the pause.
            EXPECT_EQ(engine::Time::timeScale, 1.0f);
        }
        RunFrames(2);
        EXPECT_EQ(ActiveScene(), c.sceneAfter);
        // Scene names cannot separate a refused restart from a real one, as both end in the level
        // scene. Restart with 3 lives must add one build; retry with 0 lives must add none.
        const bool reloaded = !c.expectPopUp && c.action != Action::Quit;
        EXPECT_EQ(builds, buildsBefore + (reloaded ? 1 : 0));
    }
}

// The mark means that the player left a journey run in progress. A finished run, a quit already
// under way and a duel must not set it.
TEST_F(JourneyTest, FocusLostMarksAForcedQuitOnlyDuringPlay) {
    struct Case {
        const char* name;
        bool duel;
        int setUp;  // 0 play, 1 after a game over, 2 while quitting
        bool markAfterLoss;
    };
    const Case cases[] = {
        {"journey play", false, 0, true},
        {"after a game over", false, 1, false},
        {"while quitting through an interstitial", false, 2, false},
        {"duel run", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preferences last from one case to the next, so a mark left by an earlier case would
        // spoil this one.
        CustomPlayerPrefs::SetLevelForcedQuit(false);
        JourneyLevelManager* manager = Play(3, c.duel);
        if (c.setUp == 1) manager->GameOver(LevelManager::COUNTDOWN_GAME_OVER_MESSAGE);
        if (c.setUp == 2) {
            // A due interstitial holds up the scene change, so the focus is lost while the level
            // is still the active scene and its controller has to know that it is quitting.
            CustomPlayerPrefs::SetNextAd(0);  // the quit's interstitial shows
            manager->Quit();
        }
        engine::Engine::SendApplicationFocus(false);
        EXPECT_EQ(CustomPlayerPrefs::WasLevelForcedQuit(), c.markAfterLoss);
        if (c.setUp == 2) {
            // The advert closes, the map opens; the focus comes back there.
            RunFrames(3);
            EXPECT_EQ(ActiveScene(), "LevelsMenu");
            engine::Engine::SendApplicationFocus(true);
            EXPECT_FALSE(CustomPlayerPrefs::WasLevelForcedQuit());
            continue;
        }
        // Coming back clears the mark, so a short switch away from the game is not kept as a
        // forced quit. Only the first case had one to clear.
        engine::Engine::SendApplicationFocus(true);
        EXPECT_FALSE(CustomPlayerPrefs::WasLevelForcedQuit());
    }
}

// Level 7 is marked as completed when the overlay is shown, not when it is closed. Until then time
// stands still and the characters manager is disabled.
TEST_F(JourneyTest, ATutorialLevelShowsItsOverlayOnTheFirstPlayOnly) {
    JourneyLevel::tutorial = true;
    Play(5);
    EXPECT_TRUE(tutorialOverlay->IsActiveSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(characters->IsEnabled());
    EXPECT_TRUE(CustomPlayerPrefs::IsLevelTutorialCompleted(7));

    // Quitting sets time running again. The second Play builds an identical scene, so only the
    // stored mark can keep the overlay hidden.
    journey->Quit();
    RunFrames(2);
    Play(4);
    EXPECT_FALSE(tutorialOverlay->IsActiveSelf());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// GetStars takes the two-star time before the three-star time. At exactly 30.0 the test against 30
// fails and the one against 60 passes, giving two stars.
TEST_F(JourneyTest, StarsByFinishingTimeBothTestsStrict) {
    struct Case {
        float time;
        int stars;
    };
    const Case cases[] = {{10.0f, 3},  {29.99f, 3}, {30.0f, 2},
                          {59.99f, 2}, {60.0f, 1},  {500.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(JourneyLevelManager::GetStars(c.time, 60.0f, 30.0f), c.stars);
    }
}

TEST_F(JourneyTest, AWinStoresTheResultsAndOpensTheWinScreen) {
    // Starting from 100 bottles shows that a win adds to the stock and does not replace it: 100
    // plus 46 gives 146.
    CustomPlayerPrefs::AddBottles(100);
    JourneyLevelManager* manager = Play(5);
    RunSeconds(40.0, 0.5f);  // between the three- and the two-star time
    manager->myCatBottles = 46;
    // Taken before the win so that the best time and the win time can be compared with it. The two
    // assertions make sure the run really falls in the two-star range before stars are checked.
    const float time = manager->GetTotalTime();
    ASSERT_GT(time, 30.0f);
    ASSERT_LT(time, 60.0f);

    // The scene holds one milkable animal, so taking one off wins the level within this call, and
    // the results are stored before any frame runs.
    manager->DecreaseSheeps(1);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelFinished(), 7);
    EXPECT_EQ(CustomPlayerPrefs::GetLevelStars(7), 2);
    // Pins the saved text itself, two parallel arrays of levels and stars, because progress
    // already stored has to stay readable.
    EXPECT_EQ(engine::PlayerPrefs::GetString("levelsStars", ""), R"({"keys":[7],"values":[2]})");
    EXPECT_EQ(CustomPlayerPrefs::GetTotalStars(), 2);
    EXPECT_FLOAT_EQ(CustomPlayerPrefs::GetLevelBestTime(7), time);
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), 146);
    EXPECT_EQ(CustomPlayerPrefs::GetLives(), 5);

    // The level scene is gone once Win opens, so the results screen gets its data through
    // StaticDTO.
    EXPECT_EQ(StaticDTO::GetLevel(), 7);
    EXPECT_EQ(StaticDTO::GetStars(), 2);
    EXPECT_FLOAT_EQ(StaticDTO::GetWinTime(), time);
    EXPECT_EQ(StaticDTO::GetTwoStarsTime(), 60.0f);
    EXPECT_EQ(StaticDTO::GetThreeStarsTime(), 30.0f);
    ASSERT_TRUE(StaticDTO::GetChatMessage().has_value());
    EXPECT_FALSE(StaticDTO::GetChatMessage()->empty());

    // Leaving for the results screen is no forced quit.
    engine::Engine::SendApplicationFocus(false);
    EXPECT_FALSE(CustomPlayerPrefs::WasLevelForcedQuit());
    RunFrames(2);
    EXPECT_EQ(ActiveScene(), "Win");
}

// Run as a duel, where the journey controller is disabled, to show that clearing old win data does
// not depend on that controller being enabled.
TEST_F(JourneyTest, EveryLevelSceneClearsTheLastWinDataWhateverItsMode) {
    // Each value differs from its cleared state, so a field that was skipped would show up below.
    StaticDTO::SetLevel(12);
    StaticDTO::SetStars(3);
    StaticDTO::SetWinTime(41.0f);
    StaticDTO::SetPrevRank(std::string("Kitten"));
    StaticDTO::SetChatMessage(std::vector<ChatMessage>(1));
    StaticDTO::SetPreChatOperation([](ChatModal&) {});
    StaticDTO::SetTwoStarsTime(50.0f);

    Play(5, true);
    EXPECT_FALSE(journey->IsEnabled());
    EXPECT_EQ(StaticDTO::GetLevel(), 0);
    // The cleared star count is 1, not 0.
    EXPECT_EQ(StaticDTO::GetStars(), 1);
    EXPECT_EQ(StaticDTO::GetWinTime(), 0.0f);
    EXPECT_FALSE(StaticDTO::GetPrevRank().has_value());
    EXPECT_FALSE(StaticDTO::GetChatMessage().has_value());
    EXPECT_FALSE(StaticDTO::GetPreChatOperation());
    // The two-star time is left out of the clearing: it keeps the 50 set above and does not take
    // this level's 60 either.
    EXPECT_EQ(StaticDTO::GetTwoStarsTime(), 50.0f);
}

}  // namespace
