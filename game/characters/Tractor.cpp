/*
 * Sends an agent from waypoint to waypoint: Start sets the first target and a repeating check,
 * which picks the next one whenever the agent has reached the end of its path.
 */
#include "game/characters/Tractor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Tractor::Start() {
    SetInitialPoint();
    if (!IsDriving()) {
        engine::Log::Warning("Tractor " + GetGameObject().GetPath() +
                             ": a route needs 2 waypoints, " + std::to_string(path.size()) +
                             " given; it stands still");
        if (CustomAIPath* agent = aiPath.Get()) agent->SetCanMove(false);
        return;
    }
    if (CustomAIPath* agent = aiPath.Get()) {
        agent->SetMaxSpeed(speed);
        agent->SetDestination(destination);
    }
    InvokeRepeating<Tractor>(&Tractor::Move, MOVE_CHECK_SECONDS, MOVE_CHECK_SECONDS);
}

void Tractor::SetInitialPoint() {
    if (!IsDriving()) return;
    destination = path[1];
    pathIndex = 1;
    pathDirection = 1;
}

void Tractor::Move() {
    const CustomAIPath* agent = aiPath.Get();
    if (agent && agent->GetReachedEndOfPath()) ChangeDestination();
}

void Tractor::ChangeDestination() {
    if (!IsDriving()) return;
    const int last = static_cast<int>(path.size()) - 1;
    // Both turns come before the step, so the index stays within the route: with three waypoints
    // it runs 1, 2, 1, 0, 1, and at 2 the direction flips to -1 first, giving 1 and not 3.
    if (pathIndex <= 0 && pathDirection < 0) pathDirection = 1;
    if (pathIndex >= last && pathDirection > 0) pathDirection = -1;
    pathIndex += pathDirection;
    destination = path[pathIndex];
    if (CustomAIPath* agent = aiPath.Get()) agent->SetDestination(destination);
}
