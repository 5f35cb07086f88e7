/*
 * Works the settings dialog as a player would, clicking objects by their path in the start menu,
 * and then compares the preferences, the requests the server recorded and the dialog's own state.
 * Choices stay inside the dialog until Save, which refuses an empty nickname and contacts the
 * server only when the profile has changed. Tests that count requests call Settle first, so that a
 * request still under way cannot be missed. Many store a nickname before opening, because without
 * one the save would be refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/GameScenes.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/ui/InputField.h"
#include "game/menus/Settings.h"
#include "game/online/HTTPUtils.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/game/online/OnlineFixture.h"

using namespace std::chrono_literals;

namespace online_test {
namespace {

const std::string DIALOG = "Canvas/Settings";
// Built from DIALOG, which therefore has to be defined above it: objects at namespace scope in one
// source file are initialised in the order of their definitions.
const std::string WINDOW = DIALOG + "/Window";

// The settings dialog of the shipped start menu, driven by clicks.
class SettingsDialogTest : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Comes after the base set-up, which swaps in an empty store and would discard the
        // acceptance, and before the start menu loads.
        CustomPlayerPrefs::AcceptPrivacyPolicy();
        notifications = std::make_shared<engine::RecordingLocalNotifications>();
        // Installed before the scene loads, so notification calls made during loading reach the
        // recorder too.
        engine::LocalNotifications::Install(notifications);
        content::RegisterGameScenes();
        driver.LoadScene("StartMenu");
    }
    void TearDown() override {
        engine::LocalNotifications::Install(nullptr);
        OnlineFixture::TearDown();
    }

    void Open() {
        driver.Click("Canvas/SettingsButton");
        driver.RunFrames(2);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(Dialog()->GetGameObject().IsActiveInHierarchy());
    }
    Settings* Dialog() const { return driver.FindObject(DIALOG)->GetComponent<Settings>(); }
    // Replaces the field's text in one step, without simulating single keys.
    void TypeNickname(const std::string& text) {
        driver.FindObject(WINDOW + "/NicknameInput")
            ->GetComponent<engine::InputField>()
            ->SetText(text);
    }
    // False for a hidden object, for one under a hidden parent and for a path that does not exist,
    // so a negative check does not prove that the path is right.
    bool IsShown(const std::string& path) const {
        engine::GameObject* object = driver.FindObject(path);
        return object && object->IsActiveInHierarchy();
    }

    engine::TestDriver driver;
    std::shared_ptr<engine::RecordingLocalNotifications> notifications;
};

TEST_F(SettingsDialogTest, FirstSaveSendsTheProfileAndKeepsTheServersAnswer) {
    Open();
    EXPECT_EQ(driver.ReadText(WINDOW + "/NicknameInput/Text"), "")
        << "no nickname and no social name yet";
    TypeNickname("Whiskers");
    driver.Click(WINDOW + "/SaveButton");
    EXPECT_TRUE(HTTPUtils::loading) << "the save shows the loading overlay";
    driver.WaitRealtime(1.0);
    EXPECT_FALSE(IsShown(DIALOG)) << "the dialog closes at once";
    Settle();

    const auto requests = server->GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["nickname"], "Whiskers");
    // The request carried no id, so the one found in the preferences below must come from the
    // server's answer.
    EXPECT_TRUE(body["id"].is_null());
    const auto id = CustomPlayerPrefs::GetCachedPlayerId();
    ASSERT_TRUE(id) << "the request outlived the dialog that started it";
    EXPECT_EQ(server->GetPlayer(*id)->at("nickname"), "Whiskers");
    EXPECT_EQ(CustomPlayerPrefs::GetCachedNickname(), "Whiskers");
}

TEST_F(SettingsDialogTest, SavingWithoutChangesSendsNothingButStoresTheSoundSwitches) {
    CustomPlayerPrefs::SetNickname("Kit");
    Open();
    EXPECT_EQ(driver.ReadText(WINDOW + "/NicknameInput/Text"), "Kit");
    // The sound switch is kept on the device and is not part of the profile, so changing it is no
    // reason for a request.
    driver.Click(WINDOW + "/SoundsToggle");
    driver.Click(WINDOW + "/SaveButton");
    Settle();
    EXPECT_TRUE(server->GetRequests().empty());
    EXPECT_FALSE(CustomPlayerPrefs::IsSoundsOn());
    EXPECT_TRUE(CustomPlayerPrefs::IsMusicOn());
}

TEST_F(SettingsDialogTest, OnlyAPushSwitchChangedSendsTheProfileWithTheStoredColour) {
    CustomPlayerPrefs::SetNickname("Kit");
    CustomPlayerPrefs::SetColorName("Red");
    Open();
    driver.Click(WINDOW + "/KingdomReadyToggle");
    driver.Click(WINDOW + "/SaveButton");
    Settle();
    ASSERT_EQ(server->GetRequests().size(), 1u);
    // No house was picked, so the colour comes from the preferences. Only the clicked switch may
    // differ from its default of on.
    const auto body = nlohmann::json::parse(server->GetRequests()[0].body);
    EXPECT_EQ(body["color"]["name"], "Red");
    EXPECT_FALSE(body["notifications"]["kingdomReadyOn"]);
    EXPECT_TRUE(body["notifications"]["levelChangeOn"]);
    // The server's answer is written back as well, so Red has to survive the round trip.
    EXPECT_EQ(CustomPlayerPrefs::GetCachedColorName(), "Red");
}

TEST_F(SettingsDialogTest, PickingAColourAndClosingKeepsTheStoredOne) {
    CustomPlayerPrefs::SetNickname("Kit");
    Open();
    EXPECT_FALSE(IsShown(DIALOG + "/HousesModal"));
    driver.Click(WINDOW + "/ChangeHouseButton");
    driver.RunFrames(2);
    // Picking changes the dialog's pictures and its pending choice only; the preferences wait for
    // Save.
    driver.Click(DIALOG + "/HousesModal/Window/GreenHouse");
    driver.WaitRealtime(0.5);
    EXPECT_FALSE(IsShown(DIALOG + "/HousesModal")) << "picking closes the picker";
    EXPECT_TRUE(Dialog()->greenHouseSelected->IsActiveSelf());
    EXPECT_FALSE(Dialog()->blueHouseSelected->IsActiveSelf());
    EXPECT_EQ(Dialog()->houseImage->GetSprite(), "houseGreen");
    driver.Click(WINDOW + "/CloseButton");
    driver.WaitRealtime(0.5);
    // No colour was stored in this test, so Blue is the default.
    EXPECT_EQ(CustomPlayerPrefs::GetCachedColorName(), "Blue");
    // Opening again starts from the stored colour and drops the choice left over from the closed
    // dialog.
    Open();
    EXPECT_EQ(Dialog()->houseImage->GetSprite(), "houseBlue");
    EXPECT_FALSE(Dialog()->selectedColor);
    Settle();
    EXPECT_TRUE(server->GetRequests().empty());
}

TEST_F(SettingsDialogTest, AnEmptyNicknameKeepsTheDialogOpenAndStoresNothing) {
    Open();
    TypeNickname("");
    // A switch that would be valid by itself is changed as well, to show that a refused save
    // stores none of the dialog's values.
    driver.Click(WINDOW + "/MusicToggle");
    driver.Click(WINDOW + "/SaveButton");
    driver.RunFrames(2);
    EXPECT_TRUE(IsShown(WINDOW + "/NicknameWarn"));
    EXPECT_TRUE(IsShown(DIALOG));
    EXPECT_TRUE(CustomPlayerPrefs::IsMusicOn());
    EXPECT_FALSE(CustomPlayerPrefs::GetCachedNickname());
}

TEST_F(SettingsDialogTest, NicknameIsBoundedInLength) {
    Open();
    // Far longer than the limit, and it ends in a character that takes two bytes in UTF-8.
    TypeNickname(std::string(40, 'n') + "é");
    driver.Click(WINDOW + "/SaveButton");
    Settle();
    ASSERT_TRUE(CustomPlayerPrefs::GetCachedNickname());
    EXPECT_EQ(*CustomPlayerPrefs::GetCachedNickname(),
              std::string(Settings::NICKNAME_MAX_CHARACTERS, 'n'));
    // The limit counts characters, not bytes: "ééé" is 3 characters in 6 bytes and stays whole,
    // while 30 letters and an é are 31 characters and end up at the limit.
    EXPECT_EQ(Settings::BoundNickname("ééé"), "ééé");
    EXPECT_EQ(
        engine::InputField::CountCharacters(Settings::BoundNickname(std::string(30, 'x') + "é")),
        Settings::NICKNAME_MAX_CHARACTERS);
}

TEST_F(SettingsDialogTest, SwitchingFullLivesOffCancelsThePendingNotice) {
    CustomPlayerPrefs::SetNickname("Kit");
    Open();
    // Loading the menu or opening the dialog may already have cancelled notices, so the test looks
    // at the difference and not at the total.
    const int before = notifications->GetCancelAllCount();
    driver.Click(WINDOW + "/AllLivesToggle");
    driver.Click(WINDOW + "/SaveButton");
    // Two frames are enough, since the cancelling happens on the device and does not wait for a
    // server reply.
    driver.RunFrames(2);
    EXPECT_FALSE(CustomPlayerPrefs::IsAllLivesNotificationsOn());
    EXPECT_EQ(notifications->GetCancelAllCount(), before + 1);
}

}  // namespace
}  // namespace online_test
