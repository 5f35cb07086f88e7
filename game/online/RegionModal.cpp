/*
 * Shows the state of one region and starts an attack or an attack back from it. Show stores the
 * region, then picks title, text and buttons from its owner and attack, and sets up the countdown
 * that Update refreshes. Attack sends a request to the server, and the level is started only from
 * the success callback. A failure goes to one shared handler, which shows a message through the
 * map and closes this modal. The region and the map are held as references and looked up again at
 * each step.
 */
#include "game/online/RegionModal.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransform.h"
#include "game/online/HTTPUtils.h"
#include "game/online/KingdomMenu.h"
#include "game/online/Region.h"
#include "game/online/ServerJson.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/CustomSceneManager.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/StaticDTO.h"

namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}
}  // namespace

void RegionModal::Show(Region& shown) {
    // Must be set before the calls below, which read the region from this field and not from the
    // parameter.
    region = engine::Ref<Region>(&shown);
    SetLabel(regionNameTMP, shown.regionName);
    ConfigureModal();
    SetCounterAttackEndTime();
    Open();
}

bool RegionModal::IsMe(const std::string& playerId) {
    const std::optional<std::string> me = CustomPlayerPrefs::GetCachedPlayerId();
    return me && !me->empty() && *me == playerId;
}

void RegionModal::ConfigureModal() {
    const Region* shown = region.Get();
    const KingdomMenu* map = kingdomMenu.Get();
    if (!shown || !map || !map->kingdom) return;
    const bool battleStarted = map->kingdom->battleStarted;
    // The order of these tests matters. My own regions come first, so they keep their texts even
    // before the battle has started; for the others a battle not yet started hides any owner or
    // attack.
    if (shown->IsMyRegionUnderAttack()) {
        ShowMyRegionAttacked();
    } else if (shown->owner && IsMe(shown->owner->id)) {
        ShowMyRegion();
    } else if (!battleStarted) {
        ShowNotEnoughPlayers();
    } else if (!shown->owner && (!shown->attack || IsMe(shown->attack->attacker.id))) {
        ShowNeutralRegion();
    } else if (shown->attack &&
               (!IsMe(shown->attack->attacker.id) || shown->attack->attackerRecordTime > 0)) {
        ShowUnderAttackRegion();
    } else {
        // An owner is certain here: an unclaimed region with no attack or with mine was taken as
        // neutral, and one attacked by somebody else as under attack.
        ShowOwnedRegion();
    }
}

void RegionModal::ShowMyRegionAttacked() {
    // The attack is read without a check: Region raises its flag in ConfigureAttackWarning after
    // finding an attack, and SetAttack lowers it when it clears one.
    ShowRegionModal(UNDER_ATTACK_TITLE,
                    "Your region is being attacked by " + region.Get()->attack->attacker.name,
                    redColorGradient);
    ShowAttackBackButton();
}

void RegionModal::ShowMyRegion() {
    ShowRegionModal(UNDER_CONTROL_TITLE, "Awesome! \r\n You control this region",
                    greenColorGradient);
    HideAttackButton();
}

void RegionModal::ShowNotEnoughPlayers() {
    const int seats = kingdomMenu.Get()->kingdom->numberOfPlayers;
    ShowRegionModal(NOT_ENOUGH_PLAYERS_TITLE,
                    "The battle cannot start yet. A minimum of " + std::to_string(seats) +
                        " players is required in the kingdom to begin.",
                    redColorGradient);
    HideAttackButton();
}

void RegionModal::ShowNeutralRegion() {
    ShowRegionModal(NEUTRAL_REGION_TITLE, NEUTRAL_REGION_TEXT, greenColorGradient);
    ShowAttackButton();
}

void RegionModal::ShowUnderAttackRegion() {
    const Region& shown = *region.Get();
    // "You" can only reach the text with an owner, since ConfigureModal treats an unclaimed region
    // attacked by me as neutral. So "You is attacking" never comes up from there.
    const std::string who = IsMe(shown.attack->attacker.id) ? "You" : shown.attack->attacker.name;
    const std::string text =
        shown.owner ? "The region is owned by " + shown.owner->name +
                          " but currently being attacked by " + who
                    : "The region is unclaimed but " + who + " is attacking it right now.";
    ShowRegionModal(UNDER_ATTACK_TITLE, text, redColorGradient);
    HideAttackButton();
}

void RegionModal::ShowOwnedRegion() {
    ShowRegionModal(UNDER_CONTROL_TITLE, "The region is controlled by " + region.Get()->owner->name,
                    greenColorGradient);
    ShowAttackButton();
}

void RegionModal::ShowRegionModal(const std::string& title, const std::string& text,
                                  const engine::ColorGradient& gradient) {
    if (engine::Text* label = statusTitleTMP.Get()) {
        label->SetText(title);
        label->SetColorGradient(gradient);
        if (auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetOffsetMin({0.0f, 0.0f});
            rect->SetOffsetMax({0.0f, 0.0f});
            // Set after the offsets so that the height of 20 is the last value written.
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 20.0f});
        }
    }
    if (engine::Text* label = statusTextTMP.Get()) {
        label->SetText(text);
        label->SetColorGradient(gradient);
        if (auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetOffsetMin({20.0f, 0.0f});
            rect->SetOffsetMax({-20.0f, 0.0f});
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, -45.0f});
        }
    }
}

void RegionModal::MoveCloseButton(float x) {
    engine::GameObject* close = closeButton.Get();
    if (!close) return;
    if (auto* rect = close->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        return;
    }
    engine::Transform& transform = close->GetTransform();
    glm::vec3 position = transform.GetLocalPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

void RegionModal::ShowActionButton(const std::string& label) {
    if (engine::Button* button = attackButton.Get()) button->GetGameObject().SetActive(true);
    SetLabel(attackButtonTMP, label);
    // Moves the close button aside for the action button; HideAttackButton puts it back to 0. The
    // two calls belong together, as both buttons share the row.
    MoveCloseButton(-70.0f);
}

void RegionModal::HideAttackButton() {
    if (engine::Button* button = attackButton.Get()) button->GetGameObject().SetActive(false);
    MoveCloseButton(0.0f);
}

void RegionModal::ShowAttackButton() {
    ShowActionButton(ATTACK);
}

void RegionModal::ShowAttackBackButton() {
    ShowActionButton(ATTACK_BACK);
}

// --- countdown ---------------------------------------------------------------------------------

void RegionModal::SetCounterAttackEndTime() {
    const Region* shown = region.Get();
    // An attack still being played carries the earliest date: it has no
    // window yet, and the earliest date is never moved into local time.
    if (!shown || !shown->attack || shown->attack->finishAttackTime.IsMinValue()) {
        SetTimerShown(false);
        return;
    }
    attackBackEndTime = shown->attack->finishAttackTime.AddSeconds(ATTACK_BACK_WINDOW_SECONDS);
    // The label must be active before the next call, which returns early on a hidden one and would
    // leave the old text.
    SetTimerShown(true);
    ShowCountDownTimer();
}

void RegionModal::Update() {
    ShowCountDownTimer();
}

void RegionModal::ShowCountDownTimer() {
    engine::Text* label = attackBackTimerTMP.Get();
    // The label's active state doubles as the countdown's running flag: once UpdateTimerUI hides
    // it, Update does nothing until another region with a finished attack is shown.
    if (!label || !label->GetGameObject().IsActiveSelf()) return;
    // Worked out from the clock at each call instead of being counted down, so slow frames add no
    // error.
    UpdateTimerUI(attackBackEndTime.SecondsSince(DateTime::UtcNow()));
}

void RegionModal::UpdateTimerUI(double remainingSeconds) {
    if (remainingSeconds <= 0.0) {
        SetTimerShown(false);
        return;
    }
    SetLabel(attackBackTimerTMP, CountdownText(remainingSeconds));
}

std::string RegionModal::CountdownText(double remainingSeconds) {
    // 3725.9 seconds become 3725 and print as 01:02:05. Hours don't wrap into days, so 90000
    // seconds print as 25:00:00.
    const auto whole = static_cast<long long>(std::floor(std::max(remainingSeconds, 0.0)));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, (whole / 60) % 60,
                  whole % 60);
    return "Time left to attack back: " + std::string(text);
}

void RegionModal::SetTimerShown(bool shown) {
    if (engine::Text* label = attackBackTimerTMP.Get()) label->GetGameObject().SetActive(shown);
}

// --- requests ---------------------------------------------------------------------------------

void RegionModal::Attack() {
    const Region* shown = region.Get();
    if (!shown) return;
    // The same test as the first one in ConfigureModal, so the request matches the button's label
    // as long as the region's state hasn't changed since.
    if (shown->IsMyRegionUnderAttack()) {
        StartAttackBack();
    } else {
        StartAttack();
    }
}

namespace {
std::string RegionPath(const KingdomDTO& kingdom, int regionId, const std::string& action) {
    // For region 7 and the action "start-attack" the path ends in "/regions/7/start-attack". The
    // kingdom's id is a string and is escaped to stay a single path segment.
    return PurloCatConstants::KINGDOMS_ENDPOINT() + "/" +
           HTTPUtils::Escape(kingdom.id.value_or("")) + "/regions/" + std::to_string(regionId) +
           "/" + action;
}
}  // namespace

void RegionModal::StartAttack() {
    const Region* shown = region.Get();
    const KingdomMenu* map = kingdomMenu.Get();
    if (!shown || !map || !map->kingdom) return;
    AttackRequestDTO body;
    body.attackerId = CustomPlayerPrefs::GetCachedPlayerId().value_or("");
    // The reply may come after this modal is gone, so the callbacks capture a Ref and check it
    // instead of using this.
    const engine::Ref<RegionModal> self(this);
    HTTPUtils::Patch(
        this, RegionPath(*map->kingdom, shown->id, "start-attack"), ServerJson::Write(body),
        [self] {
            if (RegionModal* dialog = self.Get()) dialog->Fight();
        },
        [self](const engine::HttpExchange* request) {
            if (RegionModal* dialog = self.Get()) dialog->HandleStartAttackError(request);
        },
        true);
}

void RegionModal::StartAttackBack() {
    const Region* shown = region.Get();
    const KingdomMenu* map = kingdomMenu.Get();
    if (!shown || !shown->attack || !map || !map->kingdom) return;
    // Divides by 1000 before storing, so a record of 83500 becomes 83.5. It is stored before the
    // request, so it is already there when the success callback starts the level.
    StaticDTO::SetKingdomBestAttackerTime(static_cast<float>(shown->attack->attackerRecordTime) /
                                          1000.0f);
    AttackBackRequestDTO body;
    body.ownerId = CustomPlayerPrefs::GetCachedPlayerId().value_or("");
    const engine::Ref<RegionModal> self(this);
    HTTPUtils::Patch(
        this, RegionPath(*map->kingdom, shown->id, "start-attack-back"), ServerJson::Write(body),
        [self] {
            if (RegionModal* dialog = self.Get()) dialog->PlayAttackLevel();
        },
        [self](const engine::HttpExchange* request) {
            if (RegionModal* dialog = self.Get()) dialog->HandleStartAttackError(request);
        },
        true);
}

void RegionModal::Fight() {
    const Region* shown = region.Get();
    const KingdomMenu* map = kingdomMenu.Get();
    // Checked again because the region or the kingdom may have changed while the request was under
    // way.
    if (!shown || !map || !map->kingdom) return;
    CustomSceneManager::PlayAttackKingdom(map->kingdom->id.value_or(""), shown->id);
}

void RegionModal::PlayAttackLevel() {
    const Region* shown = region.Get();
    const KingdomMenu* map = kingdomMenu.Get();
    if (!shown || !shown->attack || !map || !map->kingdom) return;
    // Unlike Fight, this passes on the level of the recorded attack, so the attack back is tied to
    // the level the attacker played.
    CustomSceneManager::PlayAttackBackKingdom(map->kingdom->id.value_or(""), shown->id,
                                              shown->attack->levelPlayed);
}

void RegionModal::HandleStartAttackError(const engine::HttpExchange* request) {
    KingdomMenu* map = kingdomMenu.Get();
    std::string message = SOMETHING_WENT_WRONG;
    // A 409 or 404 makes the map load the kingdom again, since the state shown here no longer fits
    // the server's. Only a 409 takes its message from the reply; a 404, other codes, a null
    // request or an unreadable reply keep the general text.
    if (request && request->GetStatusCode() == 409) {
        if (map) map->StartToPopulateKingdom(true);
        const std::optional<ErrorResponseDTO> reply =
            ServerJson::ReadErrorResponse(request->GetBody());
        if (reply && reply->message) message = *reply->message;
    } else if (request && request->GetStatusCode() == 404) {
        if (map) map->StartToPopulateKingdom(true);
    }
    if (map) map->ShowErrorModal(message);
    Close();
}
