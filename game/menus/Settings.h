#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/state/ColorDTO.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/Modal.h"

class NotificationsManager;

// The settings dialog: nickname and house colour for the kingdom, the sound,
// vibration and notification switches, and the review prompt and feedback
// form. Also the player's profile sync with the server (static operations).
class Settings : public Modal {
    ENGINE_COMPONENT(Settings)
  public:
    // A nickname holds at most this many characters; it is shown as plain text.
    static constexpr int NICKNAME_MAX_CHARACTERS = 20;

    // --- scene references ---------------------------------------------------------------
    engine::Ref<engine::InputField> nicknameInput;
    engine::Ref<engine::GameObject> nicknameWarn;
    engine::Ref<engine::Image> houseImage;
    engine::Ref<Modal> housesModal;
    std::string blueHouse, brownHouse, greenHouse, magentaHouse, redHouse;
    engine::Ref<engine::GameObject> blueHouseSelected, brownHouseSelected, greenHouseSelected,
        magentaHouseSelected, redHouseSelected;
    engine::Ref<ButtonToggle> musicToggle, soundsToggle, vibrationsToggle, allLivesToggle,
        regionAttackedToggle, attackBackToggle, kingdomReadyToggle, levelChangeToggle;
    engine::Ref<engine::GameObject> reviewModalPrefab;
    engine::Ref<engine::GameObject> feedbackPrefab;
    engine::Ref<NotificationsManager> notificationsManager;
    // The object the profile request runs on: one that outlives the dialog,
    // which closes at once after a save. This dialog when none is set.
    engine::Ref<engine::Component> requestHost;

    // The colour picked in this opening; none when none was picked.
    std::optional<std::string> selectedColor;

    // --- dialog ---------------------------------------------------------------------------
    void OnShown() override;
    void Close() override;

    void OpenHousesModal();
    void SelectRed();
    void SelectBrown();
    void SelectBlue();
    void SelectGreen();
    void SelectMagenta();
    void SelectColor(const std::string& color);
    void OnNicknameChange();
    void Save();
    void ToggleMusic();
    void ToggleVibrations();
    void AddReview();
    void OpenFeedback();

    // --- profile sync ---------------------------------------------------------------------
    // Sends the player record built from the preferences; the reply is applied
    // by UpdatePlayer. Failures are ignored: the next upsert sends again.
    static void UpsertPlayer(engine::Component* host, bool showLoading);
    // Applies a player reply. A reply that cannot be read changes nothing; a
    // reply without an id keeps the stored id.
    static void UpdatePlayer(const std::string& json);
    static std::optional<ColorDTO> GetPreferedColor();
    static std::optional<std::string> GetColorName(const std::optional<ColorDTO>& color);
    // The nickname cut to NICKNAME_MAX_CHARACTERS characters.
    static std::string BoundNickname(const std::string& nickname);

  private:
    void PopulateHouse(const std::optional<std::string>& color);
    void SelectHouseCheck(const std::string& color);
    bool ValidateNickname();
    void SavePlayerSettings();
    void SaveAllLivesNotifications();
    std::string NicknameText() const;
};
