/*
 * Runs a duel on top of the base level flow. Set-up adds a rival cat, after which two bottle
 * counts grow side by side: the player's in the base class and the rival's here. When the base
 * count of animals runs out, Win compares the two, fills the result popup and, for a won duel,
 * adds stars and starts the hearts. The popup's buttons lead to Next, Retry or Quit, which hand
 * their scene change to AdMob to run.
 */
#include "game/level/DuelLevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Random.h"
#include "game/characters/CatEnemy.h"
#include "game/hud/MilkReward.h"
#include "game/level/CharactersManager.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ThreeButtonsPopUp.h"

engine::Ref<DuelLevelManager> DuelLevelManager::singleton;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// The list must not be empty, as an empty one has no valid index to draw. The result refers into
// the list, so the list has to outlive its use.
const std::string& Draw(const std::vector<std::string>& titles) {
    return titles[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(titles.size())))];
}
}  // namespace

// An empty optional equals none of the three names, so a run without a stored difficulty falls
// through to 0.
int DuelLevelManager::StarsFor(const std::optional<std::string>& difficulty) {
    if (difficulty == PurloCatConstants::HARD) return 3;
    if (difficulty == PurloCatConstants::MEDIUM) return 2;
    if (difficulty == PurloCatConstants::EASY) return 1;
    return 0;
}

void DuelLevelManager::SetUpLevel() {
    // The base goes first: it counts the animals, sets the time scale to 1 and places the player's
    // cat before the rival joins.
    LevelManager::SetUpLevel();
    SetShown(live1, false);
    SetShown(live2, false);
    SetShown(duelScore, true);
    if (const engine::GameObject* rivalTemplate = enemyCatTemplate.Get()) {
        engine::GameObject* holder = levelObjects.Get();
        engine::GameObject* rival =
            engine::Instantiate(*rivalTemplate, holder ? &holder->GetTransform() : nullptr);
        // The copy is switched on explicitly, so the template may stay inactive in the scene.
        rival->SetActive(true);
        enemyCat = rival->GetComponent<CatEnemy>();
        if (CharactersManager* coordinator = charactersManager.Get(); coordinator && enemyCat)
            coordinator->PutCatInInitialPosition(enemyCat.Get(), CatEnemy::DROP_OFFSET);
    }
    engine::ClaimFirstInstance(singleton, *this);
    SetShown(bottlesObject, false);
}

void DuelLevelManager::IncrementMyCatBottlesText() {
    // The base raises uiMyCatBottles first; the duel score then shows the new value. Both follow
    // the landing of a bottle, so they can trail myCatBottles, which decides the duel.
    LevelManager::IncrementMyCatBottlesText();
    if (MilkReward* score = myScoreMilkReward.Get()) score->SetText(std::to_string(uiMyCatBottles));
}

void DuelLevelManager::IncrementEnemyCatBottles() {
    // Count and label change together here, with no flying bottle in between. While a mushroom
    // runs, the rival is credited the raised amount too.
    enemyCatBottles += milkQuantity;
    if (MilkReward* score = enemyScoreMilkReward.Get())
        score->SetText(std::to_string(enemyCatBottles));
}

// Reached from DecreaseSheeps. The comparison uses the real counts, so the player's bottles still
// in flight are included: 12 against 12 is won, 11 against 12 is lost.
void DuelLevelManager::Win() {
    // Time runs on under the result: the base win, which stops it, is not run.
    const bool won = myCatBottles >= enemyCatBottles;
    result = won ? Result::Won : Result::Lost;
    AudioManager* sound = AudioManager::singleton.Get();
    if (!won) {
        if (sound) sound->PlayGameOver();
        ShowResultPopUp(false);
        return;
    }
    if (sound) sound->PlayWin();
    ShowResultPopUp(true);
    AddStars();
    StartCoroutine(ThrowHearts());
}

void DuelLevelManager::AddStars() {
    CustomPlayerPrefs::AddTotalStars(StarsFor(StaticDTO::GetDifficulty()));
}

void DuelLevelManager::ShowResultPopUp(bool won) {
    ThreeButtonsPopUp* popUp = duelFinishPopUp.Get();
    // Without a popup no result is shown, but Win still adds the stars of a won duel.
    if (!popUp) return;
    if (won) {
        popUp->SetTitle(Draw(PurloCatConstants::CONGRATULATIONS));
        popUp->SetTitleGradient(greenGradient);
    } else {
        popUp->SetTitle(Draw(PurloCatConstants::FAILURES));
        popUp->SetTitleGradient(redGradient);
    }
    // The callbacks hold a Ref and look the controller up on each press, so a press after it has
    // gone does nothing.
    const engine::Ref<DuelLevelManager> self(this);
    popUp->SetOkButtonText(NEXT);
    popUp->SetOkCallBack([self] {
        if (DuelLevelManager* duel = self.Get()) duel->Next();
    });
    popUp->SetCloseButtonText(CLOSE);
    popUp->SetCloseCallBack([self] {
        if (DuelLevelManager* duel = self.Get()) duel->Quit();
    });
    popUp->SetMiddleButtonText(RESTART);
    popUp->SetMiddleButtonCallBack([self] {
        if (DuelLevelManager* duel = self.Get()) duel->Retry();
    });
    if (engine::Text* label = myCatModalScoreText.Get())
        label->SetText(std::to_string(myCatBottles));
    if (engine::Text* label = enemyCatModalScoreText.Get())
        label->SetText(std::to_string(enemyCatBottles));
    popUp->Show();
}

void DuelLevelManager::Next() {
    // The difficulty is read when the advert closes: the scene may be gone.
    const std::string difficulty = StaticDTO::GetDifficulty().value_or("");
    // The lambda owns a copy of the difficulty and does not touch this object, so it can run after
    // the controller is destroyed.
    AdMob::ShowInterstitialOrRun([difficulty] { CustomSceneManager::PlayDuel(difficulty); });
}

void DuelLevelManager::Retry() {
    AdMob::ShowInterstitialOrRun(CustomSceneManager::ReloadScene);
}

void DuelLevelManager::Restart() {
    // The time scale stays as the pause menu left it; SetUpLevel in the reloaded scene puts it
    // back to 1.
    AdMob::ShowInterstitialOrRun(CustomSceneManager::ReloadScene);
}

void DuelLevelManager::Quit() {
    // The base sets the time scale to 1, so the start menu is not loaded with time still frozen by
    // the pause.
    LevelManager::Quit();
    AdMob::ShowInterstitialOrRun(CustomSceneManager::LoadStartMenu);
}
