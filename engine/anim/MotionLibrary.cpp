/*
 * Keeps one process-wide table of motions and picks from it by searching a state's name for
 * registered words. Words and state names are both lowered before comparing, and the search takes
 * the first hit in order of registration.
 */
#include "engine/anim/MotionLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Motions {
    // A vector rather than a map, because the order of registration decides which word wins.
    std::vector<std::pair<std::string, MotionLibrary::Motion>> byWord;  // lower case
    MotionLibrary::Motion idle;
    std::string speedParameter;
};

// Built on the first call, so registering during static initialisation works.
Motions& Registered() {
    static Motions motions;
    return motions;
}

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool MotionLibrary::Register(const std::string& word, Motion motion) {
    if (word.empty() || !motion) return false;
    auto& byWord = Registered().byWord;
    const std::string key = Lower(word);
    for (const auto& [known, existing] : byWord)
        if (known == key) return false;
    byWord.emplace_back(key, std::move(motion));
    return true;
}

bool MotionLibrary::RegisterIdle(Motion motion) {
    if (Registered().idle || !motion) return false;
    Registered().idle = std::move(motion);
    return true;
}

void MotionLibrary::SetSpeedParameter(const std::string& name) {
    Registered().speedParameter = name;
}

const std::string& MotionLibrary::GetSpeedParameter() {
    return Registered().speedParameter;
}

MotionPose MotionLibrary::Evaluate(const std::string& state, float time, float speed) {
    if (!std::isfinite(time)) time = 0.0f;
    if (!std::isfinite(speed)) speed = 0.0f;
    const Motions& motions = Registered();
    const std::string lower = Lower(state);
    // With "walk" registered before "walkfast", the state "WalkFast" plays "walk", so narrower
    // words must be registered first.
    for (const auto& [word, motion] : motions.byWord)
        if (lower.find(word) != std::string::npos) return motion(time, speed);
    return motions.idle ? motions.idle(time, speed) : MotionPose{};
}

void MotionLibrary::ResetForTests() {
    Registered() = Motions{};
}

}  // namespace engine
