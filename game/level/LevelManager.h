#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManagerSceneRefs.h"

class Modal;

// The controller of one level run, specialised by the journey, duel and
// kingdom modes. The enabled one sets the level up, runs the clock (booster
// countdowns, the HUD timer, the run time), counts the player's milk and the
// animals left, and owns pause, the market window, touch and the hearts.
class LevelManager : public engine::Component, public LevelManagerSceneRefs {
  public:
    using SceneRefs = LevelManagerSceneRefs;

    static inline const std::string COUNTDOWN_GAME_OVER_MESSAGE =
        "Watch a short video to get 10 extra seconds";
    static inline const std::string GAME_OVER_MESSAGE = "Game Over";
    static inline const std::string AD_FAILED_MESSAGE = "Failed to show ad";
    static inline const std::string WATCH_AD = "Watch Ad";
    static constexpr float SECOND_CHANCE_SECONDS = 10.0f;

    // The running controller. A controller of an unloaded scene reads as
    // absent, so the next level's controller takes its place.
    static engine::Ref<LevelManager> singleton;
    static constexpr float DEFAULT_PEPPER_TIMER = 10.0f;
    static constexpr float DEFAULT_MUSHROOM_TIMER = 10.0f;
    static inline int milkQuantity = 2;  // bottles credited per milking step
    static constexpr int DEFAULT_MILK_QUANTITY = 2;
    static constexpr int MUSHROOM_MILK_QUANTITY = 4;

    LevelManager();
    LevelManager(const LevelManager& other);
    ~LevelManager() override;

    // Every scene reference at once, as the scene builder and the test fixture set them.
    void SetSceneRefs(const SceneRefs& refs) { static_cast<SceneRefs&>(*this) = refs; }

    // --- overridable steps, in this order ---------------------------------------------
    virtual void SetUpLevel();
    virtual void IncrementMyCatBottlesText();
    virtual engine::Routine LoseALife(float delay);
    virtual void GameOver(std::string message);
    virtual void Pause();
    virtual void Retry() = 0;
    virtual void Restart() = 0;
    virtual void Quit();
    virtual void CloseMarket();
    virtual void Win();
    virtual void SecondChanceEarned();
    virtual void DefaultSecondChanceEarned();
    virtual void EnableTimer() = 0;
    virtual void PlayMilkAnimation(const glm::vec3& point);

    // --- milk and animals --------------------------------------------------------------
    void IncrementMyCatBottles();
    void DecreaseSheeps(int amount);

    // --- fence -----------------------------------------------------------------------
    // World polygon of the fence: the layout's points shifted by the fence
    // object's position (its rotation and scale are not applied).
    void SetFencesPoints();
    const std::vector<glm::vec3>& GetFencesPoints() const { return fencesPoints; }
    const std::vector<glm::vec3>& GetAllFencesPoints() const { return allFencesPoints; }
    // [minX, maxX, minZ, maxZ]; built on first use when needed.
    const std::vector<float>& GetFencesLimits();

    // --- pause, market, touch ------------------------------------------------------------
    void Resume();
    void OpenMarket();
    void OpenAssetsMarket();
    bool IsAnyOtherModalOpen(const Modal* current) const;
    void DisableTouch();
    void EnableTouch();
    void SetRecenterButtonActive(bool active);
    // Hands the level camera (panZoom) the fence, the cat to follow and the
    // recenter button; run at set-up.
    void SetUpCamera();

    // --- boosters --------------------------------------------------------------------------
    // Each spends one booster from the store; with none left the market
    // opens on its boosters tab instead.
    void SelectHam();
    void SelectPepper();
    void SelectMushroom();
    // A ham half a unit in front of the player's cat, just above the ground.
    void CreateHam();
    void PopulateAssets();
    void PopulateHam();
    void PopulatePepper();
    void PopulateMushroom();
    void CountDownPepper();
    void CountDownMushroom();

    // --- game over and second chance ---------------------------------------------------------
    void ShowSecondChanceModal(const std::string& message);
    void ShowGameOverModal();
    void ShowSecondChanceAd();
    void RetrySecondChanceAd();
    void OnSecondChanceEarned();
    // The "Failed to show ad" popup; its way out leaves for the levels map.
    virtual void OnSecondChanceAdFailed();
    // The two-button popup, or a fresh copy of it while it is on screen.
    TwoButtonsPopUp* GetTwoButtonsPopUp();

    // --- hearts --------------------------------------------------------------------------------
    engine::Routine ThrowHearts();
    void PlayBubbleWithDelay();

    float GetTotalTime() const { return totalTime; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- the run's state, read by the modes, the HUD and the tests ---------------------
    engine::Ref<engine::Camera> mainCamera;  // taken at set-up
    float pepperTimer = 0.0f;
    float mushroomTimer = 0.0f;
    int myCatBottles = 0;    // milked in this run: banked or compared
    int uiMyCatBottles = 0;  // shown on the HUD, grows when a bottle lands
    bool secondChance = true;
    bool pepperSelected = false;
    bool mushroomSelected = false;
    bool timerEnabled = false;
    float timerSeconds = 0.0f;
    int countDownDirection = -1;  // -1 counts down, +1 is a stopwatch
    int milkables = 0;
    std::vector<engine::Ref<Modal>> modals;
    glm::vec3 leftBottomCorner{0.0f};
    std::function<void()> secondChanceCallback;

  protected:
    // The text a countdown label shows: the seconds part, two digits.
    static std::string SecondsPart(float seconds);
    void ShowTimerLabel();

  private:
    // What the adverts call back with; they reach this controller, or nothing
    // once it is gone.
    std::function<void()> SecondChanceEarnedCallBack();
    std::function<void()> SecondChanceFailedCallBack();
    void SetTimeScale(float value);
    static void ShowObject(engine::GameObject* object);

    // The "Failed to show ad" popups on screen (a clone for each failure
    // after the first): a paid second chance closes them with the offer.
    std::vector<engine::Ref<TwoButtonsPopUp>> adFailedPopUps;
    std::vector<glm::vec3> fencesPoints;
    std::vector<glm::vec3> allFencesPoints;
    std::vector<float> fencesLimits;
    float totalTime = 0.0f;
};
