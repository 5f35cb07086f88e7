// Headless cost of the game: a frame of journey levels 1, 40 and 78 (78 has
// the most animals), loading level 78, and a cold start of the executable to
// its first start-menu frame (BENCH_PURLOCAT names another executable to
// start). No bot plays: the cat stands while the farm
// lives around it. Run (one run, so the figures compare):
//   build/default/bench/bench_level_frames
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "content/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TtfTextMeasurer.h"
#include "game/state/StaticDTO.h"
#include "game/state/Utils.h"

extern char** environ;

// Heap allocations, counted so the steady state of a level shows its own.
// (GCC takes the replaced operators for a mismatch with malloc and free.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::size_t allocations = 0;
}
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The game as the headless executable prepares it, on a store in memory.
void PrepareGame() {
    engine::Engine::Reset();
    engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
    engine::Random::InitState(1);
    engine::TtfTextMeasurer::Install();
    engine::EventSystem::Install();
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    content::RegisterGameScenes();
}

void LoadLevel(int level) {
    StaticDTO::SetLevelType(LevelTypeEnum::JOURNEY);
    engine::SceneManager::LoadScene(Utils::GetLevelSceneName(level));
    engine::Engine::Frame(FRAME);
}

bool OnLevel(int level) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->GetName() == Utils::GetLevelSceneName(level);
}

// Frames after the level has settled (two seconds in); the level is loaded
// again whenever it has ended, outside the timing.
void LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PrepareGame();
    LoadLevel(level);
    for (int i = 0; i < 120; ++i) engine::Engine::Frame(FRAME);
    int frames = 0;
    const std::size_t allocationsBefore = allocations;
    std::size_t ignored = 0;  // made by the reloads
    for (auto _ : state) {
        engine::Engine::Frame(FRAME);
        if (++frames % 600 == 0 && !OnLevel(level)) {
            state.PauseTiming();
            const std::size_t beforeLoad = allocations;
            LoadLevel(level);
            for (int i = 0; i < 120; ++i) engine::Engine::Frame(FRAME);
            ignored += allocations - beforeLoad;
            state.ResumeTiming();
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * FRAME, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - allocationsBefore - ignored) /
        static_cast<double>(frames);
    engine::Engine::Reset();
}
BENCHMARK(LevelFrame)->Arg(1)->Arg(40)->Arg(78)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The frame that tears the start menu down and builds the level, Awake to Start.
void LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PrepareGame();
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("StartMenu");
        engine::Engine::Frame(FRAME);
        state.ResumeTiming();
        LoadLevel(level);
    }
    engine::Engine::Reset();
}
BENCHMARK(LevelLoad)->Arg(78)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same with levels 77 and 78 in turn, so each load builds its ground
// afresh (no navmesh kept from the load before).
void LevelLoadOfANewGround(benchmark::State& state) {
    PrepareGame();
    int level = 77;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("StartMenu");
        engine::Engine::Frame(FRAME);
        level = level == 77 ? 78 : 77;
        state.ResumeTiming();
        LoadLevel(level);
    }
    engine::Engine::Reset();
}
BENCHMARK(LevelLoadOfANewGround)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The executable from exec to the end of its first start-menu frame (and its
// exit), on a store kept between runs as a player's would be.
void ColdStart(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("purlocat-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const std::string dataDir = data.string();
    const char* chosen = std::getenv("BENCH_PURLOCAT");
    std::string exe = chosen ? chosen : PURLOCAT_EXECUTABLE;
    std::string headless = "--headless", dataFlag = "--data-dir";
    char* argv[] = {exe.data(), headless.data(), dataFlag.data(),
                    const_cast<char*>(dataDir.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, exe.c_str(), &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the executable");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the executable failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(data);
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
