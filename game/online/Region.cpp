/*
 * Turns a fetched region record into an owner, an attack and roof colours. SetData handles the
 * owner before the attack, because the warning depends on who owns the region and may flash in
 * that owner's roofColor. While regionUnderAttack is set, Update swaps the roofs between the two
 * flashingColors.
 */
#include "game/online/Region.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/state/Utils.h"

namespace {
RegionPlayer ToRegionPlayer(const RegionPlayerDTO& member) {
    return RegionPlayer{member.id.value_or(""), member.GetDisplayName()};
}
}  // namespace

void Region::Awake() {
    // The map collects the regions by number at its start: the number must
    // be there before any start runs.
    PopulateId();
}

void Region::PopulateId() {
    id = Utils::GetIntFromRegionName(GetGameObject().GetName()).value_or(0);
}

void Region::SetData(const RegionDTO& record,
                     const std::map<std::string, RegionPlayerDTO>& members) {
    regionName = record.name.value_or("");
    // With a known colour this also repaints the roofs, which an earlier flash may have left in
    // one of its own colours.
    SetOwner(record.ownerId, members);
    SetAttack(record.attack, members);
}

void Region::SetOwner(const std::optional<std::string>& ownerId,
                      const std::map<std::string, RegionPlayerDTO>& members) {
    if (!ownerId) {
        owner.reset();
        const ColorDTO& white = PurloCatConstants::WHITE_COLOR;
        SetColor(white);
        return;
    }
    const auto found = members.find(*ownerId);
    // An owner id that is not among the members leaves the former owner and colour in place.
    if (found == members.end()) return;
    owner = ToRegionPlayer(found->second);
    SetColor(found->second.color);
}

void Region::SetAttack(const std::optional<AttackDTO>& record,
                       const std::map<std::string, RegionPlayerDTO>& members) {
    flashingColors[0] = flashingColors[1] = glm::vec4(1.0f);
    regionUnderAttack = false;
    if (!record) {
        attack.reset();
        return;
    }
    const auto found = members.find(record->attackerId.value_or(""));
    if (found == members.end()) {
        attack.reset();
        return;
    }
    attack = Attack{ToRegionPlayer(found->second), record->attackerRecordTime, record->levelPlayed,
                    record->finishAttackTime};
    ConfigureAttackWarning();
}

void Region::SetColor(const std::optional<ColorDTO>& color) {
    if (!color) return;
    const glm::vec4 c(color->r / 255.0f, color->g / 255.0f, color->b / 255.0f, color->a / 255.0f);
    SetRoofColor(c);
    // Kept here and not in SetRoofColor, which the flash also uses and which would otherwise
    // overwrite the owner's colour.
    roofColor = c;
}

void Region::SetRoofColor(const glm::vec4& color) {
    for (const engine::Ref<engine::MeshRenderer>& roof : roofsMeshes) {
        engine::MeshRenderer* renderer = roof.Get();
        if (!renderer) continue;
        if (renderer->GetMaterials().empty()) renderer->GetMaterial();
        for (const auto& material : renderer->GetMaterials()) material->SetColor(color);
    }
}

void Region::ConfigureAttackWarning() {
    if (!attack) return;
    const bool attackerIsMe = IsMe(attack->attacker.id);
    // Somebody else's region flashes gray whoever attacks it. My own flashes only when the
    // attacker's record time is above 0, and an unclaimed one only when the attacker isn't me.
    if (owner) {
        if (!IsMe(owner->id)) {
            SetRegionAttacked();
        } else if (attack->attackerRecordTime > 0) {
            SetMyRegionAttacked();
        } else {
            regionUnderAttack = false;
        }
        return;
    }
    if (!attackerIsMe) {
        SetRegionAttacked();
    } else {
        regionUnderAttack = false;
    }
}

void Region::SetRegionAttacked() {
    StartFlash(gray1, gray2);
}

void Region::SetMyRegionAttacked() {
    StartFlash(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), roofColor);
}

void Region::StartFlash(const glm::vec4& first, const glm::vec4& second) {
    flashingColors[0] = first;
    flashingColors[1] = second;
    regionUnderAttack = true;
}

void Region::Update() {
    ChangeColor();
}

void Region::ChangeColor() {
    if (!regionUnderAttack) return;
    // Frames of 0.2 seconds add up to 0.2, 0.4 and 0.6, so with an interval of 0.5 the third one
    // swaps the colour; the extra 0.1 is dropped.
    timeElapsed += engine::Time::deltaTime;
    if (timeElapsed < changeInterval) return;
    SetRoofColor(flashingColors[colorSwitch ? 1 : 0]);
    colorSwitch = !colorSwitch;
    timeElapsed = 0.0f;
}

bool Region::IsMyRegionUnderAttack() const {
    return regionUnderAttack && owner && IsMe(owner->id);
}

bool Region::IsMe(const std::string& playerId) {
    const std::optional<std::string> me = CustomPlayerPrefs::GetCachedPlayerId();
    // An empty cached id matches nobody, because ToRegionPlayer gives members without an id an
    // empty one too.
    return me && !me->empty() && *me == playerId;
}
