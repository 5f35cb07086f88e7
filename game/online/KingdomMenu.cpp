/*
 * Builds and refreshes the kingdom map from a single server reply and turns touches into region
 * dialogs. Start collects the scene's dialogs and regions, then a fetch hides the regions and
 * sends the request; a readable reply is stored in kingdom, and the level notice, regions, member
 * rows and hand hint are all drawn from it. The populate steps dereference kingdom without a
 * check, so they must run only after it is set. Callbacks that may outlive the scene hold a Ref to
 * the map and look it up again before touching it.
 */
#include "game/online/KingdomMenu.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FirstInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/online/HTTPUtils.h"
#include "game/online/KingdomTutorial.h"
#include "game/online/PlayerInfo.h"
#include "game/online/Region.h"
#include "game/online/RegionModal.h"
#include "game/online/ServerJson.h"
#include "game/services/OncePerApplicationRun.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/Utils.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Modal.h"
#include "game/ui/NotificationModal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/ThrowHearts.h"

engine::Ref<KingdomMenu> KingdomMenu::singleton;

namespace {
// An empty cached id counts as no id, so the comparisons with owners and members below never match
// on an empty string.
std::optional<std::string> MyId() {
    std::optional<std::string> id = CustomPlayerPrefs::GetCachedPlayerId();
    if (id && id->empty()) id.reset();
    return id;
}
}  // namespace

void KingdomMenu::Start() {
    // The time scale is global, so a value set elsewhere would otherwise carry over into the map.
    engine::Time::timeScale = 1.0f;
    if (KingdomMenu* live = singleton.Get(); live && live != this) {
        engine::Destroy(this);
    } else {
        singleton = engine::Ref<KingdomMenu>(this);
    }

    // IsAnyModalOpen looks through this list alone, so a dialog outside modalsCanvas does not
    // block taps on the regions.
    mapModals.clear();
    if (engine::Canvas* holder = modalsCanvas.Get())
        for (Modal* modal : holder->GetGameObject().GetComponentsInChildren<Modal>(true))
            mapModals.emplace_back(modal);

    regionsMap.clear();
    if (engine::GameObject* root = levelObjects.Get())
        for (Region* region : root->GetComponentsInChildren<Region>(true)) {
            // A hidden region has not woken yet: its number is read here.
            region->PopulateId();
            // The number read from the region is the key that both the server's records and the
            // tapped object's name are matched against. If two regions share a number, the later
            // one replaces the earlier.
            regionsMap[region->id] = engine::Ref<Region>(region);
        }

    KingdomTutorial* tour = kingdomTutorial.Get();
    // With the tour still unwatched, the fetch is handed over as its callback; otherwise, or when
    // the scene has no tour, it starts right here.
    if (tour && !CustomPlayerPrefs::IsKingdomTutorialWatched()) {
        const engine::Ref<KingdomMenu> self(this);
        tour->StartTutorial([self] {
            if (KingdomMenu* map = self.Get()) map->StartToPopulateKingdom(true);
        });
    } else {
        StartToPopulateKingdom(true);
    }
}

// --- fetching ----------------------------------------------------------------------------------

void KingdomMenu::StartToPopulateKingdom(bool showLoading) {
    // Everything is hidden before the request goes out, because PopulateRegions only switches
    // regions on. Without this, regions shown by an earlier reply but absent from the new one
    // would stay visible.
    for (auto& [number, region] : regionsMap)
        if (Region* shown = region.Get()) shown->GetGameObject().SetActive(false);

    const std::string id = CustomPlayerPrefs::GetCachedPlayerId().value_or("");
    if (id.empty())
        if (OncePerApplicationRun* services = OncePerApplicationRun::singleton.Get())
            services->ConfigureGameCenter();

    // Both values are escaped because they go into a query string, where a character such as &
    // would end the parameter early.
    const std::string url = PurloCatConstants::KINGDOMS_ENDPOINT() +
                            "?playerId=" + HTTPUtils::Escape(id) +
                            "&appVersion=" + HTTPUtils::Escape(engine::ApplicationInfo::Version());
    const engine::Ref<KingdomMenu> self(this);
    HTTPUtils::Get(
        this, url,
        [self](const std::string& body) {
            if (KingdomMenu* map = self.Get()) map->PopulateKingdom(body);
        },
        [self](const engine::HttpExchange*) {
            if (KingdomMenu* map = self.Get()) map->HandleGetKingdomError();
        },
        showLoading);
}

void KingdomMenu::PopulateKingdom(const std::string& json) {
    std::optional<KingdomDTO> read = ServerJson::ReadKingdom(json);
    // An unreadable reply leaves the previously received kingdom in place, along with its title
    // and member rows; the regions were already hidden when the fetch began.
    if (!read) {
        engine::Log::Warning("the kingdom reply cannot be read; the map stays empty");
        return;
    }
    kingdom = std::move(read);
    ShowLevelUp();
    if (engine::Text* title = titleTmp.Get()) title->SetText(kingdom->name.value_or(""));
    if (engine::Text* level = levelTmp.Get())
        level->SetText("~ Kingdom " + std::to_string(kingdom->level) + " ~");
    PopulateRegions();
    PopulatePlayers();
    // One hint at a time: the routine of an earlier fetch gives way.
    StopShowingHand();
    StartShowingHand();
}

// Compares the reply with the level stored on the device. The new level is stored before the
// direction is checked, so a drop is recorded silently and a later rise counts from there: stored
// 4, reply 3 shows nothing, and a following reply of 4 is announced. Storing it also keeps the
// next fetch from announcing the same rise again.
void KingdomMenu::ShowLevelUp() {
    const int stored = CustomPlayerPrefs::GetKingdomLevel();
    if (kingdom->level == stored) return;
    CustomPlayerPrefs::SetKingdomLevel(kingdom->level);
    if (kingdom->level < stored) return;
    if (NotificationModal* notice = levelUpModal.Get()) notice->Open();
    if (ThrowHearts* hearts = ThrowHearts::singleton.Get())
        hearts->StartThrowing(modalsCanvas.Get(), 3.0f);
}

float KingdomMenu::GetInterpolatedScale(int regionsCount) {
    if (regionsCount < 8) return 11.0f;
    if (regionsCount > 19) return 6.0f;
    // The line runs from 11 at 7 regions to 6 at 20, so it joins both fixed ends without a jump: 8
    // regions give about 10.6, 19 give about 6.4.
    return 11.0f - 5.0f * static_cast<float>(regionsCount - 7) / 13.0f;
}

glm::vec4 KingdomMenu::MapToColor(const std::optional<ColorDTO>& color) {
    if (!color) return {0.0f, 1.0f, 0.0f, 1.0f};
    // Channels arrive as 0 to 255, so 255, 51, 0, 255 becomes 1, 0.2, 0, 1.
    return glm::vec4(color->r, color->g, color->b, color->a) / 255.0f;
}

void KingdomMenu::PopulateRegions() {
    std::map<std::string, RegionPlayerDTO> members;
    for (const RegionPlayerDTO& member : kingdom->players)
        if (member.id) members.emplace(*member.id, member);
    const int count = static_cast<int>(kingdom->regions.size());
    if (count == 0) return;
    const float scale = GetInterpolatedScale(count);
    for (const RegionDTO& record : kingdom->regions) {
        const auto found = regionsMap.find(record.id);
        Region* region = found == regionsMap.end() ? nullptr : found->second.Get();
        // A record whose number has no region in this scene is skipped, and the rest are still
        // shown.
        if (!region) continue;
        region->SetData(record, members);
        region->GetGameObject().SetActive(true);
        region->GetTransform().SetLocalScale(glm::vec3(scale));
    }
}

void KingdomMenu::PopulatePlayers() {
    // Members in reply order, each with its own summary.
    std::vector<std::pair<std::string, PlayerInfoDTO>> infos;
    for (const RegionPlayerDTO& member : kingdom->players) {
        if (!member.id) continue;
        // A vector with a linear search is used instead of a map because the rows must follow the
        // reply's order.
        const bool seen = std::any_of(infos.begin(), infos.end(),
                                      [&](const auto& entry) { return entry.first == *member.id; });
        if (seen) continue;
        infos.push_back({*member.id, PlayerInfoDTO{member.GetDisplayName(), 0, false,
                                                   MapToColor(member.color)}});
    }
    // Returns a pointer into infos, valid because the vector no longer grows after the loop above.
    const auto infoOf = [&infos](const std::string& memberId) -> PlayerInfoDTO* {
        for (auto& [entryId, info] : infos)
            if (entryId == memberId) return &info;
        return nullptr;
    };
    const std::optional<std::string> me = MyId();
    for (const RegionDTO& record : kingdom->regions) {
        if (!record.ownerId) continue;
        PlayerInfoDTO* info = infoOf(*record.ownerId);
        if (!info) continue;
        ++info->regionsCount;
        // Only the player's own row can be marked as attacked; attacks on other members' regions
        // leave their flag false.
        if (me && *record.ownerId == *me && record.attack) info->attacked = true;
    }

    const int rows = static_cast<int>(rightHandSidePlayers.size());
    if (rows == 0) return;
    if (me)
        if (const PlayerInfoDTO* mine = infoOf(*me))
            if (PlayerInfo* row = rightHandSidePlayers[0].Get()) FillRow(*row, YOU, *mine);
    // Row 0 is reserved for the player, so the others start at 1 and the player is skipped among
    // them. With numberOfPlayers 5 and three members including the player, rows 1 and 2 hold
    // members and rows 3 and 4 show the waiting text.
    int i = 1;
    for (const auto& [memberId, info] : infos) {
        if (i >= rows) break;
        if (me && memberId == *me) continue;
        if (PlayerInfo* row = rightHandSidePlayers[static_cast<std::size_t>(i)].Get())
            FillRow(*row, info.name, info);
        ++i;
    }
    for (; i < kingdom->numberOfPlayers && i < rows; ++i) {
        PlayerInfo* row = rightHandSidePlayers[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        FillRow(*row, WAITING_FOR_PLAYER, PlayerInfoDTO{"", 0, false, glm::vec4(1.0f)});
    }
}

void KingdomMenu::FillRow(PlayerInfo& row, const std::string& shownName,
                          const PlayerInfoDTO& info) {
    row.SetName(shownName);
    row.SetRegionsCount(info.regionsCount);
    row.SetAttacked(info.attacked);
    row.SetHouse(info.color);
    row.GetGameObject().SetActive(true);
}

void KingdomMenu::HandleGetKingdomError() {
    if (Modal* modal = noInternetModal.Get()) modal->Open();
}

void KingdomMenu::ShowErrorModal(const std::string& message) {
    OneButtonPopUp* popup = oneButtonPopUp.Get();
    if (!popup) return;
    popup->SetMessage(message);
    const engine::Ref<KingdomMenu> self(this);
    // The popup is looked up again through the map when the button is pressed, since either may be
    // gone by then. Accepting closes it and fetches the kingdom anew.
    popup->SetOkCallBack([self] {
        KingdomMenu* map = self.Get();
        if (!map) return;
        if (OneButtonPopUp* shown = map->oneButtonPopUp.Get()) shown->Close();
        map->StartToPopulateKingdom(true);
    });
    popup->Show();
}

// --- taps and the hand ---------------------------------------------------------------------------

void KingdomMenu::Update() {
    CheckTouch();
}

// Follows one finger from Began to Ended and treats it as a tap only if touchMoved stayed false.
// The flag is cleared only by a new Began, so after a pinch the last finger to lift opens nothing.
void KingdomMenu::CheckTouch() {
    if (engine::Input::GetTouchCount() != 1) {
        // A second finger makes the gesture a pinch or a drag, never a tap.
        if (engine::Input::GetTouchCount() > 1) touchMoved = true;
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        touchStart = touch.position;
        touchMoved = false;
        return;
    }
    // The distance is measured from the starting point in every phase and the result sticks: a
    // finger that moves 30 pixels away and returns is still a drag.
    if (glm::length(touch.position - touchStart) > TAP_SLOP_PIXELS) touchMoved = true;
    if (touch.phase != engine::TouchPhase::Ended) return;
    // A drag that ends over a region moved the map: it opens nothing. Nor
    // does a release over the interface (the member list, a button).
    if (touchMoved || engine::EventSystem::IsPointerOverUI(touch.position)) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) return;
    if (!hit.gameObject || IsAnyModalOpen() || hit.gameObject->GetTag() != REGION_TAG) return;
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->PlayButtonClick();
    SelectRegion(hit.gameObject->GetName());
}

bool KingdomMenu::IsAnyModalOpen() const {
    for (const engine::Ref<Modal>& modal : mapModals)
        if (const Modal* shown = modal.Get(); shown && shown->GetGameObject().IsActiveSelf())
            return true;
    return false;
}

void KingdomMenu::SelectRegion(const std::string& regionName) {
    // Nothing is read from a kingdom that has not arrived.
    if (!kingdom) return;
    // The tapped object is identified by the number in its name; a name that yields none opens
    // nothing.
    const std::optional<int> number = Utils::GetIntFromRegionName(regionName);
    if (!number) return;
    const auto found = regionsMap.find(*number);
    Region* region = found == regionsMap.end() ? nullptr : found->second.Get();
    RegionModal* dialog = regionModal.Get();
    if (!region || !dialog) return;
    dialog->Show(*region);
    StopShowingHand();
}

// Cancels a hint still waiting and hides one already shown. Clearing the handle makes repeated
// calls harmless.
void KingdomMenu::StopShowingHand() {
    if (handCoroutine) StopCoroutine(handCoroutine);
    handCoroutine = {};
    if (engine::GameObject* pointer = hand.Get()) pointer->SetActive(false);
}

// Overwrites the handle, so StopShowingHand must come first; otherwise an earlier routine could no
// longer be cancelled.
void KingdomMenu::StartShowingHand() {
    handCoroutine = StartCoroutine(ShowHandLater());
}

engine::Routine KingdomMenu::ShowHandLater() {
    co_await engine::WaitForSeconds(HAND_DELAY_SECONDS);
    if (engine::GameObject* pointer = hand.Get()) pointer->SetActive(true);
}

// --- buttons
// ---------------------------------------------------------------------------------------

void KingdomMenu::BackButton() {
    CustomSceneManager::LoadStartMenu();
}

void KingdomMenu::ShowInfo() {
    if (Modal* modal = infoModal.Get()) modal->Open();
}

// The new fetch is passed to the dialog's Close as its callback, or run directly when the scene
// has no such dialog.
void KingdomMenu::RetryPopulateKingdom() {
    const engine::Ref<KingdomMenu> self(this);
    auto again = [self] {
        if (KingdomMenu* map = self.Get()) map->StartToPopulateKingdom(true);
    };
    if (Modal* modal = noInternetModal.Get()) {
        modal->Close(again);
    } else {
        again();
    }
}
