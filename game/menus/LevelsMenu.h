#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Text.h"
#include "game/characters/Cat.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"

class LevelHouse;
class Rank;

// The journey's map: a house per level along a road. The finished levels and
// the next one are coloured and tappable; the next one stands larger with a
// small cat pacing beside it. The map charges the life of a level left by
// losing focus, shows the stars won, the player's rank title from the total
// of stars, a first-visit hint, and the play dialog of a tapped house.
class LevelsMenu : public engine::Component {
    ENGINE_COMPONENT(LevelsMenu)
  public:
    static inline const std::string LEVEL_TAG = "Level";
    // Stars from which each title holds, in order.
    static const std::vector<std::pair<int, std::string>> ranking;
    static constexpr float CURRENT_HOUSE_SCALE = 1.5f;
    static constexpr float RANK_CHANGE_WAIT = 0.5f;
    static inline const std::string PLAY_MESSAGE = "The animals are waiting to be milked!";
    static inline const std::string PLAY = "Play";

    // The title of a total of stars.
    static std::string GetRank(int totalStars);

    // --- buttons ------------------------------------------------------------------------
    // Plays the next level to win.
    void Play();
    // No more levels, not enough lives, or the play dialog of that level.
    void Play(const std::string& levelName);
    void Back();
    void ShowNotEnoughLives();
    void OpenRanksModal();

    // Whether one of the map's dialogs is showing.
    bool IsAnyModalOpen() const;
    // The houses, in level order.
    std::vector<LevelHouse*> GetHouses() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::GameObject> levelsContainer;
    engine::Ref<Cat> catPrefab;
    engine::Ref<OneButtonPopUp> oneButtonPopUp;
    engine::Ref<TwoButtonsPopUp> twoButtonsPopUp;
    engine::ColorGradient greenGradient;
    engine::Ref<engine::GameObject> marketModal;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Text> totalStarsText, rankText;
    engine::Ref<engine::GameObject> flyingStarPrefab, rankGameObject;
    engine::Ref<Rank> rankPrefab;
    engine::Ref<engine::GameObject> ranksScrollContentTransform;
    engine::Ref<Modal> ranksModal;
    engine::Ref<engine::GameObject> modalsCanvas;

    // --- state -----------------------------------------------------------------------
    engine::Ref<Cat> cat;
    float catMoveMotionZ = 2.0f;
    float initialCatZPosition = 0.0f;
    std::vector<engine::Ref<Modal>> modals;

  private:
    void CheckForcedQuit();
    void UnlockLevels();
    void HighlightLevelReached(LevelHouse& house);
    void ShowTutorial();
    void PopulateTotalStars();
    void ShowTotalStars(const std::string& title, int total);
    void PopulateRanks();
    engine::Routine ChangeRank(std::string title, int total);
    engine::Routine ThrowHearts();
    void StopRankChange();
    void MoveCat();
    void CheckTouch();
};
