#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact as seen by one side: everything names the other side. The
// normal points from the other collider towards this one (the way this side
// was pushed out). An exit carries the last contact seen.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's body, or nullptr
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's
};

}  // namespace engine
