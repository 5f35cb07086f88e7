#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Text.h"
#include "game/state/DateTime.h"
#include "game/ui/Modal.h"

class KingdomMenu;
class Region;

// The dialog a tap on a region opens: the region's state in a title and a
// text, the 24-hour countdown in which an owner may answer an attack, and
// "Attack" or "Attack Back", which tell the server and then load the level.
class RegionModal : public Modal {
    ENGINE_COMPONENT(RegionModal)
  public:
    static constexpr double ATTACK_BACK_WINDOW_SECONDS = 24.0 * 3600.0;
    static inline const std::string ATTACK = "Attack";
    static inline const std::string ATTACK_BACK = "Attack Back";
    static inline const std::string SOMETHING_WENT_WRONG = "Something went wrong! Try again later!";

    const std::string NOT_ENOUGH_PLAYERS_TITLE = "Not Enough Players";
    const std::string NEUTRAL_REGION_TITLE = "Neutral Region";
    const std::string NEUTRAL_REGION_TEXT = "The region is neutral and not controlled by anyone";
    const std::string UNDER_ATTACK_TITLE = "Under Attack";
    const std::string UNDER_CONTROL_TITLE = "Under Control";

    // --- by the map and the scene's buttons -------------------------------------------
    void Show(Region& shown);
    // The action button.
    void Attack();

    // --- steps -----------------------------------------------------------------------------
    void ConfigureModal();
    void SetCounterAttackEndTime();
    void ShowCountDownTimer();
    void UpdateTimerUI(double remainingSeconds);
    void ShowMyRegionAttacked();
    void ShowMyRegion();
    void ShowNotEnoughPlayers();
    void ShowNeutralRegion();
    void ShowUnderAttackRegion();
    void ShowOwnedRegion();
    void ShowRegionModal(const std::string& title, const std::string& text,
                         const engine::ColorGradient& gradient);
    void HideAttackButton();
    void ShowAttackButton();
    void ShowAttackBackButton();
    void StartAttack();
    void StartAttackBack();
    void HandleStartAttackError(const engine::HttpExchange* request);
    void Fight();
    void PlayAttackLevel();

    // "Time left to attack back: HH:MM:SS" (hours at least two digits).
    static std::string CountdownText(double remainingSeconds);

    void Update() override;

    // --- set in the scene -----------------------------------------------------------------
    engine::Ref<engine::Text> regionNameTMP;
    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Text> attackButtonTMP;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<KingdomMenu> kingdomMenu;
    engine::Ref<engine::Text> statusTitleTMP;
    engine::Ref<engine::Text> statusTextTMP;
    engine::ColorGradient greenColorGradient;
    engine::ColorGradient redColorGradient;
    engine::Ref<engine::Text> attackBackTimerTMP;

    engine::Ref<Region> region;
    // End of the attack-back window, in UTC: the countdown compares UTC
    // instants, so no local conversion of the earliest date can underflow.
    DateTime attackBackEndTime;

  private:
    void ShowActionButton(const std::string& label);
    // Local x of the close button beside (or without) the action button.
    void MoveCloseButton(float x);
    void SetTimerShown(bool shown);
    static bool IsMe(const std::string& playerId);
};
