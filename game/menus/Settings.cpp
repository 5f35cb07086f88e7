/*
 * Fills the dialog from the stored preferences and writes its choices back only on Save. A picked
 * colour waits in selectedColor until then, while the music switch is heard at once and Close puts
 * the music back to the stored setting. Save stops at an empty nickname; otherwise it stores the
 * choices, posts the player record if the profile changed, and closes. That record is built from
 * the preferences, not from the widgets, and the server's reply is applied to the same
 * preferences.
 */
#include "game/menus/Settings.h"

#include "engine/core/Engine.h"
#include "engine/platform/Vibrator.h"
#include "game/online/HTTPUtils.h"
#include "game/online/ServerJson.h"
#include "game/services/NotificationsManager.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/AudioManager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// The fallback stands in for a toggle the scene does not set, so each caller decides what a
// missing switch means.
bool IsOn(const engine::Ref<ButtonToggle>& toggle, bool fallback) {
    const ButtonToggle* target = toggle.Get();
    return target ? target->IsOn() : fallback;
}

void Show(const engine::Ref<ButtonToggle>& toggle, bool on) {
    if (ButtonToggle* target = toggle.Get()) target->ToggleButton(on);
}

}  // namespace

// --- dialog ------------------------------------------------------------------------------

void Settings::OnShown() {
    Modal::OnShown();
    // A colour picked in an earlier opening and never saved must not reach the next Save.
    selectedColor.reset();
    if (engine::InputField* field = nicknameInput.Get()) {
        field->SetCharacterLimit(NICKNAME_MAX_CHARACTERS);
        field->SetText(BoundNickname(CustomPlayerPrefs::GetCachedPlayerName()));
    }
    // No colour is passed, so the house shows the stored one.
    PopulateHouse(std::nullopt);
    Show(musicToggle, CustomPlayerPrefs::IsMusicOn());
    Show(soundsToggle, CustomPlayerPrefs::IsSoundsOn());
    Show(vibrationsToggle, CustomPlayerPrefs::IsVibrationsOn());
    Show(allLivesToggle, CustomPlayerPrefs::IsAllLivesNotificationsOn());
    Show(regionAttackedToggle, CustomPlayerPrefs::IsRegionAttackedNotificationsOn());
    Show(attackBackToggle, CustomPlayerPrefs::IsAttackBackNotificationsOn());
    Show(kingdomReadyToggle, CustomPlayerPrefs::IsKingdomReadyNotificationsOn());
    Show(levelChangeToggle, CustomPlayerPrefs::IsLevelChangeNotificationsOn());
}

void Settings::Close() {
    // Ends a preview started by ToggleMusic. After a Save the stored value is already the new one,
    // so the same line serves both ways of closing.
    if (AudioManager* sound = AudioManager::singleton.Get())
        sound->ToggleGameMusic(CustomPlayerPrefs::IsMusicOn(), false);
    Modal::Close(nullptr);
}

void Settings::OpenHousesModal() {
    if (Modal* picker = housesModal.Get()) picker->Open();
}

void Settings::SelectRed() {
    SelectColor(PurloCatConstants::RED);
}
void Settings::SelectBrown() {
    SelectColor(PurloCatConstants::BROWN);
}
void Settings::SelectBlue() {
    SelectColor(PurloCatConstants::BLUE);
}
void Settings::SelectGreen() {
    SelectColor(PurloCatConstants::GREEN);
}
void Settings::SelectMagenta() {
    SelectColor(PurloCatConstants::MAGENTA);
}

// Changes only what the dialog shows; the preference is written by SavePlayerSettings.
void Settings::SelectColor(const std::string& color) {
    selectedColor = color;
    PopulateHouse(color);
    if (Modal* picker = housesModal.Get()) picker->Close();
}

void Settings::OnNicknameChange() {
    // Runs in both directions: the warning appears when the field becomes empty and goes once
    // something is typed.
    SetShown(nicknameWarn, NicknameText().empty());
}

void Settings::Save() {
    // An empty nickname leaves the dialog open with nothing stored, the switches included.
    if (!ValidateNickname()) return;
    SavePlayerSettings();
    CustomPlayerPrefs::SetMusicOn(IsOn(musicToggle, CustomPlayerPrefs::IsMusicOn()));
    CustomPlayerPrefs::SetSoundsOn(IsOn(soundsToggle, CustomPlayerPrefs::IsSoundsOn()));
    CustomPlayerPrefs::SetVibrationsOn(IsOn(vibrationsToggle, CustomPlayerPrefs::IsVibrationsOn()));
    SaveAllLivesNotifications();
    Close();
}

void Settings::ToggleMusic() {
    // Follows the switch, not the preference, so the player hears the choice before saving it.
    if (AudioManager* sound = AudioManager::singleton.Get())
        sound->ToggleGameMusic(IsOn(musicToggle, true), true);
}

void Settings::ToggleVibrations() {
    // Switching on gives one vibration as a sample; the preference stays as it is until Save.
    if (IsOn(vibrationsToggle, false)) engine::Vibrator::Current().DefaultVibrate();
}

void Settings::AddReview() {
    if (engine::GameObject* prefab = reviewModalPrefab.Get()) {
        // Each call makes a new copy under this dialog. It is activated explicitly, as a prefab
        // may be kept inactive.
        engine::GameObject* review = engine::Instantiate(*prefab, &GetTransform());
        review->SetActive(true);
    }
}

void Settings::OpenFeedback() {
    if (engine::GameObject* prefab = feedbackPrefab.Get()) {
        engine::GameObject* feedback = engine::Instantiate(*prefab, &GetTransform());
        feedback->SetActive(true);
    }
}

std::string Settings::NicknameText() const {
    const engine::InputField* field = nicknameInput.Get();
    return field ? field->GetText() : "";
}

void Settings::PopulateHouse(const std::optional<std::string>& color) {
    const std::string shown = color ? *color : CustomPlayerPrefs::GetCachedColorName();
    // Pairs each colour name with the sprite set in the scene. A name that matches none of the
    // five leaves the picture and the check marks as they were.
    const std::pair<const std::string*, const std::string*> houses[] = {
        {&PurloCatConstants::BROWN, &brownHouse}, {&PurloCatConstants::BLUE, &blueHouse},
        {&PurloCatConstants::RED, &redHouse},     {&PurloCatConstants::MAGENTA, &magentaHouse},
        {&PurloCatConstants::GREEN, &greenHouse},
    };
    for (const auto& [houseName, sprite] : houses) {
        if (*houseName != shown) continue;
        SelectHouseCheck(shown);
        if (engine::Image* image = houseImage.Get()) image->SetSprite(*sprite);
        return;
    }
}

// Sets all five marks on each call, so the mark of the earlier choice goes out without being
// remembered.
void Settings::SelectHouseCheck(const std::string& color) {
    SetShown(brownHouseSelected, color == PurloCatConstants::BROWN);
    SetShown(blueHouseSelected, color == PurloCatConstants::BLUE);
    SetShown(redHouseSelected, color == PurloCatConstants::RED);
    SetShown(magentaHouseSelected, color == PurloCatConstants::MAGENTA);
    SetShown(greenHouseSelected, color == PurloCatConstants::GREEN);
}

bool Settings::ValidateNickname() {
    const bool empty = NicknameText().empty();
    // Only shows the warning; OnNicknameChange hides it again.
    if (empty) SetShown(nicknameWarn, true);
    return !empty;
}

// Compares the dialog with the preferences first, and stores and sends the whole profile if any
// part differs.
void Settings::SavePlayerSettings() {
    const std::string nickname = BoundNickname(NicknameText());
    const std::optional<std::string> stored = CustomPlayerPrefs::GetCachedNickname();
    // With no nickname stored this is false, so a first save stores and sends even the name the
    // dialog filled in itself.
    const bool sameNickname = stored && *stored == nickname;
    const bool sameColor =
        !selectedColor || *selectedColor == CustomPlayerPrefs::GetCachedColorName();
    // These four count as on when their toggle is missing, unlike the sound switches, which then
    // keep their stored value.
    const bool regionAttacked = IsOn(regionAttackedToggle, true);
    const bool attackBack = IsOn(attackBackToggle, true);
    const bool kingdomReady = IsOn(kingdomReadyToggle, true);
    const bool levelChange = IsOn(levelChangeToggle, true);
    const bool sameSwitches =
        regionAttacked == CustomPlayerPrefs::IsRegionAttackedNotificationsOn() &&
        attackBack == CustomPlayerPrefs::IsAttackBackNotificationsOn() &&
        kingdomReady == CustomPlayerPrefs::IsKingdomReadyNotificationsOn() &&
        levelChange == CustomPlayerPrefs::IsLevelChangeNotificationsOn();
    // An unchanged profile costs no request. The sound switches and the all-lives switch are not
    // part of it and are saved elsewhere.
    if (sameNickname && sameColor && sameSwitches) return;

    // The preferences must be written before UpsertPlayer, which reads the record from them; sent
    // first, the request would carry the old values.
    CustomPlayerPrefs::SetNickname(nickname);
    if (selectedColor) CustomPlayerPrefs::SetColorName(*selectedColor);
    CustomPlayerPrefs::SetRegionAttackedNotificationsOn(regionAttacked);
    CustomPlayerPrefs::SetAttackBackNotificationsOn(attackBack);
    CustomPlayerPrefs::SetKingdomReadyNotificationsOn(kingdomReady);
    CustomPlayerPrefs::SetLevelChangeNotificationsOn(levelChange);
    // A host that is inactive or disabled is passed over in favour of the dialog.
    engine::Component* host = requestHost.Get();
    UpsertPlayer(host && host->IsActiveAndEnabled() ? host : this, true);
}

void Settings::SaveAllLivesNotifications() {
    const bool on = IsOn(allLivesToggle, CustomPlayerPrefs::IsAllLivesNotificationsOn());
    CustomPlayerPrefs::SetAllLivesNotificationsOn(on);
    // Switching on schedules nothing here; switching off also cancels through the manager, so the
    // choice does not wait for a later check of the preference.
    if (on) return;
    // The scene's manager is a duplicate once the start menu is loaded again.
    NotificationsManager* manager = notificationsManager.Get();
    if (!manager) manager = NotificationsManager::singleton.Get();
    if (manager) manager->CancelNotifications();
}

// --- profile sync --------------------------------------------------------------------------

void Settings::UpsertPlayer(engine::Component* host, bool showLoading) {
    PlayerRequestDTO record;
    // Before the first successful sync there may be no id; UpdatePlayer then stores the one the
    // reply brings.
    record.id = CustomPlayerPrefs::GetCachedPlayerId();
    record.socialName = CustomPlayerPrefs::GetCachedSocialPlayerName();
    record.nickname = CustomPlayerPrefs::GetCachedNickname();
    record.firebaseToken = CustomPlayerPrefs::GetFirebaseToken();
    record.color = GetPreferedColor();
    record.journeyLevel = CustomPlayerPrefs::GetLevelFinished();
    record.notifications.regionAttackedOn = CustomPlayerPrefs::IsRegionAttackedNotificationsOn();
    record.notifications.attackBackOn = CustomPlayerPrefs::IsAttackBackNotificationsOn();
    record.notifications.kingdomReadyOn = CustomPlayerPrefs::IsKingdomReadyNotificationsOn();
    record.notifications.levelChangeOn = CustomPlayerPrefs::IsLevelChangeNotificationsOn();
    // The reply callback captures nothing and UpdatePlayer is static, so applying the reply does
    // not touch this dialog, which may be closed by then.
    HTTPUtils::Post(
        host, PurloCatConstants::PLAYERS_ENDPOINT(), ServerJson::Write(record),
        [](const std::string& reply) { UpdatePlayer(reply); }, nullptr, showLoading);
}

void Settings::UpdatePlayer(const std::string& json) {
    const std::optional<PlayerDTO> reply = ServerJson::ReadPlayer(json);
    if (!reply) return;
    // A reply without an id must not wipe the id every later request uses.
    if (reply->id && !reply->id->empty() && reply->id != CustomPlayerPrefs::GetCachedPlayerId())
        CustomPlayerPrefs::SetPlayerId(*reply->id);
    // A missing or empty nickname keeps the stored one. A longer one is cut, so the preference
    // obeys the same limit as the input field.
    if (reply->nickname && !reply->nickname->empty())
        CustomPlayerPrefs::SetNickname(BoundNickname(*reply->nickname));
    const std::optional<std::string> replyColor = GetColorName(reply->color);
    const std::optional<ColorDTO> preferred = GetPreferedColor();
    // Both sides are compared by name. If the reply has no colour while one is stored, the names
    // differ and the stored name is cleared; with none stored, the reply's colour is taken over.
    if (!preferred || replyColor != GetColorName(preferred))
        CustomPlayerPrefs::SetColorName(replyColor.value_or(""));
    // The reply's switches replace the stored ones without a comparison.
    CustomPlayerPrefs::SetRegionAttackedNotificationsOn(reply->notifications.regionAttackedOn);
    CustomPlayerPrefs::SetAttackBackNotificationsOn(reply->notifications.attackBackOn);
    CustomPlayerPrefs::SetKingdomReadyNotificationsOn(reply->notifications.kingdomReadyOn);
    CustomPlayerPrefs::SetLevelChangeNotificationsOn(reply->notifications.levelChangeOn);
}

std::optional<ColorDTO> Settings::GetPreferedColor() {
    const std::string name = CustomPlayerPrefs::GetCachedColorName();
    // No stored name means no colour in the record, not a default one.
    if (name.empty()) return std::nullopt;
    return PurloCatConstants::FindColor(name);
}

std::optional<std::string> Settings::GetColorName(const std::optional<ColorDTO>& color) {
    if (!color) return std::nullopt;
    return PurloCatConstants::FindColorName(*color);
}

// Cuts between characters, not bytes, so a multi-byte UTF-8 character is never split.
std::string Settings::BoundNickname(const std::string& nickname) {
    if (engine::InputField::CountCharacters(nickname) <= NICKNAME_MAX_CHARACTERS) return nickname;
    std::size_t at = 0;
    for (int kept = 0; kept < NICKNAME_MAX_CHARACTERS && at < nickname.size(); ++kept) {
        ++at;
        // UTF-8 continuation bytes have the top bits 10. For the two bytes C3 A9, C3 starts a
        // character and A9 is skipped with it, so twenty such characters end the cut at byte 40.
        while (at < nickname.size() && (static_cast<unsigned char>(nickname[at]) & 0xC0) == 0x80)
            ++at;
    }
    return nickname.substr(0, at);
}
