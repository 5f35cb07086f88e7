// Frame time of a busy farm at 1280x720 in the desktop backend: engine frame
// plus drawing, vsync off. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/desktop/bench/bench_desktop_frames [frames]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void BuildBusyFarm() {
    engine::GameObject* camera = engine::CreateGameObject("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0.0f, 14.0f, -18.0f});
    camera->GetTransform().LookAt({0.0f, 0.0f, 2.0f});

    const engine::MeshKind animals[] = {engine::MeshKind::Cow,        engine::MeshKind::Sheep,
                                        engine::MeshKind::BlackSheep, engine::MeshKind::Camel,
                                        engine::MeshKind::Dog,        engine::MeshKind::Cat};
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* o = engine::CreateGameObject("Animal");
        o->AddComponent<engine::MeshRenderer>(animals[i % 6]);
        o->GetTransform().SetPosition({-12.0f + (i % 10) * 2.6f, 0.0f, -6.0f + (i / 10) * 3.0f});
        o->GetTransform().SetEulerAngles({0.0f, i * 37.0f, 0.0f});
    }
    for (int i = 0; i < 80; ++i) {
        engine::GameObject* post = engine::CreateGameObject("Post");
        post->AddComponent<engine::MeshRenderer>(engine::MeshKind::FencePost);
        const float t = i / 80.0f * 6.2831853f;
        post->GetTransform().SetPosition({16.0f * std::cos(t), 0.0f, 2.0f + 12.0f * std::sin(t)});
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* smoke = engine::CreateGameObject("Smoke");
        auto* particles = smoke->AddComponent<engine::ParticleSystem>();
        particles->SetRateOverTime(40.0f);
        particles->SetStartLifetime(2.0f);
        particles->SetStartSpeed(1.0f);
        particles->SetStartColor({0.8f, 0.8f, 0.8f, 0.6f});
        smoke->GetTransform().SetPosition({-6.0f + i * 4.0f, 1.0f, 0.0f});
        smoke->GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    }

    engine::GameObject* canvasObject = engine::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* b = engine::CreateUIObject("Button", &canvasObject->GetTransform());
        auto& rect = static_cast<engine::RectTransform&>(b->GetTransform());
        rect.SetAnchoredPosition({-800.0f + (i % 10) * 170.0f, 400.0f - (i / 10) * 120.0f});
        rect.SetSizeDelta({150.0f, 90.0f});
        b->AddComponent<engine::Image>()->SetSprite(i % 2 ? "bottle" : "");
        b->AddComponent<engine::Button>();
        engine::GameObject* label = engine::CreateUIObject("Text", &b->GetTransform());
        label->AddComponent<engine::Text>()->SetText("Label " + std::to_string(i));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    try {
        engine::DesktopWindow::Options options;
        options.vsync = false;
        engine::DesktopBackend backend(options);
        BuildBusyFarm();
        std::vector<double> times;
        for (int i = 0; i < frames + 10; ++i) {
            const auto start = std::chrono::steady_clock::now();
            backend.PumpEvents();
            engine::Engine::Frame(1.0f / 60.0f);
            backend.Render();
            glFinish();
            const auto end = std::chrono::steady_clock::now();
            if (i >= 10)
                times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(times.begin(), times.end());
        double sum = 0.0;
        for (double t : times) sum += t;
        const glm::ivec2 size = backend.GetWindow().GetDrawableSize();
        std::printf(
            "desktop frame at %dx%d over %d frames: mean %.2f ms, median %.2f ms, "
            "p95 %.2f ms, max %.2f ms\n",
            size.x, size.y, frames, sum / times.size(), times[times.size() / 2],
            times[times.size() * 95 / 100], times.back());
        engine::Engine::Reset();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_desktop_frames: %s\n", error.what());
        return 2;
    }
    return 0;
}
