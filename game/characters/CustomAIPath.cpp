/*
 * Corrects a navigation agent's result each frame: the base agent updates first, then the object
 * is lifted out of the terrain, its pitch is clamped, its yaw is copied from the agent's simulated
 * rotation, and its speed goes to the animator. Contact with a fence adds a frozen rotation axis
 * to the body until the contact ends. The body and the animator are optional, so each use tests
 * for them.
 */
#include "game/characters/CustomAIPath.h"

#include <cmath>

#include "engine/physics/Collision.h"
#include "game/characters/TerrainUtils.h"
#include "game/state/PurloCatConstants.h"

namespace {
bool IsDefaultDestination(const glm::vec3& destination) {
    // Needs plus infinity in all three components; one finite component makes it a real
    // destination that Start leaves alone.
    return std::isinf(destination.x) && destination.x > 0 && std::isinf(destination.y) &&
           destination.y > 0 && std::isinf(destination.z) && destination.z > 0;
}

float SignedAngle(float degrees) {
    // A reading of 350 becomes -10, so a slight tilt the other way is not taken for a pitch far
    // over the limit.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}
}  // namespace

void CustomAIPath::Start() {
    engine::NavAgent::Start();
    if (IsDefaultDestination(GetDestination())) {
        const engine::Transform& transform = GetTransform();
        // With an end-reached distance of 0.2 the point lies 0.3 ahead, just beyond that distance.
        SetDestination(transform.GetPosition() +
                       transform.GetForward() * (GetEndReachedDistance() + 0.1f));
    }
    // FollowAgentYaw writes the yaw itself from the simulated rotation, so the agent must not also
    // update the object's rotation.
    SetUpdateRotation(false);
    SetEnableRotation(true);
    SetRotationSpeed(1000.0f);
}

void CustomAIPath::Update() {
    engine::NavAgent::Update();
    KeepAboveTerrain();
    LimitPitch();
    FollowAgentYaw();
    UpdateWalkSpeed();
}

bool CustomAIPath::IsOnGround() const {
    const engine::Rigidbody* body = rb.Get();
    // Without a body that gravity can pull down nothing can be falling, so the agent counts as
    // grounded.
    if (!body || !body->GetUseGravity() || body->IsKinematic()) return true;
    const glm::vec3 position = GetTransform().GetPosition();
    return position.y <= TerrainUtils::GetTerrainHeight(position) + AIRBORNE_HEIGHT;
}

void CustomAIPath::KeepAboveTerrain() {
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.GetPosition();
    const float height = TerrainUtils::GetTerrainHeight(position);
    // Only lifts: an object above the terrain is left to fall.
    if (height > position.y) {
        position.y = height;
        transform.SetPosition(position);
    }
}

void CustomAIPath::LimitPitch() {
    engine::Transform& transform = GetTransform();
    const glm::vec3 euler = transform.GetEulerAngles();
    // A raw 290 reads as -70 and is then set to -60.
    const float pitch = SignedAngle(euler.x);
    if (pitch > MAX_PITCH) {
        transform.SetEulerAngles(glm::vec3(MAX_PITCH, euler.y, euler.z));
    } else if (pitch < -MAX_PITCH) {
        transform.SetEulerAngles(glm::vec3(-MAX_PITCH, euler.y, euler.z));
    }
}

void CustomAIPath::FollowAgentYaw() {
    const glm::vec3 moving = GetVelocity();
    // Compares the squared speed, so the threshold is a speed of 0.00001. A standing agent keeps
    // the rotation it has.
    if (glm::dot(moving, moving) < 1e-10f) return;
    engine::Transform& transform = GetTransform();
    const float pitch = transform.GetEulerAngles().x;
    const float yaw = engine::QuaternionToEuler(GetSimulatedRotation()).y;
    // The pitch was read after LimitPitch ran, so the clamped value is kept; the roll is reset to
    // 0.
    transform.SetEulerAngles(glm::vec3(pitch, yaw, 0.0f));
}

void CustomAIPath::UpdateWalkSpeed() {
    if (!GetCanMove()) return;
    if (engine::Animator* walkAnimator = animator.Get())
        walkAnimator->SetFloat(ANIMATOR_WALK_SPEED_PARAM, glm::length(GetVelocity()));
}

void CustomAIPath::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(PurloCatConstants::FENCE_TAG))
        return;
    if (engine::Rigidbody* body = rb.Get())
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
}

void CustomAIPath::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (collision.gameObject->CompareTag(PurloCatConstants::TERRAIN_TAG)) {
        // Corrects the height at once instead of waiting for the next Update.
        KeepAboveTerrain();
    } else if (collision.gameObject->CompareTag(PurloCatConstants::FENCE_TAG)) {
        // Drops the X freeze added on entry, so the body can pitch again on slopes.
        if (engine::Rigidbody* body = rb.Get())
            body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
    }
}
