#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/MilkReward.h"
#include "game/level/Level.h"
#include "game/level/LevelManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/Modal.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/support/EngineFixture.h"

namespace level_run_test {

// A level definition with the tuning a test needs.
class TestLevel : public Level {
    ENGINE_COMPONENT(TestLevel)
  public:
    float timerSeconds = NO_COUNTDOWN;
    int GetLevel() const override { return 1; }
    std::string GetJokeUrl() const override { return ""; }
    float GetTimerSeconds() const override { return timerSeconds; }
    float GetTwoStarsTime() const override { return 60.0f; }
    float GetThreeStarsTime() const override { return 30.0f; }
};

// A controller without a mode of its own: no timer unless the test starts one.
class BareLevelManager : public LevelManager {
    ENGINE_COMPONENT(BareLevelManager)
  public:
    int retries = 0;
    void Retry() override { ++retries; }
    void Restart() override {}
    void EnableTimer() override {}
};

class LevelRunFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        CustomPlayerPrefs::ResetCachesForTests();
        Level::SetSingleton(nullptr);
        LevelManager::singleton = nullptr;
        LevelManager::milkQuantity = LevelManager::DEFAULT_MILK_QUANTITY;
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        Level::SetSingleton(nullptr);
        LevelManager::milkQuantity = LevelManager::DEFAULT_MILK_QUANTITY;
        EngineFixture::TearDown();
    }

    // A level definition in the scene, registered by its creation step.
    static TestLevel* AddLevel() {
        return engine::CreateGameObject("Level")->AddComponent<TestLevel>();
    }

    // The parts of a level scene that every controller refers to, built small
    // and recorded once, as the level scene's builder does: the modals canvas
    // with the second-chance and two-button popups and the market, and the
    // HUD's timer (hidden), animal count, mushroom countdown and milk counter.
    // A test adds the coordinator and any other part it needs to the record.
    LevelManager::SceneRefs BuildSceneParts() {
        LevelManager::SceneRefs parts;
        modalsCanvas = engine::CreateUIObject("Modals");
        parts.modalsCanvas = modalsCanvas;
        threeButtons = AddPopUp<ThreeButtonsPopUp>("SecondChance");
        threeButtons->middleButton =
            AddChild(&threeButtons->GetGameObject(), "Middle")->AddComponent<engine::Button>();
        parts.threeButtonsPopUp = threeButtons;
        twoButtons = AddPopUp<TwoButtonsPopUp>("TwoButtons");
        parts.twoButtonsPopUp = twoButtons;
        marketModal = AddPopUp<Modal>("Market");
        parts.market = &marketModal->GetGameObject();

        hud = engine::CreateUIObject("Hud");
        timerLabel = AddLabel(hud, "Timer");
        timerLabel->GetGameObject().SetActive(false);
        parts.timer = timerLabel;
        milkablesLabel = AddLabel(hud, "Milkables");
        parts.milkablesText = milkablesLabel;
        mushroomTimerLabel = AddLabel(hud, "MushroomTimer");
        parts.mushroomTimerText = mushroomTimerLabel;
        engine::GameObject* counter = engine::CreateUIObject("MilkCounter", &hud->GetTransform());
        milkReward = counter->AddComponent<MilkReward>();
        milkReward->text = AddLabel(counter, "Text");
        parts.milkReward = milkReward;
        return parts;
    }

    // A hidden dialog on the modals canvas; a popup gets its message and
    // OK and close buttons.
    template <class Dialog>
    Dialog* AddPopUp(const std::string& name) {
        engine::GameObject* object = engine::CreateUIObject(name, &modalsCanvas->GetTransform());
        auto* dialog = object->AddComponent<Dialog>();
        if constexpr (std::is_base_of_v<OneButtonPopUp, Dialog>) {
            dialog->message = AddLabel(object, "Message");
            dialog->okButton = AddChild(object, "Ok")->AddComponent<engine::Button>();
        }
        if constexpr (std::is_base_of_v<TwoButtonsPopUp, Dialog>)
            dialog->closeButton = AddChild(object, "Close")->AddComponent<engine::Button>();
        object->SetActive(false);
        return dialog;
    }
    static engine::Text* AddLabel(engine::GameObject* parent, const std::string& name) {
        return engine::CreateUIObject(name, &parent->GetTransform())->AddComponent<engine::Text>();
    }
    static engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name) {
        return engine::CreateUIObject(name, &parent->GetTransform());
    }

    // The parts BuildSceneParts made, for the tests to look at.
    engine::GameObject* modalsCanvas = nullptr;
    ThreeButtonsPopUp* threeButtons = nullptr;
    TwoButtonsPopUp* twoButtons = nullptr;
    Modal* marketModal = nullptr;
    engine::GameObject* hud = nullptr;
    engine::Text* timerLabel = nullptr;
    engine::Text* milkablesLabel = nullptr;
    engine::Text* mushroomTimerLabel = nullptr;
    MilkReward* milkReward = nullptr;
};

}  // namespace level_run_test
