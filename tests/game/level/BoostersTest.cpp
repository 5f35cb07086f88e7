/*
 * Presses the booster buttons and checks what follows: the stored counts and their labels, the
 * timers, the cat's speed, the milk quantity and the ham laid on the ground. SetUp wires a
 * manager, labels, a ham template and a market, and the presses go through LevelButtons. With a
 * booster in stock a press uses it up; with none it opens the market and stops time. Timed effects
 * are checked shortly before and shortly after their end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/characters/Ham.h"
#include "game/characters/MyCat.h"
#include "game/hud/Market.h"
#include "game/level/LevelButtons.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/Modal.h"
#include "tests/game/characters/CatTestSupport.h"

namespace {

// The player's cat, the controller with its booster labels, a ham template,
// a market window and the HUD's button component.
class BoostersTest : public cat_test::CatFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the manager and the cat used below are its members.
        CatFixture::SetUp();
        LevelManager::singleton = manager;
        MyCat::singleton = cat;
        // Pointers to members let one loop give each text field a label of its own.
        for (auto label :
             {&LevelManager::hamsText, &LevelManager::peppersText, &LevelManager::mushroomsText,
              &LevelManager::pepperTimerText, &LevelManager::mushroomTimerText})
            manager->*label = engine::CreateGameObject("Label")->AddComponent<engine::Text>();
        // The timer labels start disabled, so an enabled one later shows that a booster is
        // running.
        manager->pepperTimerText->SetEnabled(false);
        manager->mushroomTimerText->SetEnabled(false);
        engine::GameObject* ham = engine::CreateGameObject("Ham");
        ham->AddComponent<Ham>();
        // Inactive, so that Hams() leaves the template out and counts placed copies only.
        ham->SetActive(false);
        manager->hamTemplate = ham;
        engine::GameObject* window = engine::CreateGameObject("Market");
        window->AddComponent<Modal>();
        market = window->AddComponent<Market>();
        window->SetActive(false);
        manager->market = window;
        // The selected tab is static and would carry over from one test to the next, so it is
        // cleared here and again in TearDown.
        Market::selectedTab.reset();
        buttons = engine::CreateGameObject("LevelButtons")->AddComponent<LevelButtons>();
        // Runs after the labels are assigned, because the first test reads the starting counts
        // from them.
        manager->PopulateAssets();
    }
    void TearDown() override {
        Market::selectedTab.reset();
        CatFixture::TearDown();
    }
    static std::vector<Ham*> Hams() {
        std::vector<Ham*> placed;
        for (Ham* ham : engine::FindObjectsOfType<Ham>())
            if (ham->GetGameObject().IsActiveInHierarchy()) placed.push_back(ham);
        return placed;
    }

    Market* market = nullptr;
    LevelButtons* buttons = nullptr;
};

TEST_F(BoostersTest, ANewPlayerOwnsOneOfEachAndAPressSpendsExactlyOne) {
    EXPECT_EQ(manager->hamsText->GetText(), "1");
    EXPECT_EQ(manager->peppersText->GetText(), "1");
    EXPECT_EQ(manager->mushroomsText->GetText(), "1");
    buttons->SelectHam();
    buttons->SelectPepper();
    buttons->SelectMushroom();
    EXPECT_EQ(CustomPlayerPrefs::GetHams(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetPeppers(), 0);
    EXPECT_EQ(CustomPlayerPrefs::GetMushrooms(), 0);
    EXPECT_EQ(manager->hamsText->GetText(), "0");
    EXPECT_EQ(manager->peppersText->GetText(), "0");
    EXPECT_EQ(manager->mushroomsText->GetText(), "0");
    // Each count was 1 when its button was pressed, so no press had a reason to open the market.
    EXPECT_FALSE(market->GetGameObject().IsActiveSelf());
}

TEST_F(BoostersTest, WithNoneLeftAPressOpensTheMarketOnItsBoostersTabAndSpendsNothing) {
    struct Case {
        const char* name;
        std::function<void(LevelButtons&)> press;
        std::function<void()> spendAll;
    };
    const Case cases[] = {
        {"ham", [](LevelButtons& b) { b.SelectHam(); }, [] { CustomPlayerPrefs::AddHams(-1); }},
        {"pepper", [](LevelButtons& b) { b.SelectPepper(); },
         [] { CustomPlayerPrefs::AddPeppers(-1); }},
        {"mushroom", [](LevelButtons& b) { b.SelectMushroom(); },
         [] { CustomPlayerPrefs::AddMushrooms(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the one booster a new player owns, so the press finds a count of 0.
        c.spendAll();
        // The case before left the market open and time stopped; both are put back so that this
        // press has to cause them again.
        market->GetGameObject().SetActive(false);
        engine::Time::timeScale = 1.0f;
        c.press(*buttons);
        EXPECT_TRUE(market->GetGameObject().IsActiveSelf());
        EXPECT_EQ(Market::selectedTab, Market::ASSETS_TAB_NAME);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    }
    EXPECT_TRUE(Hams().empty()) << "no ham without one to spend";
    EXPECT_FALSE(manager->pepperSelected);
    EXPECT_FALSE(manager->mushroomSelected);
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::DEFAULT_MILK_QUANTITY);
}

TEST_F(BoostersTest, APepperRunsTheCatFastForTenSecondsAndPressesStack) {
    // One owned plus one added allows two presses, which stack to 2 x 10 = 20 seconds.
    CustomPlayerPrefs::AddPeppers(1);
    buttons->SelectPepper();
    buttons->SelectPepper();
    EXPECT_FLOAT_EQ(cat->GetAgentSpeed(), 9.0f);
    EXPECT_TRUE(manager->pepperTimerText->IsEnabled());
    RunFrames(1);
    EXPECT_EQ(manager->pepperTimerText->GetText(), "19") << "20 s stacked, one frame gone";
    // One frame and 19.9 seconds stay under 20 as long as a frame is shorter than 0.1 seconds; the
    // next 0.2 seconds pass the end.
    RunSeconds(19.9);
    EXPECT_TRUE(manager->pepperSelected);
    EXPECT_FLOAT_EQ(cat->GetAgentSpeed(), 9.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(manager->pepperSelected);
    EXPECT_FALSE(manager->pepperTimerText->IsEnabled());
    EXPECT_FLOAT_EQ(cat->GetAgentSpeed(), Cat::defaultMoveSpeed);
}

TEST_F(BoostersTest, TwoMushroomsDoubleTheMilkForTwentySeconds) {
    CustomPlayerPrefs::AddMushrooms(1);
    buttons->SelectMushroom();
    buttons->SelectMushroom();
    EXPECT_EQ(CustomPlayerPrefs::GetMushrooms(), 0) << "two spent";
    // The second mushroom adds time, not strength: after two presses the quantity is still the
    // single mushroom value, and one milking brings 4 bottles.
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::MUSHROOM_MILK_QUANTITY);
    manager->IncrementMyCatBottles();
    EXPECT_EQ(manager->myCatBottles, 4);
    RunSeconds(19.9);
    EXPECT_EQ(LevelManager::milkQuantity, 4);
    RunSeconds(0.2);
    EXPECT_EQ(LevelManager::milkQuantity, LevelManager::DEFAULT_MILK_QUANTITY);
    EXPECT_FALSE(manager->mushroomTimerText->IsEnabled());
}

TEST_F(BoostersTest, TimeStandsStillForTheBoostersWhilePaused) {
    buttons->SelectMushroom();
    engine::Time::timeScale = 0.0f;
    // Three times the 10 seconds of a single mushroom, so a timer that ignored the time scale
    // would have run out.
    RunSeconds(30.0);
    EXPECT_TRUE(manager->mushroomSelected);
    EXPECT_FLOAT_EQ(manager->mushroomTimer, 10.0f);
}

TEST_F(BoostersTest, AHamLiesHalfAUnitInFrontOfTheCatJustAboveTheGround) {
    cat->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    // Pitch and roll are set as well as yaw, to show which angles the ham takes over. The pitch
    // shortens the forward vector's ground part, so the ham lies about 0.5 x cos 10° = 0.49 away
    // on the ground.
    cat->GetTransform().SetEulerAngles({10.0f, 90.0f, 5.0f});
    buttons->SelectHam();
    const std::vector<Ham*> hams = Hams();
    ASSERT_EQ(hams.size(), 1u);
    const engine::Transform& ham = hams[0]->GetTransform();
    const glm::vec3 forward = cat->GetTransform().GetForward();
    EXPECT_NEAR(ham.GetPosition().x, 2.0f + 0.5f * forward.x, 1e-4f);
    EXPECT_NEAR(ham.GetPosition().z, 3.0f + 0.5f * forward.z, 1e-4f);
    EXPECT_NEAR(ham.GetPosition().y, 0.1f, 1e-4f) << "flat ground without a terrain";
    EXPECT_NEAR(ham.GetEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(ham.GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(ham.GetEulerAngles().z, 0.0f, 1e-3f) << "no roll";
    // Without a parent the ham stays where it was laid when the cat walks on.
    EXPECT_EQ(ham.GetParent(), nullptr);
}

}  // namespace
