#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ColorGradient.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class FlyingRewardAnimation;
class MilkReward;
class OneButtonPopUp;
class ThreeButtonsPopUp;
class TwoButtonsPopUp;

namespace content {

// What the level scene's builders made that the mode controllers refer to.
struct LevelSceneRefs {
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<TwoButtonsPopUp> twoButtonsPopUp;
    engine::Ref<ThreeButtonsPopUp> threeButtonsPopUp;
    engine::Ref<OneButtonPopUp> oneButtonPopUp;
    engine::Ref<engine::GameObject> market;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> milkablesText;
    engine::Ref<MilkReward> milkReward;
    engine::Ref<engine::GameObject> recenterButton;
    engine::Ref<engine::Text> hamsText;
    engine::Ref<engine::Text> peppersText;
    engine::Ref<engine::Text> pepperTimerText;
    engine::Ref<engine::Text> mushroomsText;
    engine::Ref<engine::Text> mushroomTimerText;
    engine::ColorGradient greenGradient;
    engine::ColorGradient redGradient;
    engine::Ref<engine::GameObject> initialCatPositionFence;
    engine::Ref<engine::GameObject> modalsCanvas;
    engine::Ref<FlyingRewardAnimation> rewardAnimationTemplate;
    engine::Ref<engine::Transform> bottleTarget;
    engine::Ref<engine::GameObject> canvas2DObject;
    engine::Ref<engine::GameObject> hamTemplate;
    engine::Ref<engine::GameObject> heart;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    // For the journey controller.
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::GameObject> livesObject;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<engine::GameObject> levelTutorial;
    // For the tap coordinator.
    engine::Ref<engine::GameObject> positionCircle;
    engine::Ref<engine::GameObject> levelObjectsContainer;
};

}  // namespace content
