/*
 * Runs the start menu: the privacy question, a cat that walks to and fro, the buttons, and a badge
 * that tells of an attack on the player's kingdom. Awake asks for consent if it is not stored yet;
 * Start then sets up time, music and the cat, and sends the attack check, whose answer arrives
 * later through callbacks. Update only moves the cat. The buttons change scene, swap the main
 * buttons for the duel choice, or open and close dialogs.
 */
#include "game/menus/StartMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/online/HTTPUtils.h"
#include "game/services/NotificationsManager.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"
#include "game/ui/AudioManager.h"

engine::Ref<StartMenu> StartMenu::singleton;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// An open dialog whose component is on: one that Close would animate.
void CloseIfOpen(const engine::Ref<Modal>& modal) {
    Modal* dialog = modal.Get();
    if (dialog && dialog->GetGameObject().IsActiveInHierarchy() && dialog->IsEnabled())
        dialog->Close();
}

std::string TrimmedLower(const std::string& text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // base() turns the reverse iterator into the position just past the last non-blank. For "
    // True\n" the range is 1 to 5; for blank text begin lies at the end and end at the start,
    // which the test below turns into an empty word.
    auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    std::string word = begin < end ? std::string(begin, end) : std::string();
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}
}  // namespace

// --- lifecycle ------------------------------------------------------------------------------

void StartMenu::Awake() {
    CheckPrivacyPolicy();
}

void StartMenu::Start() {
    // An instance that does not get the singleton stops here and sets up neither music nor cat.
    if (!engine::ClaimFirstInstance(singleton, *this)) return;
    // The time scale is global and outlives a scene; left at 0 by a pause, it would keep the cat
    // still, as its steps are scaled by deltaTime.
    engine::Time::timeScale = 1.0f;
    // Back from a farm, the menus' music takes over from the farm sounds.
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayGameMusic(false);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        // The cat's turn uses only the x of this point, the right edge of the view in world units.
        cornerPosition = camera->ScreenToWorldPoint(
            {camera->GetPixelWidth(), camera->GetPixelRect().height, 0.0f});
    }
    ConfigureCatFloor();
    PutCatInInitialPosition();
    if (Cat* walker = cat.Get()) walker->OnlyStartAnimatorWalking();
    CheckKingdom(false);
}

void StartMenu::Update() {
    MoveCat();
}

void StartMenu::CheckPrivacyPolicy() {
    if (CustomPlayerPrefs::IsPrivacyPolicyAccepted()) return;
    if (Modal* dialog = privacyPolicyModal.Get()) dialog->Open();
}

// --- the cat --------------------------------------------------------------------------------

void StartMenu::ConfigureCatFloor() {
    // The halving is done on integers before the cast, so an odd width loses its half: 1081 gives
    // 540.
    if (engine::BoxCollider* floor = catFloorCollider.Get())
        floor->SetSize({static_cast<float>(engine::Screen::width / 2), 2.0f, 100.0f});
}

void StartMenu::PutCatInInitialPosition() {
    if (Cat* walker = cat.Get())
        walker->GetTransform().SetLocalPosition(
            {0.0f, static_cast<float>(engine::Screen::height / 2), -25.0f});
}

// Walks at most one world unit per second toward the x in catMoveMotionX. The target repeats the
// cat's own y and z, so this step changes neither.
void StartMenu::MoveCat() {
    Cat* walker = cat.Get();
    if (!walker) return;
    ChangeCatDirectionIfNeeded(*walker);
    engine::Transform& body = walker->GetTransform();
    const glm::vec3 position = body.GetPosition();
    body.SetPosition(engine::Mathf::MoveTowards(position, {catMoveMotionX, position.y, position.z},
                                                engine::Time::deltaTime));
}

// Turns the cat two units before either edge, taking the view as centred on x = 0. With the corner
// at 10, a cat facing right turns at 8 and one facing left at -8. Right after a turn at 8 it faces
// left and is far from the left edge, so it does not turn back.
void StartMenu::ChangeCatDirectionIfNeeded(Cat& walker) {
    engine::Transform& body = walker.GetTransform();
    const float x = body.GetPosition().x;
    const glm::vec3 forward = body.GetForward();
    const bool keepsRight = x - cornerPosition.x < -2.0f && forward.x > 0.0f;
    const bool keepsLeft = x + cornerPosition.x > 2.0f && forward.x < 0.0f;
    if (keepsRight || keepsLeft) return;
    body.SetForward({-forward.x, 0.0f, -forward.z});
    // Facing and target flip together, so they must agree from the start: a cat facing right needs
    // a positive catMoveMotionX, or it walks backwards.
    catMoveMotionX = -catMoveMotionX;
}

// --- buttons --------------------------------------------------------------------------------

void StartMenu::PlayJourney() {
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    CustomSceneManager::LoadLevelsMenu();
}

void StartMenu::PlayDuel() {
    ShowDuelChoice(true);
}

void StartMenu::BackFromDuel() {
    ShowDuelChoice(false);
}

// The two groups are always set to opposite states, so the difficulty buttons and the main ones
// are not shown together.
void StartMenu::ShowDuelChoice(bool show) {
    for (const auto* button : {&easyButton, &mediumButton, &hardButton, &backButton})
        SetShown(*button, show);
    for (const auto* button : {&quitButton, &journeyButton, &kingdomButton, &duelButton})
        SetShown(*button, !show);
}

void StartMenu::PlayDuel(const std::string& difficulty) {
    CustomSceneManager::PlayDuel(difficulty);
}

void StartMenu::PlayKingdom() {
    CustomSceneManager::LoadKingdomMenu();
}

void StartMenu::AcceptPrivacyPolicy() {
    // Consent is stored first; then whichever of the two dialogs is open is closed, since the
    // terms may be open as well.
    CustomPlayerPrefs::AcceptPrivacyPolicy();
    CloseIfOpen(privacyPolicyModal);
    CloseIfOpen(termsModal);
}

void StartMenu::DeclinePrivacyPolicy() {
    // The refusal is stored before the quit request.
    CustomPlayerPrefs::DeclinePrivacyPolicy();
    engine::Engine::RequestQuit();
}

void StartMenu::QuitGame() {
    // Done before the quit request, while the application is still running.
    if (NotificationsManager* notifications = notificationsManager.Get())
        notifications->SendFullLivesNotification(false);
    engine::Engine::RequestQuit();
}

void StartMenu::OpenPrivacyPolicy() {
    if (Modal* dialog = privacyPolicyModal.Get()) dialog->Open();
}

void StartMenu::OpenTerms() {
    if (Modal* dialog = termsModal.Get()) dialog->Open();
}

void StartMenu::OpenSettings() {
    if (Modal* dialog = settingsModal.Get()) dialog->Open();
}

// --- the attack badge -----------------------------------------------------------------------

void StartMenu::CheckKingdom(bool showLoading) {
    const std::optional<std::string> id = CustomPlayerPrefs::GetCachedPlayerId();
    if (!id || id->empty()) {
        // Nothing to ask about without an id (an empty path segment names no
        // player); with consent the sign-in that stores one starts here.
        SetBadge(false);
        if (CustomPlayerPrefs::IsPrivacyPolicyAccepted())
            if (OncePerApplicationRun* services = OncePerApplicationRun::singleton.Get())
                services->ConfigureGameCenter();
        return;
    }
    // The reply may come after this menu is destroyed. The callbacks hold a Ref and test it, where
    // a captured this would dangle.
    const engine::Ref<StartMenu> self(this);
    // The id is escaped because it has to stay one path segment; a slash in it would otherwise
    // split the path.
    HTTPUtils::Get(
        this,
        PurloCatConstants::PLAYERS_ENDPOINT() + "/" + HTTPUtils::Escape(*id) + "/is-under-attack",
        [self](const std::string& body) {
            if (StartMenu* menu = self.Get()) menu->KingdomCheckSuccess(body);
        },
        [self](const engine::HttpExchange*) {
            // A failed request hides the badge, so an attack is shown only on a clear answer.
            if (StartMenu* menu = self.Get()) menu->SetBadge(false);
        },
        showLoading);
}

void StartMenu::KingdomCheckSuccess(const std::string& response) {
    // Case and surrounding blanks do not count, so "True" with a line end is read as true. Any
    // other reply leaves the badge as it was.
    const std::string word = TrimmedLower(response);
    if (word == "true") SetBadge(true);
    if (word == "false") SetBadge(false);
}

void StartMenu::SetBadge(bool shown) {
    SetShown(regionAttackNotification, shown);
}
