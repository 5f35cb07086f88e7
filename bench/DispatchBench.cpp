// The engine's per-frame dispatch against the raw reference: a scene shaped
// like the busiest farm (383 objects, 589 components, 46 of them with an
// Update, a few with FixedUpdate or LateUpdate, the rest with no per-frame
// hook). `EngineFrame` runs whole frames of it; `RawVirtualLoop` makes the
// same frame's plain virtual calls (FixedUpdate per fixed step, Update,
// LateUpdate) over cached pointers to every live component.
//   build/default/bench/bench_dispatch
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int OBJECTS = 383;
constexpr int UPDATERS = 46;
constexpr int QUIET = 160;  // behaviours with no per-frame hook

int calls = 0;

class Walker : public engine::Component {
    ENGINE_COMPONENT(Walker)
  public:
    void Update() override { ++calls; }
};
class Steerer : public engine::Component {
    ENGINE_COMPONENT(Steerer)
  public:
    void FixedUpdate() override { ++calls; }
    void Update() override { ++calls; }
    void LateUpdate() override { ++calls; }
};
class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker)
};

void RegisterFarm() {
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::RegisterScene("Farm", [](engine::Scene& scene) {
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < OBJECTS; ++i) {
            // Twenty roots, each the top of a small tree three levels deep.
            engine::Transform* parent =
                i < 20 ? nullptr : &objects[static_cast<std::size_t>((i - 20) / 3)]->GetTransform();
            objects.push_back(scene.CreateGameObject("Object" + std::to_string(i), parent));
        }
        for (int i = 0; i < UPDATERS; ++i) {
            engine::GameObject* object = objects[static_cast<std::size_t>(i * 8 % OBJECTS)];
            if (i % 4 == 0)
                object->AddComponent<Steerer>();
            else
                object->AddComponent<Walker>();
        }
        for (int i = 0; i < QUIET; ++i)
            objects[static_cast<std::size_t>((i * 7 + 3) % OBJECTS)]->AddComponent<Marker>();
    });
}

void LoadFarm() {
    engine::Engine::Reset();
    RegisterFarm();
    engine::SceneManager::LoadScene("Farm");
    engine::Engine::Frame(FRAME);
    engine::Engine::Frame(FRAME);
}

void EngineFrame(benchmark::State& state) {
    LoadFarm();
    for (auto _ : state) engine::Engine::Frame(FRAME);
    benchmark::DoNotOptimize(calls);
    engine::Engine::Reset();
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

void Collect(engine::GameObject& object, std::vector<engine::Component*>& out) {
    for (const auto& component : object.GetAllComponents()) out.push_back(component.get());
    for (engine::Transform* child : object.GetTransform().GetChildren())
        Collect(child->GetGameObject(), out);
}

void RawVirtualLoop(benchmark::State& state) {
    LoadFarm();
    std::vector<engine::Component*> live;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        Collect(*root, live);
    double accumulator = 0.0;
    for (auto _ : state) {
        accumulator += FRAME;
        while (accumulator >= engine::Time::fixedDeltaTime - 1e-7) {
            accumulator -= engine::Time::fixedDeltaTime;
            for (engine::Component* c : live) c->FixedUpdate();
        }
        for (engine::Component* c : live) c->Update();
        for (engine::Component* c : live) c->LateUpdate();
    }
    state.counters["components"] = static_cast<double>(live.size());
    benchmark::DoNotOptimize(calls);
    engine::Engine::Reset();
}
BENCHMARK(RawVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
