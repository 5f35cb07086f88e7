#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

namespace testing_support {

// A clean engine for every test: no scenes loaded, time at zero, every
// service (clock, settings, adverts, sound device...) back to its default.
// Scenes the test registers, and services it installs, are dropped afterwards.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        engine::ResetAllServices();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::SceneManager::ClearRegistry();
        engine::ResetAllServices();
    }

    // Runs frames of `frameTime` real seconds until `seconds` have passed.
    static void RunSeconds(double seconds, float frameTime = 1.0f / 60.0f) {
        const double end = engine::Time::unscaledTime + seconds - 1e-9;
        while (engine::Time::unscaledTime < end) engine::Engine::Frame(frameTime);
    }
    static void RunFrames(int frames, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(frameTime);
    }
    // Loads a scene and runs the frame that swaps it in.
    static void LoadNow(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        engine::Engine::Frame(1.0f / 60.0f);
    }
};

}  // namespace testing_support
