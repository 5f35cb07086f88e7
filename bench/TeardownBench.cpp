// Loading and unloading a scene of N objects, each with a repeated call and a
// timed routine pending and cancelling its calls when it is switched off, as
// the farm animals do: the engine's bookkeeping must stay linear in N.
//   build/default/bench/bench_teardown
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

class Grazer : public engine::Component {
    ENGINE_COMPONENT(Grazer)
  public:
    void Start() override {
        InvokeRepeating(&Grazer::Refill, 4.0f, 4.0f);
        StartCoroutine(Wander());
    }
    void OnDisable() override { CancelInvoke(); }

  private:
    void Refill() {}
    engine::Routine Wander() {
        for (;;) co_await engine::WaitForSeconds(60.0f);
    }
};

void LoadAndUnload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::RegisterScene("Farm", [count](engine::Scene& scene) {
        engine::GameObject* herd = scene.CreateGameObject("Herd");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* animal =
                scene.CreateGameObject("Animal" + std::to_string(i), &herd->GetTransform());
            animal->AddComponent<Grazer>();
        }
    });
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    for (auto _ : state) {
        engine::SceneManager::LoadScene("Farm");
        engine::Engine::Frame(1.0f / 60.0f);
        engine::Engine::Frame(1.0f / 60.0f);
        engine::SceneManager::LoadScene("Empty");
        engine::Engine::Frame(1.0f / 60.0f);
    }
    state.SetComplexityN(count);
    engine::Engine::Reset();
}

}  // namespace

BENCHMARK(LoadAndUnload)
    ->RangeMultiplier(2)
    ->Range(500, 8000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
