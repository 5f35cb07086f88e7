/*
 * Tests local notifications that are kept in a file, with a manual clock in place of real time.
 * Most tests act out a restart by opening a second object on the same file and checking what it
 * reads back: permissions, channels, pending notices and the id counter. Moving the clock forward
 * makes notices due, and TakeDue then hands them out and removes them. The fixture gives each test
 * its own folder and collects log lines, so that rejected input can be seen to be reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileLocalNotifications.h"

using namespace std::chrono_literals;

namespace {

// Fire times are written as offsets from this instant, which is also where the manual clock
// starts.
const engine::Clock::TimePoint START{std::chrono::seconds(1735689600)};

// The name is derived from the id but differs from it, so a reader that mixed up the two fields
// would be caught.
engine::NotificationChannel Channel(const std::string& id,
                                    engine::NotificationChannel::Importance importance =
                                        engine::NotificationChannel::Importance::Default) {
    engine::NotificationChannel channel;
    channel.id = id;
    channel.name = id + " name";
    channel.importance = importance;
    channel.showBadge = true;
    return channel;
}

// The text differs from the title for the same reason. The channel must be registered before the
// notice is scheduled.
engine::LocalNotification Notice(const std::string& channel, const std::string& title,
                                 engine::Clock::TimePoint at) {
    engine::LocalNotification notice;
    notice.channelId = channel;
    notice.title = title;
    notice.text = title + " text";
    notice.smallIcon = "icon_small";
    notice.fireTime = at;
    return notice;
}

class FileLocalNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests run in parallel do not touch
        // each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("purlocat-notifications-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // Neither the folder nor "sub" exists yet; writing the file has to create both.
        file = folder / "sub" / engine::FileLocalNotifications::FILE_NAME;
        clock = std::make_shared<engine::ManualClock>(START);
        engine::Clock::Install(clock);
        // The sink captures this fixture, so TearDown must remove it before the fixture goes away.
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Clock::Install(nullptr);
        // Resets the override that only the last test sets; doing it here covers a test that ended
        // early as well.
        engine::DataPaths::SetDataFolderOverride({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path file;
    std::shared_ptr<engine::ManualClock> clock;
    std::vector<std::string> logLines;
};

TEST_F(FileLocalNotificationsTest, ScheduledNoticesSurviveARestart) {
    {
        engine::FileLocalNotifications first(file);
        first.RequestPermission("post");
        first.RegisterChannel(Channel("daily"));
        // Ids count up from 1.
        EXPECT_EQ(first.Schedule(Notice("daily", "Milk time", START + 1h)), 1);
        EXPECT_EQ(first.Schedule(Notice("daily", "Come back", START + 2h)), 2);
    }
    ASSERT_TRUE(std::filesystem::exists(file));

    // The first object is gone, so everything checked from here on came from the file.
    engine::FileLocalNotifications second(file);
    EXPECT_TRUE(second.HasPermission("post"));
    ASSERT_EQ(second.GetChannels().size(), 1u);
    EXPECT_EQ(second.GetChannels()[0].name, "daily name");
    EXPECT_TRUE(second.GetChannels()[0].showBadge);
    ASSERT_EQ(second.GetPending().size(), 2u);
    const engine::FileLocalNotifications::Entry& entry = second.GetPending()[0];
    EXPECT_EQ(entry.id, 1);
    EXPECT_EQ(entry.notification.title, "Milk time");
    EXPECT_EQ(entry.notification.text, "Milk time text");
    EXPECT_EQ(entry.notification.smallIcon, "icon_small");
    EXPECT_EQ(entry.notification.fireTime, START + 1h);
    // Ids keep counting across runs, so an old id never names a new notice.
    EXPECT_EQ(second.Schedule(Notice("daily", "Third", START + 3h)), 3);
}

// A notice needs a registered channel. The caller gets -1 instead of an id, and the log names the
// channel that was asked for.
TEST_F(FileLocalNotificationsTest, AnUnknownChannelSchedulesNothing) {
    engine::FileLocalNotifications notices(file);
    EXPECT_EQ(notices.Schedule(Notice("nowhere", "Lost", START)), -1);
    EXPECT_TRUE(notices.GetPending().empty());
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("nowhere"), std::string::npos);
}

TEST_F(FileLocalNotificationsTest, CancelAllEmptiesTheFileToo) {
    {
        engine::FileLocalNotifications notices(file);
        notices.RegisterChannel(Channel("daily"));
        notices.Schedule(Notice("daily", "A", START + 1h));
        notices.Schedule(Notice("daily", "B", START + 2h));
        // Cancelling must reach the file too, or the two notices would come back at the next
        // start.
        notices.CancelAll();
        EXPECT_TRUE(notices.GetPending().empty());
    }
    engine::FileLocalNotifications reopened(file);
    EXPECT_TRUE(reopened.GetPending().empty());
    EXPECT_EQ(reopened.GetChannels().size(), 1u);  // channels outlive a cancel
    // Both fire times, one and two hours in, have passed by now, yet nothing is due.
    clock->Advance(3h);
    EXPECT_TRUE(reopened.TakeDue().empty());
}

TEST_F(FileLocalNotificationsTest, DueNoticesAreTakenOnceInFireOrder) {
    engine::FileLocalNotifications notices(file);
    notices.RegisterChannel(Channel("daily"));
    notices.RegisterChannel(Channel("muted", engine::NotificationChannel::Importance::None));
    // Scheduled out of order on purpose: the later notice goes in first, so the order of insertion
    // would give the wrong result.
    notices.Schedule(Notice("daily", "Later", START + 2h));
    notices.Schedule(Notice("daily", "Sooner", START + 1h));
    // A channel of importance None shows nothing. The notice is due together with "Sooner", but it
    // is neither returned nor left pending.
    notices.Schedule(Notice("muted", "Silent", START + 1h));
    notices.Schedule(Notice("daily", "Tomorrow", START + 24h));

    EXPECT_TRUE(notices.TakeDue().empty());
    // One millisecond short of the first fire time, so nothing is due yet.
    clock->Advance(1h - 1ms);
    EXPECT_TRUE(notices.TakeDue().empty());

    // The two steps add up to exactly two hours, which shows that a notice is due at its fire time
    // and not only after it.
    clock->Advance(1h + 1ms);  // exactly the later one's fire time
    const auto due = notices.TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].notification.title, "Sooner");
    EXPECT_EQ(due[1].notification.title, "Later");
    EXPECT_TRUE(notices.TakeDue().empty());
    ASSERT_EQ(notices.GetPending().size(), 1u);
    EXPECT_EQ(notices.GetPending()[0].notification.title, "Tomorrow");

    // A taken notice is not shown again after a restart.
    engine::FileLocalNotifications reopened(file);
    // The first object is still open, so the file must have been updated by TakeDue itself and not
    // on destruction.
    ASSERT_EQ(reopened.GetPending().size(), 1u);
    EXPECT_EQ(reopened.GetPending()[0].notification.title, "Tomorrow");
}

TEST_F(FileLocalNotificationsTest, NoticesDueWhileTheGameWasClosedShowAtTheNextStart) {
    {
        engine::FileLocalNotifications notices(file);
        notices.RegisterChannel(Channel("daily"));
        notices.Schedule(Notice("daily", "Missed you", START + 1h));
    }
    // Four hours past the fire time: a late notice is still handed out, not dropped as stale.
    clock->Advance(5h);
    engine::FileLocalNotifications next(file);
    const auto due = next.TakeDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].notification.title, "Missed you");
}

// The cases range from text that does not parse to valid JSON of the wrong shape. None may throw
// out of the constructor or leave a half-read notice behind.
TEST_F(FileLocalNotificationsTest, ACorruptFileIsLoggedAndReadAsEmpty) {
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {
        {"not json", "{ this is not json"},
        {"wrong types", R"({"notifications": [{"id": "one", "channelId": 5}]})"},
        {"missing fire time", R"({"notifications": [{"id": 1, "channelId": "daily"}]})"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test writes the file itself, so it has to create the folder first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before they are read.
        std::ofstream(file) << c.contents;
        // Clears lines from the case before, so that a message has to come from this file.
        logLines.clear();
        engine::FileLocalNotifications notices(file);
        EXPECT_TRUE(notices.GetPending().empty());
        EXPECT_FALSE(logLines.empty());
        // Still usable, and the next write repairs the file.
        notices.RegisterChannel(Channel("daily"));
        // The id is 1 even where the rejected entry already carried that id: nothing from a bad
        // file moves the counter.
        EXPECT_EQ(notices.Schedule(Notice("daily", "Fresh", START)), 1);
        engine::FileLocalNotifications reopened(file);
        // The notice is due at once, but it stays pending until TakeDue is called.
        EXPECT_EQ(reopened.GetPending().size(), 1u);
    }
}

TEST_F(FileLocalNotificationsTest, DefaultsToTheDataFolder) {
    // The override must be in place before the object is built, since the constructor without a
    // path takes its location from the data folder.
    engine::DataPaths::SetDataFolderOverride(folder);
    engine::FileLocalNotifications notices;
    EXPECT_EQ(notices.GetFile(), folder / "notifications.json");
    notices.RegisterChannel(Channel("daily"));
    // Registering a channel is enough to write the file; no notice is needed.
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json"));
}

}  // namespace
