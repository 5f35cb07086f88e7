/*
 * Turns the animation state a mesh's Animator is in, plus the time and an optional speed
 * parameter, into one matrix for the whole mesh.
 */
#include "engine/backend/desktop/meshes/CharacterMotion.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MotionLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

glm::mat4 CharacterMotion::ForRenderer(const MeshRenderer& renderer, float time) {
    const Animator* animator = renderer.GetComponentInParent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled()) return glm::mat4(1.0f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.name.empty()) return glm::mat4(1.0f);
    const std::string& speedParameter = MotionLibrary::GetSpeedParameter();
    // With no speed parameter named, the motion is evaluated at speed 0.
    const float speed = speedParameter.empty() ? 0.0f : animator->GetFloat(speedParameter);
    return MotionLibrary::Evaluate(info.name, time, speed).ToMatrix();
}

}  // namespace engine
