/*
 * Runs the levels map, from waking to the tap that offers a level. Awake settles the life owed for
 * a forced quit, colours the reached houses and places the cat and camera by the last of them.
 * Start fills in the stars and ranks and collects the modals that block taps. Update then paces
 * the cat and turns a finished tap into the name of the house hit, which Play checks against the
 * existing levels and the lives left before showing its dialog. Progress comes from
 * CustomPlayerPrefs, and the last rank shown from StaticDTO.
 */
#include "game/menus/LevelsMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/LevelHouse.h"
#include "game/menus/PanLevelsMenu.h"
#include "game/menus/Rank.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"
#include "game/ui/AppUtils.h"
#include "game/ui/AudioManager.h"

// Must stay in ascending order and start at 0: GetRank stops at the first threshold above the
// total, and the ranks list shows the rows in this order.
const std::vector<std::pair<int, std::string>> LevelsMenu::ranking = {
    {0, "Novice Shepherd"},
    {10, "Sheep Tender"},
    {50, "Wool Gatherer"},
    {100, "Fleece Wrangler"},
    {150, "Lamb Whisperer"},
    {200, "Wool Maestro"},
    {250, "Sheepmaster Apprentice"},
    {300, "Ewe Expert"},
    {350, "Mutton Maestro"},
    {400, "Fiber Artisan"},
    {450, "Sheep Whisperer"},
    {500, "Flock Connoisseur"},
    {600, "Woolen Virtuoso"},
    {700, "Fleece Artiste"},
    {800, "Master Shepherd"},
    {900, "Fuzzy Flock Leader"},
    {1000, "Supreme Wool Handler"},
    {1100, "Shepherd Prodigy"},
    {1200, "Purr-fect Wool Shepherd"},
    {1300, "Grand Wool Magician"},
    {1400, "Legendary Lamb Guardian"},
    {1500, "Woolly Wondersmith"},
    {1600, "Eminent Fleece Maestro"},
    {1700, "Majestic Sheep Conductor"},
    {1800, "Supreme Wool Whisperer"},
    {1900, "Illustrious Flock Sage"},
    {2000, "Emperor of Ewes"},
    {2200, "Royal Wool Shepherd"},
    {2400, "Sovereign Fleece Master"},
    {2600, "Supreme Wool Overlord"},
};

namespace {
// The cat paces this far either side of where it started, at this speed.
constexpr float CAT_PACE = 0.8f;
constexpr float CAT_SPEED = 0.5f;
// Added to the house's world position, so it follows the world's axes and not the house's.
const glm::vec3 CAT_OFFSET{-1.2f, 0.0f, 0.5f};
constexpr float CAMERA_BEHIND_HOUSE = 10.0f;
// The star shower's spread around the rank title, in canvas units.
constexpr float STAR_SPREAD_X = 30.0f;
constexpr float STAR_SPREAD_Y = 10.0f;

AudioManager* Sound() {
    return AudioManager::singleton.Get();
}
}  // namespace

std::string LevelsMenu::GetRank(int totalStars) {
    std::string title = ranking.front().second;
    for (const auto& [threshold, name] : ranking) {
        // A threshold equal to the total counts as reached. With 120 stars the loop passes 0, 10,
        // 50 and 100, then stops at 150 and returns "Fleece Wrangler".
        if (threshold > totalStars) break;
        title = name;
    }
    return title;
}

std::vector<LevelHouse*> LevelsMenu::GetHouses() const {
    const engine::GameObject* container = levelsContainer.Get();
    if (!container) return {};
    return container->GetComponentsInChildren<LevelHouse>(true);
}

// --- creation -------------------------------------------------------------------------------

void LevelsMenu::Awake() {
    CheckForcedQuit();
    UnlockLevels();
    ShowTutorial();
}

void LevelsMenu::CheckForcedQuit() {
    if (!CustomPlayerPrefs::WasLevelForcedQuit()) return;
    CustomPlayerPrefs::AddLives(-1);
    // Cleared once the life is taken, or the next visit to the map would charge for the same quit
    // again.
    CustomPlayerPrefs::SetLevelForcedQuit(false);
}

void LevelsMenu::UnlockLevels() {
    const std::vector<LevelHouse*> houses = GetHouses();
    if (houses.empty()) return;
    const int finished = CustomPlayerPrefs::GetLevelFinished();
    // `finished` is also the index of the next level's house, since indices start at 0. With 3
    // levels finished, houses 0 to 3 (levels 1 to 4) are enabled. When all are finished there is
    // no next house, and the cap keeps the last one as the highlight.
    const int last = std::min(finished, static_cast<int>(houses.size()) - 1);
    const OrderedIntMap stars = CustomPlayerPrefs::GetCachedLevelsStars();
    for (int i = 0; i <= last; ++i) {
        houses[i]->Enable();
        // Stars are keyed by level number, one more than the house's index. A level without an
        // entry keeps its stars as the scene set them.
        if (const auto won = stars.find(i + 1); won != stars.end())
            houses[i]->EnableStars(won->second);
    }
    HighlightLevelReached(*houses[last]);
}

void LevelsMenu::HighlightLevelReached(LevelHouse& house) {
    house.Scale(CURRENT_HOUSE_SCALE);
    house.Animate();
    const glm::vec3 at = house.GetTransform().GetPosition();
    if (const Cat* source = catPrefab.Get()) {
        const glm::quat turned = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        // The cat becomes a child of the house, which is why MoveCat steps it in local
        // coordinates.
        engine::GameObject* copy = engine::Instantiate(source->GetGameObject(), at + CAT_OFFSET,
                                                       turned, &house.GetTransform());
        copy->SetActive(true);
        cat = copy->GetComponent<Cat>();
        if (Cat* walker = cat.Get()) {
            walker->OnlyStartAnimatorWalking();
            // The middle of the cat's walk, in world space; MoveCat measures its distance from
            // here.
            initialCatZPosition = walker->GetTransform().GetPosition().z;
        }
    }
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Transform& view = camera->GetTransform();
        const glm::vec3 from = view.GetPosition();
        // Only x and z follow the house; the height stays. Both are held to the limits that
        // PanLevelsMenu declares, so a house near the edge does not pull the view past them.
        view.SetPosition(
            {std::clamp(at.x - CAMERA_BEHIND_HOUSE, PanLevelsMenu::MIN_X, PanLevelsMenu::MAX_X),
             from.y, std::clamp(at.z, PanLevelsMenu::MIN_Z, PanLevelsMenu::MAX_Z)});
    }
}

void LevelsMenu::ShowTutorial() {
    if (engine::GameObject* hint = hand.Get())
        hint->SetActive(!CustomPlayerPrefs::IsLevelsMenuTutorialCompleted());
}

// --- start ----------------------------------------------------------------------------------

void LevelsMenu::Start() {
    // The time scale is global and outlives a scene. A 0 left by an earlier one would freeze the
    // cat, whose step is multiplied by deltaTime.
    engine::Time::timeScale = 1.0f;
    if (AudioManager* sound = Sound()) sound->ToggleGameMusic(true, false);
    PopulateTotalStars();
    PopulateRanks();
    // Emptied first so that a second run adds no duplicates. The list is taken once: a modal added
    // to the canvas later would not block taps.
    modals.clear();
    if (const engine::GameObject* canvas = modalsCanvas.Get())
        for (Modal* modal : canvas->GetComponentsInChildren<Modal>(true))
            modals.emplace_back(modal);
}

void LevelsMenu::PopulateTotalStars() {
    const int total = CustomPlayerPrefs::GetTotalStars();
    const std::string title = GetRank(total);
    // Only a change of title is celebrated. Going from 60 to 90 stars keeps "Wool Gatherer" and
    // updates the texts at once; going from 90 to 100 starts both coroutines.
    if (StaticDTO::GetPrevRank() == title) {
        ShowTotalStars(title, total);
    } else {
        StartCoroutine(ChangeRank(title, total));
        StartCoroutine(ThrowHearts());
    }
    // Stored after the comparison, which would otherwise always find the same title.
    StaticDTO::SetPrevRank(title);
}

void LevelsMenu::ShowTotalStars(const std::string& title, int total) {
    if (engine::Text* label = rankText.Get()) label->SetText(title);
    if (engine::Text* label = totalStarsText.Get()) label->SetText(std::to_string(total));
}

// Takes the title by value because the coroutine resumes after PopulateTotalStars has returned and
// its local string is gone.
engine::Routine LevelsMenu::ChangeRank(std::string title, int total) {
    co_await engine::WaitForSeconds(RANK_CHANGE_WAIT);
    // Ends the star shower one second after the new title appears, about 1.5 seconds after both
    // coroutines began.
    Invoke(&LevelsMenu::StopRankChange, 1.0f);
    ShowTotalStars(title, total);
}

void LevelsMenu::StopRankChange() {
    // ThrowHearts has no exit of its own and ends here. Any other coroutine running on this
    // component by then is stopped too.
    StopAllCoroutines();
}

engine::Routine LevelsMenu::ThrowHearts() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(0.1f, 0.2f));
        const engine::GameObject* star = flyingStarPrefab.Get();
        engine::GameObject* parent = rankGameObject.Get();
        const engine::Text* label = rankText.Get();
        // Going back to the top is no busy loop, since the loop begins with a wait.
        if (!star || !parent || !label) continue;
        // The integer range leaves out its upper end, so a burst has 3 to 6 stars.
        const int count = engine::Random::Range(3, 7);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at =
                label->GetTransform().GetPosition() +
                glm::vec3(engine::Random::Range(-STAR_SPREAD_X, STAR_SPREAD_X),
                          engine::Random::Range(-STAR_SPREAD_Y, STAR_SPREAD_Y), -0.1f);
            engine::GameObject* copy = engine::Instantiate(
                *star, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &parent->GetTransform());
            copy->GetTransform().SetLocalScale(glm::vec3(engine::Random::Range(0.2f, 0.6f)));
            copy->SetActive(true);
            if (AudioManager* sound = Sound()) sound->PlayBubble(0.2f);
            // Each star carries its own one-second removal, so those still flying when the
            // coroutine stops are cleared as well.
            engine::Destroy(copy, 1.0f);
        }
    }
}

void LevelsMenu::PopulateRanks() {
    const Rank* source = rankPrefab.Get();
    engine::GameObject* content = ranksScrollContentTransform.Get();
    if (!source || !content) return;
    // Rows are appended and old ones are not removed, so this should run once per scene.
    for (const auto& [threshold, title] : ranking) {
        engine::GameObject* row =
            engine::Instantiate(source->GetGameObject(), &content->GetTransform());
        row->SetActive(true);
        Rank* entry = row->GetComponent<Rank>();
        entry->SetName(title);
        entry->SetStars(threshold);
    }
}

// --- every frame ----------------------------------------------------------------------------

void LevelsMenu::Update() {
    MoveCat();
    CheckTouch();
}

void LevelsMenu::MoveCat() {
    Cat* walker = cat.Get();
    if (!walker) return;
    engine::Transform& body = walker->GetTransform();
    const float d = body.GetPosition().z - initialCatZPosition;
    const glm::vec3 forward = body.GetForward();
    // The cat keeps going while it is inside the pace or heading back towards it. At d = -0.82
    // facing negative z it turns; on the next frame it faces positive z with d below 0.8, so the
    // overshoot does not make it turn again.
    const bool keeps = (d > -CAT_PACE && forward.z < 0.0f) || (d < CAT_PACE && forward.z > 0.0f);
    if (!keeps) {
        body.SetForward({-forward.x, 0.0f, -forward.z});
        // Facing and motion must flip together, or the cat would walk backwards. The local
        // target's z switches between -2 and 2.
        catMoveMotionZ = -catMoveMotionZ;
    }
    const glm::vec3 local = body.GetLocalPosition();
    body.SetLocalPosition(engine::Mathf::MoveTowards(local, {local.x, local.y, -catMoveMotionZ},
                                                     CAT_SPEED * engine::Time::deltaTime));
}

void LevelsMenu::CheckTouch() {
    // Exactly one finger counts, and an open dialog keeps its touches from reaching the houses
    // behind it.
    if (engine::Input::GetTouchCount() != 1 || IsAnyModalOpen()) return;
    // Lifting the finger at the end of a drag must not open the house beneath it.
    if (const PanLevelsMenu* pan = PanLevelsMenu::singleton.Get(); pan && pan->panning) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Ended) return;
    // A tap on one of the map's buttons is not a tap on the house behind it.
    if (engine::EventSystem::IsPointerOverGameObject(touch.fingerId)) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) return;
    // Locked houses are not hit through their box collider, which LevelHouse::Enable switches on.
    if (!hit.gameObject || !hit.gameObject->CompareTag(LEVEL_TAG)) return;
    if (AudioManager* sound = Sound()) sound->PlayButtonClick();
    // The object's name is used as the scene name, so renaming a house in the scene breaks its
    // tap.
    Play(hit.gameObject->GetName());
}

bool LevelsMenu::IsAnyModalOpen() const {
    return std::any_of(modals.begin(), modals.end(), [](const engine::Ref<Modal>& modal) {
        const Modal* dialog = modal.Get();
        // Modals stay in the list while closed, so the object's own active flag tells whether one
        // is showing.
        return dialog && dialog->GetGameObject().IsActiveSelf();
    });
}

// --- buttons --------------------------------------------------------------------------------

void LevelsMenu::Play() {
    // With 12 levels finished this asks for level 13. After the last level the name does not
    // exist, and the other overload shows the pop-up for that.
    Play(Utils::GetLevelSceneName(CustomPlayerPrefs::GetLevelFinished() + 1));
}

void LevelsMenu::Play(const std::string& levelName) {
    // Checked before the lives, so a player with none left is still told that there are no more
    // levels.
    if (!CustomSceneManager::ExistsLevel(levelName)) {
        if (OneButtonPopUp* popUp = oneButtonPopUp.Get()) {
            const engine::Ref<OneButtonPopUp> self(popUp);
            AppUtils::ShowNoMoreLevelsPopUp(*popUp, greenGradient, [self] {
                if (OneButtonPopUp* shown = self.Get()) shown->Close();
            });
        }
        return;
    }
    if (CustomPlayerPrefs::GetCachedLives() <= 0) {
        ShowNotEnoughLives();
        return;
    }
    TwoButtonsPopUp* popUp = twoButtonsPopUp.Get();
    if (!popUp) return;
    // ShowNotEnoughLives uses this same pop-up, so the texts, gradient and callback are set afresh
    // before it is shown.
    popUp->SetMessage(PLAY_MESSAGE);
    popUp->SetTitle(levelName);
    popUp->SetOkButtonText(PLAY);
    popUp->SetTitleGradient(greenGradient);
    // Captures the name by value, as the callback runs after the caller's string may be gone.
    popUp->SetOkCallBack([levelName] { CustomSceneManager::LoadScene(levelName); });
    popUp->Show();
}

void LevelsMenu::Back() {
    CustomSceneManager::LoadStartMenu();
}

void LevelsMenu::ShowNotEnoughLives() {
    TwoButtonsPopUp* popUp = twoButtonsPopUp.Get();
    engine::GameObject* market = marketModal.Get();
    // Needs both objects; if either is unset, the tap shows nothing.
    if (popUp && market) AppUtils::ShowNotEnoughLivesPopUp(*popUp, *market);
}

void LevelsMenu::OpenRanksModal() {
    if (Modal* dialog = ranksModal.Get()) dialog->Open();
}
