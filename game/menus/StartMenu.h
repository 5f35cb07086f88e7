#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/Cat.h"
#include "game/ui/Modal.h"

class NotificationsManager;

// The home screen: the privacy consent gate, the three modes (the duel with
// its difficulty choice), quit, the settings, terms and privacy dialogs, the
// decorative cat walking from one side of the screen to the other, and the
// badge that says a kingdom region of the player's is under attack.
class StartMenu : public engine::Component {
    ENGINE_COMPONENT(StartMenu)
  public:
    // The live start menu; readable after its scene ended (then empty).
    static engine::Ref<StartMenu> singleton;

    // --- buttons ----------------------------------------------------------------------
    void PlayJourney();
    // Shows the difficulty choice in place of the mode buttons.
    void PlayDuel();
    void BackFromDuel();
    // "easy", "medium" or "hard".
    void PlayDuel(const std::string& difficulty);
    void PlayDuelEasy() { PlayDuel(std::string("easy")); }
    void PlayDuelMedium() { PlayDuel(std::string("medium")); }
    void PlayDuelHard() { PlayDuel(std::string("hard")); }
    void PlayKingdom();
    void AcceptPrivacyPolicy();
    void DeclinePrivacyPolicy();
    void QuitGame();
    void OpenPrivacyPolicy();
    void OpenTerms();
    void OpenSettings();

    // --- the attack badge ---------------------------------------------------------------
    // Asks the server whether a region of the player's is under attack. With
    // no player id yet there is nothing to ask: the badge hides and nothing
    // is sent (an empty path segment would name no player).
    void CheckKingdom(bool showLoading);
    // "true" shows the badge, "false" hides it (letter case and surrounding
    // blanks ignored); any other text leaves it as it is.
    void KingdomCheckSuccess(const std::string& response);

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::GameObject> title;
    engine::Ref<Cat> cat;
    engine::Ref<engine::BoxCollider> catFloorCollider;
    engine::Ref<engine::GameObject> settingsButton, playButton, quitButton;
    engine::Ref<Modal> privacyPolicyModal, termsModal, settingsModal;
    engine::Ref<engine::GameObject> regionAttackNotification;
    engine::Ref<engine::GameObject> easyButton, mediumButton, hardButton, backButton, kingdomButton,
        journeyButton, duelButton;
    engine::Ref<NotificationsManager> notificationsManager;

    // World point of the screen's top-right corner, taken at start.
    glm::vec3 cornerPosition{0.0f};
    // The x the cat walks toward; its sign is the walking direction.
    float catMoveMotionX = 100.0f;

  private:
    void CheckPrivacyPolicy();
    void ConfigureCatFloor();
    void PutCatInInitialPosition();
    void MoveCat();
    void ChangeCatDirectionIfNeeded(Cat& walker);
    void ShowDuelChoice(bool show);
    void SetBadge(bool shown);
};
