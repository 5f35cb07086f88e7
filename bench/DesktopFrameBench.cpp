// Frame time of the busiest journey level (the most animals) at 1280x720 in
// the desktop backend: the game's engine frame plus drawing, vsync off; the
// first frames (scene load, mesh uploads) are left out; the peak memory of the
// process is printed too. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/default/bench/bench_desktop_frames [frames]
//   [level]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/LevelLayout.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"

namespace {

// The journey level with the most animals on its farm.
int BusiestLevel() {
    int busiest = 1;
    std::size_t most = 0;
    for (int level = 1; level <= 80; ++level)
        if (const auto layout = content::LoadLevelLayout(level);
            layout && layout->animals.size() > most) {
            most = layout->animals.size();
            busiest = level;
        }
    return busiest;
}

// User and system time of every thread of the process so far.
double ProcessCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int chosenLevel = argc > 2 ? std::atoi(argv[2]) : 0;
    try {
        engine::DesktopWindow::Options options;
        options.vsync = false;
        engine::DesktopBackend backend(options);
        engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
        StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
        content::RegisterGameScenes();
        const int level = chosenLevel >= 1 && chosenLevel <= 80 ? chosenLevel : BusiestLevel();
        engine::SceneManager::LoadScene(Utils::GetLevelSceneName(level));
        std::vector<double> times;
        double cpuAtStart = 0.0;
        for (int i = 0; i < frames + 10; ++i) {
            if (i == 10) cpuAtStart = ProcessCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            backend.PumpEvents();
            engine::Engine::Frame(1.0f / 60.0f);
            backend.Render();
            glFinish();
            const auto end = std::chrono::steady_clock::now();
            if (i >= 10)
                times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        const double cpuPerFrame = (ProcessCpuMilliseconds() - cpuAtStart) / frames;
        std::sort(times.begin(), times.end());
        double sum = 0.0;
        for (double t : times) sum += t;
        const glm::ivec2 size = backend.GetWindow().GetDrawableSize();
        std::printf(
            "desktop frame of level %d at %dx%d over %d frames: mean %.2f ms, median %.2f ms, "
            "p95 %.2f ms, max %.2f ms\n",
            level, size.x, size.y, frames, sum / times.size(), times[times.size() / 2],
            times[times.size() * 95 / 100], times.back());
        // The work of a frame on every thread (the rasteriser's included),
        // which the load of a shared machine moves far less than the time.
        std::printf("processor time %.2f ms a frame\n", cpuPerFrame);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        engine::Engine::Reset();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_desktop_frames: %s\n", error.what());
        return 2;
    }
    return 0;
}
