#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharactersManager;
class FlyingRewardAnimation;
class MilkReward;
class OneButtonPopUp;
class ThreeButtonsPopUp;
class TwoButtonsPopUp;

// What a level controller refers to in its scene. Filled once by the level
// scene's builder and once by the tests' level fixture; LevelManager derives
// from it, so the controller reads each reference by its own name.
struct LevelManagerSceneRefs {
    engine::Ref<engine::Component> panZoom;  // the level camera's controller
    engine::Ref<CharactersManager> charactersManager;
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
};
