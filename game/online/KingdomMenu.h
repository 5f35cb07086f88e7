#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/online/KingdomDTO.h"
#include "game/online/PlayerInfoDTO.h"
#include "game/state/ColorDTO.h"

class KingdomTutorial;
class Modal;
class NotificationModal;
class OneButtonPopUp;
class PlayerInfo;
class Region;
class RegionModal;

// The kingdom map: fetches the player's kingdom, shows the regions it has,
// coloured by owner, fills the member list, announces a rise of the
// kingdom's level with a notice and hearts, and opens a region's dialog on a
// tap. The first visit shows the guided tour before the fetch.
class KingdomMenu : public engine::Component {
    ENGINE_COMPONENT(KingdomMenu)
  public:
    static inline const std::string REGION_TAG = "region";
    static inline const std::string YOU = "You";
    static inline const std::string WAITING_FOR_PLAYER = "Wating for Player";
    static constexpr float HAND_DELAY_SECONDS = 5.0f;
    // A finger that moved farther than this (pixels) dragged the map: its
    // release is no tap.
    static constexpr float TAP_SLOP_PIXELS = 20.0f;

    // Set at start, never cleared: a screen of an ended scene reads as absent.
    static engine::Ref<KingdomMenu> singleton;

    // --- fetching and showing --------------------------------------------------------
    void StartToPopulateKingdom(bool showLoading);
    void PopulateKingdom(const std::string& json);
    void ShowLevelUp();
    void PopulateRegions();
    void PopulatePlayers();
    void HandleGetKingdomError();
    void ShowErrorModal(const std::string& message);

    // --- taps and the hand --------------------------------------------------------------
    bool IsAnyModalOpen() const;
    void SelectRegion(const std::string& regionName);
    void StopShowingHand();
    void StartShowingHand();

    // --- the scene's buttons -------------------------------------------------------------
    void BackButton();
    void ShowInfo();
    void RetryPopulateKingdom();

    // 11 under 8 regions, 6 over 19, linear between.
    static float GetInterpolatedScale(int regionsCount);
    // The member's colour in 0..1, or opaque green without one.
    static glm::vec4 MapToColor(const std::optional<ColorDTO>& color);

    void Start() override;
    void Update() override;

    // --- set in the scene -------------------------------------------------------------
    engine::Ref<engine::Text> titleTmp;
    engine::Ref<engine::Text> levelTmp;
    engine::Ref<engine::GameObject> levelObjects;
    engine::Ref<RegionModal> regionModal;
    engine::Ref<Modal> noInternetModal;
    engine::Ref<OneButtonPopUp> oneButtonPopUp;
    engine::Ref<engine::Canvas> modalsCanvas;
    engine::Ref<KingdomTutorial> kingdomTutorial;
    engine::Ref<Modal> infoModal;
    engine::Ref<NotificationModal> levelUpModal;
    engine::Ref<engine::GameObject> hand;
    std::vector<engine::Ref<PlayerInfo>> rightHandSidePlayers;

    // --- state --------------------------------------------------------------------------
    std::map<int, engine::Ref<Region>> regionsMap;
    std::vector<engine::Ref<Modal>> mapModals;
    // The kingdom last received; none until the first reply has been read.
    std::optional<KingdomDTO> kingdom;
    engine::RoutineHandle handCoroutine;

  private:
    engine::Routine ShowHandLater();
    void FillRow(PlayerInfo& row, const std::string& shownName, const PlayerInfoDTO& info);
    void CheckTouch();

    glm::vec2 touchStart{0.0f};
    bool touchMoved = false;
};
