#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"

// The journey mode: the 80 levels in order, with lives, an optional
// countdown, a first-time tutorial on some levels, stars by finishing time
// and the stored progress. Present, disabled, in every level scene; enabled
// for journey runs only.
class JourneyLevelManager : public LevelManager {
    ENGINE_COMPONENT(JourneyLevelManager)
  public:
    static inline const std::string NO_LIVES_GAME_OVER_MESSAGE =
        "Watch a short video to get a second chance";
    static inline const std::string LEVEL_TITLE = "Level ";

    // Clears the win data of the last journey win, whichever mode this scene runs.
    void Awake() override;

    void SetUpLevel() override;
    engine::Routine LoseALife(float delay) override;
    void GameOver(std::string message) override;
    // Free: the game over before it took its life already.
    void Retry() override;
    // Costs a life; needs two.
    void Restart() override;
    // Costs a life, even with none left.
    void Quit() override;
    void CloseMarket() override;
    void Win() override;
    void DefaultSecondChanceEarned() override;
    // The level's countdown, unless its length is exactly -1 (no countdown).
    void EnableTimer() override;

    void OnApplicationFocus(bool hasFocus) override;

    void AddLives(int amount);
    void UpdateLives();
    void ShowNotEnoughLivesPopUp();
    // The paid second chance of a throw without lives.
    void SecondChanceNoLives();

    // 3 below the three-star time, 2 below the two-star time, else 1.
    static int GetStars(float time, float twoStarsTime, float threeStarsTime);

    // A game over has happened in this scene; the reload brings a new controller.
    bool gameOver = false;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::GameObject> levelTutorial;
    engine::Ref<engine::GameObject> livesObject;

  private:
    // Set once the run is being left on purpose (quit, retry, restart, win):
    // losing focus then is no forced quit.
    bool leaving = false;
};
