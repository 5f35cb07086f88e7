#pragma once

#include "engine/core/Ref.h"
#include "game/level/LevelManagerSceneRefs.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class CameraController;
class MilkReward;
class ThreeButtonsPopUp;

namespace content {

// What the level scene's builders made that the controllers refer to: every
// mode's scene references, and the few only the journey controller and the
// tap coordinator use.
struct LevelSceneRefs : LevelManagerSceneRefs {
    // The level camera (also the controllers' panZoom).
    engine::Ref<CameraController> cameraController;
    // For the journey controller.
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::GameObject> livesObject;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<engine::GameObject> levelTutorial;
    // For the kingdom controller: its pause menu has no restart.
    engine::Ref<engine::GameObject> kingdomPauseMenu;
    // For the tap coordinator.
    engine::Ref<engine::GameObject> positionCircle;
    engine::Ref<engine::GameObject> levelObjectsContainer;
    // For the duel controller.
    engine::Ref<engine::GameObject> duelScore;
    engine::Ref<MilkReward> myScoreMilkReward;
    engine::Ref<MilkReward> enemyScoreMilkReward;
    engine::Ref<engine::GameObject> enemyCatTemplate;
    engine::Ref<ThreeButtonsPopUp> duelFinishPopUp;
    engine::Ref<engine::Text> myCatModalScoreText;
    engine::Ref<engine::Text> enemyCatModalScoreText;
};

}  // namespace content
