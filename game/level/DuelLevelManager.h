#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/characters/CatEnemy.h"
#include "game/hud/MilkReward.h"
#include "game/level/LevelManager.h"
#include "game/ui/ThreeButtonsPopUp.h"

// The duel mode: a race for bottles against the rival cat on a random level
// at the difficulty chosen, with no lives, no countdown and no game over.
// When the last animal is gone the cat with more bottles wins; a tie is the
// player's win, and a win adds stars to the total by difficulty.
class DuelLevelManager : public LevelManager {
    ENGINE_COMPONENT(DuelLevelManager)
  public:
    static inline const std::string NEXT = "Next";
    static inline const std::string RESTART = "Restart";
    static inline const std::string CLOSE = "Close";

    // The running duel's controller; the rival's milking steps credit it.
    static engine::Ref<DuelLevelManager> singleton;

    // Stars a won duel adds to the total: 3 hard, 2 medium, 1 easy, else none.
    static int StarsFor(const std::optional<std::string>& difficulty);

    void SetUpLevel() override;
    void IncrementMyCatBottlesText() override;
    void Retry() override;
    void Restart() override;
    void Quit() override;
    void Win() override;
    void EnableTimer() override {}

    // A milking step of the rival: the same shared quantity as the player's.
    void IncrementEnemyCatBottles();
    // The result popup's OK: a new duel at the same difficulty.
    void Next();

    // The result, once the last animal is gone: none while racing.
    enum class Result { Racing, Won, Lost };
    Result GetResult() const { return result; }
    int GetEnemyCatBottles() const { return enemyCatBottles; }
    CatEnemy* GetEnemyCat() const { return enemyCat.Get(); }

    // --- set in the scene ----------------------------------------------------------------
    engine::Ref<engine::GameObject> live1;
    engine::Ref<engine::GameObject> live2;
    engine::Ref<engine::GameObject> duelScore;
    engine::Ref<MilkReward> myScoreMilkReward;
    engine::Ref<MilkReward> enemyScoreMilkReward;
    engine::Ref<engine::GameObject> enemyCatTemplate;
    engine::Ref<engine::GameObject> levelObjects;
    engine::Ref<engine::Text> myCatModalScoreText;
    engine::Ref<engine::Text> enemyCatModalScoreText;
    engine::Ref<ThreeButtonsPopUp> duelFinishPopUp;
    engine::Ref<engine::GameObject> bottlesObject;

  private:
    void AddStars();
    void ShowResultPopUp(bool won);

    int enemyCatBottles = 0;
    Result result = Result::Racing;
    engine::Ref<CatEnemy> enemyCat;
};
