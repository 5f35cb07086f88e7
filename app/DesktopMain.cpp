#include "app/DesktopMain.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameSetup.h"
#include "content/FarmAdverts.h"
#include "content/WindowIcon.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/desktop/DesktopAds.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/backend/desktop/SdlDeviceInfo.h"
#include "engine/backend/desktop/SdlHapticsVibrator.h"
#include "engine/backend/desktop/SdlMixerAudioDevice.h"
#include "engine/backend/desktop/SdlUrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileLocalNotifications.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareDialog.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

namespace {

// Longer frames (a drag of the window, a breakpoint) run as this much, so the
// game never jumps; the engine splits a frame into its fixed physics steps.
constexpr float MAX_FRAME_SECONDS = 0.1f;
// Window managers scale the icon down for task bars; this keeps it sharp.
constexpr int ICON_SIZE = 64;
// Due notifications are looked for this often (real seconds).
constexpr double NOTICE_POLL_SECONDS = 1.0;

// A due notice shows as a card over the game and a log line, never as a
// dialog that would stop the frame loop.
void ShowDueNotices(engine::FileLocalNotifications& notifications,
                    engine::DesktopBackend& backend) {
    for (const auto& due : notifications.TakeDue()) {
        engine::Log::Info("notification: " + due.notification.title + " - " +
                          due.notification.text);
        backend.ShowNotice(due.notification.title, due.notification.text);
    }
}

void UninstallServices() {
    engine::Ads::Install(nullptr);
    engine::AudioDevice::Install(nullptr);
    engine::Vibrator::Install(nullptr);
    engine::LocalNotifications::Install(nullptr);
    engine::UrlOpener::Install(nullptr);
    engine::DeviceInfo::Install(nullptr);
    engine::ReviewService::Install(nullptr);
    engine::ShareDialog::Install(nullptr);
    engine::HttpClient::Install(nullptr);
}

// Review and share open the store page or the shared link in the browser.
void InstallPhoneStandIns() {
    engine::UrlOpener::Install(std::make_shared<engine::SdlUrlOpener>());
    engine::DeviceInfo::Install(std::make_shared<engine::SdlDeviceInfo>());
    engine::ReviewService::Install(std::make_shared<engine::StorePageReviewService>(
        engine::Settings::Current().GetString(engine::Settings::ANDROID_STORE_LINK)));
    engine::ShareDialog::Install(std::make_shared<engine::LinkOpeningShareDialog>());
}

int Run(const CommandLine& line) {
    PrepareGame(line);
    engine::DesktopBackend backend;
    backend.GetWindow().SetIcon({ICON_SIZE, ICON_SIZE, content::DrawWindowIcon(ICON_SIZE)});
    engine::SdlMixerAudioDevice::InstallOrFallBack();
    engine::SdlHapticsVibrator::Install();
    InstallPhoneStandIns();
    auto notifications = std::make_shared<engine::FileLocalNotifications>();
    engine::LocalNotifications::Install(notifications);
    // Before the first frame: the advert placements load when their scene starts.
    auto ads = std::make_shared<engine::DesktopAds>();
    ads->SetLines(content::FarmAdvertLines());
    engine::Ads::Install(ads);
    backend.SetAds(ads);
    double sincePoll = NOTICE_POLL_SECONDS;  // notices due while closed show at once

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float delta = 1.0f / 60.0f;
    double played = 0.0;  // game seconds, or real ones while the game is paused
    bool drawn = false;
    while (backend.PumpEvents()) {
        if ((sincePoll += delta) >= NOTICE_POLL_SECONDS) {
            sincePoll = 0.0;
            ShowDueNotices(*notifications, backend);
        }
        engine::Engine::Frame(delta);
        backend.Render();
        drawn = true;
        played += engine::Time::timeScale > 0.0f ? engine::Time::deltaTime
                                                 : engine::Time::unscaledDeltaTime;
        if (line.seconds && played >= *line.seconds) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        delta = std::clamp(static_cast<float>((now - last) / frequency), 0.0f, MAX_FRAME_SECONDS);
        last = now;
    }
    if (line.screenshot && drawn) engine::PngWriter::Write(backend.ReadFrame(), *line.screenshot);
    if (!engine::Engine::IsQuitRequested()) engine::Engine::SendApplicationQuit();
    engine::Engine::Reset();
    UninstallServices();
    return 0;
}

// A screenshot that cannot be written is found before the run, not after it.
void CheckScreenshotPath(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("screenshot folder '" + folder.string() + "' does not exist");
    if (std::filesystem::is_directory(file, error))
        throw std::runtime_error("screenshot '" + file.string() + "' is a folder");
}

}  // namespace

int RunDesktop(const CommandLine& line) {
    int code = 2;
    try {
        if (line.screenshot) CheckScreenshotPath(*line.screenshot);
        code = Run(line);
    } catch (const std::exception& error) {
        std::cerr << "purlocat: " << error.what() << std::endl;
        UninstallServices();
    }
    SDL_Quit();
    return code;
}
