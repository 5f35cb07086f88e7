#pragma once

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class NavMesh;

// Moves its object along a path on the current NavMesh towards a destination
// at a constant speed on scaled time. Positions are measured on x-z; the
// height follows the ground. Without a current mesh it walks straight to the
// destination. Deterministic: no avoidance, no randomness.
//
// A destination with an infinite or NaN coordinate means none; one off the
// mesh is replaced by the mesh point nearest to it. A changed destination is
// searched at once (once the agent has started), and the path is searched
// again every repathRate seconds so pushes and teleports are absorbed.
class NavAgent : public Component {
    ENGINE_COMPONENT(NavAgent)
  public:
    static constexpr float NO_DESTINATION = INFINITY;

    NavAgent() = default;
    // Copies settings and destination; the copy searches its own path, and
    // the start hook, set by code for this agent, is not copied.
    NavAgent(const NavAgent& other);

    // --- settings ------------------------------------------------------------
    glm::vec3 GetDestination() const { return destination; }
    void SetDestination(const glm::vec3& value);
    bool HasDestination() const;
    float GetMaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(float value) { maxSpeed = value; }
    // Off: the agent keeps its path and state but does not move its object.
    bool GetCanMove() const { return canMove; }
    void SetCanMove(bool value) { canMove = value; }
    float GetEndReachedDistance() const { return endReachedDistance; }
    void SetEndReachedDistance(float value) { endReachedDistance = value; }
    float GetRotationSpeed() const { return rotationSpeed; }  // degrees per second
    void SetRotationSpeed(float value) { rotationSpeed = value; }
    // Whether the simulated rotation turns towards the way the agent moves.
    bool GetEnableRotation() const { return enableRotation; }
    void SetEnableRotation(bool value) { enableRotation = value; }
    // Whether the simulated rotation is the object's rotation (read and written).
    bool GetUpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool value) { updateRotation = value; }
    float GetRepathRate() const {
        return repathRate;
    }  // seconds; 0 or less: never again on its own
    void SetRepathRate(float value) { repathRate = value; }

    // --- state -----------------------------------------------------------------
    glm::quat GetSimulatedRotation() const { return simulatedRotation; }
    // With updateRotation on this also turns the object.
    void SetSimulatedRotation(const glm::quat& value);
    // The velocity the agent moved with this frame, on the ground plane.
    glm::vec3 GetVelocity() const { return velocity; }
    // The destination as searched: clamped onto the mesh.
    glm::vec3 GetSearchedDestination() const { return searchedDestination; }
    bool HasPath() const { return !corners.empty(); }
    const std::vector<glm::vec3>& GetPathCorners() const { return corners; }
    // Along the rest of the path, on x-z; 0 without a path.
    float GetRemainingDistance() const;
    // Within endReachedDistance of the end of the current path, whether or
    // not the path reaches the destination.
    bool GetReachedEndOfPath() const;
    // At the end of the path and within endReachedDistance of the
    // (clamped) destination, on x-z.
    bool GetReachedDestination() const;

    // --- operations --------------------------------------------------------------
    // Searches a path from the object's position to the destination now.
    void SearchPath();
    // Puts the object at position and searches again from there.
    void Teleport(const glm::vec3& position);

    // Runs at the end of Start; subclasses may override Start instead.
    std::function<void(NavAgent&)> startHook;

    void Start() override;
    void Update() override;

  protected:
    // Called once each time the agent arrives at the end of a path.
    virtual void OnTargetReached() {}
    // The agent moves its object only while this holds. A subclass whose
    // object can be in the air (a body dropped from above) says when it has
    // come down; until then the walk waits and the path is kept.
    virtual bool IsOnGround() const { return true; }

  private:
    void MoveAlongPath(float deltaTime);
    void TurnTowards(const glm::vec3& direction, float deltaTime);
    void TrimPassedCorners(const glm::vec3& position);

    glm::vec3 destination{NO_DESTINATION};
    float maxSpeed = 1.0f;
    bool canMove = true;
    float endReachedDistance = 0.2f;
    float rotationSpeed = 360.0f;
    bool enableRotation = true;
    bool updateRotation = true;
    float repathRate = 0.5f;

    glm::quat simulatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 searchedDestination{NO_DESTINATION};
    std::vector<glm::vec3> corners;  // still ahead; the first is the next to walk to
    bool targetReachedSent = false;  // OnTargetReached ran for the current destination
    bool agentStarted = false;
    float sinceSearch = 0.0f;
};

}  // namespace engine
