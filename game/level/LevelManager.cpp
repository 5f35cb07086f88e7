/*
 * Holds the flow shared by the level modes: set-up, boosters, milk counting, pausing, game over
 * and the second chance. Start runs SetUpLevel, Update then drives the booster timers and the
 * countdown, and DecreaseSheeps ends the run through the virtual Win. Pausing, windows and results
 * all act on the one global time scale, so a path that freezes it needs another that sets it back.
 * Popup and advert callbacks hold a Ref to the controller and do nothing once it is gone. The mode
 * classes override steps and mostly call the version here first.
 */
#include "game/level/LevelManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Ham.h"
#include "game/characters/MyCat.h"
#include "game/characters/TerrainUtils.h"
#include "game/hud/CameraController.h"
#include "game/hud/FlyingRewardAnimation.h"
#include "game/hud/Market.h"
#include "game/hud/MilkReward.h"
#include "game/level/CharactersManager.h"
#include "game/level/FenceLayout.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"
#include "game/ui/HeartsShower.h"
#include "game/ui/Modal.h"
#include "game/ui/ThreeButtonsPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"

engine::Ref<LevelManager> LevelManager::singleton;

namespace {
constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
// Compared exactly with the names of the fence's child objects, so renaming those in the scene
// would leave the camera without post positions.
const std::string FENCE_POST_NAME = "Shear2";

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

void SetLabelEnabled(const engine::Ref<engine::Text>& label, bool enabled) {
    if (engine::Text* target = label.Get()) target->SetEnabled(enabled);
}

AudioManager* Sound() {
    return AudioManager::singleton.Get();
}
}  // namespace

LevelManager::LevelManager() = default;
LevelManager::LevelManager(const LevelManager& other) = default;
LevelManager::~LevelManager() = default;

void LevelManager::Start() {
    SetUpLevel();
}

// --- set-up ----------------------------------------------------------------------------

void LevelManager::SetUpLevel() {
    mainCamera = engine::Camera::Main();

    // The win condition starts here: DecreaseSheeps counts this number down, and reaching zero
    // ends the run.
    milkables =
        static_cast<int>(engine::FindGameObjectsWithTag(CharactersManager::MILKABLE_TAG).size());
    SetLabel(milkablesText, std::to_string(milkables));

    PopulateAssets();
    // The scale is global and may still be 0 from a game over or a win in the scene before.
    SetTimeScale(1.0f);
    // Must precede SetUpCamera, which passes these points and limits on.
    SetFencesPoints();

    // A live controller registered earlier keeps its place and this one removes itself; otherwise
    // this one becomes the target of the buttons and of landing bottles.
    LevelManager* registered = singleton.Get();
    if (registered && registered != this) {
        engine::Destroy(this);
    } else {
        singleton = engine::Ref<LevelManager>(this);
    }

    if (CharactersManager* coordinator = charactersManager.Get())
        coordinator->PutMyCatInInitialPosition();
    if (AudioManager* sound = Sound()) sound->ToggleFarmSounds(true);
    SetUpCamera();

    // Virtual: the journey starts its countdown here if the level has one, while the duel does
    // nothing.
    EnableTimer();

    // Modals that are closed now are collected too, as they may be open later when
    // IsAnyOtherModalOpen goes through the list.
    modals.clear();
    if (engine::GameObject* holder = modalsCanvas.Get())
        for (Modal* modal : holder->GetComponentsInChildren<Modal>(true))
            modals.emplace_back(modal);

    // Worked out once and kept for the waves of ThrowHearts.
    if (const engine::RectTransform* frame = canvasRect.Get())
        leftBottomCorner = HeartsShower::LeftBottomCorner(*frame);
}

// --- fence ------------------------------------------------------------------------------

void LevelManager::SetFencesPoints() {
    // Without a fence object the points end up empty and the limits keep their former value.
    fencesPoints = {};
    const engine::GameObject* fence = initialCatPositionFence.Get();
    if (!fence) return;

    const glm::vec3 origin = fence->GetTransform().GetPosition();
    // The bounds start inverted, so the first point sets all four. If there are no points they
    // stay inverted, with each minimum above its maximum.
    float minX = FLOAT_MAX, maxX = -FLOAT_MAX, minZ = FLOAT_MAX, maxZ = -FLOAT_MAX;
    if (const FenceLayout* layout = fence->GetComponent<FenceLayout>()) {
        for (const glm::vec3& point : layout->points) {
            // The offset is added without rotation or scale: with the fence at (10, 0, 5), the
            // point (-3, 0, 2) becomes (7, 0, 7).
            const glm::vec3 world = point + origin;
            fencesPoints.push_back(world);
            minX = std::min(minX, world.x);
            maxX = std::max(maxX, world.x);
            minZ = std::min(minZ, world.z);
            maxZ = std::max(maxZ, world.z);
        }
    }
    // The order is fixed as min x, max x, min z, max z. Corners spanning x 7 to 15 and z 2 to 9
    // give {7, 15, 2, 9}.
    fencesLimits = {minX, maxX, minZ, maxZ};

    allFencesPoints.clear();
    // These are the posts standing along the fence, kept apart from the polygon's corners.
    // Inactive parts are left out.
    for (const engine::Transform* part : fence->GetComponentsInChildren<engine::Transform>(false))
        if (part->GetGameObject().GetName() == FENCE_POST_NAME)
            allFencesPoints.push_back(part->GetPosition());
}

void LevelManager::SetUpCamera() {
    // The field holds a plain component, so anything other than a CameraController ends the camera
    // set-up here.
    auto* camera = dynamic_cast<CameraController*>(panZoom.Get());
    if (!camera) return;
    camera->SetFence(allFencesPoints, fencesPoints, fencesLimits);
    camera->setRecenterButtonActive = [self = engine::Ref<LevelManager>(this)](bool active) {
        if (LevelManager* manager = self.Get()) manager->SetRecenterButtonActive(active);
    };
    // The cat runs the camera's follow step every physics step while it walks.
    if (MyCat* cat = MyCat::singleton.Get()) {
        // The cat must be registered by now; otherwise the camera gets neither a player to follow
        // nor a follow step.
        camera->player = &cat->GetTransform();
        cat->RegisterFollowCallback([rig = engine::Ref<CameraController>(camera)] {
            if (CameraController* controller = rig.Get()) controller->FollowCatAction();
        });
    }
}

const std::vector<float>& LevelManager::GetFencesLimits() {
    // Lets a caller ask for the limits before SetUpLevel has run. The reference returned is to the
    // member, so its contents change when the fence is read again.
    if (fencesLimits.empty()) SetFencesPoints();
    return fencesLimits;
}

// --- per frame -----------------------------------------------------------------------------

void LevelManager::Update() {
    // The boosters count down whether or not the level has a countdown.
    CountDownPepper();
    CountDownMushroom();

    if (timerEnabled) {
        // The step that takes the value below zero still updates the label; the next Update acts
        // on it. From 0.01 with a frame of 0.02 the timer goes to -0.01, and the game over follows
        // one frame later.
        if (timerSeconds >= 0.0f) {
            timerSeconds += engine::Time::deltaTime * static_cast<float>(countDownDirection);
            SetLabel(timer, Utils::GetTimeMMSS(timerSeconds));
        } else if (countDownDirection < 0) {
            // Switched off first, so one expiry causes one game over; SecondChanceEarned switches
            // it on again.
            timerEnabled = false;
            // With no animals left the run is already decided, so the expiry passes without a game
            // over.
            if (milkables >= 1) {
                GameOver(COUNTDOWN_GAME_OVER_MESSAGE);
                secondChanceCallback = [self = engine::Ref<LevelManager>(this)] {
                    if (LevelManager* manager = self.Get()) manager->SecondChanceEarned();
                };
            }
        }
    }

    // Counts up independently of the countdown, so levels without one have a playing time as well.
    totalTime += engine::Time::deltaTime;
}

std::string LevelManager::SecondsPart(float seconds) {
    // Cuts the minutes and the colon off the front: "00:07" becomes "07". The text must have at
    // least three characters, since substr throws when it starts past the end.
    return Utils::GetTimeMMSS(seconds).substr(3);
}

void LevelManager::ShowTimerLabel() {
    if (engine::Text* label = timer.Get()) label->GetGameObject().SetActive(true);
}

// --- boosters ----------------------------------------------------------------------------------

void LevelManager::SelectHam() {
    // With none left, the tap opens the market on its assets section instead.
    if (CustomPlayerPrefs::GetCachedHams() <= 0) {
        OpenAssetsMarket();
        return;
    }
    CreateHam();
    CustomPlayerPrefs::AddHams(-1);
    PopulateHam();
}

void LevelManager::SelectPepper() {
    if (CustomPlayerPrefs::GetCachedPeppers() <= 0) {
        OpenAssetsMarket();
        return;
    }
    CustomPlayerPrefs::AddPeppers(-1);
    PopulatePepper();
    pepperSelected = true;
    // Added rather than set, so a second pepper taken while one is running extends it: 3 seconds
    // left become 3 plus the default.
    pepperTimer += DEFAULT_PEPPER_TIMER;
    SetLabelEnabled(pepperTimerText, true);
    if (MyCat* cat = MyCat::singleton.Get()) cat->SelectPepper();
}

void LevelManager::SelectMushroom() {
    if (CustomPlayerPrefs::GetCachedMushrooms() <= 0) {
        OpenAssetsMarket();
        return;
    }
    CustomPlayerPrefs::AddMushrooms(-1);
    PopulateMushroom();
    mushroomSelected = true;
    mushroomTimer += DEFAULT_MUSHROOM_TIMER;
    SetLabelEnabled(mushroomTimerText, true);
    // From now on milking steps are credited at the raised amount, until CountDownMushroom or
    // OnDestroy puts the default back.
    milkQuantity = MUSHROOM_MILK_QUANTITY;
}

void LevelManager::CreateHam() {
    const engine::GameObject* bait = hamTemplate.Get();
    const MyCat* cat = MyCat::singleton.Get();
    if (!bait || !cat) return;
    const engine::Transform& body = cat->GetTransform();
    const glm::vec3 c = body.GetPosition();
    const glm::vec3 f = body.GetForward();
    // Half a unit ahead of the cat on the ground plane: a cat at x 4, z 6 facing along +z puts the
    // ham at x 4, z 6.5. The height is still 0 here and comes from the terrain next, plus 0.1 to
    // lift it off the ground.
    glm::vec3 at(c.x + 0.5f * f.x, 0.0f, c.z + 0.5f * f.z);
    at.y = TerrainUtils::GetTerrainHeight(at) + 0.1f;
    // Pitch and heading are taken from the cat, but roll is set to zero.
    const glm::vec3 euler = body.GetEulerAngles();
    // The placed ham is the live bait the dogs claim; its countdown starts now.
    Ham::Place(*bait, at, engine::EulerToQuaternion({euler.x, euler.y, 0.0f}));
}

void LevelManager::PopulateAssets() {
    PopulateHam();
    PopulatePepper();
    PopulateMushroom();
}

void LevelManager::PopulateHam() {
    SetLabel(hamsText, std::to_string(CustomPlayerPrefs::GetCachedHams()));
}

void LevelManager::PopulatePepper() {
    SetLabel(peppersText, std::to_string(CustomPlayerPrefs::GetCachedPeppers()));
}

void LevelManager::PopulateMushroom() {
    SetLabel(mushroomsText, std::to_string(CustomPlayerPrefs::GetCachedMushrooms()));
}

void LevelManager::CountDownPepper() {
    if (!pepperSelected) return;
    // Checked before subtracting, so the effect ends on the Update after the timer has run out.
    if (pepperTimer <= 0.0f) {
        if (MyCat* cat = MyCat::singleton.Get()) cat->StopPepper();
        pepperSelected = false;
        SetLabelEnabled(pepperTimerText, false);
        // The last step usually overshoots below zero. Without this reset, a remainder of -0.01
        // would shorten the next pepper by that much.
        pepperTimer = 0.0f;
        return;
    }
    pepperTimer -= engine::Time::deltaTime;
    SetLabel(pepperTimerText, SecondsPart(pepperTimer));
}

void LevelManager::CountDownMushroom() {
    if (!mushroomSelected) return;
    if (mushroomTimer <= 0.0f) {
        mushroomSelected = false;
        SetLabelEnabled(mushroomTimerText, false);
        mushroomTimer = 0.0f;
        // Ends the raised amount in the same step that hides the timer.
        milkQuantity = DEFAULT_MILK_QUANTITY;
        return;
    }
    mushroomTimer -= engine::Time::deltaTime;
    SetLabel(mushroomTimerText, SecondsPart(mushroomTimer));
}

// --- milk and animals
// -----------------------------------------------------------------------------

void LevelManager::IncrementMyCatBottles() {
    // The real count, raised at once. The count on screen is uiMyCatBottles, which follows when
    // the flying bottle lands.
    myCatBottles += milkQuantity;
}

void LevelManager::PlayMilkAnimation(const glm::vec3& point) {
    const FlyingRewardAnimation* templateAnimation = rewardAnimationTemplate.Get();
    if (!templateAnimation) return;
    engine::Transform* parent = nullptr;
    if (engine::GameObject* holder = canvas2DObject.Get()) parent = &holder->GetTransform();

    engine::GameObject* bottle = engine::Instantiate(templateAnimation->GetGameObject(), parent);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&bottle->GetTransform())) {
        // Both anchors are set to the animal's viewport position, so the bottle starts at that
        // fraction of its parent: (0.5, 0.25) is halfway across and a quarter up, then 40 units
        // higher. Without a camera it starts from the centre.
        glm::vec2 anchor(0.5f);
        if (const engine::Camera* camera = mainCamera.Get()) {
            const glm::vec3 viewport = camera->WorldToViewportPoint(point);
            anchor = glm::vec2(viewport.x, viewport.y);
        }
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition(glm::vec2(0.0f, 40.0f));
    }
    // Not checked for null, because the copied object is the one that carries the template's own
    // FlyingRewardAnimation.
    auto* flight = bottle->GetComponent<FlyingRewardAnimation>();
    if (const engine::Transform* target = bottleTarget.Get())
        flight->SetTarget(target->GetPosition());
    // Goes through the singleton instead of this object, so a bottle that lands after the
    // controller has gone adds nothing.
    flight->SetCallback([] {
        if (LevelManager* manager = singleton.Get()) manager->IncrementMyCatBottlesText();
    });
    // Activated last, so the flight has its target and callback before it starts.
    bottle->SetActive(true);
}

void LevelManager::IncrementMyCatBottlesText() {
    uiMyCatBottles += milkQuantity;
    if (MilkReward* counter = milkReward.Get()) counter->SetText(std::to_string(uiMyCatBottles));
}

void LevelManager::DecreaseSheeps(int amount) {
    milkables -= amount;
    SetLabel(milkablesText, std::to_string(milkables));
    // Tested with <= so that an amount larger than the number left also ends the run: 1 left and a
    // decrease of 2 gives -1 and still wins.
    if (milkables <= 0) Win();
}

engine::Routine LevelManager::LoseALife(float /*delay*/) {
    // The base takes no life. The co_await is what makes this a coroutine and so lets it return a
    // Routine without a return statement.
    co_await engine::NextFrame();
}

// --- pause, market, touch
// ---------------------------------------------------------------------------

void LevelManager::SetTimeScale(float value) {
    engine::Time::timeScale = value;
}

// A window with a Modal has to be opened through it; a plain object is just switched on.
void LevelManager::ShowObject(engine::GameObject* object) {
    if (!object) return;
    if (Modal* modal = object->GetComponent<Modal>()) {
        modal->Open();
    } else {
        object->SetActive(true);
    }
}

void LevelManager::Pause() {
    DisableTouch();
    SetTimeScale(0.0f);
    ShowObject(pauseMenu.Get());
}

void LevelManager::Resume() {
    SetTimeScale(1.0f);
    if (engine::GameObject* menu = pauseMenu.Get()) {
        if (Modal* modal = menu->GetComponent<Modal>()) {
            // The callback captures nothing, so it is valid even if the controller has gone by the
            // time the modal is closed. The plain menu relies on the time scale set above.
            modal->Close([] { engine::Time::timeScale = 1.0f; });
        } else {
            menu->SetActive(false);
        }
    }
    EnableTouch();
}

void LevelManager::Quit() {
    // Restores time for the next scene; the mode classes add the cost and the scene change.
    SetTimeScale(1.0f);
}

void LevelManager::OpenMarket() {
    SetTimeScale(0.0f);
    ShowObject(market.Get());
}

void LevelManager::OpenAssetsMarket() {
    // The section is chosen before the window opens, so it does not first show another one.
    if (engine::GameObject* window = market.Get())
        if (Market* shop = window->GetComponent<Market>()) shop->SelectAssets();
    OpenMarket();
}

void LevelManager::CloseMarket() {
    engine::GameObject* window = market.Get();
    Modal* modal = window ? window->GetComponent<Modal>() : nullptr;
    auto whenClosed = [self = engine::Ref<LevelManager>(this), modal = engine::Ref<Modal>(modal)] {
        LevelManager* manager = self.Get();
        // Time stays frozen while another modal is open, such as a pause menu beneath the market.
        // The closing modal is excluded, since it may still be active when this runs.
        if (manager && !manager->IsAnyOtherModalOpen(modal.Get())) engine::Time::timeScale = 1.0f;
    };
    if (modal) {
        modal->Close(whenClosed);
    } else {
        if (window) window->SetActive(false);
        // There is no closing step to wait for, so the callback runs directly, after the window is
        // hidden.
        whenClosed();
    }
    PopulateAssets();
}

bool LevelManager::IsAnyOtherModalOpen(const Modal* current) const {
    for (const engine::Ref<Modal>& entry : modals) {
        const Modal* modal = entry.Get();
        if (modal && modal != current && modal->GetGameObject().IsActiveSelf()) return true;
    }
    return false;
}

void LevelManager::DisableTouch() {
    // Disabling the two components stops input without hiding anything. EnableTouch must undo
    // both, or the level stays without camera or cat control.
    if (engine::Component* camera = panZoom.Get()) camera->SetEnabled(false);
    if (CharactersManager* coordinator = charactersManager.Get()) coordinator->SetEnabled(false);
}

void LevelManager::EnableTouch() {
    if (engine::Component* camera = panZoom.Get()) camera->SetEnabled(true);
    if (CharactersManager* coordinator = charactersManager.Get()) coordinator->SetEnabled(true);
}

void LevelManager::SetRecenterButtonActive(bool active) {
    if (engine::GameObject* button = recenterButton.Get()) button->SetActive(active);
}

void LevelManager::Win() {
    // The shared part of a win is just the freeze; recording and showing the result is left to the
    // modes.
    SetTimeScale(0.0f);
}

// --- game over and second chance
// ------------------------------------------------------------------------

void LevelManager::GameOver(std::string message) {
    SetTimeScale(0.0f);
    if (AudioManager* sound = Sound()) sound->PlayGameOver();
    // The first game over offers a second chance and the next one shows the plain modal. The offer
    // is used up by being shown, even if the advert is declined.
    if (!secondChance) {
        ShowGameOverModal();
        return;
    }
    secondChance = false;
    ShowSecondChanceModal(message);
}

void LevelManager::ShowSecondChanceModal(const std::string& message) {
    ThreeButtonsPopUp* popup = threeButtonsPopUp.Get();
    if (!popup) return;
    const engine::Ref<LevelManager> self(this);
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetTitleGradient(redGradient);
    popup->SetMessage(message);
    popup->SetOkButtonText(WATCH_AD);
    popup->SetOkCallBack([self] {
        if (LevelManager* manager = self.Get()) manager->ShowSecondChanceAd();
    });
    popup->SetCloseCallBack([] { CustomSceneManager::LoadLevelsMenu(); });
    popup->SetMiddleButtonCallBack([self] {
        // Retry is virtual, so the mode decides whether a replay is allowed.
        if (LevelManager* manager = self.Get()) manager->Retry();
    });
    popup->SetMiddleButtonText(PurloCatConstants::RETRY);
    popup->Show();
}

void LevelManager::ShowGameOverModal() {
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    const engine::Ref<LevelManager> self(this);
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetTitleGradient(redGradient);
    popup->SetMessage(GAME_OVER_MESSAGE);
    popup->SetOkCallBack([self] {
        if (LevelManager* manager = self.Get()) manager->Retry();
    });
    popup->SetOkButtonText(PurloCatConstants::RETRY);
    popup->SetCloseCallBack(
        [] { AdMob::ShowInterstitialOrRun([] { CustomSceneManager::LoadLevelsMenu(); }); });
    popup->Show();
}

TwoButtonsPopUp* LevelManager::GetTwoButtonsPopUp() {
    TwoButtonsPopUp* popup = twoButtonsPopUp.Get();
    // An active popup is already showing a message. Filling a new one leaves that message and its
    // callbacks untouched.
    if (popup && popup->IsActive()) return popup->New();
    return popup;
}

void LevelManager::ShowSecondChanceAd() {
    // The sound comes back in OnSecondChanceAdFailed or DefaultSecondChanceEarned, so both
    // outcomes end the silence.
    if (AudioManager* sound = Sound()) sound->Pause();
    if (AdMob* adMob = AdMob::singleton.Get()) {
        adMob->ShowSecondChanceAd(SecondChanceEarnedCallBack(), SecondChanceFailedCallBack());
    } else {
        OnSecondChanceAdFailed();  // no placements: as an advert that is not loaded
    }
}

void LevelManager::RetrySecondChanceAd() {
    if (AudioManager* sound = Sound()) sound->Pause();
    if (AdMob* adMob = AdMob::singleton.Get()) {
        adMob->RetrySecondChance(SecondChanceEarnedCallBack(), SecondChanceFailedCallBack());
    } else {
        OnSecondChanceAdFailed();
    }
}

std::function<void()> LevelManager::SecondChanceEarnedCallBack() {
    // An advert can outlast the scene, so the callback checks that the controller still exists
    // before reporting to it.
    return [self = engine::Ref<LevelManager>(this)] {
        if (LevelManager* manager = self.Get()) manager->OnSecondChanceEarned();
    };
}

std::function<void()> LevelManager::SecondChanceFailedCallBack() {
    return [self = engine::Ref<LevelManager>(this)] {
        if (LevelManager* manager = self.Get()) manager->OnSecondChanceAdFailed();
    };
}

void LevelManager::OnSecondChanceEarned() {
    // Taken before it runs: one game over pays back once, whatever number
    // of reward reports reach the controller.
    std::function<void()> callback = std::move(secondChanceCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // report then finds nothing to run.
    secondChanceCallback = nullptr;
    if (callback) callback();
}

void LevelManager::OnSecondChanceAdFailed() {
    if (AudioManager* sound = Sound()) sound->Resume();
    TwoButtonsPopUp* popup = GetTwoButtonsPopUp();
    if (!popup) return;
    const engine::Ref<LevelManager> self(this);
    popup->SetTitle(PurloCatConstants::OH_OH);
    popup->SetTitleGradient(redGradient);
    popup->SetMessage(AD_FAILED_MESSAGE);
    popup->SetOkCallBack([self] {
        if (LevelManager* manager = self.Get()) manager->RetrySecondChanceAd();
    });
    popup->SetOkButtonText(PurloCatConstants::RETRY);
    popup->SetCloseCallBack([] { CustomSceneManager::LoadLevelsMenu(); });
    popup->Show();
    // Remembered because repeated failures can leave several notices open;
    // DefaultSecondChanceEarned closes those still active.
    adFailedPopUps.emplace_back(popup);
}

void LevelManager::DefaultSecondChanceEarned() {
    if (ThreeButtonsPopUp* popup = threeButtonsPopUp.Get()) popup->Close();
    // A retry that paid leaves no failure notice over the resumed run.
    for (const engine::Ref<TwoButtonsPopUp>& failed : adFailedPopUps)
        if (TwoButtonsPopUp* popup = failed.Get(); popup && popup->IsActive()) popup->Close();
    adFailedPopUps.clear();
    // Undoes the freeze made by GameOver.
    SetTimeScale(1.0f);
    if (AudioManager* sound = Sound()) sound->Resume();
}

void LevelManager::SecondChanceEarned() {
    // Runs the mode's override, so in the journey the life is returned here as well.
    DefaultSecondChanceEarned();
    timerEnabled = true;
    // The timer is slightly below zero at this point, so the added seconds must lift it to zero or
    // more. From -0.01 the run resumes with the bonus less 0.01.
    timerSeconds += SECOND_CHANCE_SECONDS;
}

// --- hearts
// ----------------------------------------------------------------------------------------------

engine::Routine LevelManager::ThrowHearts() {
    // Waits in real time, so the hearts keep coming while a popup has the time scale at 0.
    co_await engine::WaitForSecondsRealtime(
        engine::Random::Range(HeartsShower::MIN_WAVE_WAIT, HeartsShower::MAX_WAVE_WAIT));
    if (engine::RectTransform* frame = canvasRect.Get()) {
        const int count = HeartsShower::ThrowWave(heart.Get(), *frame, leftBottomCorner);
        // Books one bubble sound for each heart the wave reports as thrown.
        for (int i = 0; i < count; ++i)
            Invoke<LevelManager>(&LevelManager::PlayBubbleWithDelay, HeartsShower::BUBBLE_DELAY);
    }
    // Each wave starts the next as a new routine with its own random wait. The chain goes on even
    // if a wave found no canvas to throw on.
    StartCoroutine(ThrowHearts());
}

void LevelManager::PlayBubbleWithDelay() {
    if (AudioManager* sound = Sound()) sound->PlayBubble(HeartsShower::BUBBLE_VOLUME);
}

// --- end of the run
// -------------------------------------------------------------------------------------------

void LevelManager::OnDestroy() {
    // Counterpart of the switch-on in SetUpLevel.
    if (AudioManager* sound = Sound()) sound->ToggleFarmSounds(false);
    // A run can end while a mushroom is still active, before CountDownMushroom has put the amount
    // back.
    milkQuantity = DEFAULT_MILK_QUANTITY;
}
