/*
 * Drives RecordingLocalNotifications, a fake that records requests, channels, pending notices and
 * cancellations instead of showing anything. The tests pin the order a caller must keep: register
 * a channel first, then schedule on it. The last test covers the process-wide current service,
 * which the fixture resets along with the log sink after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"

using namespace std::chrono_literals;

namespace {

// A fixed instant keeps the fire time comparisons independent of the clock.
const engine::Clock::TimePoint AT{std::chrono::seconds(1735689600)};

engine::LocalNotification Notice(const std::string& channel, const std::string& title) {
    engine::LocalNotification notice;
    notice.channelId = channel;
    notice.title = title;
    notice.fireTime = AT + 30min;
    return notice;
}

class LocalNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so it must go before the fixture does. Installing
    // null keeps a service from leaking into the next test.
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::LocalNotifications::Install(nullptr);
    }
    std::vector<std::string> logLines;
};

TEST_F(LocalNotificationsTest, PermissionIsAskedOnceWhateverTheAnswer) {
    engine::RecordingLocalNotifications granting;
    EXPECT_FALSE(granting.HasPermission("post"));
    granting.RequestPermission("post");
    granting.RequestPermission("post");
    EXPECT_TRUE(granting.HasPermission("post"));
    EXPECT_EQ(granting.GetRequests(), std::vector<std::string>{"post"});

    engine::RecordingLocalNotifications refusing;
    refusing.SetGrantRequests(false);
    refusing.RequestPermission("post");
    // Grants are switched on only after the first refusal. The second request must neither record
    // anything nor change the answer.
    refusing.SetGrantRequests(true);
    refusing.RequestPermission("post");
    EXPECT_FALSE(refusing.HasPermission("post"));
    EXPECT_EQ(refusing.GetRequests().size(), 1u);
}

TEST_F(LocalNotificationsTest, SchedulesOnKnownChannelsAndCancelAllEmptiesThePending) {
    engine::RecordingLocalNotifications notifications;
    // No channel is registered yet, so the notice is refused with -1, nothing becomes pending and
    // one line is logged.
    EXPECT_EQ(notifications.Schedule(Notice("default", "early")), -1);
    EXPECT_TRUE(notifications.GetPending().empty());
    EXPECT_EQ(logLines.size(), 1u);

    engine::NotificationChannel channel;
    channel.id = "default";
    channel.name = "first";
    notifications.RegisterChannel(channel);
    // Registering the same id again replaces the channel, so the count stays 1 and the later name
    // wins.
    channel.name = "second";
    notifications.RegisterChannel(channel);
    ASSERT_EQ(notifications.GetChannels().size(), 1u);
    EXPECT_EQ(notifications.GetChannels()[0].name, "second");

    const int first = notifications.Schedule(Notice("default", "one"));
    const int second = notifications.Schedule(Notice("default", "two"));
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    ASSERT_EQ(notifications.GetPending().size(), 2u);
    EXPECT_EQ(notifications.GetPending()[1].notification.title, "two");
    EXPECT_EQ(notifications.GetPending()[1].notification.fireTime, AT + 30min);

    notifications.CancelAll();
    EXPECT_TRUE(notifications.GetPending().empty());
    // CancelAll empties only the pending list; the history still holds both notices.
    EXPECT_EQ(notifications.GetHistory().size(), 2u);
    EXPECT_EQ(notifications.GetCancelAllCount(), 1);
}

TEST_F(LocalNotificationsTest, InstallReplacesTheCurrentServiceAndNullRestoresAFreshFake) {
    auto mine = std::make_shared<engine::RecordingLocalNotifications>();
    engine::LocalNotifications::Install(mine);
    engine::LocalNotifications::Current().CancelAll();
    EXPECT_EQ(mine->GetCancelAllCount(), 1);

    engine::LocalNotifications::Install(nullptr);
    auto* fresh =
        dynamic_cast<engine::RecordingLocalNotifications*>(&engine::LocalNotifications::Current());
    ASSERT_NE(fresh, nullptr);
    // The earlier service counted one CancelAll, so a zero here shows that this is a new object.
    EXPECT_EQ(fresh->GetCancelAllCount(), 0);
}

}  // namespace
