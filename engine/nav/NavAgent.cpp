/*
 * Walks an object along the corners of a path found on the current NavMesh. SetDestination,
 * Teleport, Start and the repath timer in Update lead to SearchPath, which refills the corner
 * list; Update then lets MoveAlongPath use up corners from the front and reports arrival once.
 * Reached tests and remaining distance are worked out from the corners still left, so the list
 * must hold only what lies ahead. Searches wait for Start, which also takes over the object's
 * rotation.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace {

// Slack for float error when comparing distances along the ground.
constexpr float EPSILON = 1e-3f;

float DistanceXZ(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Path, velocity and the started flag keep their defaults, so a destination set on the copy before
// its own Start is only stored.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      destination(other.destination),
      maxSpeed(other.maxSpeed),
      canMove(other.canMove),
      endReachedDistance(other.endReachedDistance),
      rotationSpeed(other.rotationSpeed),
      enableRotation(other.enableRotation),
      updateRotation(other.updateRotation),
      repathRate(other.repathRate),
      simulatedRotation(other.simulatedRotation) {}

bool NavAgent::HasDestination() const {
    return Finite(destination);
}

void NavAgent::SetDestination(const glm::vec3& value) {
    const bool same = value == destination;
    destination = value;
    // Setting the same destination again keeps the path and the arrival flag, so a caller may do
    // it each frame without a second OnTargetReached. A NaN never equals itself and goes on to the
    // clearing branch.
    if (same && HasPath()) return;
    targetReachedSent = false;
    if (!HasDestination()) {
        corners.clear();
        searchedDestination = value;
        velocity = glm::vec3(0.0f);
        return;
    }
    if (agentStarted) SearchPath();
}

void NavAgent::SetSimulatedRotation(const glm::quat& value) {
    simulatedRotation = value;
    if (updateRotation) GetTransform().SetRotation(value);
}

float NavAgent::GetRemainingDistance() const {
    if (corners.empty()) return 0.0f;
    float remaining = DistanceXZ(GetTransform().GetPosition(), corners.front());
    for (std::size_t i = 1; i < corners.size(); ++i)
        remaining += DistanceXZ(corners[i - 1], corners[i]);
    return remaining;
}

bool NavAgent::GetReachedEndOfPath() const {
    // The remaining distance is 0 without a path too, so HasPath must be asked first.
    return HasDestination() && HasPath() && GetRemainingDistance() <= endReachedDistance + EPSILON;
}

bool NavAgent::GetReachedDestination() const {
    // A path that stops short of the destination has an end as well; this second distance tells
    // the two cases apart.
    return GetReachedEndOfPath() && DistanceXZ(GetTransform().GetPosition(), searchedDestination) <=
                                        endReachedDistance + EPSILON;
}

void NavAgent::SearchPath() {
    sinceSearch = 0.0f;
    if (!HasDestination()) {
        corners.clear();
        return;
    }
    const glm::vec3 position = GetTransform().GetPosition();
    const NavMesh* mesh = NavMesh::Current();
    if (!mesh) {
        searchedDestination = destination;
        corners.assign(1, destination);
        return;
    }
    searchedDestination = mesh->SamplePosition(destination).value_or(destination);
    corners = mesh->FindPath(position, destination).corners;
    TrimPassedCorners(position);
}

// Drops leading corners the agent already stands on, but keeps the last one so that HasPath stays
// true at the goal.
void NavAgent::TrimPassedCorners(const glm::vec3& position) {
    // The search starts at the mesh point nearest the agent, usually where it stands.
    while (corners.size() > 1 && DistanceXZ(position, corners.front()) <= EPSILON)
        corners.erase(corners.begin());
}

void NavAgent::Teleport(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    velocity = glm::vec3(0.0f);
    if (HasDestination()) SearchPath();
}

void NavAgent::Start() {
    agentStarted = true;
    simulatedRotation = GetTransform().GetRotation();
    if (HasDestination()) SearchPath();
    if (startHook) startHook(*this);
}

void NavAgent::Update() {
    const float deltaTime = Time::deltaTime;
    if (updateRotation) simulatedRotation = GetTransform().GetRotation();
    // Cleared first, so a frame that waits or has arrived reports no movement.
    velocity = glm::vec3(0.0f);
    if (!HasDestination()) return;

    sinceSearch += deltaTime;
    if (repathRate > 0.0f && sinceSearch >= repathRate) SearchPath();

    if (canMove && deltaTime > 0.0f && maxSpeed > 0.0f && !GetReachedEndOfPath() && IsOnGround())
        MoveAlongPath(deltaTime);

    // Tested again after the walk, so arrival is reported in the frame that reaches it.
    if (GetReachedEndOfPath()) {
        if (!targetReachedSent) {
            // Set before the call: if OnTargetReached picks a new destination, SetDestination
            // clears the flag and that must not be overwritten afterwards.
            targetReachedSent = true;
            OnTargetReached();
        }
    }
}

void NavAgent::MoveAlongPath(float deltaTime) {
    Transform& transform = GetTransform();
    const glm::vec3 start = transform.GetPosition();
    glm::vec3 position = start;
    // Stop where the end is endReachedDistance away, not beyond it.
    float budget = std::min(maxSpeed * deltaTime, GetRemainingDistance() - endReachedDistance);
    while (budget > 0.0f && !corners.empty()) {
        const glm::vec2 toCorner(corners.front().x - position.x, corners.front().z - position.z);
        const float length = glm::length(toCorner);
        // The last step of a walk is a float's error short of the corner; snap to it.
        if (length > budget + 1e-5f) {
            // With a budget of 0.5 and a corner at offset (3, 4), the length is 5 and the step is
            // (0.3, 0.4).
            const glm::vec2 step = toCorner / length * budget;
            position.x += step.x;
            position.z += step.y;
            break;
        }
        position.x = corners.front().x;
        position.z = corners.front().z;
        budget -= length;
        // The last corner stays in the list, since an empty list would mean no path and arrival
        // could not be seen.
        if (corners.size() == 1) break;
        corners.erase(corners.begin());
    }
    // Walking changes x and z only; the height comes from the mesh, and without one it stays as it
    // was.
    if (const NavMesh* mesh = NavMesh::Current())
        position.y = mesh->GetGroundHeight(position.x, position.z);
    transform.SetPosition(position);

    const glm::vec3 moved(position.x - start.x, 0.0f, position.z - start.z);
    velocity = moved / deltaTime;
    if (enableRotation && glm::dot(moved, moved) > 0.0f) TurnTowards(moved, deltaTime);
}

void NavAgent::TurnTowards(const glm::vec3& direction, float deltaTime) {
    // Taking x before z makes yaw 0 face +z and yaw 90 face +x.
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    const glm::quat target = EulerToQuaternion(glm::vec3(0.0f, yaw, 0.0f));
    const float angle =
        glm::degrees(glm::angle(glm::normalize(glm::inverse(simulatedRotation) * target)));
    const float maxTurn = rotationSpeed * deltaTime;
    if (angle <= maxTurn || angle <= EPSILON) {
        simulatedRotation = target;
    } else {
        simulatedRotation = glm::normalize(glm::slerp(simulatedRotation, target, maxTurn / angle));
    }
    if (updateRotation) GetTransform().SetRotation(simulatedRotation);
}

}  // namespace engine
