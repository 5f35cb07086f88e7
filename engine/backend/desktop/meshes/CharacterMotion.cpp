#include "engine/backend/desktop/meshes/CharacterMotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
constexpr float TAU = 6.2831853f;

bool Contains(const std::string& state, const char* word) {
    std::string lower(state);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}
}  // namespace

CharacterMotion::Pose CharacterMotion::Evaluate(const std::string& state, float time, float speed) {
    Pose pose;
    if (!std::isfinite(time)) time = 0.0f;
    if (!std::isfinite(speed)) speed = 0.0f;
    if (Contains(state, "walk") || Contains(state, "run")) {
        const float pace = std::clamp(std::abs(speed), 0.3f, 6.0f);
        const float phase = time * pace * 2.2f * TAU / 2.0f;
        const float amount = std::min(1.0f, pace / 2.0f);
        pose.offset.y = std::abs(std::sin(phase)) * 0.05f * amount;
        pose.roll = std::sin(phase) * 6.0f * amount;
        pose.pitch = std::cos(phase * 2.0f) * 2.0f * amount;
    } else if (Contains(state, "sit")) {
        pose.offset.y = -0.06f;
        pose.pitch = -18.0f;
    } else if (Contains(state, "milk")) {
        pose.pitch = 8.0f + 6.0f * (0.5f + 0.5f * std::sin(time * 2.0f * TAU));
    } else if (Contains(state, "attack")) {
        const float t = std::fmod(std::max(time, 0.0f), 0.6f) / 0.6f;
        const float lunge = t < 0.3f ? t / 0.3f : std::max(0.0f, 1.0f - (t - 0.3f) / 0.7f);
        pose.offset.z = 0.25f * lunge;
        pose.pitch = 10.0f * lunge;
    } else if (Contains(state, "eat")) {
        pose.pitch = 20.0f + 3.0f * std::sin(time * 3.0f * TAU);
    } else {
        pose.scaleY = 1.0f + 0.015f * std::sin(time * 0.35f * TAU);
    }
    return pose;
}

glm::mat4 CharacterMotion::ToMatrix(const Pose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pose.offset);
    // Left-handed: a positive rotation about +X turns +Z down, the nose.
    m = glm::rotate(m, glm::radians(pose.pitch), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(pose.roll), glm::vec3(0, 0, 1));
    return glm::scale(m, glm::vec3(1.0f, pose.scaleY, 1.0f));
}

glm::mat4 CharacterMotion::ForRenderer(const MeshRenderer& renderer, float time) {
    const Animator* animator = renderer.GetComponentInParent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) return glm::mat4(1.0f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.name.empty()) return glm::mat4(1.0f);
    return ToMatrix(Evaluate(info.name, time, animator->GetFloat("walkSpeed")));
}

}  // namespace engine
