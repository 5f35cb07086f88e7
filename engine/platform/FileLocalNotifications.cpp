/*
 * Keeps channels, granted permissions and scheduled notices in memory and mirrors them to one JSON
 * file. The constructor loads that file once; afterwards memory is the authority, and a method
 * that changes something rewrites the whole file through Save. A notice enters through Schedule,
 * which demands a registered channel, waits in the pending list and leaves through TakeDue or
 * CancelAll. The Json helpers must stay in step in pairs, since a key written by one is looked up
 * by the other.
 */
#include "engine/platform/FileLocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::int64_t ToUnixMilliseconds(Clock::TimePoint time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

Clock::TimePoint FromUnixMilliseconds(std::int64_t milliseconds) {
    return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(
        std::chrono::milliseconds(milliseconds)));
}

Json ChannelToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"group", c.group},
            {"showBadge", c.showBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"canBypassDoNotDisturb", c.canBypassDoNotDisturb},
            {"lockScreenVisibility", c.lockScreenVisibility}};
}

// Only the id is required: at() throws when it is missing, while value() falls back to a default
// for an absent key. A key holding the wrong type throws as well, and Load catches both.
NotificationChannel ChannelFromJson(const Json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", "");
    c.description = j.value("description", "");
    // A number outside None to High is not cast, so the channel keeps the importance it was
    // constructed with.
    const int importance = j.value("importance", static_cast<int>(c.importance));
    if (importance >= static_cast<int>(NotificationChannel::Importance::None) &&
        importance <= static_cast<int>(NotificationChannel::Importance::High))
        c.importance = static_cast<NotificationChannel::Importance>(importance);
    c.group = j.value("group", "");
    c.showBadge = j.value("showBadge", false);
    c.enableLights = j.value("enableLights", false);
    c.enableVibration = j.value("enableVibration", false);
    c.canBypassDoNotDisturb = j.value("canBypassDoNotDisturb", false);
    c.lockScreenVisibility = j.value("lockScreenVisibility", 0);
    return c;
}

Json EntryToJson(const FileLocalNotifications::Entry& e) {
    const LocalNotification& n = e.notification;
    return {{"id", e.id},
            {"channelId", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTimeUnixMs", ToUnixMilliseconds(n.fireTime)}};
}

// Id, channel and fire time are required, because a notice cannot be tracked, filtered or timed
// without them; the texts and icons may be absent.
FileLocalNotifications::Entry EntryFromJson(const Json& j) {
    FileLocalNotifications::Entry e;
    e.id = j.at("id").get<int>();
    LocalNotification& n = e.notification;
    n.channelId = j.at("channelId").get<std::string>();
    n.title = j.value("title", "");
    n.text = j.value("text", "");
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.fireTime = FromUnixMilliseconds(j.at("fireTimeUnixMs").get<std::int64_t>());
    return e;
}

}  // namespace

FileLocalNotifications::FileLocalNotifications()
    : FileLocalNotifications(DataPaths::DataFolder() / FILE_NAME) {}

FileLocalNotifications::FileLocalNotifications(std::filesystem::path path) : file(std::move(path)) {
    Load();
}

bool FileLocalNotifications::HasPermission(const std::string& permission) const {
    return granted.contains(permission);
}

void FileLocalNotifications::RequestPermission(const std::string& permission) {
    // insert reports whether the permission was new, so a repeated request leaves the file
    // untouched.
    if (granted.insert(permission).second) Save();
}

void FileLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto same = [&channel](const NotificationChannel& c) { return c.id == channel.id; };
    if (auto it = std::find_if(channels.begin(), channels.end(), same); it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    Save();
}

const NotificationChannel* FileLocalNotifications::FindChannel(const std::string& id) const {
    for (const NotificationChannel& c : channels)
        if (c.id == id) return &c;
    return nullptr;
}

int FileLocalNotifications::Schedule(const LocalNotification& notification) {
    if (!FindChannel(notification.channelId)) {
        Log::Warning("notification \"" + notification.title + "\" on unregistered channel \"" +
                     notification.channelId + "\" not scheduled");
        return -1;
    }
    const Entry entry{nextId++, notification};
    pending.push_back(entry);
    Save();
    return entry.id;
}

void FileLocalNotifications::CancelAll() {
    // nextId is left alone, so the ids of cancelled notices are not handed out again.
    pending.clear();
    Save();
}

std::vector<FileLocalNotifications::Entry> FileLocalNotifications::TakeDue() {
    const Clock::TimePoint now = Clock::Now();
    std::vector<Entry> due;
    std::vector<Entry> waiting;
    // With now at 20 and fire times 30, 10 and 20, the notices at 10 and 20 go to due and the one
    // at 30 to waiting; both lists keep scheduling order.
    for (Entry& entry : pending)
        (entry.notification.fireTime <= now ? due : waiting).push_back(std::move(entry));
    pending = std::move(waiting);
    if (due.empty()) return due;
    // Saved before the caller sees the notices, so a crash while showing them loses them rather
    // than repeating them in the next run. The silenced ones filtered out below are gone from the
    // file too.
    Save();
    // Stable, so notices with equal fire times stay in scheduling order.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // A silenced channel's notices are never shown (as a phone drops them).
    std::erase_if(due, [this](const Entry& entry) {
        const NotificationChannel* channel = FindChannel(entry.notification.channelId);
        return channel && channel->importance == NotificationChannel::Importance::None;
    });
    return due;
}

void FileLocalNotifications::Load() {
    std::error_code error;
    // A missing file is the normal first run and returns without a log line.
    if (!std::filesystem::exists(file, error)) return;
    std::ifstream in(file);
    if (!in) {
        Log::Error("cannot read the notifications file " + file.string());
        return;
    }
    try {
        const Json root = Json::parse(in);
        for (const Json& p : root.value("permissions", Json::array()))
            granted.insert(p.get<std::string>());
        for (const Json& c : root.value("channels", Json::array()))
            channels.push_back(ChannelFromJson(c));
        for (const Json& n : root.value("notifications", Json::array()))
            pending.push_back(EntryFromJson(n));
        // The counter is lifted past every loaded id, so new ids cannot collide with pending ones:
        // a stored nextId of 3 beside a pending id 7 becomes 8.
        nextId = std::max(1, root.value("nextId", 1));
        for (const Entry& entry : pending) nextId = std::max(nextId, entry.id + 1);
    } catch (const Json::exception& e) {
        // Notices are reminders, not progress: start afresh rather than fail.
        Log::Error("the notifications file " + file.string() + " is corrupt (" + e.what() +
                   "); starting with no scheduled notifications");
        // The exception may strike after some entries were already added, so everything is cleared
        // to avoid a half-loaded state.
        granted.clear();
        channels.clear();
        pending.clear();
        nextId = 1;
    }
}

void FileLocalNotifications::Save() const {
    Json root;
    root["nextId"] = nextId;
    root["permissions"] = Json::array();
    for (const std::string& p : granted) root["permissions"].push_back(p);
    root["channels"] = Json::array();
    for (const NotificationChannel& c : channels) root["channels"].push_back(ChannelToJson(c));
    root["notifications"] = Json::array();
    for (const Entry& e : pending) root["notifications"].push_back(EntryToJson(e));

    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    // The temporary file sits in the same folder, since a rename cannot cross file systems.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump(2) << '\n';
        // Flushing first makes a write error, such as a full disk, visible in the stream state;
        // returning then leaves the previous file in place. Leaving the scope closes the stream
        // before the rename.
        out.flush();
        if (!out) {
            Log::Error("cannot write the notifications file " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        Log::Error("cannot replace the notifications file " + file.string() + ": " +
                   error.message());
}

}  // namespace engine
