/*
 * Checks when the full-lives notification is scheduled or cancelled, using a recorder for the
 * platform's notifications and a test clock. Loading a registered scene builds a manager, which
 * asks for permission and registers its channel when it starts. The tests then set the lives and
 * send a focus or quit event. With the setting on, the manager drops what is pending and, if the
 * game is being left with fewer than five lives, schedules one notification at 30 minutes per
 * missing life.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalNotifications.h"
#include "game/services/AndroidNotifications.h"
#include "game/services/NotificationsManager.h"
#include "game/services/iOSNotifications.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/DateTime.h"
#include "tests/game/state/StateTestSupport.h"

using namespace std::chrono_literals;

namespace {

// The platform components are wired inside the scene's builder, before a frame runs, so that the
// manager has them when it starts.
void BuildManager(engine::Scene& scene, const std::string& name) {
    engine::GameObject* object = scene.CreateGameObject(name);
    auto* manager = object->AddComponent<NotificationsManager>();
    manager->androidNotifications = object->AddComponent<AndroidNotifications>();
    manager->iOSNotifications = object->AddComponent<iOSNotifications>();
}

class NotificationsManagerTest : public state_test::PrefsFixture {
  protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        notifications = std::make_shared<engine::RecordingLocalNotifications>();
        engine::LocalNotifications::Install(notifications);
        // Two scenes with a manager each let a test load the second and meet a duplicate.
        engine::SceneManager::RegisterScene(
            "StartMenu", [](engine::Scene& scene) { BuildManager(scene, "Notifications"); });
        engine::SceneManager::RegisterScene(
            "LevelsMenu", [](engine::Scene& scene) { BuildManager(scene, "SecondNotifications"); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        engine::LocalNotifications::Install(nullptr);
        PrefsFixture::TearDown();
    }

    static void LoadNow(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        // One frame after the load, so that the manager has started when the caller looks at it.
        engine::Engine::Frame(1.0f / 60.0f);
    }

    // Minutes from now of the one pending notification, or none.
    std::optional<long> PendingMinutes() const {
        const auto& pending = notifications->GetPending();
        // More than one pending would mean that an older notification was not cancelled, so each
        // reading checks for that too.
        EXPECT_LE(pending.size(), 1u);
        if (pending.empty()) {
            return std::nullopt;
        }
        const auto ahead = pending[0].notification.fireTime - clock->UtcNow();
        // Cuts off to whole minutes. Expecting exactly 60 works because the test clock stands
        // still between scheduling and reading; otherwise 59 would come out.
        return std::chrono::duration_cast<std::chrono::minutes>(ahead).count();
    }

    std::shared_ptr<engine::RecordingLocalNotifications> notifications;
};

TEST_F(NotificationsManagerTest, StartAsksPermissionAndRegistersTheChannel) {
    LoadNow("StartMenu");
    ASSERT_TRUE(NotificationsManager::singleton);
    EXPECT_EQ(notifications->GetRequests(),
              std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    ASSERT_EQ(notifications->GetChannels().size(), 1u);
    const engine::NotificationChannel& channel = notifications->GetChannels()[0];
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Full Lives");
    EXPECT_EQ(channel.importance, engine::NotificationChannel::Importance::Default);
    EXPECT_FALSE(channel.showBadge || channel.enableLights || channel.enableVibration ||
                 channel.canBypassDoNotDisturb);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    EXPECT_TRUE(channel.group.empty());

    // A later scene's manager removes itself and asks nothing more.
    LoadNow("LevelsMenu");
    engine::GameObject* second = engine::Find("SecondNotifications");
    ASSERT_NE(second, nullptr);
    // The component goes but the second scene's object stays. The first manager's object outlives
    // its own scene, as the singleton is still found on it.
    EXPECT_EQ(second->GetComponent<NotificationsManager>(), nullptr);
    EXPECT_EQ(NotificationsManager::singleton->GetGameObject().GetName(), "Notifications");
    EXPECT_EQ(notifications->GetRequests().size(), 1u);
}

TEST_F(NotificationsManagerTest, FullLivesDecisionTable) {
    struct Case {
        int lives;
        bool focus;
        bool switchOn;
        bool expectCancel;
        std::optional<long> expectMinutes;
    };
    // Minutes are 30 for each life missing from 5: 0 lives give 150, 3 give 60, 4 give 30. At 5 or
    // 6 nothing is scheduled, yet what was pending is still cancelled. Gaining focus cancels and
    // schedules nothing, whatever the lives.
    const Case cases[] = {
        {0, false, true, true, 150},          {3, false, true, true, 60},
        {4, false, true, true, 30},           {5, false, true, true, std::nullopt},
        {6, false, true, true, std::nullopt}, {0, true, true, true, std::nullopt},
        {3, true, true, true, std::nullopt},  {4, true, true, true, std::nullopt},
        {5, true, true, true, std::nullopt},  {6, true, true, true, std::nullopt},
    };
    for (const bool switchOn : {true, false}) {
        for (const Case& row : cases) {
            Case c = row;
            // With the setting off the event does nothing, not even cancel, so one table serves
            // both settings.
            if (!switchOn) {
                c.switchOn = false;
                c.expectCancel = false;
                c.expectMinutes = std::nullopt;
            }
            SCOPED_TRACE("lives " + std::to_string(c.lives) + (c.focus ? " gained" : " lost") +
                         (c.switchOn ? " on" : " off"));
            engine::Engine::Reset();
            notifications = std::make_shared<engine::RecordingLocalNotifications>();
            engine::LocalNotifications::Install(notifications);
            LoadNow("StartMenu");
            CustomPlayerPrefs::SetLives(c.lives);
            // Stored prefs outlive Engine::Reset, so the switch is written for each row and no
            // earlier value carries over.
            CustomPlayerPrefs::SetAllLivesNotificationsOn(c.switchOn);
            engine::Engine::SendApplicationFocus(c.focus);
            EXPECT_EQ(notifications->GetCancelAllCount(), c.expectCancel ? 1 : 0);
            EXPECT_EQ(PendingMinutes(), c.expectMinutes);
        }
    }
}

TEST_F(NotificationsManagerTest, LosingFocusSchedulesAndRegainingItCancels) {
    LoadNow("StartMenu");
    CustomPlayerPrefs::SetLives(3);
    NotificationsManager::singleton->SendFullLivesNotification(false);
    ASSERT_EQ(notifications->GetPending().size(), 1u);
    // A reference into the pending list, so it is read before the next call cancels and replaces
    // the entry.
    const engine::LocalNotification& notice = notifications->GetPending()[0].notification;
    EXPECT_EQ(notice.channelId, "default_channel");
    EXPECT_EQ(notice.title, "Full Lives");
    EXPECT_EQ(notice.text, "Purr-fect! Full lives! Tap for new adventures!");
    EXPECT_EQ(notice.smallIcon, "icon_0");
    EXPECT_EQ(notice.largeIcon, "icon_1");
    EXPECT_EQ(PendingMinutes(), 60);

    // Losing focus again keeps one pending notification, not two.
    NotificationsManager::singleton->SendFullLivesNotification(false);
    EXPECT_EQ(notifications->GetPending().size(), 1u);

    engine::Engine::SendApplicationFocus(true);
    EXPECT_TRUE(notifications->GetPending().empty());

    // Saving the switch off in the settings cancels what is pending then.
    engine::Engine::SendApplicationFocus(false);
    // Once the switch is off, focus events no longer cancel, so the explicit call has to clear
    // what was scheduled before.
    CustomPlayerPrefs::SetAllLivesNotificationsOn(false);
    NotificationsManager::singleton->CancelNotifications();
    EXPECT_TRUE(notifications->GetPending().empty());
}

TEST_F(NotificationsManagerTest, LivesAreCaughtUpBeforeTheDecision) {
    LoadNow("StartMenu");
    CustomPlayerPrefs::SetLives(3);
    // One life came back while the game was in front: two missing, 60 minutes.
    clock->Advance(std::chrono::seconds(1800 + 600));
    engine::Engine::SendApplicationFocus(false);
    // 2400 s hold one full step of 1800 s, so 3 lives become 4 and one is missing. The 600 s left
    // over are not taken off: the wait is 30 minutes, not 20. Without catching up first it would
    // be 60.
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 4);
    EXPECT_EQ(PendingMinutes(), 30);

    // Two hours are more than the missing life needs: the count stops at 5 and the earlier
    // notification goes without a replacement.
    clock->Advance(2h);
    engine::Engine::SendApplicationFocus(false);
    EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), 5);
    EXPECT_EQ(PendingMinutes(), std::nullopt);
}

TEST_F(NotificationsManagerTest, ARefusedPermissionIsNotAskedAgain) {
    notifications->SetGrantRequests(false);
    LoadNow("StartMenu");
    // Acts as a restart: the manager is gone but the prefs stay, and the same recorder counts the
    // requests of both runs. One in total means that the asking was remembered outside the
    // manager.
    engine::Engine::Reset();
    LoadNow("StartMenu");
    EXPECT_EQ(notifications->GetRequests().size(), 1u);
}

}  // namespace

namespace {

// Closing the desktop window quits the game: as the start menu's quit.
TEST_F(NotificationsManagerTest, QuittingTheGameSchedulesAsLosingFocusDoes) {
    // Lives and expected minutes, matching the focus-lost rows of the decision table.
    const std::pair<int, std::optional<long>> cases[] = {{0, 150}, {3, 60}, {5, std::nullopt}};
    for (const auto& [lives, minutes] : cases) {
        SCOPED_TRACE("lives " + std::to_string(lives));
        engine::Engine::Reset();
        notifications = std::make_shared<engine::RecordingLocalNotifications>();
        engine::LocalNotifications::Install(notifications);
        LoadNow("StartMenu");
        CustomPlayerPrefs::SetLives(lives);
        // No focus event is sent, so the one cancel and the schedule come from quitting alone.
        engine::Engine::SendApplicationQuit();
        EXPECT_EQ(notifications->GetCancelAllCount(), 1);
        EXPECT_EQ(PendingMinutes(), minutes);
    }
}

}  // namespace
