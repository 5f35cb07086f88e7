/*
 * Adds lives, a countdown, tutorials and stored progress to the base level flow. The Level
 * definition supplies the number, times and chat, CustomPlayerPrefs keeps what must last, and
 * StaticDTO carries the result to the win scene. A failed throw or an expired countdown goes
 * through GameOver, which takes a life that an earned second chance gives back. Exits made through
 * Retry, Restart, Quit and Win set the leaving flag first, so that the focus handler does not
 * record them as forced quits.
 */
#include "game/level/JourneyLevelManager.h"

#include "engine/core/Time.h"
#include "engine/platform/PrefsTransaction.h"
#include "game/hud/LevelTutorial.h"
#include "game/level/CharactersManager.h"
#include "game/level/Level.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AppUtils.h"
#include "game/ui/TwoButtonsPopUp.h"

namespace {

// Gives 0 when no level definition is registered.
int LevelNumber() {
    const std::shared_ptr<Level>& definition = Level::GetSingleton();
    return definition ? definition->GetLevel() : 0;
}

}  // namespace

void JourneyLevelManager::Awake() {
    StaticDTO::SetLevel(0);
    // One star is the lowest result GetStars can give, so the reset value is a valid rating too.
    StaticDTO::SetStars(1);
    StaticDTO::SetChatMessage(std::nullopt);
    StaticDTO::SetWinTime(0.0f);
    StaticDTO::SetPrevRank(std::nullopt);
    // Cleared before set-up, because SetUpLevel lets the definition store a new step; clearing
    // later would wipe it.
    StaticDTO::SetPreChatOperation(nullptr);
}

// --- set-up -----------------------------------------------------------------------------------

void JourneyLevelManager::SetUpLevel() {
    // Must come before the tutorial: the base sets the time scale to 1 and would undo the freeze
    // below. It also calls EnableTimer, which resolves to this class's version.
    LevelManager::SetUpLevel();

    if (engine::GameObject* display = livesObject.Get()) display->SetActive(true);
    UpdateLives();

    const std::shared_ptr<Level>& definition = Level::GetSingleton();
    const int number = definition ? definition->GetLevel() : 0;
    if (engine::Text* title = level.Get()) {
        title->GetGameObject().SetActive(true);
        title->SetText(LEVEL_TITLE + std::to_string(number));
    }

    if (definition && definition->HasTutorial() &&
        !CustomPlayerPrefs::IsLevelTutorialCompleted(number)) {
        // Touch and time both stop while the tutorial shows. The callback handed to the pages
        // gives touch back and leaves the time scale alone.
        DisableTouch();
        engine::Time::timeScale = 0.0f;
        // Marked as seen when shown: quitting at once does not bring it back.
        CustomPlayerPrefs::CompleteLevelTutorial(number);
        if (engine::GameObject* overlay = levelTutorial.Get()) {
            if (auto* pages = overlay->GetComponent<LevelTutorial>())
                pages->enableTouch = [self = engine::Ref<LevelManager>(this)] {
                    if (LevelManager* manager = self.Get()) manager->EnableTouch();
                };
            // Activated last, so the pages already hold their callback when they appear.
            overlay->SetActive(true);
        }
    }

    if (definition) definition->SetChatPreOperation();
}

void JourneyLevelManager::EnableTimer() {
    const std::shared_ptr<Level>& definition = Level::GetSingleton();
    if (!definition) return;
    const float seconds = definition->GetTimerSeconds();
    // An exact comparison works because the base definition returns this very constant. Any other
    // negative length would count as a countdown and end on the first Update.
    if (seconds == Level::NO_COUNTDOWN) return;
    timerEnabled = true;
    ShowTimerLabel();
    timerSeconds = seconds;
}

// --- lives ---------------------------------------------------------------------------------------

void JourneyLevelManager::AddLives(int amount) {
    // Stored before the label is refreshed, as UpdateLives reads the count back from the
    // preferences.
    CustomPlayerPrefs::AddLives(amount);
    UpdateLives();
}

void JourneyLevelManager::UpdateLives() {
    if (engine::Text* label = livesText.Get())
        label->SetText(std::to_string(CustomPlayerPrefs::GetCachedLives()));
}

engine::Routine JourneyLevelManager::LoseALife(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The count is read after the wait. With 2 lives the throw costs one and the run goes on with
    // 1; with 1 it is a game over, and GameOver itself takes that last life.
    if (CustomPlayerPrefs::GetCachedLives() < 2) {
        GameOver(NO_LIVES_GAME_OVER_MESSAGE);
        // GameOver just opens the popup, so the callback is in place before a reward can ask for
        // it. It differs from the countdown's callback in putting the cat back at its start
        // instead of adding seconds.
        secondChanceCallback = [self = engine::Ref<JourneyLevelManager>(this)] {
            if (JourneyLevelManager* manager = self.Get()) manager->SecondChanceNoLives();
        };
    } else {
        AddLives(-1);
    }
}

void JourneyLevelManager::GameOver(std::string message) {
    // Paid as soon as the game is over, before any second chance is offered: 3 lives become 2, and
    // an earned second chance makes them 3 again.
    AddLives(-1);
    gameOver = true;
    LevelManager::GameOver(std::move(message));
}

void JourneyLevelManager::DefaultSecondChanceEarned() {
    LevelManager::DefaultSecondChanceEarned();
    // Gives back the life GameOver took. The base SecondChanceEarned calls this override as well,
    // so a countdown game over is refunded the same way.
    AddLives(1);
}

void JourneyLevelManager::SecondChanceNoLives() {
    DefaultSecondChanceEarned();
    if (CharactersManager* coordinator = charactersManager.Get())
        coordinator->PutMyCatInInitialPosition();
}

void JourneyLevelManager::ShowNotEnoughLivesPopUp() {
    // This may be a fresh popup if the shared one is already showing. Both it and the market are
    // needed; without either, nothing opens.
    TwoButtonsPopUp* popUp = GetTwoButtonsPopUp();
    engine::GameObject* marketWindow = market.Get();
    if (!popUp || !marketWindow) return;
    AppUtils::ShowNotEnoughLivesPopUp(*popUp, *marketWindow);
}

// --- leaving and replaying ---------------------------------------------------------------------

void JourneyLevelManager::Retry() {
    // A game over on the last life leaves 0, so the replay is refused here and the player is
    // pointed to the market.
    if (CustomPlayerPrefs::GetCachedLives() <= 0) {
        ShowNotEnoughLivesPopUp();
        return;
    }
    leaving = true;
    AdMob::ShowInterstitialOrRun([] { CustomSceneManager::ReloadScene(); });
}

void JourneyLevelManager::Restart() {
    // Two are needed because one is paid below and one must remain to play with: 2 becomes 1 and
    // the scene reloads, while 1 is refused.
    if (CustomPlayerPrefs::GetCachedLives() < 2) {
        ShowNotEnoughLivesPopUp();
        return;
    }
    // Set before the advert is requested, since the advert may take the focus at once.
    leaving = true;
    AddLives(-1);
    AdMob::ShowInterstitialOrRun([] { CustomSceneManager::ReloadScene(); });
}

void JourneyLevelManager::Quit() {
    leaving = true;
    AddLives(-1);
    // Puts the time scale back to 1 before the menu loads.
    LevelManager::Quit();
    AdMob::ShowInterstitialOrRun([] { CustomSceneManager::LoadLevelsMenu(); });
}

void JourneyLevelManager::CloseMarket() {
    LevelManager::CloseMarket();
    // The base refreshes the booster counts; the lives label belongs to this mode and may have
    // changed in the market too.
    UpdateLives();
}

void JourneyLevelManager::OnApplicationFocus(bool hasFocus) {
    // An interstitial on the way out takes the focus too; the level is being
    // left already and has paid for it, so that is no forced quit.
    if (gameOver || leaving || !IsActiveAndEnabled()) return;
    // Losing focus sets the mark and regaining it clears it, so it stays set if the app is closed
    // while in the background.
    CustomPlayerPrefs::SetLevelForcedQuit(!hasFocus);
}

// --- win
// ---------------------------------------------------------------------------------------------

int JourneyLevelManager::GetStars(float time, float twoStarsTime, float threeStarsTime) {
    // Both limits are exclusive. With limits of 60 and 40 seconds, 39.9 gives 3 stars, 40 gives 2
    // and 60 gives 1. With both limits at 0, as when no definition exists, the result is 1.
    if (threeStarsTime > time) return 3;
    if (time < twoStarsTime) return 2;
    return 1;
}

void JourneyLevelManager::Win() {
    LevelManager::Win();
    leaving = true;
    const std::shared_ptr<Level>& definition = Level::GetSingleton();
    const int number = LevelNumber();
    const float time = GetTotalTime();
    // One transaction: a crash or a failed write never leaves half a win.
    engine::PrefsTransaction transaction;
    // The transaction object lives until Win returns, so the writes below, down to the stars, all
    // fall inside it.
    CustomPlayerPrefs::SetLevelFinished(number);
    CustomPlayerPrefs::AddBottles(myCatBottles);
    CustomPlayerPrefs::SetLevelBestTime(number, time);

    const float twoStarsTime = definition ? definition->GetTwoStarsTime() : 0.0f;
    const float threeStarsTime = definition ? definition->GetThreeStarsTime() : 0.0f;
    const int stars = GetStars(time, twoStarsTime, threeStarsTime);
    CustomPlayerPrefs::SetLevelStars(number, stars);

    // The win scene gets its data from here, so these values are set before it is loaded. Without
    // a definition the chat stays empty, as Awake left it.
    StaticDTO::SetLevel(number);
    if (definition) StaticDTO::SetChatMessage(definition->GetChatMessages());
    StaticDTO::SetStars(stars);
    StaticDTO::SetWinTime(time);
    StaticDTO::SetTwoStarsTime(twoStarsTime);
    StaticDTO::SetThreeStarsTime(threeStarsTime);
    CustomSceneManager::LoadWinScene();
}
